// The window app's speed and weight: the CPU cost of drawing one frame of a four-seat Ludo match
// with the software renderer at 720 x 1280, the time from launch to the first frame on screen,
// and the peak memory of the window app during a four-seat match. The last two run the real app
// under a virtual display (Xvfb) and are skipped without one.
// Built only with the desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "app/window/desktop_assets.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/ui_lookup.h"
#include "scenes/scenes.h"
#include "tests/render/virtual_display.h"
#include "tests/support/headless_engine.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace {

using namespace std::chrono_literals;

// The centre of the topmost active button bound to the handler (and argument).
std::optional<engine::Vec2> button_centre(engine::Engine& engine, std::string_view handler,
                                          std::optional<int> argument = std::nullopt) {
    const engine::SceneObject* button = engine::bound_button(engine, handler, argument);
    return button != nullptr ? engine::ui_centre(*button) : std::nullopt;
}

struct MenuStep {
    const char* handler;
    std::optional<int> argument;
};
// Game choice, against the computer, four players, yellow first.
constexpr MenuStep four_seat_match[] = {{"PlayClick", std::nullopt},
                                        {"playWithAI", std::nullopt},
                                        {"onPlayerNo", 4},
                                        {"onSelectColor", 0}};

// A headless four-seat Ludo match; `on_click` is told each button's centre as it is pressed.
void set_up_match(testing_support::HeadlessEngine& game,
                  const std::function<void(engine::Vec2)>& on_click = {}) {
    varnolet::register_scenes(game.engine);
    game.engine.load_scene(0);
    game.seconds(1.5);
    for (const MenuStep& step : four_seat_match) {
        const std::optional<engine::Vec2> centre =
            button_centre(game.engine, step.handler, step.argument);
        if (!centre) {
            return;
        }
        if (on_click) {
            on_click(*centre);
        }
        game.touch(*centre);
        game.seconds(1.2);
    }
    game.seconds(1);
}

void BM_DrawLudoFrame(benchmark::State& state) {
    const bool spinning = state.range(0) != 0;
    testing_support::HeadlessEngine game(11);
    set_up_match(game);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        engine::sdl::SceneRenderer scene(renderer, varnolet::art_rasterizer());
        const engine::sdl::Letterbox box = engine::sdl::Letterbox::fit(720, 1280, 720, 1280);
        scene.draw(game.engine, box); // rasterises the sprites once, as the first frame does
        engine::SceneObject* dice = game.engine.find("dice");
        float angle = 0;
        for (auto _ : state) {
            if (spinning && dice != nullptr) {
                angle += 7;
                dice->set_euler_angles({angle, angle * 0.7F, angle * 0.3F});
            }
            scene.draw(game.engine, box);
            SDL_RenderPresent(renderer);
            scene.end_frame();
        }
        state.counters["texture_kB"] = static_cast<double>(scene.texture_bytes()) / 1024;
        state.counters["textures"] = static_cast<double>(scene.texture_count());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawLudoFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("spinning_dice")
    ->Unit(benchmark::kMillisecond);

std::filesystem::path app_binary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "varnolet";
}

long long monotonic_nanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long stat_value(const std::string& text, const std::string& key) {
    const std::regex pattern(key + "=([0-9]+)");
    std::smatch match;
    return std::regex_search(text, match, pattern) ? std::stoll(match[1]) : -1;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> app_environment(const std::string& display,
                                                   const std::filesystem::path& home) {
    return {{"DISPLAY", display},
            {"XDG_DATA_HOME", home.string()},
            {"SDL_AUDIODRIVER", "dummy"},
            {"VARNOLET_ADS", "0"}};
}

void BM_WindowFirstFrame(benchmark::State& state) {
    render_testing::VirtualDisplay display;
    if (display.name().empty() || !std::filesystem::exists(app_binary())) {
        state.SkipWithError("needs Xvfb and the varnolet binary next to bench/");
        return;
    }
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("varnolet-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    long long rss = 0;
    for (auto _ : state) {
        const std::filesystem::path log = home / "first.log";
        const long long launched = monotonic_nanoseconds();
        pid_t app = render_testing::spawn({app_binary().string(), "--frames", "1", "--stats"},
                                          app_environment(display.name(), home), log.string());
        int status = 0;
        waitpid(app, &status, 0);
        const std::string output = read_file(log);
        const long long first = stat_value(output, "first_frame_clock_ns");
        if (first < 0) {
            state.SkipWithError("the app printed no figures");
            break;
        }
        state.SetIterationTime(static_cast<double>(first - launched) / 1e9);
        rss = stat_value(output, "peak_rss_kb");
    }
    state.counters["peak_rss_MB"] = static_cast<double>(rss) / 1024;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_WindowFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_WindowFourSeatMatchMemory(benchmark::State& state) {
    render_testing::VirtualDisplay display;
    if (display.name().empty() || !render_testing::on_path("xdotool") ||
        !std::filesystem::exists(app_binary())) {
        state.SkipWithError("needs Xvfb, xdotool and the varnolet binary next to bench/");
        return;
    }
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("varnolet-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    const std::map<std::string, std::string> x{{"DISPLAY", display.name()}};
    for (auto _ : state) {
        const std::filesystem::path log = home / "match.log";
        pid_t app = render_testing::spawn({app_binary().string(), "--seed", "3", "--stats"},
                                          app_environment(display.name(), home), log.string());
        std::string window;
        for (int i = 0; i < 100 && window.empty(); ++i) {
            std::this_thread::sleep_for(100ms);
            std::string found;
            render_testing::run_program({"xdotool", "search", "--name", "Varnolet"}, x, &found);
            std::stringstream(found) >> window;
        }
        std::string geometry;
        render_testing::run_program({"xdotool", "getwindowgeometry", "--shell", window}, x,
                                    &geometry);
        const engine::sdl::Letterbox box = engine::sdl::Letterbox::fit(
            static_cast<int>(stat_value(geometry, "WIDTH")),
            static_cast<int>(stat_value(geometry, "HEIGHT")), 720, 1280);
        std::this_thread::sleep_for(1500ms);
        testing_support::HeadlessEngine twin(3);
        set_up_match(twin, [&](engine::Vec2 centre) {
            const engine::Vec2 at = box.to_output(centre);
            render_testing::run_program({"xdotool", "mousemove", "--window", window,
                                         std::to_string(static_cast<int>(at.x)),
                                         std::to_string(static_cast<int>(at.y)), "click", "1"},
                                        x);
            std::this_thread::sleep_for(1200ms);
        });
        // The person's turn comes first: roll for them, then let the computers play a while.
        if (const std::optional<engine::Vec2> dice = [&]() -> std::optional<engine::Vec2> {
                engine::SceneObject* object = twin.engine.find("dice");
                return object != nullptr
                           ? std::optional(engine::world_to_screen(twin.engine, object->position()))
                           : std::nullopt;
            }()) {
            const engine::Vec2 at = box.to_output(*dice);
            render_testing::run_program({"xdotool", "mousemove", "--window", window,
                                         std::to_string(static_cast<int>(at.x)),
                                         std::to_string(static_cast<int>(at.y)), "click", "1"},
                                        x);
        }
        std::this_thread::sleep_for(8s);
        render_testing::stop_process(app);
        const std::string output = read_file(log);
        state.counters["peak_rss_MB"] =
            static_cast<double>(stat_value(output, "peak_rss_kb")) / 1024;
        state.counters["texture_kB"] = static_cast<double>(stat_value(output, "texture_kb"));
        state.counters["frames"] = static_cast<double>(stat_value(output, "frames"));
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_WindowFourSeatMatchMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

#endif
