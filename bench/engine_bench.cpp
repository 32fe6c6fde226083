// The engine's own cost per frame: a scene the size of a Ludo match (objects, behaviours,
// colliders, a running sequence) stepping with nothing game-specific in it.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/headless/quiet.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Two benchmarks share the scene that build() makes, where Spinner rescales its object on each
// update and Ticker keeps one sequence waiting and waking. Both register that scene, load it and
// step once before their timed loops. One then times whole steps, the other only an overlap query
// against a scene that stands still.
class Spinner : public engine::BehaviourOf<Spinner> {
public:
    void update() override {
        angle += 5;
        // Keeps the angle bounded however long the run: 180 stays, 185 becomes 5.
        if (angle > 180) {
            angle -= 180;
        }
        // The sine lies within -1 to 1, so the scale stays between 0.8 and 1.2.
        const float scale = 1 + std::sin(angle) * 0.2F;
        game_object().set_local_scale({scale, scale, scale});
    }
    float angle = 0;
};

class Ticker : public engine::BehaviourOf<Ticker> {
public:
    void start() override { start_sequence(tick()); }
    engine::Sequence tick() {
        for (;;) {
            // Suspends the endless loop each round; without it tick() would never give control
            // back.
            co_await engine::wait(0.5);
            ++ticks;
        }
    }
    int ticks = 0;
};

void build(engine::Engine& engine, int objects) {
    engine::SceneObject& board = engine.create_object("board");
    for (int i = 0; i < objects; ++i) {
        engine::SceneObject& cell = engine.create_object("cell", &board);
        // Fills rows of 15: with 200 objects, the last, i = 199, lands in column 4, row 13.
        const int column = i % 15;
        const int row = i / 15;
        cell.set_local_position({static_cast<float>(column), static_cast<float>(row), 0});
        cell.add_sprite_renderer();
    }
    for (int i = 0; i < 24; ++i) {
        engine::SceneObject& token = engine.create_object("token", &board);
        token.add_circle_collider_2d();
        token.add<Spinner>();
    }
    engine.create_object("clock").add<Ticker>();
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine(engine::headless::make_quiet_services(), engine::EngineOptions{});
    engine.register_scene("bench", [&](engine::Engine& e) { build(e, 200); });
    engine.load_scene(0);
    // Keeps the first step's work out of the timing.
    engine.step(1.0 / 60);
    for (auto _ : state) {
        engine.step(1.0 / 60);
    }
}
BENCHMARK(BM_EngineFrame);

void BM_OverlapQuery(benchmark::State& state) {
    engine::Engine engine(engine::headless::make_quiet_services(), engine::EngineOptions{});
    engine.register_scene("bench", [&](engine::Engine& e) { build(e, 200); });
    engine.load_scene(0);
    engine.step(1.0 / 60);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::overlap_area_2d(engine, {-0.5F, -0.5F}, {0.5F, 0.5F}).size());
    }
}
BENCHMARK(BM_OverlapQuery);

} // namespace
