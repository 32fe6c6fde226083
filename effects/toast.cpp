// The notice's text and its time on screen.
#include "effects/toast.h"

#include "engine/components.h"
#include "engine/engine.h"

#include <string>

namespace varnolet {

void Toast::show(const engine::Message& text) {
    engine::SceneObject* holder = label.get();
    if (holder == nullptr || holder->ui_text() == nullptr) {
        return;
    }
    holder->ui_text()->show(text);
    shown_until_ = engine().unscaled_time() + seconds;
    game_object().set_active(true);
}

const std::string& Toast::text() const {
    static const std::string none;
    const engine::SceneObject* holder = label.get();
    return holder != nullptr && holder->ui_text() != nullptr ? holder->ui_text()->text : none;
}

void Toast::update() {
    if (engine().unscaled_time() >= shown_until_) {
        game_object().set_active(false);
        return;
    }
    // Nothing moves while a notice stands: a host that sleeps until then wakes to take it away.
    engine().request_frame_at(shown_until_);
}

} // namespace varnolet
