// The page's canvas, its input and the animation-frame loop.
#include "engine/web/browser_app.h"

#include "engine/engine.h"
#include "engine/frame_pacer.h"
#include "engine/host_iteration.h"
#include "engine/math.h"
#include "engine/sdl/changed_frame_drawer.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/input_events.h"
#include "engine/sdl/letterbox.h"
#include "engine/services.h"
#include "engine/web/browser_services.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// NOLINTBEGIN: the page's script, in the form emscripten takes it.
// clang-format off
// Tells the page that the first picture is on the canvas (it then hides its loading screen).
EM_JS(void, web_first_frame, (), {
    if (typeof Module["onFirstFrame"] === "function") {
        Module["onFirstFrame"]();
    }
});
// Suspends the page's audio context while nothing sounds, and resumes it before a sound starts
// once the page has had the click or touch that browsers require (until then SDL resumes it on
// the first one).
EM_JS(void, web_rest_audio, (int silent), {
    const context = Module["SDL2"] && Module["SDL2"].audioContext;
    if (context === undefined) {
        return;
    }
    if (silent) {
        if (context.state === "running") {
            context.suspend().catch(() => {});
        }
    } else if (context.state === "suspended" &&
               (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive)) {
        context.resume().catch(() => {});
    }
});
// Tells the module when the canvas's WebGL context is lost and when it is back. The browser
// gives a lost context back only to a page that says, by cancelling the loss, that it will draw
// again. Plain listeners, not the module's own, which go with the context the host replaces.
EM_JS(void, web_watch_graphics, (), {
    const canvas = Module["canvas"];
    if (!canvas) {
        return;
    }
    canvas.addEventListener("webglcontextlost", (event) => {
        event.preventDefault();
        Module["_varnolet_graphics_lost"]();
    });
    canvas.addEventListener("webglcontextrestored", () => Module["_varnolet_graphics_restored"]());
});
// clang-format on
// NOLINTEND

namespace engine::web {

namespace {

// The time each animation frame gives to making new pictures and texts: a frame that needs more
// is shown once the next frames have made the rest, and no task holds the page long.
constexpr double making_slice_seconds = 0.008;

double seconds_now() {
    return emscripten_get_now() / 1000.0;
}

// The page sizes the canvas with its style sheet (the whole viewport); a window of another size
// makes SDL follow that style at the screen's pixel density, now and on every resize.
SDL_Window* open_window() {
    return SDL_CreateWindow("Varnolet", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// WebGL where the browser offers it; drawing into the page's own pixels otherwise.
SDL_Renderer* open_renderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Everything the game needs between animation frames; it lives as long as the page.
class BrowserHost {
public:
    BrowserHost(const BrowserSettings& settings, SDL_Window* window, SDL_Renderer* renderer)
        : settings_(settings), window_(window), renderer_(renderer), started_(seconds_now()),
          pacer_([this] { return clock(); }) {}

    // Builds the services and the engine; false when the scene cannot be drawn.
    void start(const std::function<void(Engine&)>& setup);
    // One animation frame: the input since the last, the page's commands, one host iteration,
    // the picture.
    void frame();
    // Stops the animation-frame callbacks until wake().
    void sleep();
    void wake();
    // Sleeps until wake() or, when given, that many seconds from now.
    void sleep_for(std::optional<double> seconds);
    // A key for the game, from the page's script (on the canvas or on one of its buttons).
    void key(std::string name);
    // Opens the audio device at the first click, touch or key.
    void open_audio();
    // The WebGL context is lost: nothing is drawn until it is back. The game runs on.
    void lose_graphics() { graphics_lost_ = true; }
    // The context is back without anything it held: the window, the renderer, the textures,
    // the kept picture and the static layer are made anew, and the next frame is drawn whole.
    void restore_graphics();
    // The tab went to the background or came back. No frames run behind it, but the page's
    // audio would play on by itself: it rests until the tab is back.
    void set_hidden(bool hidden);

private:
    // Draws the frame and says what the next needs; false while the first picture is not whole.
    // `input`: the frame had a touch or key.
    bool draw(bool paced, int pace, bool commanded, bool input);
    // The scene's renderer and the drawer over the current renderer.
    void make_drawing();
    double clock() const { return seconds_now() - started_; }
    sdl::Letterbox letterbox() const;
    void handle(const SDL_Event& event, const sdl::Letterbox& box);

    BrowserSettings settings_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    double started_;
    std::shared_ptr<sdl::DesktopOverlay> overlay_ = std::make_shared<sdl::DesktopOverlay>();
    BrowserPlatform* platform_ = nullptr;
    sdl::MixerAudio* audio_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HostIteration> iteration_;
    std::unique_ptr<sdl::SceneRenderer> scene_;
    std::unique_ptr<sdl::ChangedFrameDrawer> drawer_;
    // When frames run and the time each hands the engine, for frames the page's commands do not
    // run themselves; the display paces the animation frames while things move.
    FramePacer pacer_;
    std::uint64_t frames_ = 0;
    bool sleeping_ = false;
    bool audio_opened_ = false;
    // The first frame has run, and its picture is still being made, a slice in each animation
    // frame, behind the page's loading screen; the engine waits at that frame meanwhile.
    bool first_picture_pending_ = false;
    bool hidden_ = false; // the tab is in the background
    bool silent_ = true;  // nothing sounds
    WaitReport wait_report_;
    long wake_timer_ = 0; // the timer that ends a sleep, or 0
    bool graphics_lost_ = false;
    // Input since the last frame, handed to the engine once the idle time has gone by.
    std::optional<Vec2> touch_;
    std::vector<std::string> keys_;
};

// The page's one host, for the page's calls and the event watch.
BrowserHost* page_host = nullptr;

void BrowserHost::start(const std::function<void(Engine&)>& setup) {
    auto platform = std::make_unique<BrowserPlatform>(overlay_, [this] { return clock(); });
    platform_ = platform.get();
    // No threads in the page: the clips are made a piece a frame, between the frames, so that no
    // frame waits long (the music alone is 70 pieces).
    auto audio = std::make_unique<sdl::MixerAudio>(settings_.sounds, settings_.clips,
                                                   sdl::MixerAudio::Loading::piece_per_update);
    audio_ = audio.get();
    // A running audio context wakes the page for every buffer even when it mixes silence.
    audio->on_silence([this](bool silent) {
        silent_ = silent;
        web_rest_audio(silent || hidden_ ? 1 : 0);
    });
    audio->on_channel_finished([this] { wake(); });

    Services services;
    services.audio = std::move(audio);
    // The store's lines go to the game's log, where the page's commands see them too.
    services.preferences =
        std::make_unique<StoragePreferences>(settings_.storage_key, [this](std::string_view line) {
            if (engine_) {
                engine_->log(line);
            } else {
                ConsoleLog().write(line);
            }
        });
    services.platform = std::move(platform);
    services.log = std::make_unique<ConsoleLog>();
    if (settings_.add_extensions) {
        settings_.add_extensions(services, *overlay_);
    }
    engine_ = std::make_unique<Engine>(
        std::move(services),
        EngineOptions{settings_.seed, settings_.logical_width, settings_.logical_height});
    if (setup) {
        setup(*engine_);
    }
    make_drawing();
    // After each frame the sound device and the overlay catch up with it.
    iteration_ = std::make_unique<HostIteration>(*engine_, [this](Engine&) {
        audio_->update();
        overlay_->update(clock());
    });
}

void BrowserHost::open_audio() {
    // Browsers let a page sound only after a click, touch or key, so the audio device (and the
    // browser's audio, which takes a while to start) waits for the first; its clips are made
    // meanwhile.
    if (!audio_opened_) {
        audio_opened_ = true;
        audio_->open();
    }
}

void BrowserHost::key(std::string name) {
    // A key the page's script read on one of its buttons, which SDL does not hear.
    open_audio();
    // Keys go to what the overlay shows first (an open full-screen ad takes them all, and Escape,
    // the phone's Back, closes it); the others, and all of them when the overlay shows nothing,
    // to the game.
    if (!name.empty() && !overlay_->handle_key(name)) {
        keys_.push_back(std::move(name));
    }
    wake();
}

void BrowserHost::make_drawing() {
    scene_ = std::make_unique<sdl::SceneRenderer>(renderer_, settings_.sprites, settings_.fonts,
                                                  SDL_GetWindowPixelFormat(window_));
    scene_->set_helper_threads(0);
    // Frames run by commands alone are drawn now and then, as screenshots are, and keep theirs.
    scene_->set_release_undrawn_pictures(!settings_.frames_by_commands_only);
    drawer_ = std::make_unique<sdl::ChangedFrameDrawer>(
        window_, renderer_, *scene_, *overlay_, settings_.logical_width, settings_.logical_height);
}

void BrowserHost::restore_graphics() {
    // The renderer's own shaders and buffers went with the old context, and deleting that context
    // takes the canvas's input handlers with it: a new window registers them again.
    drawer_.reset();
    scene_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = open_window();
    if (window_ != nullptr) {
        renderer_ = open_renderer(window_);
    }
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "varnolet: the canvas cannot be drawn on again: %s\n", SDL_GetError());
        return; // the game runs on undrawn; another restore may bring the context back
    }
    make_drawing();
    graphics_lost_ = false;
    wake();
}

sdl::Letterbox BrowserHost::letterbox() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return sdl::Letterbox::fit(width, height, settings_.logical_width, settings_.logical_height);
}

void BrowserHost::handle(const SDL_Event& event, const sdl::Letterbox& box) {
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A new size brings a new back buffer or surface: the next frame is drawn whole.
            if (drawer_) {
                drawer_->invalidate();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
            engine_->set_focus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
            // The player is back from wherever they went (the tab the rate action opened): a
            // scene held meanwhile goes on from this frame.
            engine_->set_focus(true);
            break;
        default:
            break;
        }
        return;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        if (drawer_) {
            drawer_->graphics_lost(event.type == SDL_RENDER_DEVICE_RESET);
        }
        return;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN ||
        event.type == SDL_KEYDOWN) {
        open_audio();
    }
    // Keys come from the page's script (press_key), which reads them on the canvas and on its
    // own buttons alike: SDL, which hears the canvas alone, would take a key whose press moved
    // the page's focus onto a button for one still held, and miss its next press.
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        return;
    }
    if (const std::optional<Vec2> output = sdl::touch_point(event, window_, renderer_)) {
        if (const std::optional<Vec2> point = box.to_logical(*output);
            point && !overlay_->handle_touch(*point, box)) {
            touch_ = *point;
        }
    }
}

void BrowserHost::frame() {
    const sdl::Letterbox box = letterbox();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event, box);
    }
    const bool paced = !settings_.frames_by_commands_only;
    // A page run at a faster pace runs that many steps a frame.
    const int pace = std::max(1, settings_.pace);
    if (first_picture_pending_) {
        draw(paced, pace, false, false);
        return;
    }
    if (platform_->take_quit_request()) {
        overlay_->show_notice(settings_.quit_notice, clock());
        if (settings_.on_quit) {
            settings_.on_quit(*engine_);
        }
    }
    const bool input = touch_ || !keys_.empty();
    const FramePacer::Step step = paced ? pacer_.begin(clock(), input) : FramePacer::Step{};
    if (step.catch_up > 0) {
        iteration_->run(step.catch_up);
    }
    if (touch_) {
        engine_->begin_touch(*touch_);
        touch_.reset();
    }
    for (const std::string& key : keys_) {
        engine_->press_key(key);
    }
    keys_.clear();
    const bool commanded = settings_.before_frame && settings_.before_frame(*engine_, *iteration_);
    if (!paced && !commanded && frames_ > 0) {
        // Nothing runs until the next command (or input, which waits for one anyway).
        sleep();
        return;
    }
    if (paced) {
        for (int i = 0; i < pace; ++i) {
            iteration_->run(step.delta);
        }
    }

    draw(paced, pace, commanded, input);
}

bool BrowserHost::draw(bool paced, int pace, bool commanded, bool input) {
    // New pictures and texts are made a slice of time in each animation frame; a frame that needs
    // more is not shown (the canvas keeps its picture) until the frames after it have made the
    // rest. Frames run by commands alone (tests, bots) make all they need at once after the first
    // picture, so that the picture after each command is whole.
    if (scene_ && (frames_ == 0 || !settings_.frames_by_commands_only)) {
        const double slice_end = seconds_now() + making_slice_seconds;
        scene_->set_making_budget([slice_end] { return seconds_now() > slice_end; });
    } else if (scene_) {
        scene_->set_making_budget({});
    }
    // Only what changed is drawn and presented: in a frame in which nothing did, the canvas keeps
    // its picture. Without a context nothing is drawn; its return brings a whole frame.
    const bool changed = !graphics_lost_ && drawer_ && drawer_->draw(*engine_);
    const bool whole = graphics_lost_ || !scene_ || scene_->complete();
    if (frames_ == 0) {
        first_picture_pending_ = !whole;
        if (first_picture_pending_) {
            return false; // the animation frames go on, as nothing called sleep()
        }
    }
    ++frames_;
    if (paced) {
        // When nothing moves and nothing is due, no animation frames are asked for until input, a
        // command, or the engine's next deadline.
        FrameDemand demand = engine_->next_frame();
        // A frame that ran commands is followed by another, which finds out whether a run of
        // frames is still under way (its wake came before this frame could sleep).
        const bool moving = changed || !whole || commanded || (scene_ && scene_->settling()) ||
                            audio_->preparing_in_updates();
        if (settings_.on_waiting_for_input &&
            wait_report_.after_frame(!demand.next && !demand.at, !moving, input)) {
            settings_.on_waiting_for_input(*engine_, !moving);
        }
        const double engine_time = engine_->unscaled_time();
        if (demand.at) {
            // At a faster pace the engine's deadline comes that much sooner on the clock.
            demand.at = engine_time + std::max(0.0, *demand.at - engine_time) / pace;
        }
        pacer_.end(moving, demand, engine_time, overlay_->next_deadline());
        if (pacer_.idle()) {
            const double due = pacer_.next_due();
            sleep_for(due == FramePacer::never ? std::nullopt
                                               : std::optional<double>(due - clock()));
        }
    }
    if (settings_.after_frame) {
        settings_.after_frame(*engine_);
    }
    if (frames_ == 1) {
        web_first_frame();
    }
    return true;
}

void BrowserHost::sleep() {
    if (!sleeping_) {
        sleeping_ = true;
        emscripten_pause_main_loop();
    }
}

void BrowserHost::wake() {
    if (wake_timer_ != 0) {
        emscripten_clear_timeout(wake_timer_);
        wake_timer_ = 0;
    }
    if (sleeping_) {
        sleeping_ = false;
        emscripten_resume_main_loop();
    }
}

void BrowserHost::sleep_for(std::optional<double> seconds) {
    sleep();
    if (seconds) {
        wake_timer_ = emscripten_set_timeout(
            [](void* host) {
                auto* self = static_cast<BrowserHost*>(host);
                self->wake_timer_ = 0;
                self->wake();
            },
            std::max(0.0, *seconds) * 1000, this);
    }
}

void BrowserHost::set_hidden(bool hidden) {
    hidden_ = hidden;
    web_rest_audio(hidden_ || silent_ ? 1 : 0);
}

void run_frame(void* host) {
    static_cast<BrowserHost*>(host)->frame();
}

// Input and window changes arrive from the page's event handlers, whether frames run or not.
int wake_on_event(void* host, SDL_Event* event) {
    auto* browser = static_cast<BrowserHost*>(host);
    switch (event->type) {
    case SDL_WINDOWEVENT:
        // At once: a tab in the background runs no frame that could see the event.
        if (event->window.event == SDL_WINDOWEVENT_HIDDEN ||
            event->window.event == SDL_WINDOWEVENT_SHOWN) {
            browser->set_hidden(event->window.event == SDL_WINDOWEVENT_HIDDEN);
        }
        browser->wake();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_KEYDOWN:
        browser->wake();
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_graphics_lost() {
    if (page_host != nullptr) {
        page_host->lose_graphics();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_graphics_restored() {
    if (page_host != nullptr) {
        page_host->restore_graphics();
    }
}

int run_browser(const BrowserSettings& settings, const std::function<void(Engine&)>& setup) {
    // Keys reach the game only while the canvas has the focus (a click gives it), so that the
    // rest of the page and the browser's own shortcuts keep theirs.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "varnolet: the canvas cannot be used: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = open_window();
    if (window == nullptr) {
        std::fprintf(stderr, "varnolet: the canvas cannot be used: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = open_renderer(window);
    if (renderer == nullptr) {
        std::fprintf(stderr, "varnolet: the canvas cannot be drawn on: %s\n", SDL_GetError());
        return 1;
    }
    // The host, window and renderer stay for the page's lifetime: there is no end to run to.
    auto* host =
        new BrowserHost(settings, window, renderer); // NOLINT(cppcoreguidelines-owning-memory)
    host->start(setup);
    page_host = host;
    SDL_AddEventWatch(wake_on_event, host);
    web_watch_graphics();
    // 0 frames a second: the browser's animation-frame rate; main() returns and the page keeps
    // calling.
    emscripten_set_main_loop_arg(run_frame, host, 0, 0);
    return 0;
}

void request_frame() {
    if (page_host != nullptr) {
        page_host->wake();
    }
}

void press_key(std::string_view name) {
    if (page_host != nullptr) {
        page_host->key(std::string(name));
    }
}

} // namespace engine::web
