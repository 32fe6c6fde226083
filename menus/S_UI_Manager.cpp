// The Snakes and Ladders match set-up: what each colour touch writes into the seats, by mode and
// player count. The win announcement is in S_UI_Manager_win.cpp.
#include "menus/S_UI_Manager.h"

#include "ads/Loadads.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "menus/match_setup.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"

#include <string>

namespace varnolet {

namespace {

constexpr MenuScene snakes_menus{snakes_scene, 0, false,
                                 engine::translatable("Choose Player 1 puck color"), 0.7};

} // namespace

const MenuScene& S_UI_Manager::menu_scene() const {
    return snakes_menus;
}

void S_UI_Manager::select_colour(int index) {
    if (!hide_settings()) {
        return;
    }
    currentState = playScreen;
    engine::SceneObject* manager = GM.get();
    S_player_sc* turns = manager != nullptr ? manager->get<S_player_sc>() : nullptr;
    if (turns == nullptr || index < 0 || index > 3 || turns->Players.size() < 4) {
        return;
    }
    // Only a two-player match shows the touched seat's avatar. The names under the dice are for
    // the players only: nothing reads them, so a seat without the label plays on.
    using engine::Message;
    const auto configure = [turns, index](int offset, bool person, const Message& name) {
        if (!seat_in_match(*turns, index + offset, person)) {
            return false;
        }
        name_seat(*turns, index + offset, name);
        return true;
    };

    const Message person = isWithAI ? Message("You") : Message("Player 1");
    if (!configure(0, true, person)) {
        return;
    }
    bool continues = false;
    if (isWithAI) {
        if (MaxPlayer == 2) {
            if (!configure(2, false, Message("Computer")) || !show_avatar(*turns, index)) {
                return;
            }
        } else if (MaxPlayer == 3) {
            if (!configure(1, false, Message("Computer 1")) ||
                !configure(2, false, Message("Computer 2"))) {
                return;
            }
        } else if (!configure(1, false, Message("Computer 1")) ||
                   !configure(2, false, Message("Computer 2")) ||
                   !configure(3, false, Message("Computer 3"))) {
            return;
        }
    } else if (MaxPlayer == 2) {
        if (!configure(2, true, Message("Player 2")) || !show_avatar(*turns, index)) {
            return;
        }
    } else {
        // Offline with 3 or 4: one colour per touch, each touched button hidden, until every
        // player has one.
        continues = true;
        if (!take_colour(index)) {
            return;
        }
        name_seat(*turns, index, Message("Player {0}", {Message::verbatim(std::to_string(count))}));
        if (!set_prompt(Message("Choose Player {0} pick color",
                                {Message::verbatim(std::to_string(count + 1))}))) {
            return;
        }
        if (count < MaxPlayer) {
            return;
        }
    }

    // The match starts with the seat touched last.
    if (begin_match(*turns, index, GM)) {
        leave_colour_screen(continues);
    }
}

} // namespace varnolet
