// The hosts' command-line reading: the number parser takes the whole text or nothing, and the
// option reader hands options over in order and stops at the first unknown option or missing
// value, in each of the three hosts' manners.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using varnolet::command_line::Option;
using varnolet::command_line::OptionReader;
using varnolet::command_line::OptionSyntax;
using varnolet::command_line::parse_number;

TEST(ParseNumber, TakesTheWholeTextOrNothing) {
    EXPECT_EQ(parse_number<int>("42"), 42);
    EXPECT_EQ(parse_number<int>("-7"), -7);
    // The largest 64-bit unsigned value must still be read exactly, without a detour through a
    // signed or floating-point type.
    EXPECT_EQ(parse_number<std::uint64_t>("18446744073709551615"),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(parse_number<double>("0.25"), 0.25);
    EXPECT_EQ(parse_number<double>("-1e3"), -1000.0);
    // Several of these start with a valid number, such as "1x" and "1.5". A parser that stopped at
    // the first foreign character would return 1 for them.
    for (const std::string_view text : {"", " 1", "1 ", "1x", "+1", "0x10", "1.5", "--1"}) {
        EXPECT_EQ(parse_number<int>(text), std::nullopt) << '"' << text << '"';
    }
    // These lie one beyond each end of a 32-bit int.
    for (const std::string_view text : {"2147483648", "-2147483649"}) {
        EXPECT_EQ(parse_number<int>(text), std::nullopt) << text;
    }
    // A minus sign must be refused for an unsigned type, not wrapped round to a huge value. The
    // second text is one above the maximum.
    for (const std::string_view text : {"-1", "18446744073709551616"}) {
        EXPECT_EQ(parse_number<std::uint64_t>(text), std::nullopt) << text;
    }
    // from_chars itself reads "nan" and "inf", so their refusal is parse_number's own rule: the
    // result is a finite number or nothing.
    for (const std::string_view text : {"", "nan", "inf", "-inf", "1e400", "0.5s", ".", "1e"}) {
        EXPECT_EQ(parse_number<double>(text), std::nullopt) << '"' << text << '"';
    }
}

// The decimal reader stands in for the floating-point std::from_chars where a standard library
// lacks it: on this one, which has it, the two agree on every text, in value and in refusal.
TEST(ParseNumber, ReadsDecimalsAsFromCharsDoes) {
    for (const std::string_view text : {"0",
                                        "-0",
                                        "1",
                                        "0.25",
                                        "-1e3",
                                        "1.",
                                        ".5",
                                        "-.5",
                                        "1E+2",
                                        "1e-2",
                                        "007",
                                        "0.1",
                                        "123456789012345678901234567890",
                                        "2.2250738585072014e-308",
                                        "1.7976931348623157e308",
                                        "",
                                        "-",
                                        ".",
                                        "+1",
                                        " 1",
                                        "1 ",
                                        "1e",
                                        "1e+",
                                        "e5",
                                        ".e1",
                                        "1.2.3",
                                        "0x1p3",
                                        "1,5",
                                        "inf",
                                        "-nan",
                                        "1e400",
                                        "-1e400",
                                        "1e-400",
                                        "--1",
                                        "1-"}) {
        // Stays empty when the text has to be refused, so one comparison below covers both the
        // value and the refusal.
        std::optional<double> expected;
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data(), end, value);
        // "1.2.3" fails here because reading stops before the end, "1e400" because of the range
        // error, and "inf" because it is read but not finite.
        if (!text.empty() && error == std::errc() && last == end && std::isfinite(value)) {
            expected = value;
        }
        // The values are compared exactly, so even a difference in the last bit from rounding
        // fails. The sign of zero is not seen, as -0 and 0 compare equal.
        EXPECT_EQ(parse_number<double>(text), expected) << '"' << text << '"';
    }
}

// A flag stands alone, while an option from the second list takes a value. The tests below build
// their syntaxes from these two lists.
constexpr std::string_view flags[] = {"--quiet"};
constexpr std::string_view valued[] = {"--seed", "--dt"};

// What one pass of the reader gave: the options before it stopped, the fault, and the argument at
// fault, which is empty when there is none.
struct Reading {
    std::vector<std::string> options; // "name=value" or "name"
    OptionReader::Fault fault = OptionReader::Fault::none;
    std::string at;
};

Reading read(std::vector<std::string_view> arguments, const OptionSyntax& syntax) {
    OptionReader reader(arguments, syntax);
    Reading reading;
    while (const std::optional<Option> option = reader.next()) {
        // An empty value is recorded as the bare name, so "--dt=" and a flag look alike here. The
        // cases below expect "--dt" for that reason.
        reading.options.push_back(std::string(option->name) +
                                  (option->value.empty() ? "" : "=" + std::string(option->value)));
    }
    EXPECT_EQ(reader.next(), std::nullopt); // stays stopped
    // The fault is asked for after the extra call, so that call must not have cleared or changed
    // it.
    reading.fault = reader.fault();
    reading.at = std::string(reader.faulty_argument());
    return reading;
}

TEST(OptionReader, HandsOverFlagsAndValuesInOrder) {
    const Reading reading =
        read({"--seed", "7", "--quiet", "--dt", "--quiet"}, OptionSyntax{flags, valued});
    // An option with a value takes the next argument whatever it looks like. The second "--quiet"
    // is therefore the value of --dt and not a flag.
    EXPECT_EQ(reading.options, (std::vector<std::string>{"--seed=7", "--quiet", "--dt=--quiet"}));
    EXPECT_EQ(reading.fault, OptionReader::Fault::none);
}

TEST(OptionReader, StopsAtTheFirstFault) {
    using Fault = OptionReader::Fault;
    const OptionSyntax plain{flags, valued};
    // The third member allows "--seed=3" in one argument, and the fourth makes an unknown option
    // expect a value. Both are off in the plain syntax.
    const OptionSyntax inline_values{flags, valued, true, false};
    const OptionSyntax unknown_takes_value{flags, valued, false, true};
    struct Case {
        std::vector<std::string_view> arguments;
        const OptionSyntax* syntax;
        std::vector<std::string> options;
        Fault fault;
        std::string at;
    };
    // Options before the fault are still handed over and later ones are not: from "--seed 1 --loud
    // --dt 2" only "--seed=1" arrives. Where unknown options take a value, a final "--loud" counts
    // as a missing value instead of an unknown option.
    const Case cases[] = {
        {{"--seed", "1", "--loud", "--dt", "2"},
         &plain,
         {"--seed=1"},
         Fault::unknown_option,
         "--loud"},
        {{"--quiet", "--seed"}, &plain, {"--quiet"}, Fault::missing_value, "--seed"},
        {{"--seed=3"}, &plain, {}, Fault::unknown_option, "--seed=3"},
        {{"--seed=3", "--dt=", "--quiet"},
         &inline_values,
         {"--seed=3", "--dt", "--quiet"},
         Fault::none,
         ""},
        {{"--quiet=1"}, &inline_values, {}, Fault::unknown_option, "--quiet=1"},
        {{"--loud=1"}, &inline_values, {}, Fault::unknown_option, "--loud=1"},
        {{"--loud", "1", "--seed"}, &unknown_takes_value, {}, Fault::unknown_option, "--loud"},
        {{"--seed", "1", "--loud"},
         &unknown_takes_value,
         {"--seed=1"},
         Fault::missing_value,
         "--loud"},
    };
    for (const Case& test : cases) {
        const Reading reading = read(test.arguments, *test.syntax);
        SCOPED_TRACE(std::string(test.arguments.front()));
        EXPECT_EQ(reading.options, test.options);
        EXPECT_EQ(reading.fault, test.fault);
        EXPECT_EQ(reading.at, test.at);
    }
}

TEST(OptionReader, SaysItsFaultInWords) {
    const OptionSyntax plain{flags, valued};
    const auto message = [&plain](std::vector<std::string_view> arguments) {
        OptionReader reader(arguments, plain);
        // The fault is known only once the reader has stopped, so the loop runs it to the end and
        // drops the options.
        while (reader.next()) {
        }
        return reader.fault_message();
    };
    EXPECT_EQ(message({"--loud"}), "unknown option --loud");
    EXPECT_EQ(message({"--quiet", "--seed"}), "--seed needs a value");
    // Without a fault the message is empty.
    EXPECT_EQ(message({"--seed", "1"}), "");
}

} // namespace
