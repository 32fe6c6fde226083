// The steps both menu controllers (UI_Manager in Ludo, S_UI_Manager in Snakes and Ladders) share:
// showing and hiding screens, the settings buttons, the mode and back navigation, leave and exit,
// and the outward actions. Each step works on the fields the two controllers have in common and
// reports whether everything it touched was there, so that a handler stops at the first missing
// reference, after the steps that already ran, and never reaches further.
#pragma once

#include "ads/Loadads.h"
#include "effects/lerping_sc.h"
#include "engine/engine.h"
#include "game/app_config.h"
#include "game/prefrence_sc.h"

#include <cstddef>
#include <string_view>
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

// Puts a sliding button back where its slide began, from where it slides in again. A button
// whose slide never started still stands where the scene put it.
inline bool restore(const engine::ObjectRef& button) {
    engine::SceneObject* target = button.get();
    if (target == nullptr) {
        return false;
    }
    lerping_sc* slide = target->get<lerping_sc>();
    if (slide == nullptr) {
        return false;
    }
    if (slide->started()) {
        target->set_position(slide->InitialPosition);
    }
    return true;
}

// Whether `current` is the (present) screen `screen`: an empty reference matches nothing.
inline bool is(const engine::ObjectRef& current, const engine::ObjectRef& screen) {
    return screen.get() != nullptr && current == screen;
}

template <class Controller> engine::AudioSource* music_source(const Controller& ui) {
    engine::SceneObject* music = ui.bgmusic.get();
    return music != nullptr ? music->audio_source() : nullptr;
}

// When loaded: the music starts afresh when the music switch is on.
template <class Controller> void when_loaded(Controller& ui) {
    if (prefrence_sc::GetMusic() != 0) {
        return;
    }
    if (engine::AudioSource* music = music_source(ui)) {
        music->play();
    }
}

// When first active: the scene's time scale and the game-choice screen over the match screen.
template <class Controller> void when_first_active(Controller& ui, float time_scale) {
    ui.engine().set_time_scale(time_scale);
    ui.currentState = ui.selectgame;
    if (!show(ui.selectgame, true) || !show(ui.GM, false) || !show(ui.playScreen, true)) {
        return;
    }
    show(ui.colorChoose, false);
}

// Slot 0 at volume 0.5 on the effect source, while sound effects are on.
template <class Controller> void play_click(Controller& ui) {
    if (prefrence_sc::Getsound() != 0 || ui.impact.empty()) {
        return;
    }
    engine::SceneObject* source = ui.audioSource.get();
    if (source != nullptr && source->audio_source() != nullptr) {
        source->audio_source()->play_one_shot(ui.impact[0], 0.5F);
    }
}

template <class Controller> bool hide_settings(Controller& ui) {
    return show(ui.musicbtn, false) && show(ui.soundbtn, false);
}

// Hides `from`, makes `to` current and shows it (PlayClick, Guest).
template <class Controller> void open_mode_screen(Controller& ui, const engine::ObjectRef& from) {
    if (!show(from, false)) {
        return;
    }
    ui.currentState = ui.MainScreen;
    show(ui.MainScreen, true);
}

// The settings button opens the sound and music pair, each showing the switch as it stands, or
// closes it.
template <class Controller> void toggle_settings(Controller& ui) {
    play_click(ui);
    const auto toggle = [](const engine::ObjectRef& button, const std::vector<engine::Sprite>& art,
                           int value) {
        engine::SceneObject* target = button.get();
        if (target == nullptr) {
            return false;
        }
        if (target->active_self()) {
            target->set_active(false);
            return true;
        }
        if (!set_image(button, art, value != 0 ? 1 : 0)) {
            return false;
        }
        target->set_active(true);
        return true;
    };
    if (!toggle(ui.soundbtn, ui.soundsprite, prefrence_sc::Getsound())) {
        return;
    }
    toggle(ui.musicbtn, ui.musicsprite, prefrence_sc::GetMusic());
}

// Sound effects: the click sounds only when turning them off (it is the last click heard).
template <class Controller> void toggle_sound(Controller& ui) {
    if (prefrence_sc::Getsound() == 0) {
        play_click(ui);
        if (set_image(ui.soundbtn, ui.soundsprite, 1)) {
            prefrence_sc::Setsound(1);
        }
    } else if (set_image(ui.soundbtn, ui.soundsprite, 0)) {
        prefrence_sc::Setsound(0);
    }
}

template <class Controller> void toggle_music(Controller& ui) {
    play_click(ui);
    if (prefrence_sc::GetMusic() != 0) {
        if (!set_image(ui.musicbtn, ui.musicsprite, 0)) {
            return;
        }
        engine::AudioSource* music = music_source(ui);
        if (music == nullptr) {
            return;
        }
        if (!music->is_playing()) {
            music->play();
        }
        prefrence_sc::SetMusic(0);
    } else {
        engine::AudioSource* music = music_source(ui);
        if (music == nullptr) {
            return;
        }
        if (music->is_playing()) {
            music->stop();
        }
        if (set_image(ui.musicbtn, ui.musicsprite, 1)) {
            prefrence_sc::SetMusic(1);
        }
    }
}

// playWithAI and playOffline: the mode, then the player-count screen.
template <class Controller> bool choose_mode(Controller& ui, bool with_ai) {
    play_click(ui);
    if (!hide_settings(ui)) {
        return false;
    }
    ui.isWithAI = with_ai;
    if (!show(ui.MainScreen, false) || !show(ui.playerChoose, true)) {
        return false;
    }
    ui.currentState = ui.playerChoose;
    return true;
}

// onPlayerNo: the player count, then the colour screen with its first prompt.
template <class Controller>
void choose_player_count(Controller& ui, int index, std::string_view prompt) {
    play_click(ui);
    if (!hide_settings(ui)) {
        return;
    }
    ui.MaxPlayer = index;
    ui.count = 0;
    if (!show(ui.playerChoose, false) || !show(ui.colorChoose, true)) {
        return;
    }
    ui.currentState = ui.colorChoose;
    engine::SceneObject* text = ui.colorText.get();
    if (text != nullptr && text->ui_text() != nullptr) {
        text->ui_text()->text = prompt;
    }
}

// The back action walks the screens backwards by currentState; on the game-choice screen it asks
// before quitting, during a match it pauses and asks before leaving.
template <class Controller> void back(Controller& ui) {
    play_click(ui);
    if (!hide_settings(ui)) {
        return;
    }
    if (is(ui.currentState, ui.selectgame)) {
        Loadads::GameOver();
        show(ui.exit_popup, true);
    } else if (is(ui.currentState, ui.MainScreen)) {
        if (!restore(ui.offlinebtn) || !restore(ui.aibtn)) {
            return;
        }
        ui.currentState = ui.selectgame;
        if (show(ui.selectgame, true)) {
            show(ui.MainScreen, false);
        }
    } else if (is(ui.currentState, ui.playerChoose)) {
        if (!restore(ui.offlinebtn) || !restore(ui.aibtn) || !restore(ui.p2btn) ||
            !restore(ui.p3btn) || !restore(ui.p4btn)) {
            return;
        }
        ui.currentState = ui.MainScreen;
        if (show(ui.playerChoose, false)) {
            show(ui.MainScreen, true);
        }
    } else if (is(ui.currentState, ui.colorChoose)) {
        if (!restore(ui.p2btn) || !restore(ui.p3btn) || !restore(ui.p4btn)) {
            return;
        }
        ui.currentState = ui.playerChoose;
        if (show(ui.playerChoose, true)) {
            show(ui.colorChoose, false);
        }
    } else if (is(ui.currentState, ui.playScreen)) {
        if (show(ui.quitpanel, true)) {
            ui.engine().set_time_scale(0);
        }
    }
}

// GameleftYes: the scene reloads by name and starts again at its game-choice screen.
template <class Controller> void leave_game(Controller& ui, std::string_view scene_name) {
    play_click(ui);
    ui.engine().load_scene(scene_name);
}

template <class Controller> void stay_in_game(Controller& ui) {
    play_click(ui);
    if (show(ui.quitpanel, false)) {
        ui.engine().set_time_scale(1);
    }
}

template <class Controller> void exit_app(Controller& ui) {
    play_click(ui);
    ui.engine().platform().quit();
    ui.engine().log("exit");
}

template <class Controller> void stay_in_app(Controller& ui) {
    play_click(ui);
    show(ui.exit_popup, false);
}

// The outward buttons run the scene at time scale 1 so that their short sequence can run; the
// sequence sets it to 0 once it has acted. The sequences stay members of each controller: clang
// 14, which builds the fuzz targets, cannot compile a coroutine that is a free function when
// coverage instrumentation is on.
template <class Controller> void begin_outward_action(Controller& ui) {
    ui.engine().set_time_scale(1);
    play_click(ui);
}

// The store listing page, the address `body` carries as well.
inline std::string store_listing_address() {
    return app_config().store_listing_url();
}

} // namespace varnolet::menu_steps
