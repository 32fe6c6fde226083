// The window app's drawing and start-up: the CPU cost of drawing one whole frame of a four-seat
// Ludo match with the software renderer at 720 x 1280, and of a changed frame drawn as the window
// draws it (only what changed, over the picture it keeps), and the time from launch to the first
// frame on screen, which runs the real app under a virtual display (Xvfb) and is skipped without
// one.
// bench/window_cpu_bench.cpp measures the app while it runs.
// Built only with the desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "app/window/desktop_assets.h"
#include "bench/window_session.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"
#include "ludo/player_sc.h"
#include "tests/render/virtual_display.h"
#include "tests/support/headless_engine.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The dice of the Ludo match on screen.
engine::SceneObject* match_dice(engine::Engine& engine) {
    engine::SceneObject* found = nullptr;
    engine.for_each_object([&](engine::SceneObject& object) {
        if (const auto* turns = object.get<varnolet::player_sc>(); turns != nullptr) {
            found = turns->dice.get();
        }
    });
    return found;
}

void BM_DrawLudoFrame(benchmark::State& state) {
    const bool spinning = state.range(0) != 0;
    testing_support::HeadlessEngine game(11);
    window_bench::set_up_match(game, 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        engine::sdl::SceneRenderer scene(renderer, varnolet::art_rasterizer());
        const engine::sdl::Letterbox box = engine::sdl::Letterbox::fit(720, 1280, 720, 1280);
        // Rasterises the sprites once, as the first frame does.
        scene.record(game.engine, box);
        scene.render_all();
        engine::SceneObject* dice = match_dice(game.engine);
        float angle = 0;
        for (auto _ : state) {
            if (spinning && dice != nullptr) {
                angle += 7;
                dice->set_euler_angles({angle, angle * 0.7F, angle * 0.3F});
            }
            scene.record(game.engine, box);
            scene.render_all();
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

// A changed frame as the window draws it: the match runs a frame (the lit avatar pulses, the
// person's turn waits), the scene is recorded and only what differs from the frame before is
// drawn over the kept picture, from the static layer up. With the dice spinning as well, two
// areas change far apart.
void BM_DrawLudoChangedFrame(benchmark::State& state) {
    const bool spinning = state.range(0) != 0;
    testing_support::HeadlessEngine game(11);
    window_bench::set_up_match(game, 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        engine::sdl::SceneRenderer scene(renderer, varnolet::art_rasterizer());
        const engine::sdl::Letterbox box = engine::sdl::Letterbox::fit(720, 1280, 720, 1280);
        engine::SceneObject* dice = match_dice(game.engine);
        float angle = 0;
        const auto next = [&] {
            game.frames(1);
            if (spinning && dice != nullptr) {
                angle += 7;
                dice->set_euler_angles({angle, angle * 0.7F, angle * 0.3F});
            }
            scene.record(game.engine, box);
            const std::vector<SDL_Rect>& changed = scene.render_changes();
            scene.end_frame();
            return changed;
        };
        // The first frames rasterise the sprites and compose the static layer.
        for (int i = 0; i < 10; ++i) {
            next();
        }
        long long pixels = 0;
        long long rects = 0;
        for (auto _ : state) {
            for (const SDL_Rect& area : next()) {
                pixels += static_cast<long long>(area.w) * area.h;
                ++rects;
            }
        }
        const auto iterations =
            static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["changed_pixels"] = static_cast<double>(pixels) / iterations;
        state.counters["changed_areas"] = static_cast<double>(rects) / iterations;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawLudoChangedFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("spinning_dice")
    ->Unit(benchmark::kMillisecond);

long long monotonic_nanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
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
    if (display.name().empty() || !std::filesystem::exists(window_bench::app_binary())) {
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
        pid_t app =
            render_testing::spawn({window_bench::app_binary().string(), "--frames", "1", "--stats"},
                                  app_environment(display.name(), home), log.string());
        int status = 0;
        waitpid(app, &status, 0);
        const std::string output = window_bench::read_file(log);
        const long long first = window_bench::stat_value(output, "first_frame_clock_ns");
        if (first < 0) {
            state.SkipWithError("the app printed no figures");
            break;
        }
        state.SetIterationTime(static_cast<double>(first - launched) / 1e9);
        rss = window_bench::stat_value(output, "peak_rss_kb");
    }
    state.counters["peak_rss_MB"] = static_cast<double>(rss) / 1024;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_WindowFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

#endif
