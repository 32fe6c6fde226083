// The window host in a build without the window backend: it answers --help and --version, and
// otherwise says the window is missing and points to the driver.
#include "app/window_app.h"

#include "app/about.h"
#include "app/command_line.h"

#include <cstdio>
#include <optional>
#include <vector>

int run_window_app(int argc, char** argv) {
    using namespace varnolet;
    const std::vector<std::string_view> arguments = command_line::arguments_from(argc, argv, 1);
    command_line::OptionReader reader(arguments, {window_flag_options, window_value_options});
    while (const std::optional<command_line::Option> option = reader.next()) {
        if (const std::optional<about::Request> request = about::request_for(option->name)) {
            return about::answer(*request);
        }
    }
    std::fputs("varnolet: the window is not available in this build; run with --headless\n",
               stderr);
    return 1;
}
