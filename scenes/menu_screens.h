// The menu side of both scenes, authored once for the two games: the menu controller's object with
// its effect and music sources, the UI root, the screens from the game choice to the colour choice,
// the match screen's buttons, the leave-game and exit panels, the background and the ads object.
// Each scene builds its controller, its canvas, its match and then these screens, and hands the
// result to its controller's fields.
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

enum class MenuGame { ludo, snakes };

// The handlers the screens' buttons call, by the names they are bound under.
struct MenuHandlers {
    std::function<void()> PlayClick, LudoClick, Snakeclick, Guest, OnClicksetting, OnClickSound,
        OnClickmusic, playWithAI, playOffline, OnBackClick, GameleftYes, GameleftNo, Exit_yes,
        Exit_no, OnRateButtonClick, OnMoreGameClick, OnShareClick;
    std::function<void(int)> onPlayerNo, onSelectColor;
};

// What the controller's fields point at.
struct MenuScreens {
    engine::ObjectRef selectgame, MainScreen, playerChoose, colorChoose, playScreen, quitpanel,
        exit_popup, fbpage, BG, soundbtn, musicbtn, p2btn, p3btn, p4btn, aibtn, offlinebtn,
        colorText;
    std::array<engine::ObjectRef, 4> colors;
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

// The world background behind the board (stretched to the camera's view) and the ads object.
engine::ObjectRef build_background(engine::Engine& engine);
void build_ads(engine::Engine& engine);

// Binds every handler to `ui` through a safe reference, so a button pressed after the controller
// is gone does nothing.
template <class Controller> MenuHandlers menu_handlers(Controller& ui) {
    const engine::Ref<Controller> ref(&ui);
    const auto call = [ref](void (Controller::*handler)()) {
        return [ref, handler] {
            if (Controller* controller = ref.get()) {
                (controller->*handler)();
            }
        };
    };
    const auto call_with = [ref](void (Controller::*handler)(int)) {
        return [ref, handler](int argument) {
            if (Controller* controller = ref.get()) {
                (controller->*handler)(argument);
            }
        };
    };
    MenuHandlers handlers;
    handlers.PlayClick = call(&Controller::PlayClick);
    handlers.LudoClick = call(&Controller::LudoClick);
    handlers.Snakeclick = call(&Controller::Snakeclick);
    handlers.Guest = call(&Controller::Guest);
    handlers.OnClicksetting = call(&Controller::OnClicksetting);
    handlers.OnClickSound = call(&Controller::OnClickSound);
    handlers.OnClickmusic = call(&Controller::OnClickmusic);
    handlers.playWithAI = call(&Controller::playWithAI);
    handlers.playOffline = call(&Controller::playOffline);
    handlers.OnBackClick = call(&Controller::OnBackClick);
    handlers.GameleftYes = call(&Controller::GameleftYes);
    handlers.GameleftNo = call(&Controller::GameleftNo);
    handlers.Exit_yes = call(&Controller::Exit_yes);
    handlers.Exit_no = call(&Controller::Exit_no);
    handlers.OnRateButtonClick = call(&Controller::OnRateButtonClick);
    handlers.OnMoreGameClick = call(&Controller::OnMoreGameClick);
    handlers.OnShareClick = call(&Controller::OnShareClick);
    handlers.onPlayerNo = call_with(&Controller::onPlayerNo);
    handlers.onSelectColor = call_with(&Controller::onSelectColor);
    return handlers;
}

template <class Controller> void assign_menu_audio(Controller& ui, const MenuAudio& audio) {
    ui.impact = audio.impact;
    ui.audioSource = audio.audioSource;
    ui.bgmusic = audio.bgmusic;
}

template <class Controller> void assign_menu_screens(Controller& ui, const MenuScreens& screens) {
    ui.selectgame = screens.selectgame;
    ui.MainScreen = screens.MainScreen;
    ui.playerChoose = screens.playerChoose;
    ui.colorChoose = screens.colorChoose;
    ui.playScreen = screens.playScreen;
    ui.quitpanel = screens.quitpanel;
    ui.exit_popup = screens.exit_popup;
    ui.fbpage = screens.fbpage;
    ui.soundbtn = screens.soundbtn;
    ui.musicbtn = screens.musicbtn;
    ui.p2btn = screens.p2btn;
    ui.p3btn = screens.p3btn;
    ui.p4btn = screens.p4btn;
    ui.aibtn = screens.aibtn;
    ui.offlinebtn = screens.offlinebtn;
    ui.colorText = screens.colorText;
    ui.colors.assign(screens.colors.begin(), screens.colors.end());
    ui.soundsprite = screens.soundsprite;
    ui.musicsprite = screens.musicsprite;
}

} // namespace varnolet
