// The browser's host: the game on the page's canvas, its frames in the page's animation-frame
// callback (one host iteration each; no loop that blocks, and no callback at all while there is
// nothing to do), mouse and touch turned into the
// engine's touch through the letterbox, keys handed to the game as the desktop hands them, sound
// through the page's audio once a gesture allows it, and the browser's services (storage, tabs,
// share sheet, clipboard, console).
#pragma once

#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/translation.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class HostIteration;
struct Services;
} // namespace engine

namespace engine::sdl {
class DesktopOverlay;
}

namespace engine::web {

struct BrowserSettings {
    int logical_width = 720;
    int logical_height = 1280;
    std::uint64_t seed = 1;
    // The local-storage key the preferences are kept under.
    std::string storage_key = "varnolet.preferences";
    sdl::SpriteRasterizer sprites;
    sdl::ClipSynthesizer sounds;
    sdl::FontFiles fonts;
    std::vector<std::string> clips; // prepared in this order, one a frame
    // What exit shows, since a page cannot close its tab; then on_quit runs, between frames.
    std::string quit_notice = translatable("Close the tab to leave the game");
    std::function<void(Engine&)> on_quit;
    // Adds the extensions of the layers above the engine (the ad stand-in) to the services
    // before the engine is made, and may wrap the services it finds there.
    std::function<void(Services&, sdl::DesktopOverlay&)> add_extensions;
    // Called at the start of every animation frame, before the engine's frame (the page's
    // commands run here); true when it ran frames or changed the game.
    std::function<bool(Engine&, HostIteration&)> before_frame;
    // Called at the end of every animation frame that ran the engine or changed the game, once
    // the picture is drawn (the page's accessibility layer follows the scene here).
    std::function<void(Engine&)> after_frame;
    // The engine runs only the frames before_frame runs (a page driven by commands alone); the
    // page draws after each animation frame in which it ran any.
    bool frames_by_commands_only = false;
    // The game's clock runs this many times as fast as the page's: each animation frame runs as
    // many frames of its length (tests that play whole matches by the page's own input).
    int pace = 1;
    // Called after a frame once the game has come to wait for input (it asks for no frame and
    // has nothing due), again after each frame with input in which it still waits, and again
    // once the picture stands still as well (`still`): tests learn there that a player is asked.
    std::function<void(Engine&, bool still)> on_waiting_for_input;
};

// Opens the canvas, builds the engine with the browser's services, lets `setup` register and
// load the scenes, and hands the frames to the page's animation-frame callback. Returns at once
// (the game then lives as long as the page): 0, or 1 after a line on the console when the canvas
// cannot be drawn on.
int run_browser(const BrowserSettings& settings, const std::function<void(Engine&)>& setup);

// Asks the page's host for an animation frame soon: it stops asking the browser for frames while
// it has nothing to do (nothing moves and nothing is due, or a page driven by commands alone is
// between two commands), and input, a resize, the engine's next deadline or this call wakes it.
void request_frame();

// A key the page's script hands over (pressed on one of its own elements), taken as a key of the
// canvas is: Escape goes first to an open full-screen ad; the game has it at the next frame.
void press_key(std::string_view name);

} // namespace engine::web
