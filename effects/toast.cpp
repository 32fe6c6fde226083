// The notice's text and its time on screen.
#include "effects/toast.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/notice_look.h"

#include <string>

namespace varnolet {

void Toast::show(const engine::Message& text, bool prompt) {
    engine::SceneObject* holder = label.get();
    if (holder == nullptr || holder->ui_text() == nullptr) {
        return;
    }
    holder->ui_text()->show(text);
    ++shown_count_;
    // As long as the words shown, in the language in force, take to read.
    shown_until_ =
        engine().unscaled_time() + engine::notice_reading_seconds(holder->ui_text()->text);
    prompt_ = prompt;
    game_object().set_active(true);
}

void Toast::end_prompt() {
    if (prompt_ && game_object().active_self()) {
        prompt_ = false;
        game_object().set_active(false);
    }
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
