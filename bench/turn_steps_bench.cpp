// Speed of the games' turn steps played alone, as simulate plays them by default: matches per
// second on one core for each game and seat count against its goal, the scaling over all cores,
// and a count of the allocations the steps of a match make once the match is set up (none).
#include "app/simulate.h"
#include "bench/counting_allocator.h"
#include "engine/random.h"
#include "ludo/match.h"
#include "snakes/match.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

using varnolet::simulate::Game;

// Matches per second on one core that each game and seat count must reach.
double goal(Game game, int seats) {
    if (game == Game::snakes) {
        return seats == 4 ? 1'000'000 : 0;
    }
    return seats == 4 ? 40'000 : seats == 2 ? 100'000 : 0;
}

// A run of simulate's default path on `jobs` threads, in matches per second.
double matches_per_second(Game game, int seats, int jobs, std::uint64_t matches) {
    varnolet::simulate::RunOptions options;
    options.game = game;
    options.seats = seats;
    options.matches = matches;
    options.seed = 7;
    options.jobs = jobs;
    return varnolet::simulate::run(options).matches_per_second;
}

std::uint64_t matches_for(Game game) {
    return game == Game::ludo ? 100'000 : 1'000'000;
}

// One core; the arguments are the seat count. `goal_met` is 1 when the goal (if any) is reached.
void BM_TurnStepsOneCore(benchmark::State& state, Game game) {
    const int seats = static_cast<int>(state.range(0));
    double rate = 0;
    for (auto _ : state) {
        rate = matches_per_second(game, seats, 1, matches_for(game));
    }
    state.counters["matches_per_second"] = rate;
    state.counters["goal"] = goal(game, seats);
    state.counters["goal_met"] = rate >= goal(game, seats) ? 1 : 0;
}
BENCHMARK_CAPTURE(BM_TurnStepsOneCore, ludo, Game::ludo)
    ->DenseRange(2, 4)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_TurnStepsOneCore, snakes, Game::snakes)
    ->DenseRange(2, 4)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Four seats on every core against one core: `scaling` is all cores' rate over the core count
// times one core's, and must reach 0.8.
void BM_TurnStepsAllCores(benchmark::State& state, Game game) {
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    double one = 0;
    double all = 0;
    for (auto _ : state) {
        one = matches_per_second(game, 4, 1, matches_for(game));
        all = matches_per_second(game, 4, cores,
                                 matches_for(game) * static_cast<std::uint64_t>(cores));
    }
    const double scaling = all / (one * cores);
    state.counters["cores"] = cores;
    state.counters["one_core_matches_per_second"] = one;
    state.counters["matches_per_second"] = all;
    state.counters["scaling"] = scaling;
    state.counters["goal_met"] = scaling >= 0.8 ? 1 : 0;
}
BENCHMARK_CAPTURE(BM_TurnStepsAllCores, ludo, Game::ludo)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_TurnStepsAllCores, snakes, Game::snakes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Plays computer-only matches on the steps, one per iteration, and counts the allocations
// between the set-up and the end: the match state is plain values, so no step may allocate.
// `play` plays one match of the given seed from its set-up and returns the steps it took; it
// calls `begin` once the match is set up.
template <class Play> void count_step_allocations(benchmark::State& state, const Play& play) {
    std::size_t steps = 0;
    std::size_t made = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        std::size_t before = 0;
        steps += play(seed++, [&before] { before = bench_support::allocations_so_far(); });
        made += bench_support::allocations_so_far() - before;
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["allocations"] = static_cast<double>(made);
    if (made != 0) {
        state.SkipWithError("a turn step allocated");
    }
}

void BM_LudoStepAllocations(benchmark::State& state) {
    count_step_allocations(state, [](std::uint64_t seed, const auto& begin) {
        namespace ludo = varnolet::ludo;
        using varnolet::playerHandle;
        engine::Random draws(seed);
        ludo::Match match = ludo::new_match();
        for (ludo::Seat& seat : match.seats) {
            seat.plays = true;
        }
        begin();
        ludo::start_match(match, 0, draws);
        std::size_t steps = 0;
        for (; ludo::winner(match) < 0; ++steps) {
            switch (match.phase) {
            case playerHandle::strike:
                ludo::roll(match, draws);
                break;
            case playerHandle::striking:
                ludo::settle_roll(match);
                break;
            case playerHandle::thinking:
                if (const int token = ludo::classic_choice(match).token; token >= 0) {
                    ludo::commit(match, token);
                } else {
                    ludo::no_move(match);
                }
                break;
            case playerHandle::movement:
                ludo::end_walk(match);
                break;
            case playerHandle::colliding:
                ludo::capture(match);
                ludo::finish_landing(match);
                break;
            case playerHandle::waiting:
                ludo::pass(match);
                break;
            }
        }
        return steps;
    });
}
BENCHMARK(BM_LudoStepAllocations)->Iterations(2000);

void BM_SnakesStepAllocations(benchmark::State& state) {
    count_step_allocations(state, [](std::uint64_t seed, const auto& begin) {
        namespace snakes = varnolet::snakes;
        using varnolet::playerHandle;
        engine::Random draws(seed);
        snakes::Match match;
        for (snakes::Seat& seat : match.seats) {
            seat.plays = true;
        }
        begin();
        snakes::start_match(match, 0);
        std::size_t steps = 0;
        for (; !match.over && match.phase != playerHandle::thinking; ++steps) {
            switch (match.phase) {
            case playerHandle::strike:
                snakes::roll(match, draws);
                break;
            case playerHandle::striking:
                snakes::settle_roll(match);
                break;
            case playerHandle::movement:
                snakes::end_walk(match);
                break;
            case playerHandle::colliding:
                snakes::jump(match);
                snakes::finish_race(match, true);
                snakes::end_move(match);
                break;
            case playerHandle::thinking:
            case playerHandle::waiting:
                snakes::pass(match);
                break;
            }
        }
        return steps;
    });
}
BENCHMARK(BM_SnakesStepAllocations)->Iterations(20000);

} // namespace
