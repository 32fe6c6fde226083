// The menu steps both scenes share: the first screen, the mode and player count, back navigation,
// leave and exit, and the notices the seats give. The settings are in menu_settings.cpp, the
// outward actions in menu_outward.cpp.
#include "menus/menu_controller.h"

#include "ads/Loadads.h"
#include "effects/lerping_sc.h"
#include "effects/toast.h"
#include "engine/engine.h"
#include "engine/translation.h"
#include "game/app_config.h"
#include "game/prefrence_sc.h"
#include "menus/menu_steps.h"

#include <any>
#include <cstddef>
#include <vector>

namespace varnolet {

using menu_steps::show;
using menu_steps::source_of;

namespace {

// Puts a sliding button back where its slide began, from where it slides in again. A button
// whose slide never started still stands where the scene put it.
bool restore(const engine::ObjectRef& button) {
    engine::SceneObject* target = button.get();
    if (target == nullptr) {
        return false;
    }
    // A button without a slide counts as missing, so OnBackClick stops there and stays on the
    // current screen.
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

} // namespace

MenuController::MenuController(const void* type_key)
    : Behaviour(type_key), subject("Varnolet"), body(app_config().store_listing_url()) {}

void MenuController::awake() {
    // The music starts afresh at every scene load while the music switch is on.
    if (prefrence_sc::GetMusic() != 0) {
        // The stored value runs backwards: 0 means music on, as OnClickmusic writes it, so a
        // non-zero value leaves the scene silent.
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
    // GM must stay hidden while the menus run, since showing it is what starts the match; the
    // colour choice does that later through begin_match.
    if (!show(selectgame, true) || !show(GM, false) || !show(playScreen, true)) {
        return;
    }
    show(colorChoose, false);
    // This comes last because it replaces the first screen that was just set up, hiding selectgame
    // again when a match is to be replayed.
    set_up_again();
}

void MenuController::set_up_again() {
    std::any& handover = engine().scene_handover();
    // The pointer form of any_cast gives null when the handover is empty or holds another type, so
    // an ordinary load ends here at the game choice.
    const MatchSetup* setup = std::any_cast<MatchSetup>(&handover);
    if (setup == nullptr) {
        return;
    }
    // The copy is needed because setup points into the handover, and the reset on the next line
    // destroys what it points to.
    const MatchSetup again = *setup;
    handover.reset();
    // The handover is already cleared by now, so a set-up meant for the other scene is dropped and
    // cannot come back at a later load.
    if (again.scene != menu_scene().scene.index || !show(selectgame, false)) {
        return;
    }
    isWithAI = again.with_computer;
    MaxPlayer = again.players;
    count = 0;
    // The touches are replayed in their order: colours 2, 0, 3 give select_colour(2), then 0, then
    // 3. Calling it directly avoids a click sound for each, and recording them again lets the next
    // play again hand over the same list.
    for (const int colour : again.colours) {
        colours_touched_.push_back(colour);
        select_colour(colour);
    }
}

void MenuController::PlayClickSound() {
    play_effect(0, 0.5F, EffectStart::over_others);
}

void MenuController::open_mode_screen(const engine::ObjectRef& from) {
    // A missing starting screen stops the step before currentState changes, so back navigation
    // still matches what is shown.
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

bool MenuController::choose_mode(bool with_ai) {
    PlayClickSound();
    if (!hide_settings()) {
        return false;
    }
    isWithAI = with_ai;
    if (!show(MainScreen, false) || !show(playerChoose, true)) {
        return false;
    }
    // Set before mode_chosen, so the scene's own step runs with the player-count screen already
    // current.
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
    // A new player count starts the choice over. Touches left from an earlier visit to the colour
    // screen would otherwise be replayed by play again.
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
    // Recorded before select_colour, which may complete the set-up, so that the list already holds
    // the last touch when the match begins.
    colours_touched_.push_back(index);
    select_colour(index);
}

bool MenuController::take_colour(int index) {
    // The range is checked before the button is touched: with four colours, -1 and 4 both return
    // false and count stays unchanged.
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
    // Reached only when the screens have changed and each requested button is back; a missing one
    // returns false before the ad step.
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
        // The slides are put back before the state or a screen changes, so a missing button leaves
        // the mode screen as it was.
        if (!restore(offlinebtn) || !restore(aibtn)) {
            return;
        }
        currentState = selectgame;
        if (show(selectgame, true)) {
            show(MainScreen, false);
        }
    } else if (is(currentState, playerChoose)) {
        // Both screens' buttons are put back: the player-count buttons for the next visit, and the
        // mode buttons because that screen is about to be shown again.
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
        // The state moves one step back per press: from colorChoose to playerChoose here, then to
        // MainScreen, then to selectgame.
        currentState = playerChoose;
        if (show(playerChoose, true)) {
            show(colorChoose, false);
        }
    } else if (is(currentState, playScreen)) {
        // A finished match has nothing to lose: back leaves it at once.
        if (match_over_) {
            leave_match();
        } else if (show(quitpanel, true)) {
            // Time stops only once the panel is up; with the panel missing, the match would stand
            // still with no button to resume it.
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
    // Set before the shade is shown, so back leaves the finished match even when the scene has no
    // shade.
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
        // The second argument marks the notice as a prompt, which prompt_followed ends later.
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
    // The set-up is kept in the engine because this controller goes with its scene at the reload.
    // Two players against the computer with colour 3 touched hand over true, 2 and {3}, which
    // set_up_again reads in the new scene.
    engine().scene_handover() =
        MatchSetup{menu_scene().scene.index, isWithAI, MaxPlayer, colours_touched_};
    leave_match();
}

void MenuController::HomeClick() {
    PlayClickSound();
    // Nothing is handed over here, so the reloaded scene stays on its game-choice screen.
    leave_match();
}

void MenuController::GameleftNo() {
    PlayClickSound();
    // Play resumes only if the panel could be hidden, the counterpart of the pause in OnBackClick.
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

} // namespace varnolet
