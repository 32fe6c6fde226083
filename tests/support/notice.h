// A notice for a match built without the menus' screens: the controller shows what a seat
// announces on it, and a test reads it back.
#pragma once

#include "effects/toast.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

#include <string>

namespace testing_support {

// A Toast under `canvas`, hidden until something is announced; the controller's `toast` field
// takes the returned reference.
inline engine::ObjectRef add_notice(engine::Engine& engine, engine::SceneObject& canvas) {
    engine::SceneObject& notice = engine.create_object("toast", &canvas);
    engine::SceneObject& label = engine.create_object("text", &notice);
    label.add_ui_rect({480, 90});
    label.add_ui_text();
    notice.add<varnolet::Toast>().label = label.ref();
    notice.set_active(false);
    return notice.ref();
}

// What the notice shows now; empty when it is hidden.
inline std::string notice_text(const engine::ObjectRef& toast) {
    const engine::SceneObject* notice = toast.get();
    const varnolet::Toast* shown = notice != nullptr ? notice->get<varnolet::Toast>() : nullptr;
    return shown != nullptr && notice->active_self() ? shown->text() : std::string();
}

} // namespace testing_support
