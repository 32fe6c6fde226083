// libFuzzer target for the configuration reader: the input is config.txt, and its first line is
// also the environment's store host and ads switch. Whatever it holds, the reader must finish
// without a fault, take a store host only when it is one, build a listing address of visible
// characters on an http or https host, and log at most one line per input line and variable,
// each a single line in the reader's own words (a value with a control character in it never
// shows up there).
#include "fuzz/work_folder.h"
#include "game/app_config.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fault(const char* what, std::string_view text) {
    std::fprintf(stderr, "app_config_fuzz: %s: \"%.*s\"\n", what,
                 static_cast<int>(std::min<std::size_t>(text.size(), 200)), text.data());
    std::abort();
}

bool visible(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '!' && c <= '~'; });
}

bool starts_with_http(std::string_view address) {
    std::string lower(address.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return (lower.starts_with("https://") && address.size() > 8) ||
           (lower.starts_with("http://") && address.size() > 7);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path file = fuzzing::work_folder() / "config.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(input.data(), input.size());

    const std::string first_line(input.substr(0, std::min(input.find('\n'), input.size())));
    const bool in_environment = first_line.find('\0') == std::string::npos;
    if (in_environment) {
        ::setenv("VARNOLET_STORE_HOST", first_line.c_str(), 1);
        ::setenv("VARNOLET_ADS", first_line.c_str(), 1);
    }
    std::vector<std::string> log;
    const varnolet::AppConfig config =
        varnolet::load_app_config(varnolet::AppConfig{}, file.string(),
                                  [&log](std::string_view line) { log.emplace_back(line); });
    ::unsetenv("VARNOLET_STORE_HOST");
    ::unsetenv("VARNOLET_ADS");

    if (!varnolet::is_store_host(config.store_host)) {
        fault("a store host that is not one was taken", config.store_host);
    }
    const std::string address = config.store_listing_url();
    if (!visible(address) || !starts_with_http(address)) {
        fault("a listing address off an http host or with invisible characters", address);
    }
    if (varnolet::is_store_host(input) && (!visible(input) || !starts_with_http(input))) {
        fault("an address taken as a store host", input);
    }
    const std::size_t lines =
        static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    if (log.size() > lines + 1 + (in_environment ? 2 : 0)) {
        fault("more log lines than lines and variables", log.back());
    }
    for (const std::string& line : log) {
        if (!line.starts_with("config: ") || std::any_of(line.begin(), line.end(), [](char c) {
                return static_cast<unsigned char>(c) < ' ' || c == '\x7f';
            })) {
            fault("a log line that is not one line of the reader's own words", line);
        }
    }
    return 0;
}
