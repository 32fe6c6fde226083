// Speed of the Snakes and Ladders match: one frame of a running four-computer match, and a whole
// match from the set-up to the first finisher.
#include "ads/Loadads.h"
#include "ads/headless/recording_ads.h"
#include "assets/sound.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/scene_object.h"
#include "engine/services.h"
#include "menus/S_UI_Manager.h"
#include "scenes/snakes_match_scene.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both benchmarks drive a self-contained match object that builds its own engine and scene, seats
// four computers and then advances in fixed 1/60 s steps. The end of a match is read from the
// engine's time scale, which the set-up puts at 1 and which reads 0 once the match is over. Seeds
// count up from 1, so a run plays the same series of seeds each time.
constexpr double frame_seconds = 1.0 / 60;

// A headless engine holding the menu controller (with its sources and clips), the ads and the
// match, set up as four computers against each other, seat `starting` first.
class FourComputerMatch {
public:
    explicit FourComputerMatch(std::uint64_t seed)
        : recorder_(std::make_shared<engine::headless::EventRecorder>()),
          engine_(varnolet::with_recording_ads(engine::headless::make_services(recorder_, {}),
                                               recorder_, 1),
                  engine::EngineOptions{seed, 720, 1280}) {
        engine::SceneObject& manager = engine_.create_object("S_UI_Manager");
        ui_ = &manager.add<varnolet::S_UI_Manager>();
        engine::SceneObject& effects = engine_.create_object("audioSource", &manager);
        effects.add_audio_source();
        ui_->audioSource = effects.ref();
        // The position in this list is also the slot number given to the clip, so the order
        // matters: "dice_roll" is pushed second, with slot 1.
        const char* const clips[] = {"click", "dice_roll", "step", "ladder", "snake"};
        for (int slot = 0; slot < 5; ++slot) {
            ui_->impact.push_back(engine::clip_asset(
                clips[slot], static_cast<float>(varnolet::assets::clip_length(clips[slot])), slot));
        }
        engine_.create_object("Loadads").add<varnolet::Loadads>();
        engine::SceneObject& canvas = engine_.create_object("Canvas");
        canvas.set_position({360, 640, 0});
        canvas.add_ui_rect({720, 1280});
        match_ = varnolet::build_snakes_match(engine_, *ui_, canvas);
        ui_->GM = match_.GM;
        engine_.step(frame_seconds);

        for (const auto& seat : match_.seats) {
            seat->state()->plays = true;
            seat->state()->person = false;
            seat->game_object().set_active(true);
        }
        ui_->isWithAI = true;
        ui_->MaxPlayer = 4;
        // Seeds rotate the first seat: seed 1 starts seat 1, seed 4 starts seat 0.
        match_.player_sc->startingPlayer = static_cast<int>(seed % 4);
        // Activated only after the seats, player count and starting seat are written, so it never
        // becomes active with them half set.
        match_.GM->set_active(true);
        engine_.set_time_scale(1);
    }
    // The body runs before the members are destroyed, so the reset happens while the engine still
    // exists.
    ~FourComputerMatch() { varnolet::Loadads::reset(); }
    FourComputerMatch(const FourComputerMatch&) = delete;
    FourComputerMatch& operator=(const FourComputerMatch&) = delete;

    bool finished() const { return engine_.time_scale() == 0; }
    void frame() {
        engine_.step(frame_seconds);
        // The recorder would otherwise keep every effect for the whole run.
        if (recorder_->events().size() > 4096) {
            recorder_->clear();
        }
    }

private:
    // Declared before the engine because the constructor's initialisers pass it to the engine's
    // services; members initialise in declaration order.
    std::shared_ptr<engine::headless::EventRecorder> recorder_;
    engine::Engine engine_;
    varnolet::S_UI_Manager* ui_ = nullptr;
    varnolet::SnakesMatch match_;
};

void BM_SnakesMatchFrame(benchmark::State& state) {
    std::uint64_t seed = 1;
    auto match = std::make_unique<FourComputerMatch>(seed);
    match->frame(); // the start step and the first roll
    for (auto _ : state) {
        match->frame();
        if (match->finished()) {
            // Building the next match and running its first frame stay outside the timing, as for
            // the first match above.
            state.PauseTiming();
            match = std::make_unique<FourComputerMatch>(++seed);
            match->frame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SnakesMatchFrame)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SnakesWholeMatch(benchmark::State& state) {
    std::uint64_t seed = 1;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Set-up and teardown are timed here along with the play, since the match lives inside the
        // loop body.
        FourComputerMatch match(seed++);
        while (!match.finished()) {
            match.frame();
            ++frames;
        }
    }
    // Divides the total by the iterations: 9000 frames over 3 matches would report 3000.
    state.counters["frames_per_match"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SnakesWholeMatch)->Unit(benchmark::kMillisecond);

} // namespace
