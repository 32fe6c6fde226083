// `varnolet simulate`: command-line options, progress bar and the printed report.
#include "app/about.h"
#include "app/command_line.h"
#include "app/simulate.h"

#include <nlohmann/json.hpp>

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

constexpr std::string_view flag_options[] = {"--json", "--scene", "--help", "--version"};
constexpr std::string_view value_options[] = {"--game",    "--seats", "--jobs",
                                              "--matches", "--seed",  "--dt"};

const char* const seat_names[4] = {"yellow", "blue", "red", "green"};

constexpr const char* usage = "usage: varnolet simulate --game ludo|snakes --seats 2..4 "
                              "--matches M [--seed S] [--jobs J] [--dt S] [--scene] [--json]";

int fail(const std::string& message) {
    std::cerr << "varnolet simulate: " << message << " (" << usage << ")\n";
    return 2;
}

std::string format_seconds(double seconds) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", seconds);
    return text.data();
}

void draw_progress(std::uint64_t done, std::uint64_t total) {
    constexpr int width = 40;
    const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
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
bool interrupts_caught = false;

void request_interrupt(int /*signal*/) {
    interrupt_requested.store(true);
}

// Runs, then gives Ctrl-C back its previous effect for the printing of the report.
Report run_interruptibly(const RunOptions& options) {
    Report report = run(options);
    if (interrupts_caught) {
        ::sigaction(SIGINT, &disposition_before, nullptr);
        interrupts_caught = false;
    }
    return report;
}
nlohmann::json stats_json(const Statistics& stats) {
    return {{"mean", stats.mean}, {"median", stats.median}, {"max", stats.max}};
}

} // namespace

void catch_interrupts() {
    if (interrupts_caught) {
        return;
    }
    // One-shot, so that a second Ctrl-C ends the program at once.
    struct sigaction action {};
    action.sa_handler = request_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    interrupts_caught = ::sigaction(SIGINT, &action, &disposition_before) == 0;
}

int run_command(int argc, char** argv) {
    catch_interrupts();
    RunOptions options;
    options.seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    bool json = false;
    bool have_game = false;
    bool have_matches = false;
    // argv[0] is the program and argv[1] the word "simulate".
    const std::vector<std::string_view> arguments = command_line::arguments_from(argc, argv, 2);
    command_line::OptionReader reader(arguments, {flag_options, value_options, false, true});
    while (const std::optional<command_line::Option> read = reader.next()) {
        const std::string_view option = read->name;
        const std::string_view value = read->value;
        if (const std::optional<about::Request> request = about::request_for(option)) {
            return about::answer(*request);
        }
        if (option == "--json") {
            json = true;
        } else if (option == "--scene") {
            options.scene = true;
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
            if (!step || !(*step > 0) || *step > 60) {
                return fail("--dt takes seconds above 0 and at most 60");
            }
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
    if (isatty(STDERR_FILENO) != 0) {
        options.progress = draw_progress;
    }

    options.stop = &interrupt_requested;
    const Report report = run_interruptibly(options);
    if (report.interrupted && options.progress) {
        std::fputc('\n', stderr); // below the progress bar
    }
    const int status = report.interrupted ? interrupted_status : 0;
    const char* game = options.game == Game::ludo ? "ludo" : "snakes";
    if (json) {
        nlohmann::json wins = nlohmann::json::object();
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
        if (report.interrupted) {
            out["interrupted"] = true;
            out["requested"] = report.requested;
        }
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
    std::printf("\nunfinished: %llu\n", static_cast<unsigned long long>(report.unfinished));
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
