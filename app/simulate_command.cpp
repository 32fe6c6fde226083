// `varnolet simulate`: command-line options, progress bar and the printed report.
#include "app/about.h"
#include "app/command_line.h"
#include "app/simulate.h"
#include "ludo/level.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace varnolet::simulate {
namespace {

using command_line::parse_number;

// Turns the arguments after the word simulate into RunOptions, hands them to run and prints the
// returned Report, either as one line of JSON or as text. run_command installs the SIGINT handler
// first, reads the options one by one, and only then makes the checks that involve several of
// them. The handler and the run share one atomic flag, which options.stop points to. A refused
// argument ends in fail with status 2. An interrupted run still prints its report, but returns
// interrupted_status instead of 0.
constexpr std::string_view flag_options[] = {"--json", "--scene", "--rotate", "--help",
                                             "--version"};
constexpr std::string_view value_options[] = {"--game", "--seats", "--jobs",  "--matches",
                                              "--seed", "--dt",    "--levels"};

// Indexed by seat number, in step with report.wins. The names are also the keys of "wins" in the
// JSON, so changing one changes the output that scripts read.
const char* const seat_names[4] = {"yellow", "blue", "red", "green"};

constexpr const char* usage =
    "usage: varnolet simulate --game ludo|snakes --seats 2..4 --matches M [--seed S] [--jobs J] "
    "[--dt S] [--scene] [--levels L,L,...] [--rotate] [--json]";

// Returns the exit status, so that a caller can refuse and leave in one statement. The message
// goes to stderr, which keeps stdout free for the report.
int fail(const std::string& message) {
    std::cerr << "varnolet simulate: " << message << " (" << usage << ")\n";
    return 2;
}

// %g drops trailing zeros, so 0.5 gives "0.5" where std::to_string would give "0.500000".
std::string format_seconds(double seconds) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", seconds);
    return text.data();
}

// The carriage return redraws the bar over itself, and the line is ended only once done reaches
// total. A run that stops earlier leaves the cursor on the bar, which is why run_command writes
// that newline itself.
void draw_progress(std::uint64_t done, std::uint64_t total) {
    constexpr int width = 40;
    // A total of zero counts as complete, which avoids dividing by zero.
    const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
    // Rounds down, so the last mark appears only at the end: 10 of 16 is 0.625, which gives 25
    // marks and 15 dots. done must not exceed total, or the count of dots below would be negative.
    const int filled = static_cast<int>(fraction * width);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(width - filled), '.');
    std::fprintf(stderr, "\r[%s] %llu/%llu", bar.c_str(), static_cast<unsigned long long>(done),
                 static_cast<unsigned long long>(total));
    if (done >= total) {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

// The status of a program ended by Ctrl-C, as shells report it: 128 + SIGINT.
constexpr int interrupted_status = 128 + SIGINT;

// Set by the first Ctrl-C; the workers read it between frames. A lock-free atomic is safe to
// store to from a signal handler.
std::atomic<bool> interrupt_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// What Ctrl-C did before catch_interrupts, put back once the run is over. Plain data, so that it
// is usable before any constructor has run.
struct sigaction disposition_before {};
// True from a successful catch_interrupts until run_interruptibly restores the old handling. Only
// while it is true does disposition_before hold something to put back.
bool interrupts_caught = false;

// Does nothing but store the flag, because a signal handler may not print, allocate or lock. The
// run ends when the code polling options.stop sees the change.
void request_interrupt(int /*signal*/) {
    interrupt_requested.store(true);
}

// Runs, then gives Ctrl-C back its previous effect for the printing of the report.
Report run_interruptibly(const RunOptions& options) {
    Report report = run(options);
    // Skipped when the handler was not installed: disposition_before was then not filled in by
    // sigaction, and restoring it could change what Ctrl-C does.
    if (interrupts_caught) {
        ::sigaction(SIGINT, &disposition_before, nullptr);
        // Cleared so that a later catch_interrupts installs the handler again for another run.
        interrupts_caught = false;
    }
    return report;
}
nlohmann::json stats_json(const Statistics& stats) {
    return {{"mean", stats.mean}, {"median", stats.median}, {"max", stats.max}};
}

// "easy,classic,hard": one level per seat; nothing when a name is not a level.
std::optional<std::vector<ludo::Level>> parse_levels(std::string_view text) {
    std::vector<ludo::Level> levels;
    // Takes one name per pass. For "easy,hard" the first comma is at 4, so "easy" is looked up and
    // "hard" remains; the second pass finds no comma and returns both levels.
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma the length is npos, which substr cuts down to the rest of the text, so
        // the last name needs no case of its own.
        const std::optional<ludo::Level> level = ludo::level_named(text.substr(0, comma));
        if (!level) {
            return std::nullopt;
        }
        levels.push_back(*level);
        if (comma == std::string_view::npos) {
            return levels;
        }
        text.remove_prefix(comma + 1);
    }
}

// The levels that took part, each once, in the order of ludo::all_levels.
std::vector<ludo::Level> levels_in(const std::vector<ludo::Level>& levels) {
    std::vector<ludo::Level> present;
    // Walking all_levels instead of the argument gives both the fixed order and the removal of
    // duplicates: hard,easy,hard yields two entries.
    for (const ludo::Level level : ludo::all_levels) {
        if (std::find(levels.begin(), levels.end(), level) != levels.end()) {
            present.push_back(level);
        }
    }
    return present;
}

// Takes a fraction, not a percentage: 0.4123 becomes "41.2".
std::string percent(double share) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", share * 100);
    return text.data();
}

// "41.2 % (95 % CI 40.5 to 41.9 %)"
std::string share_text(const Share& share) {
    return percent(share.share) + " % (95 % CI " + percent(share.low) + " to " +
           percent(share.high) + " %)";
}

// Keeps the fractions unrounded, unlike share_text, so a reader of the JSON gets 0.4123 and not
// 41.2.
nlohmann::json share_json(const Share& share) {
    return {{"share", share.share}, {"low", share.low}, {"high", share.high}};
}

} // namespace

// May be called before run_command to cover an earlier stretch of the program; the call there then
// does nothing. Without the guard a second call would save request_interrupt itself as the earlier
// handling, and the original would be lost.
void catch_interrupts() {
    if (interrupts_caught) {
        return;
    }
    // One-shot, so that a second Ctrl-C ends the program at once.
    struct sigaction action {};
    action.sa_handler = request_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    // If sigaction fails the flag stays false, Ctrl-C keeps its previous effect and nothing is
    // restored later.
    interrupts_caught = ::sigaction(SIGINT, &action, &disposition_before) == 0;
}

// An option given twice takes its last value, since each pass simply overwrites the field in
// options.
int run_command(int argc, char** argv) {
    catch_interrupts();
    RunOptions options;
    // The clock is only the default seed. Both forms of the report print the seed used, so a run
    // can be repeated by passing it to --seed.
    options.seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    bool json = false;
    bool have_game = false;
    bool have_matches = false;
    // argv[0] is the program and argv[1] the word "simulate".
    const std::vector<std::string_view> arguments = command_line::arguments_from(argc, argv, 2);
    command_line::OptionReader reader(arguments, {flag_options, value_options, false, true});
    // The loop ends at the last argument as well as at a fault; reader.fault() tells the two apart
    // afterwards.
    while (const std::optional<command_line::Option> read = reader.next()) {
        const std::string_view option = read->name;
        const std::string_view value = read->value;
        // Answered as soon as it is reached, so these requests work without --game and --matches.
        // A bad value placed before one is still refused first.
        if (const std::optional<about::Request> request = about::request_for(option)) {
            return about::answer(*request);
        }
        if (option == "--json") {
            json = true;
        } else if (option == "--scene") {
            options.scene = true;
        } else if (option == "--rotate") {
            options.rotate = true;
        } else if (option == "--levels") {
            const std::optional<std::vector<ludo::Level>> levels = parse_levels(value);
            if (!levels) {
                return fail("--levels takes easy, classic or hard for each seat, separated by "
                            "commas, not " +
                            std::string(value));
            }
            // The number of levels is not compared with the seats here, because --seats may still
            // follow.
            options.levels = *levels;
        } else if (option == "--game") {
            if (value == "ludo") {
                options.game = Game::ludo;
            } else if (value == "snakes") {
                options.game = Game::snakes;
            } else {
                return fail("--game takes ludo or snakes, not " + std::string(value));
            }
            have_game = true;
        } else if (option == "--seats") {
            const auto seats = parse_number<int>(value);
            if (!seats || *seats < 2 || *seats > 4) {
                return fail("--seats takes 2, 3 or 4");
            }
            options.seats = *seats;
        } else if (option == "--matches") {
            const auto matches = parse_number<std::uint64_t>(value);
            if (!matches || *matches == 0 || *matches > max_matches) {
                return fail("--matches takes a whole number from 1 to " +
                            std::to_string(max_matches));
            }
            options.matches = *matches;
            have_matches = true;
        } else if (option == "--seed") {
            const auto seed = parse_number<std::uint64_t>(value);
            if (!seed) {
                return fail("--seed takes a whole number");
            }
            options.seed = *seed;
        } else if (option == "--jobs") {
            const auto jobs = parse_number<int>(value);
            if (!jobs || *jobs < 1 || *jobs > 1024) {
                return fail("--jobs takes a whole number from 1 to 1024");
            }
            options.jobs = *jobs;
        } else if (option == "--dt") {
            const auto step = parse_number<double>(value);
            // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, while
            // a test for *step <= 0 would let it through.
            if (!step || !(*step > 0) || *step > 60) {
                return fail("--dt takes seconds above 0 and at most 60");
            }
            // A step can be positive and still too small, so this limit has its own message, which
            // works out the frame count from frame_bound.
            if (*step < min_frame_step) {
                return fail("--dt takes at least " + format_seconds(min_frame_step) +
                            " s: a smaller step needs more than " +
                            std::to_string(frame_bound(min_frame_step)) +
                            " frames to give a match the " + format_seconds(match_time_bound) +
                            " s of game time in which it ends");
            }
            options.frame_step = *step;
        }
    }
    switch (reader.fault()) {
    case command_line::OptionReader::Fault::none:
        break;
    case command_line::OptionReader::Fault::unknown_option:
        return fail("unknown option " + std::string(reader.faulty_argument()));
    case command_line::OptionReader::Fault::missing_value:
        return fail("missing value for " + std::string(reader.faulty_argument()));
    }
    if (!have_game) {
        return fail("--game is required");
    }
    if (!have_matches) {
        return fail("--matches is required");
    }
    // These checks wait until all arguments are read, so --levels may stand before or after --game
    // and --seats.
    if (!options.levels.empty() && options.game != Game::ludo) {
        return fail("--levels is for Ludo: Snakes and Ladders has no computer levels");
    }
    // Without --seats the count is compared with the default in RunOptions.
    if (!options.levels.empty() &&
        options.levels.size() != static_cast<std::size_t>(options.seats)) {
        return fail("--levels takes one level for each of the " + std::to_string(options.seats) +
                    " seats");
    }
    // Only a terminal gets the bar, since the carriage returns would clutter a log file. Otherwise
    // options.progress stays empty, which is also tested after the run.
    if (isatty(STDERR_FILENO) != 0) {
        options.progress = draw_progress;
    }

    // The flag has static storage, so the pointer stays valid for as long as the run may read it.
    options.stop = &interrupt_requested;
    const Report report = run_interruptibly(options);
    if (report.interrupted && options.progress) {
        std::fputc('\n', stderr); // below the progress bar
    }
    const int status = report.interrupted ? interrupted_status : 0;
    const char* game = options.game == Game::ludo ? "ludo" : "snakes";
    if (json) {
        nlohmann::json wins = nlohmann::json::object();
        // All four seats get a key, even in a match for two, so the shape of "wins" does not
        // depend on --seats.
        for (std::size_t seat = 0; seat < 4; ++seat) {
            wins[seat_names[seat]] = report.wins[seat];
        }
        nlohmann::json out = {{"game", game},
                              {"seats", options.seats},
                              {"matches", report.matches},
                              {"seed", options.seed},
                              {"jobs", report.jobs},
                              {"dt", report.frame_step},
                              {"wins", wins},
                              {"unfinished", report.unfinished},
                              {"turns", stats_json(report.turns)},
                              {"gameSeconds", stats_json(report.game_seconds)},
                              {"wallSeconds", report.wall_seconds},
                              {"matchesPerSecond", report.matches_per_second}};
        // These keys appear only after an interruption. "matches" is then the number played and
        // "requested" the number asked for.
        if (report.interrupted) {
            out["interrupted"] = true;
            out["requested"] = report.requested;
        }
        if (!options.levels.empty()) {
            // One entry per seat in the order given, repeats included, whereas the two objects
            // below have one key per level.
            nlohmann::json levels = nlohmann::json::array();
            for (const ludo::Level level : options.levels) {
                levels.push_back(ludo::level_name(level));
            }
            nlohmann::json by_level = nlohmann::json::object();
            nlohmann::json shares = nlohmann::json::object();
            for (const ludo::Level level : levels_in(options.levels)) {
                // The index is the value of the enumerator, not the position in the list from
                // levels_in, which may skip levels.
                const std::uint64_t won = report.wins_by_level[static_cast<std::size_t>(level)];
                by_level[std::string(ludo::level_name(level))] = won;
                shares[std::string(ludo::level_name(level))] =
                    share_json(share_of(won, report.matches));
            }
            out["levels"] = levels;
            out["rotate"] = options.rotate;
            out["wins_by_level"] = by_level;
            out["shares_by_level"] = shares;
        }
        // Returns right after this line, so that stdout holds a single JSON document and none of
        // the text report.
        std::cout << out.dump() << '\n';
        return status;
    }
    std::printf("%s, %d seats, %llu matches (seed %llu, %d jobs, frame step %g s)\n",
                options.game == Game::ludo ? "Ludo" : "Snakes and Ladders", options.seats,
                static_cast<unsigned long long>(report.matches),
                static_cast<unsigned long long>(options.seed), report.jobs, report.frame_step);
    if (report.interrupted) {
        std::printf("interrupted: %llu of %llu matches played\n",
                    static_cast<unsigned long long>(report.matches),
                    static_cast<unsigned long long>(report.requested));
    }
    std::printf("wins by seat:");
    for (std::size_t seat = 0; seat < 4; ++seat) {
        std::printf(" %s %llu", seat_names[seat],
                    static_cast<unsigned long long>(report.wins[seat]));
    }
    std::printf("\n");
    if (!options.levels.empty()) {
        std::printf("levels:");
        for (std::size_t place = 0; place < options.levels.size(); ++place) {
            // %s needs a terminated string, hence the std::string; the temporary lives until
            // printf has returned.
            std::printf("%s %s", place == 0 ? "" : ",",
                        std::string(ludo::level_name(options.levels[place])).c_str());
        }
        std::printf("%s\n", options.rotate ? " (turned one seat further each match)" : "");
        std::printf("win share by seat:");
        for (const int seat : playing_seats(options.seats)) {
            const auto index = static_cast<std::size_t>(seat);
            // The separator is left out for seat 0 rather than for the first pass, so the line
            // relies on playing_seats beginning with seat 0.
            std::printf("%s %s %s", seat == 0 ? "" : ";", seat_names[index],
                        share_text(share_of(report.wins[index], report.matches)).c_str());
        }
        std::printf("\nwins by level:");
        const std::vector<ludo::Level> present = levels_in(options.levels);
        for (std::size_t i = 0; i < present.size(); ++i) {
            const std::uint64_t won = report.wins_by_level[static_cast<std::size_t>(present[i])];
            // Here the separator goes by position, because the first level present need not be the
            // first of all_levels.
            std::printf("%s %s %llu, %s", i == 0 ? "" : ";",
                        std::string(ludo::level_name(present[i])).c_str(),
                        static_cast<unsigned long long>(won),
                        share_text(share_of(won, report.matches)).c_str());
        }
        std::printf("\n");
    }
    std::printf("unfinished: %llu\n", static_cast<unsigned long long>(report.unfinished));
    // The maximum is a whole number of turns held in a double, so it is printed without decimals.
    std::printf("turns per match: mean %.1f, median %.1f, max %.0f\n", report.turns.mean,
                report.turns.median, report.turns.max);
    std::printf(
        "game seconds per match (simulated clock, frame step %g s): mean %.1f, median %.1f, "
        "max %.1f\n",
        report.frame_step, report.game_seconds.mean, report.game_seconds.median,
        report.game_seconds.max);
    std::printf("%.1f matches per second (%.3f s)\n", report.matches_per_second,
                report.wall_seconds);
    return status;
}

} // namespace varnolet::simulate
