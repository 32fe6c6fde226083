// The window's turn: events, a frame when one is due, the present of what it changed, and the
// time of the next.
#include "engine/sdl/window_loop.h"

#include "engine/engine.h"
#include "engine/host_iteration.h"
#include "engine/math.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/desktop_services.h"
#include "engine/sdl/input_events.h"
#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <optional>
#include <string>

namespace engine::sdl {

namespace {

// The longest step the engine is given while things move: after a stall (a dragged window, a
// breakpoint) the game slows down rather than jumping ahead.
constexpr double max_step_seconds = 0.1;
constexpr double frame_seconds = 1.0 / 60;
constexpr double never = std::numeric_limits<double>::infinity();

} // namespace

WindowLoop::WindowLoop(Parts parts, const DesktopSettings& settings)
    : parts_(std::move(parts)), settings_(settings), wake_event_(SDL_RegisterEvents(1)),
      drawer_(parts_.window, parts_.renderer, *parts_.scene, *parts_.overlay,
              settings.logical_width, settings.logical_height) {}

void WindowLoop::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        return;
    case SDL_KEYDOWN:
        // Keys go to what the overlay shows first (an open full-screen ad takes them all, and
        // Escape, the phone's Back, closes it); the others, and all of them when the overlay
        // shows nothing, to the game.
        if (event.key.repeat == 0) {
            input_ = true;
            ++presses_;
            std::string name = key_name(event.key.keysym.sym, event.key.keysym.mod);
            if (!name.empty() && !parts_.overlay->handle_key(name)) {
                keys_.push_back(std::move(name));
            }
        }
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // A new size brings a new surface or back buffer: everything is drawn again.
            drawer_.invalidate();
            input_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            exposed_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            parts_.engine->set_focus(false);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            // The player is back from wherever they went (the browser the rate action opened):
            // a scene held meanwhile goes on from the next frame.
            parts_.engine->set_focus(true);
            input_ = true;
        }
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The kept picture is gone, and with the device every texture: a whole frame, now.
        drawer_.graphics_lost(event.type == SDL_RENDER_DEVICE_RESET);
        input_ = true;
        return;
    default:
        break;
    }
    if (event.type == wake_event_) {
        input_ = true;
        return;
    }
    const std::optional<Vec2> output = touch_point(event, parts_.window, parts_.renderer);
    if (!output) {
        return;
    }
    input_ = true;
    ++presses_;
    int output_width = 1;
    int output_height = 1;
    SDL_GetRendererOutputSize(parts_.renderer, &output_width, &output_height);
    const Letterbox box = Letterbox::fit(output_width, output_height, settings_.logical_width,
                                         settings_.logical_height);
    if (const std::optional<Vec2> point = box.to_logical(*output);
        point && !parts_.overlay->handle_touch(*point, box)) {
        touch_ = *point;
    }
}

void WindowLoop::run_frame(double now) {
    const double gap = now - last_frame_;
    double delta = frame_seconds;
    if (frames_ > 0) {
        // After a sleep nothing moved in the gap, so the engine takes all of it at once: waits
        // end on time. While things move a stall is cut short.
        delta = slept_ ? std::max(gap, 0.0) : std::clamp(gap, 0.0, max_step_seconds);
    }
    // A pace above 1 runs that many of the game's frames in each of the window's.
    const int pace = std::max(1, settings_.pace);
    const bool had_input = touch_ || !keys_.empty();
    if (had_input && slept_ && delta > frame_seconds) {
        // What a touch or key sets moving moves from a frame of the usual length: the idle time
        // goes to a frame of its own before it, which (nothing having moved) changes nothing.
        parts_.iteration->run((delta - frame_seconds) * pace);
        delta = frame_seconds;
    }
    if (touch_) {
        parts_.engine->begin_touch(*touch_);
        touch_.reset();
    }
    for (const std::string& key : keys_) {
        parts_.engine->press_key(key);
    }
    keys_.clear();
    // Frames that keep up stay on a grid of the display's rate, so that waits rounded up to
    // whole milliseconds do not add up to a slower game; one that falls behind starts it anew.
    const double slot = slot_ + frame_seconds;
    slot_ = frames_ > 0 && !slept_ && now >= slot && now < slot + frame_seconds ? slot : now;
    last_frame_ = now;
    input_ = false;
    for (int i = 0; i < pace; ++i) {
        parts_.iteration->run(delta);
    }

    const double drawing_started = parts_.clock();
    const bool changed = drawer_.draw(*parts_.engine);
    changed_frames_ += changed ? 1 : 0;
    ++frames_;
    drawing_seconds_ += parts_.clock() - drawing_started;

    // When the next frame is needed.
    const FrameDemand demand = parts_.engine->next_frame();
    slept_ = !(changed || demand.next || parts_.scene->settling());
    if (settings_.on_waiting_for_input) {
        const bool waiting = !demand.next && !demand.at;
        if (waiting && (had_input || !reported_waiting_ || reported_still_ != slept_)) {
            settings_.on_waiting_for_input(*parts_.engine, slept_, presses_);
        }
        reported_waiting_ = waiting;
        reported_still_ = waiting && slept_;
    }
    if (!slept_) {
        next_due_ = slot_ + frame_seconds;
        return;
    }
    next_due_ = never;
    if (demand.at) {
        // The engine's clock stands where the real one stood when the frame began, and runs at
        // the pace's multiple of it.
        next_due_ = now + std::max(0.0, *demand.at - parts_.engine->unscaled_time()) /
                              static_cast<double>(pace);
    }
    if (const std::optional<double> notice = parts_.overlay->next_deadline()) {
        next_due_ = std::min(next_due_, *notice);
    }
}

WindowLoop::Turn WindowLoop::turn() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
    Turn result;
    if (quit_) {
        result.quit = true;
        return result;
    }
    if (exposed_) {
        // The display lost the window's pixels; the picture itself is as it was.
        exposed_ = false;
        drawer_.present_again();
    }
    double now = parts_.clock();
    if (out_of_frames(now)) {
        result.quit = true;
        return result;
    }
    // Never faster than the display's rate; input waits for the next frame of it.
    const double earliest = frames_ == 0 ? now : slot_ + frame_seconds;
    const double due = input_ ? earliest : std::max(earliest, next_due_);
    if (frames_ > 0 && now < due) {
        result.wait = std::min(due, frames_end()) - now;
        return result;
    }
    if (frames_ == 0) {
        first_frame_ = now;
    }
    run_frame(now);
    result.ran_frame = true;
    now = parts_.clock();
    if (parts_.platform->quit_requested() || out_of_frames(now)) {
        result.quit = true;
        return result;
    }
    result.wait =
        std::max(0.0, std::min(std::max(slot_ + frame_seconds, next_due_), frames_end()) - now);
    return result;
}

double WindowLoop::frames_end() const {
    // As long as the frames would take at the display's rate: an idle window runs fewer.
    return settings_.max_frames > 0 && frames_ > 0
               ? first_frame_ + static_cast<double>(settings_.max_frames) * frame_seconds
               : never;
}

bool WindowLoop::out_of_frames(double now) const {
    return settings_.max_frames > 0 &&
           (frames_ >= settings_.max_frames || (frames_ > 0 && now >= frames_end()));
}

} // namespace engine::sdl
