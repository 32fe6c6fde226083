// When a drawing host runs its frames and how much time each hands the engine. The window and the
// page both pace their frames with it; it reads only the clock it is given, so its rules run the
// same in a test without a display.
//
// Frames come at the display's rate while anything moves (something was drawn differently, or
// the engine asks for the next frame), at the engine's next deadline when only a timer is pending
// (a wait in a timed sequence, a banner loading, a notice expiring), and on input otherwise.
//
// - A frame after such a sleep is given the whole time slept, so every wait ends on time; frames
//   while things move get at most a tenth of a second, so a stall slows the game down rather than
//   jumping it ahead.
// - A touch or key after a sleep moves things from a frame of the usual length: the time slept
//   goes to a catch-up frame of its own just before it.
// - Frames that keep up stand on a grid of the display's rate (60 Hz), so that waits rounded up
//   to whole milliseconds do not add up to a slower game; a frame that falls behind starts the
//   grid anew. A loop that sleeps between frames (the window) never runs faster than the grid; a
//   loop the display calls (the page's animation frames) is paced by the display instead.
// - A run given a number of frames ends after that many, or once they would have run at the
//   display's rate (while it sleeps it runs fewer).
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace engine {

class FramePacer {
public:
    // Seconds on a steady clock; the pacer's times are all on it.
    using Clock = std::function<double()>;

    static constexpr double frame_seconds = 1.0 / 60;
    // The longest step the engine is given while things move.
    static constexpr double max_step_seconds = 0.1;
    static constexpr double never = std::numeric_limits<double>::infinity();

    // `frame_limit` frames at most, 0 for no limit.
    explicit FramePacer(Clock clock, std::uint64_t frame_limit = 0)
        : clock_(std::move(clock)), frame_limit_(frame_limit) {}

    double now() const { return clock_(); }

    // What a frame that begins now hands the engine: first, when `catch_up` is above 0, a frame
    // of that many seconds for the time slept, then the frame of `delta` seconds.
    struct Step {
        double catch_up = 0;
        double delta = frame_seconds;
    };
    // A frame begins at `now`; `input` when a touch or key comes with it.
    Step begin(double now, bool input);
    // The frame has run. `moving`: the host drew something differently or is still settling;
    // `demand` and `engine_time` (its unscaled time, which stood at the frame's start) say when
    // the engine needs the next; `deadline`, on the clock, is a host's own (a notice expiring).
    void end(bool moving, const FrameDemand& demand, double engine_time,
             std::optional<double> deadline);

    // For a loop that sleeps between frames: seconds from `now` until the next frame should run,
    // none when one is due now. `input`: input came since the last frame, which runs the frame at
    // the next step of the grid whatever the deadline. Infinite when only input will bring one.
    std::optional<double> wait(double now, bool input) const;

    // Whether a run with a frame limit has had its frames at `now`.
    bool out_of_frames(double now) const;

    // The last frame left nothing moving: the time until the next is idle.
    bool idle() const { return idle_; }
    // When the next frame is due without input, on the clock; `never` when only input brings it.
    double next_due() const { return next_due_; }
    std::uint64_t frames() const { return frames_; }

private:
    // When a limited run ends: as long as its frames take at the display's rate.
    double frames_end() const;

    Clock clock_;
    std::uint64_t frame_limit_;
    std::uint64_t frames_ = 0;
    double first_frame_ = 0; // when the first frame began
    double frame_start_ = 0; // when the last frame began
    double slot_ = 0;        // the time on the grid the last frame stands for
    double next_due_ = 0;
    bool idle_ = false;
};

// When a host tells a test that the game has come to wait for a player (it asks for no frame and
// has nothing due: only a touch or key moves it on): after the frame in which it came to, after
// each frame with input in which it still waits, and once the picture stands still as well.
class WaitReport {
public:
    // After a frame: `waiting` as above, `still` when nothing moved either, `input` when the
    // frame had a touch or key. Whether to report it.
    bool after_frame(bool waiting, bool still, bool input) {
        const bool report = waiting && (input || !waiting_ || still_ != still);
        waiting_ = waiting;
        still_ = waiting && still;
        return report;
    }

private:
    bool waiting_ = false; // the last frame left the game waiting
    bool still_ = false;   // and its picture still
};

} // namespace engine
