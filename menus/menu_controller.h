// What the two scenes' menu controllers share: the screens from the game choice to the colour
// choice, the settings buttons, the scene's effect and music sources, back navigation with the
// leave-game and exit confirmations, and the outward actions (rate, more games, share).
// UI_Manager (Ludo) and S_UI_Manager (Snakes and Ladders) add what is theirs: the match set-up of
// their seats and, for Snakes and Ladders, the win; the few other differences (the scene's time
// scale, its name, the first colour prompt, a click, a wait) are the data of MenuScene.
//
// Every handler stops at the first reference its scene left empty, after the steps it already
// took, and never reaches further.
#pragma once

#include "engine/behaviour.h"
#include "game/scene_names.h"
#include "game/seat_context.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnolet {

class Toast;

// A match's set-up as the menus chose it: the mode, the number of players and the colours touched
// in order. Play again hands it to the reloaded scene, which sets the same match up afresh.
struct MatchSetup {
    int scene = 0;
    bool with_computer = false;
    int players = 0;
    std::vector<int> colours;
};

// What sets one scene's menus apart from the other's.
struct MenuScene {
    SceneId scene;                 // reloaded by name when a match is left
    float start_time_scale;        // from the controller's first frame until a match is set up
    bool guest_clicks;             // whether the login page's guest button plays the click
    std::string_view first_prompt; // the colour screen's line before the first colour
    double rate_wait;              // scaled seconds before the rate action opens the store page
};

class MenuController : public engine::Behaviour, public SeatContext {
public:
    // The seat context of the match's seats.
    bool against_computer() const override { return isWithAI; }
    bool play_effect(std::size_t slot, float volume, EffectStart start) override {
        return play_effect_clip(audioSource, impact, slot, volume, start);
    }
    void close_settings() override { close_settings_buttons(musicbtn, soundbtn); }
    // The win panel is up: the screen behind it is shaded, and back leaves the match at once.
    void match_over() override;
    // Show the notice on the scene's notice, for as long as it takes to read; a prompt goes
    // once it has been followed.
    void announce(const engine::Message& notice) override;
    void prompt(const engine::Message& notice) override;
    void prompt_followed() override;

    void awake() override; // when loaded: the music
    void start() override; // when first active: the scene's time scale and the first screen

    // Screens and settings.
    void PlayClick();
    void LudoClick();
    void Snakeclick();
    void Guest();
    void OnClicksetting();
    void OnClickSound();
    void OnClickmusic();
    void playWithAI();
    void playOffline();
    void onPlayerNo(int index);
    // The match set-up: the seat whose colour was touched, 0 to 3.
    void onSelectColor(int index);
    // Social-login hooks: they do nothing.
    void InitCallback() {}
    void fbclick() {}
    void OnGameShown(bool isGameShown);

    // Back navigation, leave and exit.
    void OnBackClick();
    void GameleftYes();
    void GameleftNo();
    void Exit_yes();
    void Exit_no();

    // The mode screen's rules card: shown, and closed again.
    void HowToPlayClick();
    void HowToPlayClose();

    // The language choice, opened from the settings buttons: a language's button puts it in force
    // at once, shows every text again in it and remembers it.
    void OnClicklanguage();
    void onSelectLanguage(int index);
    void LanguageClose();

    // The win panel's buttons: the same set-up again in a fresh match, or the game choice.
    void PlayAgainClick();
    void HomeClick();

    // Outward actions.
    void OnRateButtonClick();
    void OnMoreGameClick();
    void OnShareClick();

    // Plays slot 0 at volume 0.5 while sound effects are on.
    void PlayClickSound();

    std::string subject;
    std::string body;
    engine::ObjectRef GM;
    engine::ObjectRef MainScreen;
    engine::ObjectRef playScreen;
    engine::ObjectRef colorChoose;
    engine::ObjectRef playerChoose;
    engine::ObjectRef exit_popup;
    engine::ObjectRef quitpanel;
    engine::ObjectRef fbpage;
    engine::ObjectRef selectgame;
    std::vector<engine::ObjectRef> colors;
    engine::ObjectRef colorText; // carries a UI text
    bool isWithAI = false;
    int MaxPlayer = 0;
    int count = 0;
    std::vector<engine::Clip> impact;
    engine::ObjectRef audioSource; // carries the effect audio source
    engine::ObjectRef bgmusic;     // carries the music audio source
    engine::ObjectRef currentState;
    engine::ObjectRef soundbtn;
    engine::ObjectRef musicbtn;
    engine::ObjectRef p3btn;
    engine::ObjectRef p2btn;
    engine::ObjectRef p4btn;
    engine::ObjectRef aibtn;
    engine::ObjectRef offlinebtn;
    std::vector<engine::Sprite> soundsprite;
    std::vector<engine::Sprite> musicsprite;
    engine::ObjectRef win_shade; // shades the screen behind the win panel, which it holds
    engine::ObjectRef toast;     // carries the Toast that shows notices
    engine::ObjectRef howtoplay; // the rules card of the mode screen, a dialog
    engine::ObjectRef languages; // the language choice, a dialog
    std::vector<engine::ObjectRef> languageMarks; // the mark of each language's button

protected:
    explicit MenuController(const void* type_key);
    MenuController(const MenuController&) = default;
    MenuController& operator=(const MenuController&) = default;

    virtual const MenuScene& menu_scene() const = 0;
    // What a colour touch writes into the seats, after the click.
    virtual void select_colour(int index) = 0;

    // Steps of the controllers' own handlers; each is false, having stopped, when a reference it
    // needs is missing.
    // Hides the sound and music buttons.
    bool hide_settings();
    // Offline with three or four players: the touched colour's button is hidden and counted.
    bool take_colour(int index);
    // The colour screen's prompt line.
    bool set_prompt(const engine::Message& text);
    // Once the seats are set up and the match has begun: the colour screen gives way to the match
    // screen, the colour buttons come back when `show_colours`, and an interstitial is shown if
    // one has loaded.
    bool leave_colour_screen(bool show_colours);
    // After a setting was stored: when it could not be saved, the player is told (once a run).
    void told_if_unsaved(bool saved);
    // The mode was chosen and the player-count screen is shown: what the scene's own set-up
    // shows with it.
    virtual void mode_chosen(bool /*with_ai*/) {}

private:
    // The scene's notice; null when the scene has none.
    Toast* notice() const;
    engine::Sequence rate();
    engine::Sequence moregames();
    engine::Sequence share();

    // Hides `from`, makes the mode screen current and shows it (PlayClick, Guest).
    void open_mode_screen(const engine::ObjectRef& from);
    // playWithAI and playOffline: the mode, then the player-count screen.
    bool choose_mode(bool with_ai);
    // An outward button's start: the scene runs at 1 for the action's short sequence.
    void begin_outward_action();
    // The sequence has acted. The player who left the app for it (`left_app`: a browser, a
    // share sheet) finds the scene held until they are back; one who never left goes on at once.
    // Either way the scene then runs as before the press, or as another handler has set the time
    // scale since (no to the leave panel opened meanwhile).
    void end_outward_action(bool left_app);
    // The browser the rate action started gave up: the player never left.
    void browser_failed();
    // Reloads the scene, which starts again at its game-choice screen.
    void leave_match();
    // After play again: the set-up the previous scene handed over, made again without the
    // menus' screens.
    void set_up_again();

    std::vector<int> colours_touched_; // since the player count was chosen
    bool match_over_ = false;
    float outward_resume_scale_ = 1;          // the time scale before the outward press
    std::uint64_t outward_scale_setting_ = 0; // the press's own setting of the time scale
};

} // namespace varnolet
