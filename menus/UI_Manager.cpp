// The Ludo match set-up: what each colour touch writes into the seats, by mode and player count.
#include "menus/UI_Manager.h"

#include "ads/Loadads.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "menus/match_setup.h"

#include <string>

namespace varnolet {

namespace {

constexpr MenuScene ludo_menus{ludo_scene, 2, true,
                               engine::translatable("Choose player 1 pick color"), 0.1};

} // namespace

const MenuScene& UI_Manager::menu_scene() const {
    return ludo_menus;
}

void UI_Manager::select_colour(int index) {
    if (!hide_settings()) {
        return;
    }
    engine::SceneObject* manager = GM.get();
    player_sc* turns = manager != nullptr ? manager->get<player_sc>() : nullptr;
    if (turns == nullptr || index < 0 || index > 3) {
        return;
    }
    const auto named = [turns, index](int offset, bool person, const engine::Message& label) {
        return seat_in_match(*turns, index + offset, person, &label);
    };
    using engine::Message;

    if (!seat_in_match(*turns, index, true)) {
        return;
    }
    bool continues = false;
    if (isWithAI) {
        if (MaxPlayer == 2) {
            if (!named(0, true, Message("User")) || !named(2, false, Message("BOT"))) {
                return;
            }
        } else if (MaxPlayer == 3) {
            if (!named(0, true, Message("User")) || !named(1, false, Message("com2")) ||
                !named(2, false, Message("com3"))) {
                return;
            }
        } else if (!named(0, true, Message("User")) || !named(1, false, Message("Computer1")) ||
                   !named(2, false, Message("Computer2")) ||
                   !named(3, false, Message("Computer3"))) {
            return;
        }
    } else if (MaxPlayer == 2) {
        if (!named(0, true, Message("Player 1")) || !named(2, true, Message("Player 2"))) {
            return;
        }
    } else {
        // Offline with 3 or 4: one colour per touch, each touched button hidden, until every
        // player has one.
        continues = true;
        if (!take_colour(index) ||
            !named(0, true, Message("Player {0}", {Message::verbatim(std::to_string(count))})) ||
            !set_prompt(Message("Choose Player {0} puck color",
                                {Message::verbatim(std::to_string(count + 1))}))) {
            return;
        }
        if (count < MaxPlayer) {
            currentState = playScreen;
            return;
        }
    }

    // The match starts with the seat touched last.
    if (!begin_match(*turns, index, GM) || !leave_colour_screen(continues)) {
        return;
    }
    currentState = playScreen;
}

void UI_Manager::match_over() {
    // The victory check calls this in every frame the panel stays up.
    if (!reward_video_asked_) {
        reward_video_asked_ = true;
        Loadads::Rewardvideoshow();
    }
    MenuController::match_over();
}

} // namespace varnolet
