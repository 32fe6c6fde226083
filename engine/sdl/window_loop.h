// One turn of the window's loop: the events, then, when a frame is due, the engine's frame (the
// host iteration), its drawing over the retained picture and the present of what changed, and
// when the next turn is needed. A turn never waits: the desktop sleeps between turns in
// SDL_WaitEventTimeout until input or the time a turn gave. When frames come and how much time
// each hands the engine is the FramePacer's (the page paces its animation frames with it too).
//
// The drawing is ChangedFrameDrawer's, which any frame loop can call after its host iteration
// (the page's animation frames do). A turn that is not due returns at once, having run and drawn
// nothing, and a due one runs one host iteration and draws and presents only what changed.
// Turn::wait says how long nothing will be needed.
#pragma once

#include "engine/frame_pacer.h"
#include "engine/math.h"
#include "engine/sdl/changed_frame_drawer.h"
#include "engine/sdl/desktop_app.h"
#include "engine/sdl/letterbox.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class HostIteration;
} // namespace engine

namespace engine::sdl {

class DesktopOverlay;
class SceneRenderer;
class SdlPlatform;

class WindowLoop {
public:
    // Seconds since start, the clock every turn reads.
    using Clock = std::function<double()>;

    struct Parts {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        Engine* engine = nullptr;
        HostIteration* iteration = nullptr;
        SceneRenderer* scene = nullptr;
        DesktopOverlay* overlay = nullptr;
        SdlPlatform* platform = nullptr;
        Clock clock;
    };

    struct Turn {
        bool quit = false;
        // Seconds until the next turn is needed; infinite when only input will need one.
        double wait = std::numeric_limits<double>::infinity();
        bool ran_frame = false;
    };

    WindowLoop(Parts parts, const DesktopSettings& settings);
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    Turn turn();

    // An event of this type (pushed from any thread) makes the next turn run a frame: a sound
    // that became ready, say, which the host's after-frame step hands on.
    Uint32 wake_event() const { return wake_event_; }

    std::uint64_t frames() const { return pacer_.frames(); }
    std::uint64_t changed_frames() const { return changed_frames_; }
    double drawing_seconds() const { return drawing_seconds_; }

private:
    void handle(const SDL_Event& event);
    void run_frame(double now);

    Parts parts_;
    const DesktopSettings& settings_;
    Uint32 wake_event_ = 0;
    ChangedFrameDrawer drawer_;
    FramePacer pacer_;
    WaitReport wait_report_;

    bool quit_ = false;
    bool input_ = false;            // a touch, key or wake since the last frame
    std::uint64_t presses_ = 0;     // key presses and touches so far, those the overlay took too
    std::optional<Vec2> touch_;     // where the last touch since the last frame began (logical)
    std::vector<std::string> keys_; // keys pressed since the last frame, by the engine's names
    bool exposed_ = false;          // the window lost its pixels: present them again
    std::uint64_t changed_frames_ = 0;
    double drawing_seconds_ = 0;
};

} // namespace engine::sdl
