// Small steps the menu controller's files share on the scene's objects: each says whether what
// it needed was there.
#pragma once

#include "engine/assets.h"
#include "engine/components.h"
#include "engine/scene_object.h"

#include <cstddef>
#include <vector>

namespace varnolet::menu_steps {

// Shows or hides a scene object; false when the reference is empty.
inline bool show(const engine::ObjectRef& object, bool active) {
    engine::SceneObject* target = object.get();
    if (target == nullptr) {
        return false;
    }
    target->set_active(active);
    return true;
}

// Puts the object's UI image on sprites[slot]; false when anything is missing.
inline bool set_image(const engine::ObjectRef& object, const std::vector<engine::Sprite>& sprites,
                      std::size_t slot) {
    engine::SceneObject* target = object.get();
    if (target == nullptr || target->ui_image() == nullptr || slot >= sprites.size()) {
        return false;
    }
    target->ui_image()->sprite = sprites[slot];
    return true;
}

inline engine::AudioSource* source_of(const engine::ObjectRef& holder) {
    engine::SceneObject* object = holder.get();
    return object != nullptr ? object->audio_source() : nullptr;
}

} // namespace varnolet::menu_steps
