// The menu side of both scenes, authored once for the two games: the menu controller's object with
// its effect and music sources, the UI root, the screens from the game choice to the colour choice,
// the match screen's buttons, the leave-game and exit panels, the language choice, the background
// and the ads object. Each scene builds its controller, its canvas, its match and then these
// screens, and hands the result to its controller's fields.
#pragma once

#include "engine/assets.h"
#include "engine/scene_object.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

class MenuController;

enum class MenuGame { ludo, snakes };

// The handlers the screens' buttons call, by the names they are bound under.
struct MenuHandlers {
    std::function<void()> PlayClick, LudoClick, Snakeclick, Guest, OnClicksetting, OnClickSound,
        OnClickmusic, playWithAI, playOffline, OnBackClick, GameleftYes, GameleftNo, Exit_yes,
        Exit_no, OnRateButtonClick, OnMoreGameClick, OnShareClick, PlayAgainClick, HomeClick,
        HowToPlayClick, HowToPlayClose, OnClicklanguage, LanguageClose;
    std::function<void(int)> onPlayerNo, onSelectColor, onSelectLanguage;
    // Ludo only: the computer's level on the player-count screen; the screen has no level row
    // without it.
    std::function<void(int)> onSelectLevel;
};

// What the controller's fields point at.
struct MenuScreens {
    engine::ObjectRef selectgame, MainScreen, playerChoose, colorChoose, playScreen, quitpanel,
        exit_popup, fbpage, soundbtn, musicbtn, p2btn, p3btn, p4btn, aibtn, offlinebtn, colorText,
        howtoplay, languages;
    std::array<engine::ObjectRef, 4> colors;
    std::vector<engine::ObjectRef> languageMarks;
    // Ludo's level row and the mark of each level, in level order (Easy, Classic, Hard).
    engine::ObjectRef levelChoose;
    std::vector<engine::ObjectRef> levelMarks;
    std::vector<engine::Sprite> soundsprite, musicsprite;
};

// The controller's audio: effect clips by slot (0 click, 1 dice roll, 2 step, 3 ladder, 4 snake)
// and the two child objects carrying the effect source and the looping music source.
struct MenuAudio {
    std::vector<engine::Clip> impact;
    engine::ObjectRef audioSource, bgmusic;
};

// Screen layout shared by the scenes' authoring (720 x 1280 design pixels, origin bottom left).
namespace menu_layout {
inline constexpr float banner_height = 100; // kept free for the ad banner
inline constexpr float top_bar_bottom = 1214;
inline constexpr float top_bar_y = 1248;
inline constexpr float top_bar_icon = 56;
} // namespace menu_layout

// Adds the two audio children to the controller's object.
MenuAudio build_menu_audio(engine::Engine& engine, engine::SceneObject& controller);

// The UI root: a screen-sized rectangle at the screen centre.
engine::SceneObject& build_canvas(engine::Engine& engine);

// The screens under `canvas`, drawn above everything built under it before.
MenuScreens build_menu_screens(engine::Engine& engine, engine::SceneObject& canvas, MenuGame game,
                               const MenuHandlers& handlers);

// Puts the match's win panel into a dialog: a shade over the whole screen, shown with the panel
// (nothing else takes input while it is up), and the play-again and home buttons along the
// panel's bottom edge. Returns the shade, drawn above everything built under `canvas` before.
engine::ObjectRef build_win_dialog(engine::Engine& engine, engine::SceneObject& canvas,
                                   engine::SceneObject& winpanel, const MenuHandlers& handlers);

// The notice that says what just happened, over the middle of the board, drawn above everything
// built under `canvas` before; it takes no touches. Returns the object carrying its Toast.
engine::ObjectRef build_toast(engine::Engine& engine, engine::SceneObject& canvas);

// The world background behind the board (stretched to the camera's view) and the ads object.
void build_background(engine::Engine& engine);
void build_ads(engine::Engine& engine);

// Binds every handler to `ui` through a safe reference, so a button pressed after the controller
// is gone does nothing.
MenuHandlers menu_handlers(MenuController& ui);

// Hands the audio and the screens to the controller's fields.
void assign_menu_audio(MenuController& ui, const MenuAudio& audio);
void assign_menu_screens(MenuController& ui, const MenuScreens& screens);

} // namespace varnolet
