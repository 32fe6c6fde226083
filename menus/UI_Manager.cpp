// The Ludo scene's menu controller: the screens from the game choice to a configured match, the
// settings buttons, the match set-up of the four seats, back/leave/exit and rate/share.
#include "menus/UI_Manager.h"

#include "ads/Loadads.h"
#include "engine/engine.h"
#include "game/scene_names.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "menus/menu_steps.h"

#include <cstddef>
#include <string>

namespace varnolet {

namespace steps = menu_steps;

UI_Manager::UI_Manager() : subject("Varnolet"), body(app_config().store_listing_url()) {}

void UI_Manager::awake() {
    steps::when_loaded(*this);
}

void UI_Manager::start() {
    steps::when_first_active(*this, 2);
}

void UI_Manager::PlayClickSound() {
    steps::play_click(*this);
}

void UI_Manager::PlayClick() {
    PlayClickSound();
    steps::open_mode_screen(*this, selectgame);
}

void UI_Manager::LudoClick() {
    engine().load_scene(ludo_scene.index);
}

void UI_Manager::Snakeclick() {
    engine().load_scene(snakes_scene.index);
}

void UI_Manager::Guest() {
    PlayClickSound();
    steps::open_mode_screen(*this, fbpage);
}

void UI_Manager::OnClicksetting() {
    steps::toggle_settings(*this);
}

void UI_Manager::OnClickSound() {
    steps::toggle_sound(*this);
}

void UI_Manager::OnClickmusic() {
    steps::toggle_music(*this);
}

void UI_Manager::playWithAI() {
    steps::choose_mode(*this, true);
}

void UI_Manager::playOffline() {
    if (steps::choose_mode(*this, false)) {
        steps::show(p3btn, true);
    }
}

void UI_Manager::onPlayerNo(int index) {
    steps::choose_player_count(*this, index, "Choose player 1 pick color");
}

void UI_Manager::onSelectColor(int index) {
    PlayClickSound();
    if (!steps::hide_settings(*this)) {
        return;
    }
    engine::SceneObject* manager = GM.get();
    player_sc* turns = manager != nullptr ? manager->get<player_sc>() : nullptr;
    if (turns == nullptr || index < 0 || index > 3) {
        return;
    }
    // A seat that takes part: person or computer, its object and avatar shown, and its name
    // when one is given.
    const auto configure = [turns](int seat, bool person, const std::string* label) {
        const auto slot = static_cast<std::size_t>(seat % 4);
        MyPlayer* player = turns->Players[slot].get();
        engine::SceneObject* avatar = turns->playersAvatar[slot].get();
        if (player == nullptr || avatar == nullptr) {
            return false;
        }
        player->isPlayer = person;
        player->isPlayable = true;
        player->game_object().set_active(true);
        avatar->set_active(true);
        if (label == nullptr) {
            return true;
        }
        engine::SceneObject* text = player->name.get();
        if (text == nullptr || text->text_mesh() == nullptr) {
            return false;
        }
        text->text_mesh()->text = *label;
        return true;
    };
    const auto named = [&configure, index](int offset, bool person, const std::string& label) {
        return configure(index + offset, person, &label);
    };

    if (!configure(index, true, nullptr)) {
        return;
    }
    bool continues = false;
    if (isWithAI) {
        if (MaxPlayer == 2) {
            if (!named(0, true, "User") || !named(2, false, "BOT")) {
                return;
            }
        } else if (MaxPlayer == 3) {
            if (!named(0, true, "User") || !named(1, false, "com2") || !named(2, false, "com3")) {
                return;
            }
        } else if (!named(0, true, "User") || !named(1, false, "Computer1") ||
                   !named(2, false, "Computer2") || !named(3, false, "Computer3")) {
            return;
        }
    } else if (MaxPlayer == 2) {
        if (!named(0, true, "Player 1") || !named(2, true, "Player 2")) {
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
        if (!named(0, true, "Player " + std::to_string(count))) {
            return;
        }
        engine::SceneObject* prompt = colorText.get();
        if (prompt == nullptr || prompt->ui_text() == nullptr) {
            return;
        }
        prompt->ui_text()->text = "Choose Player " + std::to_string(count + 1) + " puck color";
        if (count < MaxPlayer) {
            currentState = playScreen;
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
    currentState = playScreen;
}

void UI_Manager::OnGameShown(bool isGameShown) {
    engine().set_time_scale(isGameShown ? 1 : 0);
}

void UI_Manager::OnBackClick() {
    steps::back(*this);
}

void UI_Manager::GameleftYes() {
    steps::leave_game(*this, ludo_scene.name);
}

void UI_Manager::GameleftNo() {
    steps::stay_in_game(*this);
}

void UI_Manager::Exit_yes() {
    steps::exit_app(*this);
}

void UI_Manager::Exit_no() {
    steps::stay_in_app(*this);
}

void UI_Manager::OnRateButtonClick() {
    steps::begin_outward_action(*this);
    start_sequence(rate());
}

void UI_Manager::OnMoreGameClick() {
    steps::begin_outward_action(*this);
    start_sequence(moregames());
}

void UI_Manager::OnShareClick() {
    steps::begin_outward_action(*this);
    start_sequence(share());
}

engine::Sequence UI_Manager::rate() {
    co_await engine::wait(0.1);
    engine().platform().open_url(steps::store_listing_address());
    engine().set_time_scale(0);
}

engine::Sequence UI_Manager::moregames() {
    co_await engine::wait(0.1);
    engine().set_time_scale(0);
}

engine::Sequence UI_Manager::share() {
    co_await engine::wait(0.1);
    engine().platform().share_text(subject, body);
    engine().set_time_scale(0);
}

} // namespace varnolet
