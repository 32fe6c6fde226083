// libFuzzer target for the preferences file reader: the input is the file's contents. Whatever it
// holds, FilePreferences must read it without a fault; after new values are set, a save must
// succeed (setting a corrupt file aside first) and a fresh reader of the saved file must find it
// sound, with the values read before and the values set since.
#include "engine/file_preferences.h"
#include "fuzz/work_folder.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The keys the game reads, and one that files rarely hold.
constexpr const char* keys[] = {"soundtoken", "musictoken", "fbtoken", "", "fuzz"};

[[noreturn]] void fault(const char* what, std::string_view key) {
    std::fprintf(stderr, "preferences_fuzz: %s (key \"%.*s\")\n", what,
                 static_cast<int>(key.size()), key.data());
    std::abort();
}

// Whether a string survives a save unchanged: a save replaces invalid UTF-8.
bool valid_utf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = fuzzing::work_folder() / "prefs";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    engine::FilePreferences first(file);
    struct Read {
        std::optional<int> number;
        std::optional<std::string> text;
    };
    Read before[std::size(keys)];
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        before[i] = {first.get_int(keys[i]), first.get_string(keys[i])};
    }
    const bool was_corrupt = first.corrupt_pending();
    if (was_corrupt) {
        for (const Read& read : before) {
            if (read.number || read.text) {
                fault("a corrupt file read as holding values", "");
            }
        }
    }
    // Values the input chooses: a number from its first bytes, a text of its tail.
    int number = 0;
    for (std::size_t i = 0; i < size && i < sizeof number; ++i) {
        number = static_cast<int>(static_cast<unsigned>(number) << 8U | data[i]);
    }
    const std::string text(reinterpret_cast<const char*>(data) + size / 2, size - size / 2);
    first.set_int("fuzz_number", number);
    first.set_string("fuzz_text", text);

    if (!first.save()) {
        fault("a save into a writable folder failed", "");
    }
    if (first.corrupt_pending()) {
        fault("a corrupt file still pending after a save", "");
    }
    if (was_corrupt && !fs::exists(folder / "prefs.json.corrupt")) {
        fault("a corrupt file was not set aside", "");
    }

    const engine::FilePreferences second(file);
    if (second.corrupt_pending()) {
        fault("a saved file reads as corrupt", "");
    }
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        if (second.get_int(keys[i]) != before[i].number) {
            fault("a number changed across a save", keys[i]);
        }
        if (before[i].text && valid_utf8(*before[i].text) &&
            second.get_string(keys[i]) != before[i].text) {
            fault("a text changed across a save", keys[i]);
        }
    }
    if (second.get_int("fuzz_number") != number) {
        fault("the number set was not saved", "fuzz_number");
    }
    if (!second.get_string("fuzz_text") ||
        (valid_utf8(text) && *second.get_string("fuzz_text") != text)) {
        fault("the text set was not saved", "fuzz_text");
    }
    return 0;
}
