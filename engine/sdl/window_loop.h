// One turn of the window's loop: the events, then, when a frame is due, the engine's frame (the
// host iteration), its drawing over the retained picture and the present of what changed, and
// when the next turn is needed. A turn never waits: the desktop sleeps between turns in
// SDL_WaitEventTimeout until input or the time a turn gave; a browser calls it from its
// animation frames.
//
// Frames come at the display's rate while anything moves (something was drawn differently, or
// the engine asks for the next frame), at the engine's next deadline when only a timer is
// pending (a wait in a timed sequence, a banner loading, a notice expiring), and on input
// otherwise. A frame after such a sleep is given the whole time slept, so every wait ends on time;
// frames at the display's rate get at most a tenth of a second, so a stall slows the game down
// rather than jumping it ahead. A touch or key after a sleep moves things from a frame of the
// usual length: the time slept goes to a frame of its own just before it.
//
// The drawing is ChangedFrameDrawer's, which any frame loop can call after its host iteration
// (the browser's animation frames do). A loop driven by the display can also call turn() on every
// callback: a turn that is not due returns at once, having run and drawn nothing, and a due one
// runs one host iteration and draws and presents only what changed. Turn::wait says how long
// nothing will be needed, for a loop that can sleep; one driven by the display can ignore it.
#pragma once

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

    std::uint64_t frames() const { return frames_; }
    std::uint64_t changed_frames() const { return changed_frames_; }
    double drawing_seconds() const { return drawing_seconds_; }

private:
    void handle(const SDL_Event& event);
    void run_frame(double now);
    // A window given a number of frames ends after that many, or once they would have run at
    // the display's rate (while it idles it runs fewer).
    double frames_end() const;
    bool out_of_frames(double now) const;

    Parts parts_;
    const DesktopSettings& settings_;
    Uint32 wake_event_ = 0;
    ChangedFrameDrawer drawer_;

    bool quit_ = false;
    bool input_ = false;            // a touch, key or wake since the last frame
    std::uint64_t presses_ = 0;     // key presses and touches so far, those the overlay took too
    std::optional<Vec2> touch_;     // where the last touch since the last frame began (logical)
    std::vector<std::string> keys_; // keys pressed since the last frame, by the engine's names
    bool exposed_ = false;          // the window lost its pixels: present them again
    double first_frame_ = 0;        // when the first frame began
    double slot_ = 0;               // the time on the display's grid the last frame stands for
    double last_frame_ = 0;         // when the last frame began
    double next_due_ = 0;           // when the next frame is due without input
    bool slept_ = false;            // nothing moved after the last frame: the time since was idle
    bool reported_waiting_ = false; // the last frame left the game waiting for input
    bool reported_still_ = false;   // and the picture still
    std::uint64_t frames_ = 0;
    std::uint64_t changed_frames_ = 0;
    double drawing_seconds_ = 0;
};

} // namespace engine::sdl
