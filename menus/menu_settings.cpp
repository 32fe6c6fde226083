// The menu's settings: the settings button with its sound and music switches, and the language
// choice, each kept in the preferences (a save that fails is told once).
#include "engine/engine.h"
#include "engine/translation.h"
#include "game/languages.h"
#include "game/prefrence_sc.h"
#include "menus/menu_controller.h"
#include "menus/menu_steps.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnolet {

using menu_steps::set_image;
using menu_steps::show;
using menu_steps::source_of;

namespace {

// The settings button's half for one switch: opens the button showing the switch as it stands,
// or closes it.
bool toggle_setting(const engine::ObjectRef& button, const std::vector<engine::Sprite>& art,
                    int value) {
    engine::SceneObject* target = button.get();
    if (target == nullptr) {
        return false;
    }
    if (target->active_self()) {
        target->set_active(false);
        return true;
    }
    // The art is chosen before the button is shown, so it never opens with an outdated picture. A
    // stored 0 (on) takes sprite 0 and any other value (off) takes sprite 1.
    if (!set_image(button, art, value != 0 ? 1 : 0)) {
        return false;
    }
    target->set_active(true);
    return true;
}

} // namespace

void MenuController::OnClicklanguage() {
    PlayClickSound();
    if (!hide_settings()) {
        return;
    }
    const std::size_t in_force = language_index(current_language());
    // With language 1 in force, mark 1 is shown and the others are hidden. The results are
    // ignored, so one missing mark does not keep the dialog from opening.
    for (std::size_t i = 0; i < languageMarks.size(); ++i) {
        show(languageMarks[i], i == in_force);
    }
    show(languages, true);
}

void MenuController::onSelectLanguage(int index) {
    PlayClickSound();
    // The index is checked before the dialog is hidden, so an index out of range leaves the dialog
    // open and the language unchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= app_languages.size() ||
        !show(languages, false)) {
        return;
    }
    const AppLanguage& chosen = app_languages[static_cast<std::size_t>(index)];
    // The language is in force before it is saved, so a failed save still changes it for this run.
    // The texts are shown again last, since they need the new language.
    use_language(chosen);
    told_if_unsaved(prefrence_sc::SetLanguage(std::string(chosen.code)));
    engine::show_texts_again(engine());
}

void MenuController::LanguageClose() {
    PlayClickSound();
    show(languages, false);
}

bool MenuController::hide_settings() {
    // The first missing button ends the step: without a music button, the sound button is left as
    // it is and the calling handler stops.
    return show(musicbtn, false) && show(soundbtn, false);
}

void MenuController::OnClicksetting() {
    PlayClickSound();
    // Each button flips by its own state, the sound button first; if that fails, the music button
    // is not touched.
    if (!toggle_setting(soundbtn, soundsprite, prefrence_sc::Getsound())) {
        return;
    }
    toggle_setting(musicbtn, musicsprite, prefrence_sc::GetMusic());
}

void MenuController::OnClickSound() {
    // The click sounds only when turning effects off: it is the last click heard.
    if (prefrence_sc::Getsound() == 0) {
        PlayClickSound();
        // The value is stored only after the picture has changed, so the button and the saved
        // switch agree: sprite 1 goes with 1, effects off.
        if (set_image(soundbtn, soundsprite, 1)) {
            told_if_unsaved(prefrence_sc::Setsound(1));
        }
    } else if (set_image(soundbtn, soundsprite, 0)) {
        told_if_unsaved(prefrence_sc::Setsound(0));
    }
}

void MenuController::told_if_unsaved(bool saved) {
    // The order matters: the first-failure check is asked only when a save has failed, so
    // successful saves do not reach it.
    if (!saved && engine().preferences().first_failure_notice()) {
        announce(engine::Message(settings_unsaved_notice));
    }
}

void MenuController::OnClickmusic() {
    PlayClickSound();
    // A non-zero value means the music is off, so this branch turns it on and stores 0.
    if (prefrence_sc::GetMusic() != 0) {
        if (!set_image(musicbtn, musicsprite, 0)) {
            return;
        }
        engine::AudioSource* music = source_of(bgmusic);
        if (music == nullptr) {
            return;
        }
        // Music that is already playing is left to run on rather than started again from the
        // beginning.
        if (!music->is_playing()) {
            music->play();
        }
        told_if_unsaved(prefrence_sc::SetMusic(0));
    } else {
        engine::AudioSource* music = source_of(bgmusic);
        if (music == nullptr) {
            return;
        }
        // When turning off, the source is stopped first, and the switch is stored as 1 only once
        // the picture has changed.
        if (music->is_playing()) {
            music->stop();
        }
        if (set_image(musicbtn, musicsprite, 1)) {
            told_if_unsaved(prefrence_sc::SetMusic(1));
        }
    }
}

} // namespace varnolet
