// The Snakes and Ladders scene's menu controller: the screens from the game choice to a configured
// match, the settings buttons, the match set-up of the four seats, back/leave/exit and rate/share.
// The win announcement is in S_UI_Manager_win.cpp.
#include "menus/S_UI_Manager.h"

#include "ads/Loadads.h"
#include "engine/engine.h"
#include "game/scene_names.h"
#include "menus/menu_steps.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"

#include <cstddef>
#include <string>

namespace varnolet {

namespace steps = menu_steps;

S_UI_Manager::S_UI_Manager() : subject("Varnolet"), body(app_config().store_listing_url()) {}

void S_UI_Manager::awake() {
    steps::when_loaded(*this);
}

void S_UI_Manager::start() {
    steps::when_first_active(*this, 0);
}

void S_UI_Manager::PlayClickSound() {
    steps::play_click(*this);
}

void S_UI_Manager::PlayClick() {
    PlayClickSound();
    steps::open_mode_screen(*this, selectgame);
}

void S_UI_Manager::LudoClick() {
    engine().load_scene(ludo_scene.index);
}

void S_UI_Manager::Snakeclick() {
    engine().load_scene(snakes_scene.index);
}

void S_UI_Manager::Guest() {
    steps::open_mode_screen(*this, fbpage);
}

void S_UI_Manager::OnClicksetting() {
    steps::toggle_settings(*this);
}

void S_UI_Manager::OnClickSound() {
    steps::toggle_sound(*this);
}

void S_UI_Manager::OnClickmusic() {
    steps::toggle_music(*this);
}

void S_UI_Manager::playWithAI() {
    steps::choose_mode(*this, true);
}

void S_UI_Manager::playOffline() {
    if (steps::choose_mode(*this, false)) {
        steps::show(p3btn, true);
    }
}

void S_UI_Manager::onPlayerNo(int index) {
    steps::choose_player_count(*this, index, "Choose Player 1 puck color");
}

void S_UI_Manager::onSelectColor(int index) {
    PlayClickSound();
    if (!steps::hide_settings(*this)) {
        return;
    }
    currentState = playScreen;
    engine::SceneObject* manager = GM.get();
    S_player_sc* turns = manager != nullptr ? manager->get<S_player_sc>() : nullptr;
    if (turns == nullptr || index < 0 || index > 3 || turns->Players.size() < 4) {
        return;
    }
    // A seat that takes part, person or computer, with its object shown; seats have no names here.
    const auto configure = [turns, index](int offset, bool person) {
        S_MyPlayer* player = turns->Players[static_cast<std::size_t>((index + offset) % 4)].get();
        if (player == nullptr) {
            return false;
        }
        player->isPlayer = person;
        player->isPlayable = true;
        player->game_object().set_active(true);
        return true;
    };
    const auto show_own_avatar = [turns, index]() {
        const auto slot = static_cast<std::size_t>(index);
        return slot < turns->playersAvatar.size() && steps::show(turns->playersAvatar[slot], true);
    };

    if (!configure(0, true)) {
        return;
    }
    bool continues = false;
    if (isWithAI) {
        if (MaxPlayer == 2) {
            if (!configure(2, false) || !show_own_avatar()) {
                return;
            }
        } else if (MaxPlayer == 3) {
            if (!configure(1, false) || !configure(2, false)) {
                return;
            }
        } else if (!configure(1, false) || !configure(2, false) || !configure(3, false)) {
            return;
        }
    } else if (MaxPlayer == 2) {
        if (!configure(2, true) || !show_own_avatar()) {
            return;
        }
    } else {
        // Offline with 3 or 4: one colour per touch, each touched button hidden, until every
        // player has one.
        continues = true;
        const auto slot = static_cast<std::size_t>(index);
        if (slot >= colors.size() || !steps::show(colors[slot], false)) {
            return;
        }
        ++count;
        engine::SceneObject* prompt = colorText.get();
        if (prompt == nullptr || prompt->ui_text() == nullptr) {
            return;
        }
        prompt->ui_text()->text = "Choose Player " + std::to_string(count + 1) + " pick color";
        if (count < MaxPlayer) {
            return;
        }
    }

    // The match starts with the seat touched last.
    turns->startingPlayer = index;
    if (!steps::show(GM, true)) {
        return;
    }
    engine().set_time_scale(1);
    if (!steps::show(colorChoose, false) || !steps::show(playScreen, true)) {
        return;
    }
    if (continues) {
        for (const engine::ObjectRef& button : colors) {
            if (!steps::show(button, true)) {
                return;
            }
        }
    }
    Loadads::GameOver();
}

void S_UI_Manager::OnGameShown(bool isGameShown) {
    engine().set_time_scale(isGameShown ? 1 : 0);
}

void S_UI_Manager::OnBackClick() {
    steps::back(*this);
}

void S_UI_Manager::GameleftYes() {
    steps::leave_game(*this, snakes_scene.name);
}

void S_UI_Manager::GameleftNo() {
    steps::stay_in_game(*this);
}

void S_UI_Manager::Exit_yes() {
    steps::exit_app(*this);
}

void S_UI_Manager::Exit_no() {
    steps::stay_in_app(*this);
}

void S_UI_Manager::OnRateButtonClick() {
    steps::begin_outward_action(*this);
    start_sequence(rate());
}

void S_UI_Manager::OnMoreGameClick() {
    steps::begin_outward_action(*this);
    start_sequence(moregames());
}

void S_UI_Manager::OnShareClick() {
    steps::begin_outward_action(*this);
    start_sequence(share());
}

engine::Sequence S_UI_Manager::rate() {
    co_await engine::wait(0.7);
    engine().platform().open_url(steps::store_listing_address());
    engine().set_time_scale(0);
}

engine::Sequence S_UI_Manager::moregames() {
    co_await engine::wait(0.1);
    engine().set_time_scale(0);
}

engine::Sequence S_UI_Manager::share() {
    co_await engine::wait(0.1);
    engine().platform().share_text(subject, body);
    engine().set_time_scale(0);
}

} // namespace varnolet
