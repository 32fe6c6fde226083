// A preferences store kept in one JSON file ({"ints": {...}, "strings": {...}}), read once at
// construction and written atomically, owner-only, on every save.
#pragma once

#include "engine/services.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class FilePreferences final : public PreferencesStore {
public:
    // Reads `file`. A missing, empty or unreadable file reads as empty. A corrupt one (not JSON,
    // or not of the shape above) also reads as empty, and is renamed to `<file>.corrupt` (or
    // `<file>.corrupt-N`) by the next save, before that save writes the new file.
    explicit FilePreferences(std::filesystem::path file);

    // The user's preferences file: $XDG_DATA_HOME/Varnolet/Varnolet/prefs.json, else
    // ~/.local/share/Varnolet/Varnolet/prefs.json; empty when no home directory is known.
    static std::filesystem::path default_path();

    std::optional<int> get_int(std::string_view key) const override;
    std::optional<std::string> get_string(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    void set_string(std::string_view key, std::string_view value) override;
    // Writes a temporary file (mode 0600) next to the target, syncs it and renames it over the
    // target, creating the directory first if needed. False when any step failed; the previous
    // file is then left as it was.
    bool save() override;

    const std::filesystem::path& path() const { return file_; }
    // Whether the file read at construction was corrupt and has not been set aside yet.
    bool corrupt_pending() const { return corrupt_pending_; }

private:
    void load();
    bool set_corrupt_file_aside();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> strings_;
    bool corrupt_pending_ = false;
};

} // namespace engine
