// The desktop frame loop: a resizable, high-DPI aware window showing the logical screen scaled
// and letterboxed, mouse and touch turned into the engine's touch and keys into its keys (by
// name: "space", "return", "escape", "1"), a vsync'd loop stepping the
// engine by the real time that passed, and the desktop services (audio, preferences file,
// browser, clipboard, log), with the extensions the app adds.
#pragma once

#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/scene_renderer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
struct Services;
} // namespace engine

namespace engine::sdl {

class DesktopOverlay;

struct DesktopSettings {
    std::string title = "Varnolet";
    int logical_width = 720;
    int logical_height = 1280;
    std::uint64_t seed = 1;
    // Empty: prefs.json in SDL's preferences directory for the organisation and app below.
    std::filesystem::path preferences_file;
    std::string organisation = "Varnolet";
    std::string application = "Varnolet";
    SpriteRasterizer sprites;
    ClipSynthesizer sounds;
    // The font files the texts are drawn with.
    FontFiles fonts;
    std::vector<std::string> clips; // prepared in this order
    // Stop after this many frames, or once they would have run at the display's rate when the
    // window idles between them (0: run until the game or the window asks to quit).
    std::uint64_t max_frames = 0;
    // On exit, print timings and memory figures to standard error.
    bool report_stats = false;
    // Each of the window's frames runs this many of the game's, each of the frame's length: the
    // game plays as it does at 1, frame for frame, this many times as fast (tests, demos).
    int pace = 1;
    // Called after a frame once the game has come to wait for input (it asks for no frame and
    // has nothing due: only a touch or key moves it on), again after each frame with input in
    // which it still waits, and again once the picture stands still as well (`still`; a pulsing
    // highlight never does). `presses` counts the key presses and touches the window has had so
    // far, so that tests can tell a wait that follows their input from one before it. Tests
    // learn there that a player is asked.
    std::function<void(Engine&, bool still, std::uint64_t presses)> on_waiting_for_input;
    // Adds the extensions of the layers above the engine (the ad stand-in) to the services
    // before the engine is made; they may draw over the game through the overlay.
    std::function<void(Services&, DesktopOverlay&)> add_extensions;
};

// Builds the engine with the desktop services, lets `setup` register and load the scenes, and
// runs frames until quit. Returns 0, or 1 after one line on standard error when no display is
// available.
int run_desktop(const DesktopSettings& settings, const std::function<void(Engine&)>& setup);

// The preferences file: prefs.json in SDL's preferences directory; empty when none is known.
std::filesystem::path desktop_preferences_file(const std::string& organisation,
                                               const std::string& application);

} // namespace engine::sdl
