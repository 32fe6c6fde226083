// The option reader: flags, options with a value after them or after an equals sign, and the two
// ways a line can go wrong.
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace varnolet::command_line {

namespace {

bool listed(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the run of digits at `at`.
std::size_t digits_at(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && is_digit(text[end])) {
        ++end;
    }
    return end - at;
}

} // namespace

std::optional<double> parse_decimal(std::string_view text) {
    // The syntax is checked here, so that strtod, which would also take spaces, a plus sign,
    // hexadecimal and the names of infinity and NaN, only ever sees a plain decimal.
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t whole = digits_at(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digits_at(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent_at = at + 1;
        if (exponent_at < text.size() && (text[exponent_at] == '+' || text[exponent_at] == '-')) {
            ++exponent_at;
        }
        const std::size_t exponent = digits_at(text, exponent_at);
        if (exponent == 0) {
            return std::nullopt;
        }
        at = exponent_at + exponent;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    // strtod reads the "C" locale's decimal point: the program never sets another locale.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool OptionSyntax::is_flag(std::string_view argument) const {
    return listed(flags, argument);
}

bool OptionSyntax::takes_value(std::string_view argument) const {
    return listed(valued, argument);
}

std::optional<Option> OptionReader::next() {
    if (fault_ != Fault::none || next_ >= arguments_.size()) {
        return std::nullopt;
    }
    const std::string_view argument = arguments_[next_++];
    if (syntax_.is_flag(argument)) {
        return Option{argument, {}};
    }
    if (syntax_.inline_values && argument.starts_with("--")) {
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            const std::string_view name = argument.substr(0, equals);
            if (!syntax_.takes_value(name)) {
                return stop(Fault::unknown_option, argument);
            }
            return Option{name, argument.substr(equals + 1)};
        }
    }
    const bool known = syntax_.takes_value(argument);
    if (!known && !syntax_.unknown_takes_value) {
        return stop(Fault::unknown_option, argument);
    }
    if (next_ >= arguments_.size()) {
        return stop(Fault::missing_value, argument);
    }
    const std::string_view value = arguments_[next_++];
    if (!known) {
        return stop(Fault::unknown_option, argument);
    }
    return Option{argument, value};
}

std::string OptionReader::fault_message() const {
    switch (fault_) {
    case Fault::none:
        break;
    case Fault::unknown_option:
        return "unknown option " + std::string(faulty_argument_);
    case Fault::missing_value:
        return std::string(faulty_argument_) + " needs a value";
    }
    return {};
}

std::optional<Option> OptionReader::stop(Fault fault, std::string_view argument) {
    fault_ = fault;
    faulty_argument_ = argument;
    return std::nullopt;
}

std::vector<std::string_view> arguments_from(int argc, char** argv, int first) {
    std::vector<std::string_view> arguments;
    for (int i = first; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

} // namespace varnolet::command_line
