// What the program tells about itself when asked with --help or --version. Each host (the window,
// the headless driver, simulate) lists both among its flags and answers them alike, before it
// starts anything.
#pragma once

#include <optional>
#include <string_view>

namespace varnolet::about {

enum class Request { help, version };

// The request an option makes: --help or --version; nothing for any other option.
std::optional<Request> request_for(std::string_view option);

// Prints the answer to standard output: for help, how to call each host and what every option
// does; for the version, "varnolet" and the version. Returns the exit status: 0, or 1 when the
// answer could not be written.
int answer(Request request);

} // namespace varnolet::about
