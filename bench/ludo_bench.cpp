// Speed of the Ludo match with no drawing: one frame of a running four-computer match (time per
// frame, its median, and a check that frames which make or destroy no chip or token allocate
// nothing), and whole four-computer matches played to victory at 1/60 s frames.
#include "bench/counting_allocator.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/headless/quiet.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "menus/UI_Manager.h"
#include "scenes/ludo_match_scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr double frame_seconds = 1.0 / 60;

// A four-computer match in a scene of its own, with quiet services.
class Match {
public:
    explicit Match(std::uint64_t seed)
        : engine_(engine::headless::make_quiet_services(), engine::EngineOptions{seed, 720, 1280}) {
        engine_.register_scene("ludo-bench", [this](engine::Engine& e) {
            engine::SceneObject& ui_object = e.create_object("UI_Manager");
            varnolet::UI_Manager& ui = ui_object.add<varnolet::UI_Manager>();
            engine::SceneObject& effects = e.create_object("effects", &ui_object);
            effects.add_audio_source();
            ui.audioSource = effects.ref();
            const char* names[5] = {"click", "dice_roll", "step", "ladder", "snake"};
            const float lengths[5] = {0.08F, 0.6F, 0.12F, 0.5F, 0.5F};
            for (int slot = 0; slot < 5; ++slot) {
                ui.impact.push_back(engine::clip_asset(names[slot], lengths[slot], slot));
            }
            engine::SceneObject& canvas = e.create_object("Canvas");
            canvas.add_ui_rect({720, 1280});
            canvas.set_position({360, 640, 0});
            match_ = varnolet::build_ludo_match(e, ui, canvas);
            ui_ = &ui;
        });
        engine_.load_scene(0);
        engine_.step(frame_seconds);
        ui_->isWithAI = true;
        for (const auto& seat : match_.seats) {
            seat->state()->plays = true;
            seat->state()->person = false;
            seat->game_object().set_active(true);
        }
        for (const auto& avatar : match_.avatars) {
            avatar->set_active(true);
        }
        match_.turns->startingPlayer = static_cast<int>(seed % 4);
        match_.GM->set_active(true);
        engine_.set_time_scale(1);
    }

    void step() { engine_.step(frame_seconds); }
    bool won() const {
        return std::any_of(match_.seats.begin(), match_.seats.end(),
                           [](const auto& seat) { return seat->state()->tokens_home == 4; });
    }
    // What the chips and tokens look like now, to tell frames that make or destroy them.
    struct Census {
        varnolet::playerHandle phase;
        std::size_t chips;
        std::size_t tokens;
        engine::ObjectRef newest_chip;
    };
    Census census() const {
        Census result{match_.turns->phase(), 0, 0, {}};
        for (const auto& seat : match_.seats) {
            result.chips += seat->chips().size();
            result.tokens += seat->myPuck1->child_count();
            if (!seat->chips().empty()) {
                result.newest_chip = seat->chips().back();
            }
        }
        return result;
    }

private:
    engine::Engine engine_;
    varnolet::UI_Manager* ui_ = nullptr;
    varnolet::LudoMatch match_;
};

// Frames of running matches (a new match replaces a won one outside the timing).
void BM_LudoFrame(benchmark::State& state) {
    std::uint64_t seed = 1;
    auto match = std::make_unique<Match>(seed);
    for (int i = 0; i < 600; ++i) {
        match->step();
    }
    // Frame times for the median; the first ten million frames are plenty.
    std::vector<double> durations;
    durations.reserve(10'000'000);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        match->step();
        const auto end = std::chrono::steady_clock::now();
        if (durations.size() < durations.capacity()) {
            durations.push_back(std::chrono::duration<double, std::nano>(end - begin).count());
        }
        if (match->won()) {
            state.PauseTiming();
            match = std::make_unique<Match>(++seed);
            state.ResumeTiming();
        }
    }
    if (!durations.empty()) {
        std::nth_element(durations.begin(),
                         durations.begin() + static_cast<std::ptrdiff_t>(durations.size() / 2),
                         durations.end());
        state.counters["median_ns"] = durations[durations.size() / 2];
    }
    state.counters["matches"] = static_cast<double>(seed);
}
BENCHMARK(BM_LudoFrame)->MinTime(2.0);

// Counts allocations in the frames that make or destroy no chip and no token. The roll's timed
// sequence, walks, captures, the victory panel: none of them may allocate once warm.
void BM_LudoFrameAllocations(benchmark::State& state) {
    std::size_t quiet_frames = 0;
    std::size_t quiet_allocations = 0;
    std::size_t busy_frames = 0;
    std::uint64_t seed = 100;
    for (auto _ : state) {
        Match match(seed++);
        for (int i = 0; i < 600; ++i) {
            match.step(); // warm: the first rolls, chips and sequences
        }
        for (int frame = 0; frame < 300'000 && !match.won(); ++frame) {
            const Match::Census before = match.census();
            const std::size_t count_before = bench_support::allocations_so_far();
            match.step();
            const std::size_t made = bench_support::allocations_so_far() - count_before;
            const Match::Census after = match.census();
            const bool chip_or_token = (before.phase == varnolet::playerHandle::striking &&
                                        after.phase != varnolet::playerHandle::striking) ||
                                       before.chips != after.chips ||
                                       before.tokens != after.tokens ||
                                       !(before.newest_chip == after.newest_chip);
            if (chip_or_token) {
                ++busy_frames;
            } else {
                ++quiet_frames;
                quiet_allocations += made;
            }
        }
        // The victory frames are quiet too.
        for (int frame = 0; frame < 60; ++frame) {
            const std::size_t count_before = bench_support::allocations_so_far();
            match.step();
            quiet_allocations += bench_support::allocations_so_far() - count_before;
            ++quiet_frames;
        }
    }
    state.counters["quiet_frames"] = static_cast<double>(quiet_frames);
    state.counters["quiet_frame_allocations"] = static_cast<double>(quiet_allocations);
    state.counters["chip_or_token_frames"] = static_cast<double>(busy_frames);
    if (quiet_allocations != 0) {
        state.SkipWithError("frames without chip or token changes allocated");
    }
}
BENCHMARK(BM_LudoFrameAllocations)->Iterations(5)->Unit(benchmark::kMillisecond);

// Whole four-computer matches to victory at 1/60 s frames, scene set-up excluded.
void BM_LudoWholeMatch(benchmark::State& state) {
    std::uint64_t seed = 1;
    std::size_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto match = std::make_unique<Match>(seed++);
        state.ResumeTiming();
        while (!match->won()) {
            match->step();
            ++frames;
        }
        state.PauseTiming();
        match.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_match"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LudoWholeMatch)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
