// The headless driver's readings of its input: the options on its command line and the commands
// on its input lines, each command's words read by its own entry of one table.
#include "app/about.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "game/languages.h"
#include "game/scene_names.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnolet::driver {
namespace {

using nlohmann::json;

// Bounds one command by its frame count: read_frames checks against it directly, and
// seconds_refusal turns a time and a frame step into frames to apply the same limit.
constexpr long long max_frames = 10'000'000;
// The message in read_seconds spells this limit out as text, so the two have to change together.
// It bounds the time alone; seconds_refusal adds the bound that depends on the frame step.
constexpr double max_seconds = 100'000;
constexpr int max_screen_side = 16384;

using command_line::read_number;

constexpr std::string_view flag_options[] = {"--headless", "--help", "--version"};
// Each of these consumes the argument after it. An option added here also needs a branch in
// apply_option, which returns true without storing anything for a name it doesn't know.
constexpr std::string_view value_options[] = {"--scene",  "--seed",       "--prefs", "--dt",
                                              "--screen", "--ad-latency", "--lang"};
// Shared by parse_options and wants_headless, so both agree on which arguments are options and
// which are values.
constexpr command_line::OptionSyntax option_syntax{flag_options, value_options, true, false};

// Splits at runs of spaces and tabs, so "tap  token 1 2" gives four words and a blank line none.
// The words are views into `line`, which must outlive them; the readers copy what they keep into
// the command.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // Trailing blanks leave `i` equal to `begin` at the end of the line; without this test
        // they would add an empty word.
        if (i > begin) {
            words.push_back(line.substr(begin, i - begin));
        }
    }
    return words;
}

// Quotes a piece of user input for an error message (escaped as JSON does it).
std::string quoted(std::string_view text) {
    constexpr std::size_t max_shown = 60;
    std::string shown(text.substr(0, max_shown));
    if (text.size() > max_shown) {
        shown += "...";
    }
    // The cut at max_shown counts bytes and can split a UTF-8 character, and the input may not be
    // UTF-8 at all. The replace handler substitutes such bytes, where the default one would throw
    // from dump.
    return json(shown).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The codes --lang takes, for its message: "one of en, hi, ...".
std::string language_codes() {
    std::string codes = "one of";
    for (const AppLanguage& language : app_languages) {
        // "one of" is 6 characters long, so the first code is joined with a space and each later
        // one with a comma.
        codes += codes.size() > 6 ? ", " : " ";
        codes += language.code;
    }
    return codes;
}

// Each branch reads into a local and stores it only once it has passed its checks, so a refused
// value leaves `options` as it was. A repeated option overwrites the earlier value.
bool apply_option(std::string_view name, std::string_view value, Options& options,
                  std::string& error) {
    // Sets the message and returns false, so that a branch can refuse a value in one statement.
    const auto bad = [&](std::string_view expected) {
        error =
            std::string(name) + ": expected " + std::string(expected) + ", got " + quoted(value);
        return false;
    };
    if (name == "--scene") {
        int scene = 0;
        if (!read_number(value, scene) || scene < 0 || scene >= scene_count) {
            return bad("0 or 1");
        }
        options.scene = scene;
    } else if (name == "--seed") {
        std::uint64_t seed = 0;
        if (!read_number(value, seed)) {
            return bad("a whole number from 0 to 18446744073709551615");
        }
        options.seed = seed;
    } else if (name == "--prefs") {
        if (value.empty()) {
            return bad("a file path");
        }
        options.prefs = std::filesystem::path(std::string(value));
    } else if (name == "--dt") {
        double dt = 0;
        // The lower bound keeps the step above zero, which seconds_refusal relies on when it
        // divides by it.
        if (!read_number(value, dt) || dt < min_frame_step || dt > 60) {
            return bad("seconds per frame from 0.000001 to 60");
        }
        options.dt = dt;
    } else if (name == "--screen") {
        const std::size_t x = value.find('x');
        int width = 0;
        int height = 0;
        // "720x1280" has its x at index 3 and gives "720" and "1280". The npos test has to come
        // first: npos + 1 wraps to 0, so a plain "720" would otherwise be read whole as both width
        // and height.
        if (x == std::string_view::npos || !read_number(value.substr(0, x), width) ||
            !read_number(value.substr(x + 1), height) || width <= 0 || height <= 0 ||
            width > max_screen_side || height > max_screen_side) {
            return bad("WxH with sides from 1 to 16384, e.g. 720x1280");
        }
        options.screen_width = width;
        options.screen_height = height;
    } else if (name == "--ad-latency") {
        double latency = 0;
        // No range check, because a negative latency has a meaning of its own: the ad never loads.
        if (!read_number(value, latency)) {
            return bad("seconds (negative: never loads)");
        }
        options.ad_latency = latency;
    } else if (name == "--lang") {
        const AppLanguage* language = find_app_language(value);
        if (language == nullptr) {
            return bad(language_codes());
        }
        // Stores the code from the table, not the text the user typed.
        options.lang = language->code;
    }
    return true;
}

// Each command's reading of the words after its name into `command`: nothing when they fit, else
// what it expected. The table's kind is set before; a reader that picks a kind by its words (tap)
// sets its own.
using ArgumentReader = std::optional<std::string> (*)(std::span<const std::string_view> words,
                                                      Command& command);

std::optional<std::string> read_frames(std::span<const std::string_view> words, Command& command) {
    // The word count is tested first because words[0] doesn't exist when the command stands alone.
    // The count is written before its range is checked, which does no harm since parse_command
    // drops the command on a refusal.
    if (words.size() != 1 || !read_number(words[0], command.count) || command.count < 0 ||
        command.count > max_frames) {
        return "expected a frame count from 0 to " + std::to_string(max_frames);
    }
    return std::nullopt;
}

std::optional<std::string> read_seconds(std::span<const std::string_view> words, Command& command) {
    if (words.size() != 1 || !read_number(words[0], command.seconds) || command.seconds < 0 ||
        command.seconds > max_seconds) {
        return "expected seconds from 0 to 100000";
    }
    return std::nullopt;
}

std::optional<std::string> read_touch(std::span<const std::string_view> words, Command& command) {
    // Only the form is checked here: the parser has no screen size to compare with, so a point
    // outside the screen is accepted.
    if (words.size() != 2 || !read_number(words[0], command.x) ||
        !read_number(words[1], command.y)) {
        return "expected X Y in screen pixels (origin top left)";
    }
    return std::nullopt;
}

std::optional<std::string> read_press(std::span<const std::string_view> words, Command& command) {
    int argument = 0;
    if (words.empty() || words.size() > 2 ||
        (words.size() == 2 && !read_number(words[1], argument))) {
        return "expected HANDLER [ARG] with a whole-number ARG";
    }
    command.handler = std::string(words[0]);
    // Left unset when no ARG is given, so "press X" stays distinct from "press X 0".
    if (words.size() == 2) {
        command.argument = argument;
    }
    return std::nullopt;
}

// The table enters tap as tap_dice, and the words decide the final kind: "tap token 1 2" becomes
// tap_token with seat 1 and token 2.
std::optional<std::string> read_tap(std::span<const std::string_view> words, Command& command) {
    if (words.size() == 1 && words[0] == "dice") {
        command.kind = Command::Kind::tap_dice;
        return std::nullopt;
    }
    if (words.size() != 3 || words[0] != "token") {
        return "expected dice or token SEAT I";
    }
    command.kind = Command::Kind::tap_token;
    // The seat range matches the one ludo_token_point accepts. The token index has only a lower
    // bound here, as the number of tokens is not known to the parser.
    if (!read_number(words[1], command.seat) || !read_number(words[2], command.token) ||
        command.seat < 0 || command.seat > 3 || command.token < 0) {
        return "expected token SEAT I with SEAT 0 to 3 and I from 0";
    }
    return std::nullopt;
}

std::optional<std::string> read_key(std::span<const std::string_view> words, Command& command) {
    constexpr std::size_t longest_name = 16;
    if (words.size() != 1 || words[0].size() > longest_name) {
        return "expected one key NAME, e.g. space, return, escape, 1";
    }
    // The cast to unsigned char is needed because isalnum and tolower are undefined for negative
    // char values, which bytes outside ASCII can be. "Space" is stored as "space", in the handler
    // field that press also uses.
    for (const char letter : words[0]) {
        if (!std::isalnum(static_cast<unsigned char>(letter))) {
            return "expected a key name of letters and digits, e.g. space, return, 1";
        }
        command.handler.push_back(
            static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    }
    return std::nullopt;
}

std::optional<std::string> read_focus(std::span<const std::string_view> words, Command& command) {
    if (words.size() != 1 || (words[0] != "lost" && words[0] != "back")) {
        return "expected lost or back";
    }
    command.focused = words[0] == "back";
    return std::nullopt;
}

std::optional<std::string> read_rand(std::span<const std::string_view> words, Command& command) {
    if (words.empty()) {
        return "expected at least one value";
    }
    // Values keep the order of the line. One bad word refuses the whole line, including the values
    // already collected, because parse_command discards the command.
    for (const std::string_view word : words) {
        int value = 0;
        if (!read_number(word, value)) {
            return "expected whole numbers, got " + quoted(word);
        }
        command.values.push_back(value);
    }
    return std::nullopt;
}

std::optional<std::string> read_screenshot(std::span<const std::string_view> words,
                                           Command& command) {
    // A path containing a space arrives as several words and is refused, since split_words knows
    // no quoting.
    if (words.size() != 1) {
        return "expected PATH of the PNG file to write (no spaces)";
    }
    command.path = std::string(words[0]);
    return std::nullopt;
}

// Serves the commands that stand alone, state and quit, so that stray words after them are
// reported and not ignored.
std::optional<std::string> read_nothing(std::span<const std::string_view> words,
                                        Command& /*command*/) {
    if (!words.empty()) {
        return std::string("takes no arguments");
    }
    return std::nullopt;
}

// One command: parse_command finds it by name, sets `kind`, then lets `read` take the remaining
// words. A new command needs a row in the table and a reader, and the list in the unknown-command
// message follows by itself.
struct CommandSyntax {
    std::string_view name;
    Command::Kind kind;
    ArgumentReader read;
};

// In the order the message for an unknown command lists them.
constexpr CommandSyntax command_syntax[] = {
    {"frames", Command::Kind::frames, read_frames},
    {"seconds", Command::Kind::seconds, read_seconds},
    {"touch", Command::Kind::touch, read_touch},
    {"press", Command::Kind::press, read_press},
    {"tap", Command::Kind::tap_dice, read_tap},
    {"key", Command::Kind::key, read_key},
    {"focus", Command::Kind::focus, read_focus},
    {"rand", Command::Kind::rand, read_rand},
    {"state", Command::Kind::state, read_nothing},
    {"screenshot", Command::Kind::screenshot, read_screenshot},
    {"quit", Command::Kind::quit, read_nothing},
};

std::string command_names() {
    std::string names;
    for (const CommandSyntax& syntax : command_syntax) {
        names += names.empty() ? "" : ", ";
        names += syntax.name;
    }
    return names;
}

} // namespace

std::optional<std::string> seconds_refusal(double seconds, double dt) {
    // Bounded in frames as `frames` is: a small step would otherwise run far longer.
    if (seconds / dt <= static_cast<double>(max_frames)) {
        return std::nullopt;
    }
    std::array<char, 32> limit{};
    std::snprintf(limit.data(), limit.size(), "%g", static_cast<double>(max_frames) * dt);
    return "seconds: expected seconds from 0 to " + std::string(limit.data()) +
           " at this frame step (at most " + std::to_string(max_frames) + " frames)";
}

std::optional<Options> parse_options(std::span<const std::string_view> arguments,
                                     std::string& error) {
    Options options;
    command_line::OptionReader reader(arguments, option_syntax);
    while (const std::optional<command_line::Option> option = reader.next()) {
        // The first --help or --version ends the reading, so later arguments go unchecked, while a
        // bad option before it has already been reported.
        options.about = about::request_for(option->name);
        if (options.about) {
            return options;
        }
        if (option->name != "--headless" &&
            !apply_option(option->name, option->value, options, error)) {
            return std::nullopt;
        }
    }
    // next() yields nothing both at the end of the arguments and at a fault, so only the fault
    // tells success from failure.
    switch (reader.fault()) {
    case command_line::OptionReader::Fault::none:
        return options;
    case command_line::OptionReader::Fault::unknown_option:
        error = "unknown option " + quoted(reader.faulty_argument()) +
                " (options: --headless --scene N --seed N --prefs PATH --dt S --screen WxH "
                "--ad-latency S --lang CODE)";
        break;
    case command_line::OptionReader::Fault::missing_value:
        error = std::string(reader.faulty_argument()) + ": a value is missing";
        break;
    }
    return std::nullopt;
}

bool wants_headless(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--headless") {
            return true;
        }
        // In "--prefs --headless" the second word is the path for --prefs, so the driver is not
        // asked for. Stepping past the last argument simply ends the loop.
        if (option_syntax.takes_value(argument)) {
            ++i; // its value, whatever it reads
        }
    }
    return false;
}

std::optional<Command> parse_command(std::string_view line, std::string& error) {
    // Cleared first because an empty error is how the caller tells a blank or comment line from a
    // bad one.
    error.clear();
    const std::vector<std::string_view> words = split_words(line);
    if (words.empty() || words.front().starts_with('#')) {
        return std::nullopt;
    }
    const std::string_view name = words.front();
    const auto* syntax =
        std::find_if(std::begin(command_syntax), std::end(command_syntax),
                     [name](const CommandSyntax& entry) { return entry.name == name; });
    if (syntax == std::end(command_syntax)) {
        error = "unknown command " + quoted(name) + " (commands: " + command_names() + ")";
        return std::nullopt;
    }
    // A fresh command for each line, so nothing a reader wrote carries over to the next. The kind
    // is set before the reader runs; the other way round would undo the choice read_tap makes.
    Command command;
    command.kind = syntax->kind;
    if (const std::optional<std::string> expected =
            syntax->read(std::span(words).subspan(1), command)) {
        error = std::string(name) + ": " + *expected;
        return std::nullopt;
    }
    return command;
}

} // namespace varnolet::driver
