// The host iteration: a frame and the host's part after it.
#include "engine/host_iteration.h"

namespace engine {

// Drives the engine frame by frame: the other methods all go through run, which steps the engine
// first and then calls the host's hook if one was given.
void HostIteration::run(double unscaled_delta) {
    engine_.step(unscaled_delta);
    if (after_frame_) {
        after_frame_(engine_);
    }
}

void HostIteration::run_frames(std::uint64_t count, double unscaled_delta) {
    for (std::uint64_t i = 0; i < count; ++i) {
        run(unscaled_delta);
    }
}

void HostIteration::run_seconds(double duration, double unscaled_delta) {
    // The end is fixed once, so a zero duration runs no frame.
    const double end = engine_.unscaled_time() + duration - 1e-9;
    while (engine_.unscaled_time() < end) {
        run(unscaled_delta);
    }
}

void HostIteration::touch(Vec2 screen_position, double unscaled_delta) {
    engine_.begin_touch(screen_position);
    run(unscaled_delta);
}

} // namespace engine
