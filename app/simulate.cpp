// Simulated computer-only matches: scene set-up as the menus write it, the frame loop, and the
// statistics of many matches spread over threads.
#include "app/simulate.h"

#include "app/turn_step_matches.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/headless/quiet.h"
#include "engine/host_iteration.h"
#include "engine/scene_object.h"
#include "engine/services.h"
#include "ludo/MyPlayer.h"
#include "ludo/match.h"
#include "ludo/player_sc.h"
#include "menus/S_UI_Manager.h"
#include "menus/UI_Manager.h"
#include "menus/match_setup.h"
#include "scenes/ludo_match_scene.h"
#include "scenes/snakes_match_scene.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "snakes/match.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

namespace varnolet::simulate {
namespace {

// The one scene of a simulation: a match with no menus.
constexpr std::string_view simulated_scene = "simulate";

// Sound and music off: simulated matches make no sound, and skipping the effect calls changes no
// decision.
void silence(engine::Engine& engine) {
    engine.preferences().set_int("soundtoken", 1);
    engine.preferences().set_int("musictoken", 1);
}

// The menu controller the seats refer to, with its two audio sources, as the scene has it; its
// own hooks stay off, since no menu runs in a simulation.
template <class Controller> Controller& make_controller(engine::Engine& engine, const char* name) {
    engine::SceneObject& object = engine.create_object(name);
    Controller& controller = object.add<Controller>();
    controller.enabled = false;
    engine::SceneObject& effects = engine.create_object("audioSource", &object);
    effects.add_audio_source();
    engine::SceneObject& music = engine.create_object("bgmusic", &object);
    music.add_audio_source();
    controller.audioSource = effects.ref();
    controller.bgmusic = music.ref();
    return controller;
}

engine::SceneObject& make_canvas(engine::Engine& engine) {
    engine::SceneObject& canvas = engine.create_object("Canvas");
    canvas.add_ui_rect(
        {static_cast<float>(engine.screen_width()), static_cast<float>(engine.screen_height())});
    canvas.set_position({static_cast<float>(engine.screen_width()) / 2,
                         static_cast<float>(engine.screen_height()) / 2, 0});
    return canvas;
}

// What the menus' set-up writes for a match against the computer in which every playing seat is
// the computer, seat 0 moving first: the seats, the starting seat, the game manager shown and
// time scale 1.
template <class TurnManager>
void set_up_computer_match(const MatchOptions& options, TurnManager* turns,
                           const engine::ObjectRef& game_manager) {
    if (turns == nullptr) {
        return;
    }
    for (const int seat : playing_seats(options.seats)) {
        if constexpr (std::is_same_v<TurnManager, player_sc>) {
            seat_in_match(*turns, seat, false, nullptr,
                          options.levels[static_cast<std::size_t>(seat)]);
        } else {
            seat_in_match(*turns, seat, false);
        }
    }
    begin_match(*turns, 0, game_manager);
}

// Follows a match from outside, frame by frame: turns, and (on request) the decisions.
struct Observer {
    playerHandle last_phase = playerHandle::strike;
    int turns = 1;
    bool trace = false;
    std::vector<std::int64_t>* decisions = nullptr;

    void phase(playerHandle now) {
        if (last_phase == playerHandle::waiting && now == playerHandle::strike) {
            ++turns;
        }
        last_phase = now;
    }
    void record(std::int64_t decision) const {
        if (trace) {
            decisions->push_back(decision);
        }
    }
};

// Steps a match until `winner` names a seat or the frame bound is reached. When tracing, `decide`
// records the decisions behind each change of phase.
template <class TurnManager, class Decide, class Winner>
void follow_match(engine::Engine& engine, const MatchOptions& options, TurnManager& turns,
                  MatchResult& result, const Decide& decide, const Winner& winner) {
    Observer observer{turns.phase(), 1, options.trace, &result.trace};
    engine::HostIteration host(engine);
    result.frames = host.run_until(options.frame_step, frame_limit(options), [&] {
        if (options.stop != nullptr && options.stop->load(std::memory_order_relaxed)) {
            result.stopped = true;
            return true;
        }
        const playerHandle phase = turns.phase();
        if (phase == observer.last_phase) {
            return false;
        }
        if (options.trace) {
            decide(observer, turns.player_chance(), observer.last_phase, phase);
        }
        observer.phase(phase);
        // A match is won in a landing step, which always moves the turn on to another phase.
        const std::optional<int> seat = winner();
        if (seat) {
            result.finished = true;
            result.winner = *seat;
        }
        return seat.has_value();
    });
    result.turns = observer.turns;
    result.game_seconds = engine.time();
}

MatchResult play_ludo(const MatchOptions& options) {
    MatchResult result;
    engine::Engine engine(engine::headless::make_quiet_services(),
                          engine::EngineOptions{options.seed, 720, 1280});
    silence(engine);
    LudoMatch match;
    engine.register_scene(std::string(simulated_scene), [&](engine::Engine& e) {
        UI_Manager& ui = make_controller<UI_Manager>(e, "UI_Manager");
        engine::SceneObject& canvas = make_canvas(e);
        match = build_ludo_match(e, ui, canvas);
        ui.isWithAI = true;
        set_up_computer_match(options, match.turns.get(), match.GM);
    });
    engine.load_scene(simulated_scene);
    player_sc* turns = match.turns.get();
    if (turns == nullptr) {
        return result;
    }
    const ludo::Match& state = *turns->match;
    follow_match(
        engine, options, *turns, result,
        [&](const Observer& observer, int seat, playerHandle before, playerHandle now) {
            const ludo::Seat& player = state.seats[static_cast<std::size_t>(seat)];
            if (before == playerHandle::striking) {
                observer.record(seat * 10 + player.last_roll);
            }
            // Tokens are named in the trace by their place at the start, which stays theirs even
            // once a token before them has reached home and left the board.
            if (now == playerHandle::movement && before == playerHandle::thinking) {
                const int token = state.moving;
                const std::int64_t cell =
                    token >= 0 ? player.tokens[static_cast<std::size_t>(token)].cell : -1;
                observer.record(1'000'000 + seat * 10'000 + cell * 10 + token);
            }
        },
        [&]() -> std::optional<int> {
            const int seat = ludo::winner(state);
            return seat >= 0 ? std::optional<int>(seat) : std::nullopt;
        });
    return result;
}

MatchResult play_snakes(const MatchOptions& options) {
    MatchResult result;
    engine::Engine engine(engine::headless::make_quiet_services(),
                          engine::EngineOptions{options.seed, 720, 1280});
    silence(engine);
    SnakesMatch match;
    S_UI_Manager* controller = nullptr;
    engine.register_scene(std::string(simulated_scene), [&](engine::Engine& e) {
        S_UI_Manager& ui = make_controller<S_UI_Manager>(e, "S_UI_Manager");
        controller = &ui;
        engine::SceneObject& canvas = make_canvas(e);
        match = build_snakes_match(e, ui, canvas);
        ui.isWithAI = true;
        ui.MaxPlayer = options.seats;
        set_up_computer_match(options, match.player_sc.get(), match.GM);
    });
    engine.load_scene(simulated_scene);
    S_player_sc* turns = match.player_sc.get();
    if (turns == nullptr || controller == nullptr) {
        return result;
    }
    follow_match(
        engine, options, *turns, result,
        [&](const Observer& observer, int seat, playerHandle before, playerHandle /*now*/) {
            const snakes::Seat& player = turns->match->seats[static_cast<std::size_t>(seat)];
            if (before == playerHandle::striking) {
                observer.record(seat * 10 + player.last_roll);
            }
            if (before == playerHandle::colliding) {
                observer.record(1'000'000 + seat * 1'000 + player.square);
            }
        },
        [&]() -> std::optional<int> {
            const engine::SceneObject* panel = controller->winpanel.get();
            return panel != nullptr && panel->active_self() ? std::optional<int>(turns->passindex)
                                                            : std::nullopt;
        });
    return result;
}

// How often each value came, in ascending order: the memory of a run's statistics grows with the
// number of distinct values (turns and game seconds on the simulated clock, which moves in whole
// steps, take few), not with the number of matches.
class Tally {
public:
    void add(double value) {
        ++counts_[value];
        ++total_;
    }
    void merge(const Tally& other) {
        for (const auto& [value, count] : other.counts_) {
            counts_[value] += count;
        }
        total_ += other.total_;
    }

    // The same figures, to the last bit, as over the sorted list of every value: the sum runs
    // over the values in ascending order, one addition per value, as it would over that list.
    Statistics statistics() const {
        Statistics stats;
        if (total_ == 0) {
            return stats;
        }
        double sum = 0;
        for (const auto& [value, count] : counts_) {
            for (std::uint64_t i = 0; i < count; ++i) {
                sum += value;
            }
        }
        stats.mean = sum / static_cast<double>(total_);
        const std::uint64_t middle = total_ / 2;
        stats.median = total_ % 2 == 1 ? at(middle) : (at(middle - 1) + at(middle)) / 2;
        stats.max = counts_.rbegin()->first;
        return stats;
    }

private:
    // The value at this place of the sorted list.
    double at(std::uint64_t place) const {
        for (const auto& [value, count] : counts_) {
            if (place < count) {
                return value;
            }
            place -= count;
        }
        return 0;
    }

    std::map<double, std::uint64_t> counts_;
    std::uint64_t total_ = 0;
};

// What one worker gathers from the matches it played.
// On a cache line of its own: every worker adds to its tallies after each match.
struct alignas(64) Tallies {
    std::uint64_t matches = 0;
    std::uint64_t unfinished = 0;
    std::array<std::uint64_t, 4> wins{};
    std::array<std::uint64_t, 3> wins_by_level{};
    Tally turns;
    Tally game_seconds;

    void add(const MatchResult& result, const std::array<ludo::Level, 4>& levels) {
        ++matches;
        if (!result.finished) {
            ++unfinished;
            return;
        }
        if (result.winner >= 0 && result.winner < 4) {
            const auto winner = static_cast<std::size_t>(result.winner);
            ++wins[winner];
            ++wins_by_level[static_cast<std::size_t>(levels[winner])];
        }
        turns.add(result.turns);
        game_seconds.add(result.game_seconds);
    }
    void merge(const Tallies& other) {
        matches += other.matches;
        unfinished += other.unfinished;
        for (std::size_t seat = 0; seat < wins.size(); ++seat) {
            wins[seat] += other.wins[seat];
        }
        for (std::size_t level = 0; level < wins_by_level.size(); ++level) {
            wins_by_level[level] += other.wins_by_level[level];
        }
        turns.merge(other.turns);
        game_seconds.merge(other.game_seconds);
    }
};

} // namespace

double default_frame_step(Game game) {
    // Nothing in either game decides by elapsed time: waits only order steps, and every walk
    // moves at most one cell or square per frame whatever the step. So any step plays the same
    // match; beyond 4 s (longer than the longest wait, walk between two cells or slide) frames no
    // longer get fewer, so larger steps gain nothing.
    (void)game;
    return 4.0;
}

std::uint64_t frame_bound(double frame_step) {
    constexpr double sixtieth = 1.0 / 60;
    constexpr std::uint64_t sixtieth_frames = 2'000'000;
    if (!(frame_step > 0 && frame_step < sixtieth)) {
        return sixtieth_frames;
    }
    // Saturates far beyond any step a run takes, so that no step converts out of range.
    constexpr double most = 1e15;
    return static_cast<std::uint64_t>(std::ceil(std::min(match_time_bound / frame_step, most)));
}

std::span<const int> playing_seats(int seats) {
    static constexpr std::array<int, 2> two{0, 2};
    static constexpr std::array<int, 3> three{0, 1, 2};
    static constexpr std::array<int, 4> four{0, 1, 2, 3};
    switch (seats) {
    case 2:
        return two;
    case 3:
        return three;
    default:
        return four;
    }
}

std::array<ludo::Level, 4> seat_levels(int seats, const std::vector<ludo::Level>& levels,
                                       bool rotate, std::uint64_t index) {
    std::array<ludo::Level, 4> by_seat{ludo::Level::classic, ludo::Level::classic,
                                       ludo::Level::classic, ludo::Level::classic};
    if (levels.empty()) {
        return by_seat;
    }
    const std::span<const int> playing = playing_seats(seats);
    const std::uint64_t turn = rotate ? index % levels.size() : 0;
    for (std::size_t place = 0; place < playing.size(); ++place) {
        by_seat[static_cast<std::size_t>(playing[place])] = levels[(place + turn) % levels.size()];
    }
    return by_seat;
}

Share share_of(std::uint64_t wins, std::uint64_t matches) {
    Share result;
    if (matches == 0) {
        return result;
    }
    // Wilson's score interval: sound near 0 and 1 and for few matches, where the normal
    // approximation is not.
    constexpr double z = 1.959963984540054;
    const auto n = static_cast<double>(matches);
    const double p = static_cast<double>(wins) / n;
    const double denominator = 1 + z * z / n;
    const double centre = (p + z * z / (2 * n)) / denominator;
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
    result.share = p;
    result.low = std::max(0.0, centre - half);
    result.high = std::min(1.0, centre + half);
    return result;
}

std::uint64_t match_seed(std::uint64_t run_seed, std::uint64_t index) {
    std::uint64_t z = run_seed + 0x9E3779B97F4A7C15ULL * (index + 1);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

std::uint64_t frame_limit(const MatchOptions& options) {
    return options.max_frames > 0 ? options.max_frames : frame_bound(options.frame_step);
}

Path path_of(const MatchOptions& options) {
    // The turn steps count the scene's frames at the default step only.
    return !options.scene && options.frame_step == default_frame_step(options.game)
               ? Path::turn_steps
               : Path::scene;
}

MatchResult play_match(const MatchOptions& options) {
    const bool ludo = options.game == Game::ludo;
    if (path_of(options) == Path::turn_steps) {
        return ludo ? play_ludo_turn_steps(options) : play_snakes_turn_steps(options);
    }
    return ludo ? play_ludo(options) : play_snakes(options);
}

Report run(const RunOptions& options) {
    Report report;
    report.requested = std::min(options.matches, max_matches);
    report.frame_step =
        options.frame_step > 0 ? options.frame_step : default_frame_step(options.game);
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    report.jobs = options.jobs > 0 ? options.jobs : static_cast<int>(cores);
    report.jobs = static_cast<int>(std::min<std::uint64_t>(
        static_cast<std::uint64_t>(report.jobs), std::max<std::uint64_t>(1, report.requested)));

    const auto stopping = [&options] {
        return options.stop != nullptr && options.stop->load(std::memory_order_relaxed);
    };
    // Each worker tallies its own matches; the tallies are merged once all are done, and counts
    // add up alike in any order, so the report does not depend on the number of threads.
    std::vector<Tallies> tallies(static_cast<std::size_t>(report.jobs));
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> done{0};
    // Workers take matches in small batches, so that the shared counters are touched once a
    // batch rather than once a match (a match on the turn steps takes a microsecond or so).
    constexpr std::uint64_t batch = 16;
    const auto worker = [&](Tallies& mine) {
        // At most max_matches plus one batch per thread: `next` cannot wrap around.
        for (std::uint64_t first = next.fetch_add(batch); first < report.requested && !stopping();
             first = next.fetch_add(batch)) {
            const std::uint64_t end = std::min(first + batch, report.requested);
            std::uint64_t played = 0;
            for (std::uint64_t index = first; index < end && !stopping(); ++index) {
                MatchOptions match;
                match.game = options.game;
                match.seats = options.seats;
                match.seed = match_seed(options.seed, index);
                match.frame_step = report.frame_step;
                match.max_frames = options.max_frames;
                match.stop = options.stop;
                match.scene = options.scene;
                match.levels = seat_levels(options.seats, options.levels, options.rotate, index);
                const MatchResult result = play_match(match);
                if (result.stopped) {
                    break;
                }
                mine.add(result, match.levels);
                ++played;
            }
            done += played;
            if (first + played < end) {
                return; // stopped
            }
        }
    };
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < tallies.size(); ++i) {
        threads.emplace_back(worker, std::ref(tallies[i]));
    }
    if (options.progress) {
        std::thread progress_worker(worker, std::ref(tallies[0]));
        while (done.load() < report.requested && !stopping()) {
            options.progress(done.load(), report.requested);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        progress_worker.join();
        options.progress(done.load(), report.requested);
    } else {
        worker(tallies[0]);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    report.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    Tallies all;
    for (const Tallies& part : tallies) {
        all.merge(part);
    }
    report.matches = all.matches;
    report.interrupted = all.matches < report.requested;
    report.matches_per_second =
        report.wall_seconds > 0 ? static_cast<double>(report.matches) / report.wall_seconds : 0;
    report.unfinished = all.unfinished;
    report.wins.assign(all.wins.begin(), all.wins.end());
    report.wins_by_level = all.wins_by_level;
    report.turns = all.turns.statistics();
    report.game_seconds = all.game_seconds.statistics();
    return report;
}

} // namespace varnolet::simulate
