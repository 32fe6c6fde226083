// What assistive technology costs a frame: a Ludo match of four computers in the real scene, its
// frames with the narration and without it, the allocations of the narration in a frame where
// nothing is said, and the description the page mirrors after each frame (the controls in
// reading order, as JSON).
#include "app/access_state.h"
#include "bench/counting_allocator.h"
#include "engine/accessibility.h"
#include "engine/engine.h"
#include "engine/headless/quiet.h"
#include "engine/host_iteration.h"
#include "engine/scene_object.h"
#include "engine/ui_lookup.h"
#include "scenes/scenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace {

constexpr double frame_seconds = 1.0 / 60;

// The Ludo scene with a four-computer match set up through its menus, a few seconds in.
class NarratedMatch {
public:
    explicit NarratedMatch(bool narrated)
        : engine(engine::headless::make_quiet_services(), engine::EngineOptions{3, 720, 1280}) {
        varnolet::register_scenes(engine);
        engine.load_scene(0);
        host.run_frames(60, frame_seconds);
        for (const auto& [handler, argument] :
             {std::pair<std::string_view, std::optional<int>>{"PlayClick", std::nullopt},
              {"playWithAI", std::nullopt},
              {"onPlayerNo", 4},
              {"onSelectColor", 0}}) {
            press(handler, argument);
        }
        if (!narrated) {
            engine.accessibility().set_narration({});
        }
        host.run_seconds(5, frame_seconds);
    }
    void press(std::string_view handler, std::optional<int> argument) {
        if (const engine::SceneObject* button = engine::bound_button(engine, handler, argument)) {
            host.touch(engine::ui_centre(*button).value_or(engine::Vec2{}), frame_seconds);
        }
        host.run_seconds(1.2, frame_seconds);
    }

    engine::Engine engine;
    engine::HostIteration host{engine};
};

void BM_MatchFrame(benchmark::State& state) {
    const bool narrated = state.range(0) != 0;
    auto match = std::make_unique<NarratedMatch>(narrated);
    const engine::SceneObject* board = match->engine.find("GM");
    if (board == nullptr || !board->active_in_hierarchy()) {
        state.SkipWithError("the match did not start");
        return;
    }
    std::size_t frames = 0;
    std::size_t made = 0;
    for (auto _ : state) {
        const std::size_t before = bench_support::allocations_so_far();
        match->host.run_frames(1, frame_seconds);
        made += bench_support::allocations_so_far() - before;
        if (++frames % 20'000 == 0) {
            state.PauseTiming();
            match = std::make_unique<NarratedMatch>(narrated);
            state.ResumeTiming();
        }
    }
    state.SetLabel(narrated ? "narrated" : "silent");
    state.counters["allocations_per_frame"] =
        static_cast<double>(made) / static_cast<double>(std::max<std::size_t>(1, frames));
}
BENCHMARK(BM_MatchFrame)->Arg(0)->Arg(1)->MinTime(2.0);

// The page's work after a frame: the description with ids and places, as JSON text.
void BM_PageDescription(benchmark::State& state) {
    NarratedMatch match(true);
    std::uint64_t said = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(varnolet::access_state(match.engine, said, true).dump());
    }
}
BENCHMARK(BM_PageDescription);

} // namespace
