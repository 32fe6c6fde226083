// How long the Hard computer takes to decide, on one core: the mean and the worst of every
// decision over whole matches against Classic, four seats and two, against the goals of 2 ms on
// average and 20 ms at worst, and the worst on crowded boards (the computer's pause before it
// moves, a second and more of scaled time, hides far more).
#include "bench/hard_decisions.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double mean_goal_ms = 2;
constexpr double worst_goal_ms = 20;

// The argument is the seat count.
void BM_HardDecision(benchmark::State& state) {
    const int seats = static_cast<int>(state.range(0));
    varnolet::bench::DecisionTimes times;
    for (auto _ : state) {
        times = varnolet::bench::time_hard_decisions(seats, 400, 1);
    }
    state.counters["decisions"] = static_cast<double>(times.decisions);
    state.counters["mean_ms"] = times.mean_ms();
    state.counters["worst_ms"] = times.worst_ms;
    state.counters["goal_met"] =
        times.mean_ms() <= mean_goal_ms && times.worst_ms <= worst_goal_ms ? 1 : 0;
}
BENCHMARK(BM_HardDecision)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

// Crowded boards, a third of them with two sixes held: Hard's worst case.
void BM_HardDecisionCrowded(benchmark::State& state) {
    varnolet::bench::DecisionTimes times;
    for (auto _ : state) {
        times = varnolet::bench::time_crowded_decisions(20'000, 1);
    }
    state.counters["decisions"] = static_cast<double>(times.decisions);
    state.counters["mean_ms"] = times.mean_ms();
    state.counters["worst_ms"] = times.worst_ms;
    state.counters["goal_met"] = times.worst_ms <= worst_goal_ms ? 1 : 0;
}
BENCHMARK(BM_HardDecisionCrowded)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
