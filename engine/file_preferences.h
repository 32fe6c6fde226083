// A preferences store kept in one JSON file ({"ints": {...}, "strings": {...}}), read at
// construction and written atomically, owner-only, on every save. Several processes may share
// the file: each save writes the keys this process changed over what the file holds by then.
#pragma once

#include "engine/services.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class FilePreferences final : public PreferencesStore {
public:
    // Where the store's diagnostic lines go (the app's log). They name files, never values.
    using Log = std::function<void(std::string_view line)>;

    // Reads `file`, after removing the temporary files that saves interrupted earlier left next
    // to it. A missing or empty file, or anything but a regular file, reads as empty. A corrupt
    // one (not JSON, or not of the shape above) or an unreadable one also reads as empty, and is
    // renamed to `<file>.corrupt` (or `<file>.corrupt-N`) by the next save, before that save
    // writes the new file; an unreadable one is reported to `log` when it is set aside. A `file`
    // that is a symbolic link is read and written through the link.
    //
    // A lock that another process holds on the folder is waited for `lock_wait` at most, at
    // start-up and at each save; the store then goes on without it, with a line to `log`.
    explicit FilePreferences(std::filesystem::path file, Log log = {},
                             std::chrono::milliseconds lock_wait = default_lock_wait);

    static constexpr std::chrono::milliseconds default_lock_wait{2000};

    // The user's preferences file: $XDG_DATA_HOME/Varnolet/Varnolet/prefs.json, else
    // ~/.local/share/Varnolet/Varnolet/prefs.json; empty when no home directory is known.
    static std::filesystem::path default_path();

    std::optional<int> get_int(std::string_view key) const override;
    std::optional<std::string> get_string(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    void set_string(std::string_view key, std::string_view value) override;
    // Re-reads the file and replaces it with what it holds now, with the keys set here since the
    // last save over it: a temporary file (mode 0600) beside it, synced and renamed over it,
    // creating the directory first if needed. Processes on one file take turns through a lock
    // on its folder. False when any step failed, or when something other than a regular file
    // stands at the path; the previous file is then left as it was, the values set here stay
    // (the next save writes them again), and one line to `log` names the file and the reason.
    bool save() override;

    const std::filesystem::path& path() const { return file_; }
    // Whether the file read at construction was corrupt or unreadable and has not been set aside.
    bool corrupt_pending() const { return corrupt_pending_; }

private:
    using Ints = std::map<std::string, int, std::less<>>;
    using Strings = std::map<std::string, std::string, std::less<>>;

    // What the file holds: its values, nothing usable (missing or empty), or a file to set aside.
    struct Reading {
        enum class Kind { values, nothing, corrupt, unreadable, not_regular };
        Kind kind = Kind::nothing;
        Ints ints;
        Strings strings;
        int error = 0; // errno, for an unreadable file
    };
    static Reading read(const std::filesystem::path& file);
    void remove_leftover_temporaries() const;
    bool set_aside(const std::filesystem::path& target, const Reading& reading) const;
    // The save itself; on failure `reason` says what went wrong.
    bool write_merged(std::string& reason);
    // Says that another process held the folder's lock past the wait, and what was done instead.
    void say_locked(const std::filesystem::path& folder, std::string_view instead) const;
    void say(const std::string& line) const;

    std::filesystem::path file_;
    Log log_;
    std::chrono::milliseconds lock_wait_;
    Ints ints_;
    Strings strings_;
    // Keys set since the last save: only these are written over the file's own values.
    std::set<std::string, std::less<>> changed_ints_;
    std::set<std::string, std::less<>> changed_strings_;
    bool corrupt_pending_ = false;
};

} // namespace engine
