// Speed of the games' turn steps played alone, as simulate plays them by default: matches per
// second on one core for each game and seat count against its goal, the scaling over all cores,
// and a count of the allocations the steps of a match make once the match is set up (none).
#include "app/simulate.h"
#include "engine/random.h"
#include "ludo/match.h"
#include "snakes/match.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<std::size_t> allocations{0};

} // namespace

// Counting allocator: every allocation of the program goes through here. GCC cannot see that
// these deletes pair with the news below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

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

// Plays computer-only Ludo matches on the steps and counts the allocations between the set-up
// and the win: the match state is plain values, so no step may allocate.
void BM_LudoStepAllocations(benchmark::State& state) {
    std::size_t steps = 0;
    std::size_t made = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        engine::Random draws(seed++);
        varnolet::ludo::Match match = varnolet::ludo::new_match();
        for (varnolet::ludo::Seat& seat : match.seats) {
            seat.plays = true;
        }
        const std::size_t before = allocations.load(std::memory_order_relaxed);
        varnolet::ludo::start_match(match, 0, draws);
        while (varnolet::ludo::winner(match) < 0) {
            using varnolet::playerHandle;
            switch (match.phase) {
            case playerHandle::strike:
                varnolet::ludo::roll(match, draws);
                break;
            case playerHandle::striking:
                varnolet::ludo::settle_roll(match);
                break;
            case playerHandle::thinking:
                if (const int token = varnolet::ludo::classic_choice(match).token; token >= 0) {
                    varnolet::ludo::commit(match, token);
                } else {
                    varnolet::ludo::no_move(match);
                }
                break;
            case playerHandle::movement:
                varnolet::ludo::end_walk(match);
                break;
            case playerHandle::colliding:
                varnolet::ludo::capture(match);
                varnolet::ludo::finish_landing(match);
                break;
            case playerHandle::waiting:
                varnolet::ludo::pass(match);
                break;
            }
            ++steps;
        }
        made += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["allocations"] = static_cast<double>(made);
    if (made != 0) {
        state.SkipWithError("a turn step allocated");
    }
}
BENCHMARK(BM_LudoStepAllocations)->Iterations(2000);

void BM_SnakesStepAllocations(benchmark::State& state) {
    std::size_t steps = 0;
    std::size_t made = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        engine::Random draws(seed++);
        varnolet::snakes::Match match;
        match.against_computer = true;
        match.players = 4;
        for (varnolet::snakes::Seat& seat : match.seats) {
            seat.plays = true;
        }
        const std::size_t before = allocations.load(std::memory_order_relaxed);
        varnolet::snakes::start_match(match, 0);
        while (!match.over) {
            using varnolet::playerHandle;
            switch (match.phase) {
            case playerHandle::strike:
                varnolet::snakes::roll(match, draws);
                break;
            case playerHandle::striking:
                varnolet::snakes::settle_roll(match);
                break;
            case playerHandle::thinking:
                break;
            case playerHandle::movement:
                varnolet::snakes::end_walk(match);
                break;
            case playerHandle::colliding:
                varnolet::snakes::jump(match);
                varnolet::snakes::finish_move(match);
                break;
            case playerHandle::waiting:
                varnolet::snakes::pass(match);
                break;
            }
            ++steps;
        }
        made += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["allocations"] = static_cast<double>(made);
    if (made != 0) {
        state.SkipWithError("a turn step allocated");
    }
}
BENCHMARK(BM_SnakesStepAllocations)->Iterations(20000);

} // namespace
