// What the window app costs while it runs, measured on the real app under a virtual X display:
// the share of one core it uses per second of wall time in the states a player leaves it in (the
// game-choice screen and a four-seat Ludo match waiting for the person and with the computers
// playing, each with the software renderer and with OpenGL asked for; a Snakes and Ladders match
// waiting for the person, and with every seat rolling in turn), and its peak memory in the
// four-seat match. Each figure comes from one run of the app
// (counters of a single iteration); the machine's other load shows in them, so repeat a run to
// see the spread. Skipped without Xvfb and xdotool.
// Built only with the desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "app/match_state.h"
#include "bench/window_session.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "ludo/player_sc.h"
#include "scenes/scenes.h"
#include "tests/support/headless_engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using window_bench::WindowSession;

// Seconds of wall time each state is measured over, once it has settled.
constexpr double measured_seconds = 10;

void skip_without_window(benchmark::State& state, const WindowSession& session) {
    if (!session.ok()) {
        state.SkipWithError("needs Xvfb, xdotool and the varnolet binary next to bench/");
    }
}

// The renderer the argument asks for: 0 the default software one, 1 OpenGL (which the window
// declines where it would be a software rasteriser).
std::map<std::string, std::string> renderer_of(const benchmark::State& state) {
    return state.range(0) != 0 ? std::map<std::string, std::string>{{"SDL_RENDER_DRIVER", "opengl"}}
                               : std::map<std::string, std::string>{};
}

// The game-choice screen right after start.
void BM_WindowGameChoice(benchmark::State& state) {
    for (auto _ : state) {
        WindowSession session({"--seed", "1"}, renderer_of(state));
        skip_without_window(state, session);
        if (!session.ok()) {
            break;
        }
        std::this_thread::sleep_for(3s);
        state.counters["cpu_percent"] = 100 * session.cpu_share_over(measured_seconds);
    }
}
BENCHMARK(BM_WindowGameChoice)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("opengl")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Clicks the window's menus into a Snakes and Ladders match (by default four seats, against the
// computer), as the headless twin finds the buttons.
void click_into_a_snakes_match(
    WindowSession& session,
    std::span<const window_bench::MenuStep> steps = window_bench::four_seat_match) {
    std::this_thread::sleep_for(1500ms);
    testing_support::HeadlessEngine twin(2);
    window_bench::set_up_match(
        twin, 1,
        [&](engine::Vec2 centre) {
            session.click(centre);
            std::this_thread::sleep_for(1200ms);
        },
        steps);
}

// A four-seat Snakes and Ladders match on its first turn, the person's: nothing moves until the
// person rolls.
void BM_WindowSnakesWaiting(benchmark::State& state) {
    for (auto _ : state) {
        WindowSession session({"--seed", "2", "--scene", "1"});
        skip_without_window(state, session);
        if (!session.ok()) {
            break;
        }
        click_into_a_snakes_match(session);
        std::this_thread::sleep_for(2s);
        state.counters["cpu_percent"] = 100 * session.cpu_share_over(measured_seconds);
    }
}
BENCHMARK(BM_WindowSnakesWaiting)->Iterations(1)->Unit(benchmark::kSecond);

// A two-person Snakes and Ladders match in which each person rolls with Space as soon as the
// turn is theirs: the rolls, the walks and the waits between them, from the person's key on
// (the idle sleep must wake for every wait, or the turn stands still); and how many rolls the
// measured time held, a roll being about 3 s.
void BM_WindowSnakesRolling(benchmark::State& state) {
    for (auto _ : state) {
        WindowSession session({"--seed", "2", "--scene", "1"});
        skip_without_window(state, session);
        if (!session.ok()) {
            break;
        }
        click_into_a_snakes_match(session, window_bench::two_person_match);
        std::this_thread::sleep_for(1s);
        // A key every 4 s, more than a roll and its walk take: a turn that stands still shows as
        // fewer moves, never as more frames.
        const auto started = std::chrono::steady_clock::now();
        const double cpu_started = session.cpu_seconds();
        int rolls = 0;
        while (std::chrono::steady_clock::now() - started < 12s) {
            session.key("space");
            ++rolls;
            std::this_thread::sleep_for(4s);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["cpu_percent"] = 100 * (session.cpu_seconds() - cpu_started) / wall;
        state.counters["keys"] = rolls;
    }
}
BENCHMARK(BM_WindowSnakesRolling)->Iterations(1)->Unit(benchmark::kSecond);

varnolet::player_sc* ludo_turns(engine::Engine& engine) {
    varnolet::player_sc* found = nullptr;
    engine.for_each_object([&](engine::SceneObject& object) {
        if (found == nullptr) {
            found = object.get<varnolet::player_sc>();
        }
    });
    return found;
}

// How long after the person's first roll the computers play before the turn is the person's
// again, for a seed whose first roll passes (no six, so no token to choose); nothing when the
// roll offers a choice.
std::optional<double> computers_playing_after_first_roll(std::uint64_t seed) {
    testing_support::HeadlessEngine twin(seed);
    if (!window_bench::set_up_match(twin, 0)) {
        return std::nullopt;
    }
    const std::optional<engine::Vec2> dice = varnolet::ludo_dice_point(twin.engine);
    varnolet::player_sc* turns = ludo_turns(twin.engine);
    if (!dice || turns == nullptr) {
        return std::nullopt;
    }
    twin.touch(*dice);
    const double rolled = twin.engine.unscaled_time();
    twin.seconds(2.5);
    if (turns->player_chance() == varnolet::yellow) {
        return std::nullopt;
    }
    twin.host.run_until(1.0 / 60, 60 * 60, [&] {
        return turns->player_chance() == varnolet::yellow &&
               turns->phase() == varnolet::playerHandle::strike;
    });
    return twin.engine.unscaled_time() - rolled;
}

// A four-seat Ludo match against the computer: first the person's turn, where only the lit
// avatar pulses, then, after the person's roll, the three computers' turns; and the app's peak
// memory once they have played.
void BM_WindowLudoMatch(benchmark::State& state) {
    std::uint64_t seed = 3;
    std::optional<double> computers;
    for (; seed < 40; ++seed) {
        computers = computers_playing_after_first_roll(seed);
        if (computers && *computers > 13) {
            break;
        }
    }
    if (!computers) {
        state.SkipWithError("no seed gives the computers a long first round");
        return;
    }
    for (auto _ : state) {
        const std::string seed_text = std::to_string(seed);
        WindowSession session({"--seed", seed_text}, renderer_of(state));
        skip_without_window(state, session);
        if (!session.ok()) {
            break;
        }
        std::this_thread::sleep_for(1500ms);
        testing_support::HeadlessEngine twin(seed);
        window_bench::set_up_match(twin, 0, [&](engine::Vec2 centre) {
            session.click(centre);
            std::this_thread::sleep_for(1200ms);
        });
        std::this_thread::sleep_for(2s);
        state.counters["waiting_cpu_percent"] = 100 * session.cpu_share_over(measured_seconds);

        if (const std::optional<engine::Vec2> dice = varnolet::ludo_dice_point(twin.engine)) {
            session.click(*dice);
        }
        // The person's own roll settles in 2 s; the computers play from then on.
        std::this_thread::sleep_for(2500ms);
        const double playing = std::min(measured_seconds, *computers - 3.5);
        state.counters["computers_cpu_percent"] = 100 * session.cpu_share_over(playing);
        state.counters["computers_seconds"] = playing;
        const std::string output = session.stop();
        state.counters["peak_rss_MB"] =
            static_cast<double>(window_bench::stat_value(output, "peak_rss_kb")) / 1024;
        state.counters["texture_MB"] =
            static_cast<double>(window_bench::stat_value(output, "texture_kb")) / 1024;
        state.counters["seed"] = static_cast<double>(seed);
    }
}
BENCHMARK(BM_WindowLudoMatch)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("opengl")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

#endif
