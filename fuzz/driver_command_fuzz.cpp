// libFuzzer target for the headless driver's command reader: every input line goes through
// parse_command, whose answer must agree with itself (a command and no message, a message and no
// command, or neither only for blank and comment lines) and keep every value in its range. The
// lines are then played through the driver against the real game, with time commands capped so
// that one input stays short, and every line the driver answers must be one JSON object.
// Only inputs whose first line is "# scene 0" (Ludo) or "# scene 1" (Snakes and Ladders) are
// played: a run builds the whole scene, which costs far more than reading the lines, so inputs
// without that line keep the reader's fuzzing fast.
#include "app/driver.h"
#include "fuzz/work_folder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using varnolet::driver::Command;
using varnolet::driver::parse_command;

// Per input: at most this many lines played, frames run and seconds of game time.
constexpr std::size_t max_lines = 64;
constexpr long long max_frames_per_input = 240;
constexpr double max_seconds_per_command = 0.5;

[[noreturn]] void fault(const char* what, std::string_view line) {
    std::fprintf(stderr, "driver_command_fuzz: %s on line \"%.*s\"\n", what,
                 static_cast<int>(std::min<std::size_t>(line.size(), 200)), line.data());
    std::abort();
}

bool blank_or_comment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

// Checks one answer of the reader.
void check(std::string_view line, const std::optional<Command>& command, const std::string& error) {
    if (command && !error.empty()) {
        fault("a command with an error message", line);
    }
    if (!command && error.empty() && !blank_or_comment(line)) {
        fault("no command and no error message", line);
    }
    if (!command && !error.empty() && blank_or_comment(line)) {
        fault("an error message for a blank or comment line", line);
    }
    if (!command) {
        return;
    }
    switch (command->kind) {
    case Command::Kind::frames:
        if (command->count < 0 || command->count > 10'000'000) {
            fault("frame count out of range", line);
        }
        break;
    case Command::Kind::seconds:
        if (!std::isfinite(command->seconds) || command->seconds < 0 ||
            command->seconds > 100'000) {
            fault("seconds out of range", line);
        }
        break;
    case Command::Kind::touch:
        if (!std::isfinite(command->x) || !std::isfinite(command->y)) {
            fault("a touch point that is not finite", line);
        }
        break;
    case Command::Kind::press:
        if (command->handler.empty()) {
            fault("a press without a handler", line);
        }
        break;
    case Command::Kind::tap_token:
        if (command->seat < 0 || command->seat > 3 || command->token < 0) {
            fault("a token tap out of range", line);
        }
        break;
    case Command::Kind::rand:
        if (command->values.empty()) {
            fault("rand without values", line);
        }
        break;
    default:
        break;
    }
}

// The command as a line the driver reads, with its time capped; empty for commands that are not
// played here (a screenshot writes a file wherever the line says).
std::string playable_line(const Command& command, long long& frames_left) {
    char number[64];
    switch (command.kind) {
    case Command::Kind::frames: {
        const long long count = std::min(command.count, frames_left);
        frames_left -= count;
        return "frames " + std::to_string(count);
    }
    case Command::Kind::seconds: {
        const double cap = frames_left > 0 ? max_seconds_per_command : 0;
        frames_left = std::max(0LL, frames_left - 30); // 0.5 s at the driver's 1/60 s frames
        std::snprintf(number, sizeof number, "%.17g", std::min(command.seconds, cap));
        return std::string("seconds ") + number;
    }
    case Command::Kind::touch:
        std::snprintf(number, sizeof number, "%.17g %.17g", command.x, command.y);
        return std::string("touch ") + number;
    case Command::Kind::press:
        return "press " + command.handler +
               (command.argument ? " " + std::to_string(*command.argument) : "");
    case Command::Kind::tap_dice:
        return "tap dice";
    case Command::Kind::tap_token:
        return "tap token " + std::to_string(command.seat) + " " + std::to_string(command.token);
    case Command::Kind::key:
        return "key " + command.handler;
    case Command::Kind::focus:
        return command.focused ? "focus back" : "focus lost";
    case Command::Kind::rand: {
        std::string line = "rand";
        for (const int value : command.values) {
            line += " " + std::to_string(value);
        }
        return line;
    }
    case Command::Kind::state:
        return "state";
    case Command::Kind::quit:
        return "quit";
    case Command::Kind::screenshot:
        return {};
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string script;
    std::size_t lines = 0;
    long long frames_left = max_frames_per_input;
    std::string error;
    for (std::size_t begin = 0; begin <= input.size();) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        std::string_view line = input.substr(begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1); // as the driver's loop does
        }
        const std::optional<Command> command = parse_command(line, error);
        check(line, command, error);
        if (lines < max_lines) {
            // Rejected lines go to the driver as they are, for its error answers.
            const std::string played =
                command ? playable_line(*command, frames_left) : std::string(line);
            if (!played.empty()) {
                script += played;
                script += '\n';
                ++lines;
            }
        }
        if (end == input.size()) {
            break;
        }
    }
    const bool ludo = input.starts_with("# scene 0\n");
    const bool snakes = input.starts_with("# scene 1\n");
    if (!ludo && !snakes) {
        return 0;
    }
    script += "state\n";

    varnolet::driver::Options options;
    options.scene = snakes ? 1 : 0;
    options.seed = 1;
    options.prefs = fuzzing::work_folder() / "prefs.json";
    std::error_code ignored;
    std::filesystem::remove(*options.prefs, ignored); // every input starts from no settings
    std::istringstream in(script);
    std::ostringstream out;
    if (varnolet::driver::run(options, in, out) != 0) {
        fault("a run that did not end with status 0", input.substr(0, 200));
    }
    std::istringstream answers(out.str());
    for (std::string answer; std::getline(answers, answer);) {
        const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
        if (!parsed.is_object()) {
            fault("an answer that is not a JSON object", answer);
        }
    }
    return 0;
}
