// The file-backed preferences store. Nothing here logs: values (a login token among them) never
// leave the file.
#include "engine/file_preferences.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Anything larger is not a preferences file of this app.
constexpr std::uintmax_t max_file_size = 1U << 20U;

// The file is complete only when every byte went out.
bool write_all(int fd, const std::string& data) {
    const char* cursor = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, cursor, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        cursor += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a finished rename durable: the directory entry is synced too.
void sync_directory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FilePreferences::FilePreferences(fs::path file) : file_(std::move(file)) {
    load();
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

void FilePreferences::load() {
    std::error_code error;
    if (file_.empty() || !fs::is_regular_file(file_, error)) {
        return; // missing (or not a file at all): empty
    }
    const std::uintmax_t size = fs::file_size(file_, error);
    if (error) {
        return;
    }
    if (size > max_file_size) {
        corrupt_pending_ = true;
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return; // unreadable: empty
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        return;
    }
    const std::string text = contents.str();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        return; // empty
    }

    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
    bool valid = document.is_object();
    if (valid && document.contains("ints")) {
        const nlohmann::json& values = document["ints"];
        valid = values.is_object();
        for (auto it = values.begin(); valid && it != values.end(); ++it) {
            const nlohmann::json& value = it.value();
            if (value.is_number_integer() &&
                value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
                ints.emplace(it.key(), static_cast<int>(value.get<std::int64_t>()));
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
                strings.emplace(it.key(), it.value().get<std::string>());
            } else {
                valid = false;
            }
        }
    }
    if (!valid) {
        corrupt_pending_ = true;
        return;
    }
    ints_ = std::move(ints);
    strings_ = std::move(strings);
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
}

void FilePreferences::set_string(std::string_view key, std::string_view value) {
    strings_.insert_or_assign(std::string(key), std::string(value));
}

bool FilePreferences::set_corrupt_file_aside() {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file_, error))) {
        return true; // gone in the meantime: nothing to keep
    }
    fs::path aside = file_;
    aside += ".corrupt";
    for (int n = 1; fs::exists(fs::symlink_status(aside, error)); ++n) {
        if (n > 10000) {
            return false;
        }
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
    }
    fs::rename(file_, aside, error);
    return !error;
}

bool FilePreferences::save() {
    if (file_.empty() || file_.filename().empty()) {
        return false;
    }
    std::error_code error;
    const fs::path directory = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    fs::create_directories(directory, error);
    if (error || !fs::is_directory(directory, error)) {
        return false;
    }
    if (corrupt_pending_) {
        if (!set_corrupt_file_aside()) {
            return false; // never write over a file that could not be kept
        }
        corrupt_pending_ = false;
    }

    nlohmann::json document = {{"ints", nlohmann::json::object()},
                               {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : ints_) {
        document["ints"][key] = value;
    }
    for (const auto& [key, value] : strings_) {
        document["strings"][key] = value;
    }
    // Invalid UTF-8 in a value is replaced rather than thrown over.
    const std::string text =
        document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // mkstemp creates the file with mode 0600.
    std::string name = ".";
    name += file_.filename().string();
    name += ".tmp-XXXXXX";
    std::string temporary = (directory / name).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written || std::rename(temporary.c_str(), file_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    sync_directory(directory);
    return true;
}

} // namespace engine
