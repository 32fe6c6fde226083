// The window, its event handling and the frame loop.
#include "engine/sdl/desktop_app.h"

#include "engine/engine.h"
#include "engine/file_preferences.h"
#include "engine/host_iteration.h"
#include "engine/math.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/desktop_services.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/window_loop.h"
#include "engine/services.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace engine::sdl {

namespace {

// The name of the OpenGL implementation the renderer draws with when that is a rasteriser that
// runs on the processor (Mesa's llvmpipe, softpipe or swrast, SwiftShader); empty for any other
// renderer. Such a one draws every frame whole and costs a core and a hundred megabytes where
// SDL's own software renderer, which draws only what changed, costs a few percent.
std::string software_gl_name(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        !std::string_view(info.name).starts_with("opengl")) {
        return {};
    }
    // SDL's OpenGL renderers leave their context current; glGetString(GL_RENDERER) names it.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int gl_renderer = 0x1F01;
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string != nullptr ? get_string(gl_renderer) : nullptr;
    if (text == nullptr) {
        return {};
    }
    std::string name(reinterpret_cast<const char*>(text));
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    for (const std::string_view mark :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (lower.find(mark) != std::string::npos) {
            return name;
        }
    }
    return {};
}

// Whether OpenGL here can only be such a rasteriser, told without loading it (which alone costs
// the memory): Linux with no graphics device to draw on (no /dev/dri node, no /dev/nvidia0), or
// Mesa told to draw in software.
bool gl_only_in_software() {
#if defined(__linux__)
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        forced != nullptr && *forced != '\0' && std::string_view(forced) != "0" &&
        std::string_view(forced) != "false") {
        return true;
    }
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) {
        return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string node = entry.path().filename().string();
        if (node.starts_with("card") || node.starts_with("renderD")) {
            return false;
        }
    }
    return true;
#else
    return false;
#endif
}

// SDL's software renderer on the window's framebuffer, whatever SDL_RENDER_DRIVER names (SDL
// would take that one, asked for any renderer by flags alone).
SDL_Renderer* create_software_renderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(index, &info) == 0 && info.name != nullptr &&
            std::string_view(info.name) == "software") {
            return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
        }
    }
    return nullptr;
}

long long monotonic_nanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A program that starts the window and waits for its first picture (the window tests) names a
// descriptor it holds open in VARNOLET_READY_FD: one line goes to it once the first frame is
// presented, and it is closed.
void tell_first_frame() {
    const char* named = std::getenv("VARNOLET_READY_FD");
    if (named == nullptr) {
        return;
    }
    const std::string_view text(named);
    int descriptor = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), descriptor);
    // A plain number past the standard streams, or nothing is written.
    if (error != std::errc() || end != text.data() + text.size() || descriptor <= STDERR_FILENO) {
        return;
    }
    constexpr std::string_view line = "ready\n";
    [[maybe_unused]] const ssize_t written = write(descriptor, line.data(), line.size());
    close(descriptor);
}

bool display_configured() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

void say_no_display(const char* reason) {
    std::fprintf(stderr,
                 "varnolet: no display available (%s); run with --headless to play without a "
                 "window\n",
                 reason);
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// A window as tall as the design resolution, or as fits on the screen, with its aspect.
void initial_size(int logical_width, int logical_height, int& width, int& height) {
    height = logical_height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        height = std::min(height, static_cast<int>(usable.h * 0.92));
        height = std::min(height, usable.w * logical_height / std::max(1, logical_width));
    }
    height = std::max(height, 320);
    width = height * logical_width / std::max(1, logical_height);
}

} // namespace

std::filesystem::path desktop_preferences_file(const std::string& organisation,
                                               const std::string& application) {
    char* directory = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (directory == nullptr) {
        return FilePreferences::default_path();
    }
    std::filesystem::path file = std::filesystem::path(directory) / "prefs.json";
    SDL_free(directory);
    return file;
}

int run_desktop(const DesktopSettings& settings, const std::function<void(Engine&)>& setup) {
    const long long entered_clock = monotonic_nanoseconds();
#if defined(__GLIBC__)
    // Pictures are rasterised on several threads into large buffers that live for a frame. Left
    // to itself, glibc raises its threshold for mapping such blocks once one is freed, and from
    // then on takes them from per-thread arenas, which keep the pages after they are freed (some
    // 7 MB of the window's peak memory). A fixed threshold gives each back when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // And one heap for all threads: a heap of their own for each short-lived thread keeps what
    // its smaller blocks took (about 1.3 MB at the peak of a match).
    mallopt(M_ARENA_MAX, 1);
#endif
    if (!display_configured()) {
        say_no_display("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 1;
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Only the display servers the environment names: otherwise SDL falls back to drivers that
    // show nothing (offscreen), and tries Wayland without one, complaining on stderr.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool explicit_driver = chosen != nullptr && *chosen != '\0';
    if (!explicit_driver) {
        const auto named = [](const char* variable) {
            const char* value = std::getenv(variable);
            return value != nullptr && *value != '\0';
        };
        // X11 first where both run, as SDL itself prefers. Overriding, since an empty
        // SDL_VIDEODRIVER in the environment would win otherwise.
        const char* drivers = !named("WAYLAND_DISPLAY") ? "x11"
                              : named("DISPLAY")        ? "x11,wayland"
                                                        : "wayland";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        say_no_display(SDL_GetError());
        return 1;
    }
    if (const std::string_view driver =
            SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
        !explicit_driver && (driver == "offscreen" || driver == "dummy")) {
        say_no_display("no display server could be reached");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    Window window;
    int width = 0;
    int height = 0;
    initial_size(settings.logical_width, settings.logical_height, width, height);
    window.window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window.window == nullptr) {
        say_no_display(SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window.window, settings.logical_width / 4,
                             settings.logical_height / 4);
    // The software renderer on the window's own framebuffer by default: the scene is a few
    // dozen textured quads, and a GL driver stack (Mesa with LLVM) would add about 75 MB to the
    // app's memory. SDL_RENDER_DRIVER picks another renderer, except OpenGL where that could only
    // draw on the processor.
    const char* requested = std::getenv("SDL_RENDER_DRIVER");
    const std::string_view asked = requested != nullptr ? requested : "";
    const bool declined = asked.starts_with("opengl") && gl_only_in_software();
    if (asked.empty() || asked == "software" || declined) {
        window.renderer = create_software_renderer(window.window);
        if (declined && window.renderer != nullptr) {
            std::fprintf(stderr, "varnolet: OpenGL here has no graphics device and would draw on "
                                 "the processor: using the software renderer, which costs far "
                                 "less\n");
        }
    }
    if (window.renderer == nullptr) {
        window.renderer = SDL_CreateRenderer(window.window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // OpenGL asked for (or the software renderer refused) on a machine whose OpenGL runs on
        // the processor: SDL's software renderer does the same work for far less.
        if (const std::string gl =
                window.renderer != nullptr ? software_gl_name(window.renderer) : std::string();
            !gl.empty()) {
            SDL_DestroyRenderer(window.renderer);
            window.renderer = create_software_renderer(window.window);
            if (window.renderer != nullptr) {
                std::fprintf(stderr,
                             "varnolet: OpenGL here is %s, which draws on the processor: using "
                             "the software renderer, which costs far less\n",
                             gl.c_str());
            } else {
                window.renderer = SDL_CreateRenderer(
                    window.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            }
        }
    }
    if (window.renderer == nullptr) {
        say_no_display(SDL_GetError());
        return 1;
    }

    const long long window_clock = monotonic_nanoseconds();
    const std::uint64_t counter_frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t started = SDL_GetPerformanceCounter();
    const auto seconds_since_start = [counter_frequency, started] {
        return static_cast<double>(SDL_GetPerformanceCounter() - started) /
               static_cast<double>(counter_frequency);
    };

    auto overlay = std::make_shared<DesktopOverlay>();
    auto platform_owned = std::make_unique<SdlPlatform>(overlay, seconds_since_start);
    SdlPlatform& platform = *platform_owned;
    auto audio_owned = std::make_unique<MixerAudio>(settings.sounds, settings.clips);
    MixerAudio& audio = *audio_owned;
    const std::filesystem::path preferences_file =
        settings.preferences_file.empty()
            ? desktop_preferences_file(settings.organisation, settings.application)
            : settings.preferences_file;

    Services services;
    services.audio = std::move(audio_owned);
    services.preferences = std::make_unique<FilePreferences>(
        preferences_file, [](std::string_view line) { StderrLog().write(line); });
    services.platform = std::move(platform_owned);
    services.log = std::make_unique<StderrLog>();
    if (settings.add_extensions) {
        settings.add_extensions(services, *overlay);
    }

    Engine engine(std::move(services),
                  EngineOptions{settings.seed, settings.logical_width, settings.logical_height});
    if (setup) {
        setup(engine);
    }
    const long long scene_clock = monotonic_nanoseconds();
    SceneRenderer scene(window.renderer, settings.sprites, settings.fonts,
                        SDL_GetWindowPixelFormat(window.window));
    scene.set_release_undrawn_pictures(true);

    // After each frame the sound device and the ad overlay catch up with it.
    HostIteration iteration(engine, [&audio, &overlay, &seconds_since_start](Engine&) {
        audio.update();
        overlay->update(seconds_since_start());
    });

    WindowLoop loop({window.window, window.renderer, &engine, &iteration, &scene, overlay.get(),
                     &platform, seconds_since_start},
                    settings);
    // A clip that finishes being made while the loop sleeps wakes it, so that music asked for
    // before its clip was ready starts on time.
    const Uint32 wake = loop.wake_event();
    audio.on_clip_ready([wake] {
        SDL_Event event{};
        event.type = wake;
        SDL_PushEvent(&event);
    });
    long long first_frame_clock = 0;
    for (;;) {
        const WindowLoop::Turn turn = loop.turn();
        if (turn.ran_frame && loop.frames() == 1) {
            first_frame_clock = monotonic_nanoseconds();
            tell_first_frame();
            // Opening the sound device waits for the sound server: after the first picture.
            audio.open();
        }
        if (turn.quit) {
            break;
        }
        // Until input, or the time the turn asked for. A wait of more than a day is no different
        // from waiting for input.
        const double milliseconds = std::ceil(std::min(turn.wait, 86400.0) * 1000);
        if (milliseconds >= 1) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
        }
    }

    if (settings.report_stats) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto micros = [](long long from, long long to) {
            return (to - from) / 1000;
        };
        std::fprintf(
            stderr,
            "stats entered_clock_ns=%lld first_frame_clock_ns=%lld window_us=%lld scene_us=%lld "
            "first_frame_us=%lld frames=%llu changed_frames=%llu drawing_ms=%lld "
            "peak_rss_kb=%ld texture_kb=%zu textures=%zu audio=%s\n",
            entered_clock, first_frame_clock, micros(entered_clock, window_clock),
            micros(window_clock, scene_clock), micros(scene_clock, first_frame_clock),
            static_cast<unsigned long long>(loop.frames()),
            static_cast<unsigned long long>(loop.changed_frames()),
            static_cast<long long>(loop.drawing_seconds() * 1000), usage.ru_maxrss,
            scene.texture_bytes() / 1024, scene.texture_count(),
            audio.is_open() ? "open" : "silent");
    }
    return 0;
}

} // namespace engine::sdl
