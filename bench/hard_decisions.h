// Times every decision of the Hard computer over whole matches against Classic seats, played on
// the turn steps, and on crowded boards where it weighs the most: the figures behind the goal that
// a Hard decision takes at most 2 ms on average and 20 ms at worst on one core
// (bench/levels_bench.cpp), and 60 ms at worst in the browser build
// (bench/web/hard_decisions_page.cpp, run by bench/web_bench.mjs).
#pragma once

#include "engine/random.h"
#include "ludo/computer.h"
#include "ludo/hard_search.h"
#include "ludo/match.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace varnolet::bench {

struct DecisionTimes {
    std::uint64_t decisions = 0;
    double total_ms = 0;
    double worst_ms = 0;
    double mean_ms() const { return decisions > 0 ? total_ms / static_cast<double>(decisions) : 0; }
};

// `matches` matches of `seats` seats (2 or 4) from `first_seed` on, one Hard seat against
// Classic, the Hard seat one place further each match.
inline DecisionTimes time_hard_decisions(int seats, std::uint64_t matches,
                                         std::uint64_t first_seed) {
    using Clock = std::chrono::steady_clock;
    DecisionTimes times;
    for (std::uint64_t index = 0; index < matches; ++index) {
        const std::uint64_t seed = first_seed + index;
        engine::Random draws(seed);
        ludo::LevelStreams streams = ludo::level_streams(seed);
        ludo::Match match = ludo::new_match();
        const std::size_t places = seats == 2 ? 2 : 4;
        const std::size_t step = seats == 2 ? 2 : 1;
        for (std::size_t place = 0; place < places; ++place) {
            ludo::Seat& seat = match.seats[place * step];
            seat.plays = true;
            seat.level = place == index % places ? ludo::Level::hard : ludo::Level::classic;
        }
        ludo::start_match(match, 0, draws);
        // A bound far above any match's steps, in case a match never ends.
        for (int steps = 0; steps < 1'000'000; ++steps) {
            const ludo::Seat& seat = match.seats[static_cast<std::size_t>(match.current)];
            if (match.phase == playerHandle::thinking && seat.level == ludo::Level::hard) {
                const Clock::time_point start = Clock::now();
                const int token =
                    ludo::hard_choice(match, streams[static_cast<std::size_t>(match.current)]);
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                ++times.decisions;
                times.total_ms += ms;
                times.worst_ms = std::max(times.worst_ms, ms);
                if (token >= 0) {
                    ludo::commit(match, token);
                } else {
                    ludo::no_move(match);
                }
                continue;
            }
            if (ludo::computer_step(match, draws, streams) >= 0) {
                break;
            }
        }
    }
    return times;
}

// `positions` boards crowded at random (three tokens in four out, anywhere on their laps), yellow
// to play one value, a six and another, or two sixes and another: the positions where Hard weighs
// the most, for its worst case.
inline DecisionTimes time_crowded_decisions(int positions, std::uint64_t seed) {
    using Clock = std::chrono::steady_clock;
    ludo::LevelStream placing(seed, 0);
    ludo::LevelStream stream(seed, 1);
    DecisionTimes times;
    for (int position = 0; position < positions; ++position) {
        ludo::Match match = ludo::new_match();
        for (int index = 0; index < ludo::seat_count; ++index) {
            ludo::Seat& seat = match.seats[static_cast<std::size_t>(index)];
            seat.plays = true;
            for (ludo::Token& token : seat.tokens) {
                if (placing.range(0, 4) == 0) {
                    continue;
                }
                const int start = ludo::track(index).startIndex;
                token.open = true;
                token.cell = (start + placing.range(0, ludo::ring_length - 1)) % ludo::ring_length;
                token.lap_wrapped = index == 0 || token.cell < start;
                seat.tokens_out += 1;
            }
        }
        match.phase = playerHandle::thinking;
        ludo::HeldValues& held = match.seats[0].held;
        const int sixes = placing.range(0, 3);
        for (int six = 0; six < sixes; ++six) {
            held.push_back(6);
        }
        held.push_back(placing.range(1, 6));
        const Clock::time_point start = Clock::now();
        ludo::hard_choice(match, stream);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++times.decisions;
        times.total_ms += ms;
        times.worst_ms = std::max(times.worst_ms, ms);
    }
    return times;
}

} // namespace varnolet::bench
