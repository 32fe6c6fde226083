// The option reader: flags, options with a value after them or after an equals sign, and the two
// ways a line can go wrong.
#include "app/command_line.h"

#include <algorithm>

namespace varnolet::command_line {

namespace {

bool listed(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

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
