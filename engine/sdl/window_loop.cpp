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

#include <optional>
#include <string>
#include <utility>

namespace engine::sdl {

WindowLoop::WindowLoop(Parts parts, const DesktopSettings& settings)
    : parts_(std::move(parts)), settings_(settings), wake_event_(SDL_RegisterEvents(1)),
      drawer_(parts_.window, parts_.renderer, *parts_.scene, *parts_.overlay,
              settings.logical_width, settings.logical_height),
      pacer_(parts_.clock, settings.max_frames) {}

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
    const bool had_input = touch_ || !keys_.empty();
    const FramePacer::Step step = pacer_.begin(now, had_input);
    // A pace above 1 runs that many of the game's frames in each of the window's, the idle time
    // before input too.
    const int pace = std::max(1, settings_.pace);
    if (step.catch_up > 0) {
        parts_.iteration->run(step.catch_up * pace);
    }
    if (touch_) {
        parts_.engine->begin_touch(*touch_);
        touch_.reset();
    }
    for (const std::string& key : keys_) {
        parts_.engine->press_key(key);
    }
    keys_.clear();
    input_ = false;
    for (int i = 0; i < pace; ++i) {
        parts_.iteration->run(step.delta);
    }

    const double drawing_started = parts_.clock();
    const bool changed = drawer_.draw(*parts_.engine);
    changed_frames_ += changed ? 1 : 0;
    drawing_seconds_ += parts_.clock() - drawing_started;
    // When the next frame is needed.
    const bool moving = changed || parts_.scene->settling();
    FrameDemand demand = parts_.engine->next_frame();
    if (settings_.on_waiting_for_input &&
        wait_report_.after_frame(!demand.next && !demand.at, !moving, had_input)) {
        settings_.on_waiting_for_input(*parts_.engine, !moving, presses_);
    }
    const double engine_time = parts_.engine->unscaled_time();
    if (demand.at) {
        // At a faster pace the engine's deadline comes that much sooner on the clock.
        demand.at = engine_time + std::max(0.0, *demand.at - engine_time) / pace;
    }
    pacer_.end(moving, demand, engine_time, parts_.overlay->next_deadline());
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
    if (pacer_.out_of_frames(now)) {
        result.quit = true;
        return result;
    }
    if (const std::optional<double> wait = pacer_.wait(now, input_)) {
        result.wait = *wait;
        return result;
    }
    run_frame(now);
    result.ran_frame = true;
    now = parts_.clock();
    if (parts_.platform->quit_requested() || pacer_.out_of_frames(now)) {
        result.quit = true;
        return result;
    }
    result.wait = pacer_.wait(now, false).value_or(0.0);
    return result;
}

} // namespace engine::sdl
