// One turn of a host's loop: the engine's frame, then whatever the host does with the frame it
// has just run (hand the sound device its share, watch the match, check the state). The window,
// the headless driver, simulate and the tests all run their frames through this, so a frame, a
// run of frames and a run of seconds mean the same in each of them.
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class HostIteration {
public:
    // Called after every frame, with the engine that ran it.
    using AfterFrame = std::function<void(Engine&)>;

    explicit HostIteration(Engine& engine, AfterFrame after_frame = {})
        : engine_(engine), after_frame_(std::move(after_frame)) {}

    // One frame of `unscaled_delta` seconds, then the host's part.
    void run(double unscaled_delta);
    // `count` frames.
    void run_frames(std::uint64_t count, double unscaled_delta);
    // Frames until at least `duration` unscaled seconds have passed. A nanosecond of slack
    // absorbs the rounding of summed frame times, so that 60 frames of 1/60 s make a second.
    void run_seconds(double duration, double unscaled_delta);
    // A touch begins at the screen point (origin bottom left), then one frame runs, so that the
    // touch begins in exactly that frame.
    void touch(Vec2 screen_position, double unscaled_delta);
    // Frames until `done()` holds after one of them, at most `max_frames`; returns how many ran.
    template <class Done>
    std::uint64_t run_until(double unscaled_delta, std::uint64_t max_frames, Done&& done) {
        std::uint64_t frames = 0;
        while (frames < max_frames) {
            run(unscaled_delta);
            ++frames;
            if (done()) {
                break;
            }
        }
        return frames;
    }

    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
    AfterFrame after_frame_;
};

} // namespace engine
