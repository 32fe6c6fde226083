// Whole simulated matches and simulate's throughput on one core and on all cores.
#include "app/simulate.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

using varnolet::simulate::Game;

// One whole four-computer match of the scene's frames per iteration; the argument is the frame
// step in ms (0: 1/60 s).
void BM_WholeMatch(benchmark::State& state, Game game) {
    const double step = state.range(0) == 0 ? 1.0 / 60 : static_cast<double>(state.range(0)) / 1000;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        varnolet::simulate::MatchOptions options;
        options.game = game;
        options.seats = 4;
        options.seed = seed++;
        options.frame_step = step;
        options.scene = true;
        benchmark::DoNotOptimize(varnolet::simulate::play_match(options).winner);
    }
}
BENCHMARK_CAPTURE(BM_WholeMatch, ludo, Game::ludo)
    ->Arg(0)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeMatch, snakes, Game::snakes)
    ->Arg(0)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

// Matches per second of the scene's frames at the default step; the argument is the number of
// threads (0: all cores). bench/turn_steps_bench.cpp measures simulate's default path.
void BM_SimulateThroughput(benchmark::State& state, Game game) {
    const int jobs = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                                         : static_cast<int>(state.range(0));
    const std::uint64_t matches = game == Game::ludo ? 200U * jobs : 2000U * jobs;
    double matches_per_second = 0;
    for (auto _ : state) {
        varnolet::simulate::RunOptions options;
        options.game = game;
        options.seats = 4;
        options.matches = matches;
        options.seed = 7;
        options.jobs = jobs;
        options.scene = true;
        matches_per_second = varnolet::simulate::run(options).matches_per_second;
    }
    state.counters["matches_per_second"] = matches_per_second;
    state.counters["jobs"] = jobs;
}
BENCHMARK_CAPTURE(BM_SimulateThroughput, ludo, Game::ludo)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SimulateThroughput, snakes, Game::snakes)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
