// The file-backed preferences store. Its log lines name files only: values (a login token among
// them) never leave the file.
#include "engine/file_preferences.h"

#include "engine/file_access.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Anything larger is not a preferences file of this app.
constexpr std::size_t max_file_size = 1U << 20U;

fs::path folder_of(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

} // namespace

FilePreferences::FilePreferences(fs::path file, Log log, std::chrono::milliseconds lock_wait)
    : file_(std::move(file)), log_(std::move(log)), lock_wait_(lock_wait) {
    if (file_.empty()) {
        return;
    }
    remove_leftover_temporaries();
    Reading reading = read(file_);
    switch (reading.kind) {
    case Reading::Kind::values:
        ints_ = std::move(reading.ints);
        strings_ = std::move(reading.strings);
        break;
    case Reading::Kind::corrupt:
    case Reading::Kind::unreadable:
        corrupt_pending_ = true;
        break;
    case Reading::Kind::nothing:
    case Reading::Kind::not_regular:
        break;
    }
}

fs::path FilePreferences::default_path() {
    fs::path base;
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home != nullptr && *data_home != '\0') {
        base = data_home;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            const passwd* entry = ::getpwuid(::getuid());
            home = entry != nullptr ? entry->pw_dir : nullptr;
        }
        if (home == nullptr || *home == '\0') {
            return {};
        }
        base = fs::path(home) / ".local" / "share";
    }
    return base / "Varnolet" / "Varnolet" / "prefs.json";
}

FilePreferences::Reading FilePreferences::read(const fs::path& file) {
    Reading reading;
    const FileContents contents = read_regular_file(file, max_file_size);
    switch (contents.status) {
    case FileContents::Status::read:
        break;
    case FileContents::Status::missing:
        return reading;
    case FileContents::Status::not_regular:
        reading.kind = Reading::Kind::not_regular;
        return reading;
    case FileContents::Status::too_large:
        reading.kind = Reading::Kind::corrupt;
        return reading;
    case FileContents::Status::unreadable:
        reading.kind = Reading::Kind::unreadable;
        reading.error = contents.error;
        return reading;
    }
    const std::string& text = contents.bytes;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        return reading; // empty
    }

    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    bool valid = document.is_object();
    if (valid && document.contains("ints")) {
        const nlohmann::json& values = document["ints"];
        valid = values.is_object();
        for (auto it = values.begin(); valid && it != values.end(); ++it) {
            const nlohmann::json& value = it.value();
            if (value.is_number_integer() &&
                value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
                reading.ints.emplace(it.key(), static_cast<int>(value.get<std::int64_t>()));
            } else {
                valid = false;
            }
        }
    }
    if (valid && document.contains("strings")) {
        const nlohmann::json& values = document["strings"];
        valid = values.is_object();
        for (auto it = values.begin(); valid && it != values.end(); ++it) {
            if (it.value().is_string()) {
                reading.strings.emplace(it.key(), it.value().get<std::string>());
            } else {
                valid = false;
            }
        }
    }
    if (!valid) {
        return Reading{Reading::Kind::corrupt, {}, {}, 0};
    }
    reading.kind = Reading::Kind::values;
    return reading;
}

// A save killed between creating its temporary file and renaming it leaves that file behind.
// Under the folder's lock no save of another process is under way, so every file of the exact
// name pattern is such a leftover; files of any other name are not this store's.
void FilePreferences::remove_leftover_temporaries() const {
    std::vector<fs::path> files{file_};
    if (const std::optional<fs::path> target = link_target(file_); target && *target != file_) {
        files.push_back(*target);
    }
    for (const fs::path& file : files) {
        const fs::path folder = folder_of(file);
        const std::string name = file.filename().string();
        const FolderLock lock(folder, lock_wait_);
        if (lock.timed_out()) {
            // A save of the other process may be under way: its temporary file is no leftover.
            say_locked(folder, "read the settings without tidying the folder");
            continue;
        }
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code type_error;
            if (is_temporary_of(it->path().filename().string(), name) &&
                it->symlink_status(type_error).type() == fs::file_type::regular) {
                fs::remove(it->path(), type_error);
            }
        }
    }
}

std::optional<int> FilePreferences::get_int(std::string_view key) const {
    const auto found = ints_.find(key);
    return found != ints_.end() ? std::optional<int>(found->second) : std::nullopt;
}

std::optional<std::string> FilePreferences::get_string(std::string_view key) const {
    const auto found = strings_.find(key);
    return found != strings_.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

void FilePreferences::set_int(std::string_view key, int value) {
    ints_.insert_or_assign(std::string(key), value);
    changed_ints_.emplace(key);
}

void FilePreferences::set_string(std::string_view key, std::string_view value) {
    strings_.insert_or_assign(std::string(key), std::string(value));
    changed_strings_.emplace(key);
}

// Renames a file that could not be used to the first free `.corrupt` name beside it, so that a
// save never destroys what the user may still want.
bool FilePreferences::set_aside(const fs::path& target, const Reading& reading) const {
    std::error_code error;
    fs::path aside = target;
    aside += ".corrupt";
    for (int n = 1; fs::exists(fs::symlink_status(aside, error)); ++n) {
        if (n > 10000) {
            return false;
        }
        aside = target;
        aside += ".corrupt-" + std::to_string(n);
    }
    fs::rename(target, aside, error);
    if (error) {
        return false;
    }
    if (reading.kind == Reading::Kind::unreadable) {
        say("preferences: could not read " + target.string() + " (" +
            std::generic_category().message(reading.error) + "); kept it as " + aside.string() +
            " and saved the settings afresh");
    }
    return true;
}

void FilePreferences::say(const std::string& line) const {
    if (log_) {
        log_(line);
    }
}

void FilePreferences::say_locked(const fs::path& folder, std::string_view instead) const {
    const auto seconds = std::chrono::duration<double>(lock_wait_).count();
    std::array<char, 32> wait{};
    std::snprintf(wait.data(), wait.size(), "%g", seconds);
    say("preferences: another process held the lock on " + folder.string() + " for " + wait.data() +
        " s; " + std::string(instead));
}

bool FilePreferences::save() {
    std::string reason;
    if (write_merged(reason)) {
        return true;
    }
    if (file_.empty()) {
        say("preferences: could not save the settings (no home folder to keep them in); they "
            "hold for this session only");
    } else {
        say("preferences: could not save " + file_.string() + " (" + reason +
            "); the settings hold for this session only");
    }
    return false;
}

bool FilePreferences::write_merged(std::string& reason) {
    if (file_.empty() || file_.filename().empty()) {
        reason = "not a file name";
        return false;
    }
    const std::optional<fs::path> target = link_target(file_);
    if (!target || target->filename().empty()) {
        reason = !target ? "too many symbolic links" : "a link to no file name";
        return false;
    }
    const fs::path folder = folder_of(*target);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        reason = "could not make its folder: " + error.message();
        return false;
    }
    if (!fs::is_directory(folder, error)) {
        reason = "its folder is not a folder";
        return false;
    }
    const FolderLock lock(folder, lock_wait_);
    if (lock.timed_out()) {
        // The merge below reads what the file holds whatever the other process does (a rename
        // replaces it whole), so its saved values are kept; only the turn-taking is lost.
        say_locked(folder, "saved the settings without waiting for it");
    }

    // What the file holds now is the base; this process's own view stands in where the file
    // holds nothing usable.
    Reading now = read(*target);
    switch (now.kind) {
    case Reading::Kind::values:
        break;
    case Reading::Kind::corrupt:
    case Reading::Kind::unreadable:
        if (!set_aside(*target, now)) {
            reason = "could not keep the unusable file aside";
            return false; // never write over a file that could not be kept
        }
        [[fallthrough]];
    case Reading::Kind::nothing:
        now.ints = ints_;
        now.strings = strings_;
        break;
    case Reading::Kind::not_regular:
        reason = "not a regular file";
        return false; // a folder or a device is no preferences file to replace
    }
    corrupt_pending_ = false;
    for (const std::string& key : changed_ints_) {
        now.ints.insert_or_assign(key, ints_.at(key));
    }
    for (const std::string& key : changed_strings_) {
        now.strings.insert_or_assign(key, strings_.at(key));
    }

    nlohmann::json document = {{"ints", nlohmann::json::object()},
                               {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : now.ints) {
        document["ints"][key] = value;
    }
    for (const auto& [key, value] : now.strings) {
        document["strings"][key] = value;
    }
    // Invalid UTF-8 in a value is replaced rather than thrown over.
    const std::string text =
        document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!replace_file(*target, text, ReplaceOptions{}, &reason)) {
        return false;
    }
    ints_ = std::move(now.ints);
    strings_ = std::move(now.strings);
    changed_ints_.clear();
    changed_strings_.clear();
    return true;
}

} // namespace engine
