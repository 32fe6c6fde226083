// The Ludo match set-up: what each colour touch writes into the seats, by mode and player count.
#include "menus/UI_Manager.h"

#include "ads/Loadads.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "game/prefrence_sc.h"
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

void UI_Manager::start() {
    // Before the shared start, which sets the match of a play again up with it.
    level = ludo::level_named(prefrence_sc::GetLevel()).value_or(ludo::Level::classic);
    mark_level();
    MenuController::start();
}

void UI_Manager::mode_chosen(bool with_ai) {
    // Only the computer has a level: the row stands on the screen of a match against it.
    if (engine::SceneObject* row = levelChoose.get()) {
        row->set_active(with_ai);
        mark_level();
    }
}

void UI_Manager::onSelectLevel(int index) {
    PlayClickSound();
    if (index < 0 || static_cast<std::size_t>(index) >= ludo::all_levels.size()) {
        return;
    }
    level = ludo::all_levels[static_cast<std::size_t>(index)];
    if (!mark_level()) {
        return;
    }
    told_if_unsaved(prefrence_sc::SetLevel(std::string(ludo::level_name(level))));
}

bool UI_Manager::mark_level() {
    for (std::size_t i = 0; i < levelMarks.size(); ++i) {
        engine::SceneObject* mark = levelMarks[i].get();
        if (mark == nullptr) {
            return false;
        }
        mark->set_active(i < ludo::all_levels.size() && ludo::all_levels[i] == level);
    }
    return true;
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
    // The computer seats play at the chosen level.
    const auto named = [this, turns, index](int offset, bool person, const engine::Message& label) {
        return seat_in_match(*turns, index + offset, person, &label,
                             person ? ludo::Level::classic : level);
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
