// The frame pacer's rules: the step each frame hands the engine and when the next one is due.
#include "engine/frame_pacer.h"

#include <algorithm>

namespace engine {

FramePacer::Step FramePacer::begin(double now, bool input) {
    Step step;
    if (frames_ == 0) {
        first_frame_ = now;
    } else {
        // After a sleep nothing moved in the gap, so the engine takes all of it at once: waits
        // end on time. While things move a stall is cut short.
        const double gap = now - frame_start_;
        step.delta = idle_ ? std::max(gap, 0.0) : std::clamp(gap, 0.0, max_step_seconds);
    }
    if (input && idle_ && step.delta > frame_seconds) {
        // What a touch or key sets moving moves from a frame of the usual length: the idle time
        // goes to a frame of its own before it, which (nothing having moved) changes nothing.
        step.catch_up = step.delta - frame_seconds;
        step.delta = frame_seconds;
    }
    const double slot = slot_ + frame_seconds;
    slot_ = frames_ > 0 && !idle_ && now >= slot && now < slot + frame_seconds ? slot : now;
    frame_start_ = now;
    return step;
}

void FramePacer::end(bool moving, const FrameDemand& demand, double engine_time,
                     std::optional<double> deadline) {
    ++frames_;
    idle_ = !(moving || demand.next);
    if (!idle_) {
        next_due_ = slot_ + frame_seconds;
        return;
    }
    next_due_ = never;
    if (demand.at) {
        // The engine's clock stands where this one stood when the frame began.
        next_due_ = frame_start_ + std::max(0.0, *demand.at - engine_time);
    }
    if (deadline) {
        next_due_ = std::min(next_due_, *deadline);
    }
}

std::optional<double> FramePacer::wait(double now, bool input) const {
    if (frames_ == 0) {
        return std::nullopt;
    }
    // Never faster than the grid; input waits for its next step.
    const double earliest = slot_ + frame_seconds;
    const double due = input ? earliest : std::max(earliest, next_due_);
    if (now >= due) {
        return std::nullopt;
    }
    return std::max(0.0, std::min(due, frames_end()) - now);
}

double FramePacer::frames_end() const {
    return frame_limit_ > 0 && frames_ > 0
               ? first_frame_ + static_cast<double>(frame_limit_) * frame_seconds
               : never;
}

bool FramePacer::out_of_frames(double now) const {
    return frame_limit_ > 0 && (frames_ >= frame_limit_ || (frames_ > 0 && now >= frames_end()));
}

} // namespace engine
