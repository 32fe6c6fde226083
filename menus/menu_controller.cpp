// The menu steps both scenes share: the first screen, the settings buttons, the mode and player
// count, back navigation, leave and exit, and the outward actions.
#include "menus/menu_controller.h"

#include "ads/Loadads.h"
#include "effects/lerping_sc.h"
#include "effects/toast.h"
#include "engine/engine.h"
#include "engine/translation.h"
#include "game/app_config.h"
#include "game/languages.h"
#include "game/prefrence_sc.h"

#include <any>
#include <cstddef>
#include <vector>

namespace varnolet {

namespace {

// Shows or hides a scene object; false when the reference is empty.
bool show(const engine::ObjectRef& object, bool active) {
    engine::SceneObject* target = object.get();
    if (target == nullptr) {
        return false;
    }
    target->set_active(active);
    return true;
}

// Puts the object's UI image on sprites[slot]; false when anything is missing.
bool set_image(const engine::ObjectRef& object, const std::vector<engine::Sprite>& sprites,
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
bool restore(const engine::ObjectRef& button) {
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
bool is(const engine::ObjectRef& current, const engine::ObjectRef& screen) {
    return screen.get() != nullptr && current == screen;
}

engine::AudioSource* source_of(const engine::ObjectRef& holder) {
    engine::SceneObject* object = holder.get();
    return object != nullptr ? object->audio_source() : nullptr;
}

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
    if (!set_image(button, art, value != 0 ? 1 : 0)) {
        return false;
    }
    target->set_active(true);
    return true;
}

} // namespace

MenuController::MenuController(const void* type_key)
    : Behaviour(type_key), subject("Varnolet"), body(app_config().store_listing_url()) {}

void MenuController::awake() {
    // The music starts afresh at every scene load while the music switch is on.
    if (prefrence_sc::GetMusic() != 0) {
        return;
    }
    if (engine::AudioSource* music = source_of(bgmusic)) {
        music->play();
    }
}

void MenuController::start() {
    // The scene's time scale, then the game-choice screen over the match screen.
    engine().set_time_scale(menu_scene().start_time_scale);
    currentState = selectgame;
    if (!show(selectgame, true) || !show(GM, false) || !show(playScreen, true)) {
        return;
    }
    show(colorChoose, false);
    set_up_again();
}

void MenuController::set_up_again() {
    std::any& handover = engine().scene_handover();
    const MatchSetup* setup = std::any_cast<MatchSetup>(&handover);
    if (setup == nullptr) {
        return;
    }
    const MatchSetup again = *setup;
    handover.reset();
    if (again.scene != menu_scene().scene.index || !show(selectgame, false)) {
        return;
    }
    isWithAI = again.with_computer;
    MaxPlayer = again.players;
    count = 0;
    for (const int colour : again.colours) {
        colours_touched_.push_back(colour);
        select_colour(colour);
    }
}

void MenuController::OnClicklanguage() {
    PlayClickSound();
    if (!hide_settings()) {
        return;
    }
    const std::size_t in_force = language_index(current_language());
    for (std::size_t i = 0; i < languageMarks.size(); ++i) {
        show(languageMarks[i], i == in_force);
    }
    show(languages, true);
}

void MenuController::onSelectLanguage(int index) {
    PlayClickSound();
    if (index < 0 || static_cast<std::size_t>(index) >= app_languages.size() ||
        !show(languages, false)) {
        return;
    }
    const AppLanguage& chosen = app_languages[static_cast<std::size_t>(index)];
    use_language(chosen);
    told_if_unsaved(prefrence_sc::SetLanguage(std::string(chosen.code)));
    engine::show_texts_again(engine());
}

void MenuController::LanguageClose() {
    PlayClickSound();
    show(languages, false);
}

void MenuController::PlayClickSound() {
    play_effect(0, 0.5F, EffectStart::over_others);
}

bool MenuController::hide_settings() {
    return show(musicbtn, false) && show(soundbtn, false);
}

void MenuController::open_mode_screen(const engine::ObjectRef& from) {
    if (!show(from, false)) {
        return;
    }
    currentState = MainScreen;
    show(MainScreen, true);
}

void MenuController::PlayClick() {
    PlayClickSound();
    open_mode_screen(selectgame);
}

void MenuController::LudoClick() {
    engine().load_scene(ludo_scene.index);
}

void MenuController::Snakeclick() {
    engine().load_scene(snakes_scene.index);
}

void MenuController::Guest() {
    if (menu_scene().guest_clicks) {
        PlayClickSound();
    }
    open_mode_screen(fbpage);
}

void MenuController::OnClicksetting() {
    PlayClickSound();
    if (!toggle_setting(soundbtn, soundsprite, prefrence_sc::Getsound())) {
        return;
    }
    toggle_setting(musicbtn, musicsprite, prefrence_sc::GetMusic());
}

void MenuController::OnClickSound() {
    // The click sounds only when turning effects off: it is the last click heard.
    if (prefrence_sc::Getsound() == 0) {
        PlayClickSound();
        if (set_image(soundbtn, soundsprite, 1)) {
            told_if_unsaved(prefrence_sc::Setsound(1));
        }
    } else if (set_image(soundbtn, soundsprite, 0)) {
        told_if_unsaved(prefrence_sc::Setsound(0));
    }
}

void MenuController::told_if_unsaved(bool saved) {
    if (!saved && engine().preferences().first_failure_notice()) {
        announce(engine::Message(settings_unsaved_notice));
    }
}

void MenuController::OnClickmusic() {
    PlayClickSound();
    if (prefrence_sc::GetMusic() != 0) {
        if (!set_image(musicbtn, musicsprite, 0)) {
            return;
        }
        engine::AudioSource* music = source_of(bgmusic);
        if (music == nullptr) {
            return;
        }
        if (!music->is_playing()) {
            music->play();
        }
        told_if_unsaved(prefrence_sc::SetMusic(0));
    } else {
        engine::AudioSource* music = source_of(bgmusic);
        if (music == nullptr) {
            return;
        }
        if (music->is_playing()) {
            music->stop();
        }
        if (set_image(musicbtn, musicsprite, 1)) {
            told_if_unsaved(prefrence_sc::SetMusic(1));
        }
    }
}

bool MenuController::choose_mode(bool with_ai) {
    PlayClickSound();
    if (!hide_settings()) {
        return false;
    }
    isWithAI = with_ai;
    if (!show(MainScreen, false) || !show(playerChoose, true)) {
        return false;
    }
    currentState = playerChoose;
    mode_chosen(with_ai);
    return true;
}

void MenuController::playWithAI() {
    choose_mode(true);
}

void MenuController::playOffline() {
    if (choose_mode(false)) {
        show(p3btn, true);
    }
}

void MenuController::onPlayerNo(int index) {
    PlayClickSound();
    if (!hide_settings()) {
        return;
    }
    MaxPlayer = index;
    count = 0;
    colours_touched_.clear();
    if (!show(playerChoose, false) || !show(colorChoose, true)) {
        return;
    }
    currentState = colorChoose;
    set_prompt(engine::Message(menu_scene().first_prompt));
}

void MenuController::onSelectColor(int index) {
    PlayClickSound();
    colours_touched_.push_back(index);
    select_colour(index);
}

bool MenuController::take_colour(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= colors.size() ||
        !show(colors[static_cast<std::size_t>(index)], false)) {
        return false;
    }
    ++count;
    return true;
}

bool MenuController::set_prompt(const engine::Message& text) {
    engine::SceneObject* prompt = colorText.get();
    if (prompt == nullptr || prompt->ui_text() == nullptr) {
        return false;
    }
    prompt->ui_text()->show(text);
    return true;
}

bool MenuController::leave_colour_screen(bool show_colours) {
    if (!show(colorChoose, false) || !show(playScreen, true)) {
        return false;
    }
    if (show_colours) {
        for (const engine::ObjectRef& button : colors) {
            if (!show(button, true)) {
                return false;
            }
        }
    }
    Loadads::GameOver();
    return true;
}

void MenuController::OnGameShown(bool isGameShown) {
    engine().set_time_scale(isGameShown ? 1 : 0);
}

void MenuController::OnBackClick() {
    // The back action walks the screens backwards by currentState; on the game-choice screen it
    // asks before quitting, during a match it pauses and asks before leaving.
    PlayClickSound();
    if (!hide_settings()) {
        return;
    }
    if (is(currentState, selectgame)) {
        Loadads::GameOver();
        show(exit_popup, true);
    } else if (is(currentState, MainScreen)) {
        if (!restore(offlinebtn) || !restore(aibtn)) {
            return;
        }
        currentState = selectgame;
        if (show(selectgame, true)) {
            show(MainScreen, false);
        }
    } else if (is(currentState, playerChoose)) {
        if (!restore(offlinebtn) || !restore(aibtn) || !restore(p2btn) || !restore(p3btn) ||
            !restore(p4btn)) {
            return;
        }
        currentState = MainScreen;
        if (show(playerChoose, false)) {
            show(MainScreen, true);
        }
    } else if (is(currentState, colorChoose)) {
        if (!restore(p2btn) || !restore(p3btn) || !restore(p4btn)) {
            return;
        }
        currentState = playerChoose;
        if (show(playerChoose, true)) {
            show(colorChoose, false);
        }
    } else if (is(currentState, playScreen)) {
        // A finished match has nothing to lose: back leaves it at once.
        if (match_over_) {
            leave_match();
        } else if (show(quitpanel, true)) {
            engine().set_time_scale(0);
        }
    }
}

void MenuController::leave_match() {
    engine().load_scene(menu_scene().scene.name);
}

void MenuController::GameleftYes() {
    PlayClickSound();
    leave_match();
}

void MenuController::match_over() {
    match_over_ = true;
    show(win_shade, true);
}

Toast* MenuController::notice() const {
    engine::SceneObject* holder = toast.get();
    return holder != nullptr ? holder->get<Toast>() : nullptr;
}

void MenuController::announce(const engine::Message& notice) {
    if (Toast* shown = this->notice()) {
        shown->show(notice);
    }
}

void MenuController::prompt(const engine::Message& notice) {
    if (Toast* shown = this->notice()) {
        shown->show(notice, true);
    }
}

void MenuController::prompt_followed() {
    if (Toast* shown = notice()) {
        shown->end_prompt();
    }
}

void MenuController::PlayAgainClick() {
    PlayClickSound();
    engine().scene_handover() =
        MatchSetup{menu_scene().scene.index, isWithAI, MaxPlayer, colours_touched_};
    leave_match();
}

void MenuController::HomeClick() {
    PlayClickSound();
    leave_match();
}

void MenuController::GameleftNo() {
    PlayClickSound();
    if (show(quitpanel, false)) {
        engine().set_time_scale(1);
    }
}

void MenuController::Exit_yes() {
    PlayClickSound();
    engine().platform().quit();
    engine().log("exit");
}

void MenuController::Exit_no() {
    PlayClickSound();
    show(exit_popup, false);
}

void MenuController::HowToPlayClick() {
    PlayClickSound();
    show(howtoplay, true);
}

void MenuController::HowToPlayClose() {
    PlayClickSound();
    show(howtoplay, false);
}

// The outward buttons run the scene at time scale 1 so that their short sequence can run; once
// it has acted, the scene stands still while the player is away in the browser or the share
// sheet and runs as before the press once they are back (engine/engine.h). The sequences are
// members: clang 14, which builds the fuzz targets, cannot compile a coroutine that is a free
// function when coverage instrumentation is on.
void MenuController::begin_outward_action() {
    engine::Engine& game = engine();
    outward_resume_scale_ = game.time_scale();
    game.set_time_scale(1);
    outward_scale_setting_ = game.time_scale_settings();
    PlayClickSound();
}

void MenuController::end_outward_action(bool left_app) {
    engine::Engine& game = engine();
    const float resume = game.time_scale_settings() == outward_scale_setting_
                             ? outward_resume_scale_
                             : game.time_scale();
    if (left_app) {
        game.hold_until_back(resume);
    } else {
        game.set_time_scale(resume);
    }
}

void MenuController::browser_failed() {
    announce(engine::Message("No browser could be opened"));
    engine().player_back();
}

void MenuController::OnRateButtonClick() {
    begin_outward_action();
    start_sequence(rate());
}

void MenuController::OnMoreGameClick() {
    begin_outward_action();
    start_sequence(moregames());
}

void MenuController::OnShareClick() {
    begin_outward_action();
    start_sequence(share());
}

engine::Sequence MenuController::rate() {
    co_await engine::wait(menu_scene().rate_wait);
    // The store listing page, the address `body` carries as well. A browser that gives up later
    // is told of in a later frame, when this controller may be gone with its scene.
    const engine::Ref<MenuController> self(this);
    const bool opened = engine().platform().open_url(app_config().store_listing_url(), [self] {
        if (MenuController* controller = self.get()) {
            controller->browser_failed();
        }
    });
    if (!opened) {
        announce(engine::Message("No browser could be opened"));
    }
    end_outward_action(opened);
}

engine::Sequence MenuController::moregames() {
    co_await engine::wait(0.1);
    // There is no page of other games to open.
    announce(engine::Message("No more games to show"));
    end_outward_action(false);
}

engine::Sequence MenuController::share() {
    co_await engine::wait(0.1);
    end_outward_action(engine().platform().share_text(subject, body));
}

} // namespace varnolet
