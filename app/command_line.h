// The hosts' command line: one reader of options and their values, and one number parser, so
// that the window, the headless driver and simulate read their arguments alike. Each host keeps
// its own options and its own messages; the reader only says which option came and with which
// value, or where the line went wrong.
#pragma once

#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace varnolet::command_line {

// The decimal number the whole of `text` spells, in the syntax std::from_chars reads: an optional
// minus sign (no plus), digits with an optional point (at least one digit on one side of it), an
// optional exponent; nothing else, and nothing for NaN, an infinity, or a value too large or too
// small for a double. It does not need the standard library's floating-point from_chars, which
// not every library the game is built with has.
std::optional<double> parse_decimal(std::string_view text);

// The number the whole of `text` spells: nothing for an empty text, a sign or digits the type
// cannot hold, trailing characters, a value out of the type's range, and, for a floating-point
// type, NaN or an infinity.
template <class Number> std::optional<Number> parse_number(std::string_view text) {
    static_assert(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>);
    if constexpr (std::is_floating_point_v<Number>) {
        static_assert(std::is_same_v<Number, double>, "decimals are read as double");
        return parse_decimal(text);
    } else {
        Number value{};
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || last != end) {
            return std::nullopt;
        }
        return value;
    }
}

// The same, written to `value` (left alone when the text is not a number); whether it was.
template <class Number> bool read_number(std::string_view text, Number& value) {
    const std::optional<Number> number = parse_number<Number>(text);
    if (number) {
        value = *number;
    }
    return number.has_value();
}

// A host's options: those that stand alone and those followed by a value.
struct OptionSyntax {
    std::span<const std::string_view> flags;
    std::span<const std::string_view> valued;
    // Also read `--name=value` as one argument.
    bool inline_values = false;
    // An unknown option is read with the argument after it as its value before it is refused,
    // so that an unknown option at the end of the line reads as one missing its value.
    bool unknown_takes_value = false;

    bool is_flag(std::string_view argument) const;
    bool takes_value(std::string_view argument) const;
};

// One option as read: its name and, for an option that takes one, its value.
struct Option {
    std::string_view name;
    std::string_view value;
};

class OptionReader {
public:
    enum class Fault { none, unknown_option, missing_value };

    OptionReader(std::span<const std::string_view> arguments, const OptionSyntax& syntax)
        : arguments_(arguments), syntax_(syntax) {}

    // The next option; nothing at the end of the arguments or at a fault, after which the
    // reader stays where it stopped.
    std::optional<Option> next();
    Fault fault() const { return fault_; }
    // The argument at fault, as written.
    std::string_view faulty_argument() const { return faulty_argument_; }
    // The fault in words ("unknown option --x", "--seed needs a value"); empty when there is none.
    std::string fault_message() const;

private:
    std::optional<Option> stop(Fault fault, std::string_view argument);

    std::span<const std::string_view> arguments_;
    OptionSyntax syntax_;
    std::size_t next_ = 0;
    Fault fault_ = Fault::none;
    std::string_view faulty_argument_;
};

// main()'s arguments from index `first` on.
std::vector<std::string_view> arguments_from(int argc, char** argv, int first);

} // namespace varnolet::command_line
