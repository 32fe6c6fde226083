// Safe reads and replacements of small files, over the POSIX calls so that every step's failure
// is seen: the file type is checked on the open file itself, and each write, sync and close is
// checked before the rename.
#include "engine/file_access.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int max_links = 40;
constexpr std::string_view temporary_infix = ".tmp-";
constexpr std::size_t temporary_suffix_length = 6;
constexpr std::string_view name_letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string describe(int error) {
    return std::generic_category().message(error);
}

bool is_letter_or_digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The file is complete only when every byte went out.
bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a finished rename durable: the folder's entry is synced too.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The target's name as its temporary files carry it: whole, or cut short so that a temporary
// name stays within the longest name a folder takes (a name the target itself may well have).
std::string_view temporary_stem(std::string_view target) {
    constexpr std::size_t room = NAME_MAX - 1 - temporary_infix.size() - temporary_suffix_length;
    return target.substr(0, std::min(target.size(), room));
}

// A fresh name for a temporary file, from the system's random bytes (the engine's random numbers
// are left alone: the game's results depend on their draws), or the clock and the process when
// there are none.
std::string temporary_name(std::string_view target) {
    std::uint64_t bits = 0;
    if (::getentropy(&bits, sizeof bits) != 0) {
        static std::atomic<std::uint64_t> counter{0};
        bits = static_cast<std::uint64_t>(
                   std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(::getpid()) << 40U ^
               counter.fetch_add(0x9E3779B97F4A7C15ULL);
    }
    std::string name = ".";
    name += temporary_stem(target);
    name += temporary_infix;
    for (std::size_t i = 0; i < temporary_suffix_length; ++i) {
        name.push_back(name_letters[bits % name_letters.size()]);
        bits /= name_letters.size();
    }
    return name;
}

bool fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

} // namespace

FileContents read_regular_file(const fs::path& path, std::size_t max_size) {
    FileContents contents;
    // Anything but a regular file is turned away before it is opened (opening a device can do
    // something)...
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        contents.status = FileContents::Status::not_regular;
        return contents;
    }
    // ...and the open does not block, so that a FIFO put there since returns at once; the type is
    // checked again on what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            contents.status = FileContents::Status::missing;
        } else if (error == ELOOP || error == ENXIO) {
            contents.status = FileContents::Status::not_regular;
        } else {
            contents.status = FileContents::Status::unreadable;
            contents.error = error;
        }
        return contents;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        contents.status = FileContents::Status::not_regular;
        return contents;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > max_size) {
        ::close(fd);
        contents.status = FileContents::Status::too_large;
        return contents;
    }
    // Up to one byte over the cap, in case the file grew since fstat.
    const std::size_t limit = max_size + 1;
    contents.bytes.resize(std::min(limit, static_cast<std::size_t>(info.st_size) + 1));
    std::size_t have = 0;
    while (have < limit) {
        if (have == contents.bytes.size()) {
            contents.bytes.resize(std::min(limit, contents.bytes.size() * 2));
        }
        const ssize_t got = ::read(fd, contents.bytes.data() + have, contents.bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            contents.error = errno;
            ::close(fd);
            contents.bytes.clear();
            contents.status = FileContents::Status::unreadable;
            return contents;
        }
        if (got == 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (have > max_size) {
        contents.bytes.clear();
        contents.status = FileContents::Status::too_large;
        return contents;
    }
    contents.bytes.resize(have);
    contents.bytes.shrink_to_fit();
    contents.status = FileContents::Status::read;
    return contents;
}

std::optional<fs::path> link_target(const fs::path& path) {
    fs::path current = path;
    for (int links = 0; links <= max_links; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) {
            return current;
        }
        const fs::path next = fs::read_symlink(current, error);
        if (error) {
            return std::nullopt;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::nullopt;
}

bool is_temporary_of(std::string_view entry, std::string_view target) {
    const std::string_view stem = temporary_stem(target);
    const std::size_t length = 1 + stem.size() + temporary_infix.size() + temporary_suffix_length;
    if (stem.empty() || entry.size() != length || entry.front() != '.' ||
        entry.substr(1, stem.size()) != stem ||
        entry.substr(1 + stem.size(), temporary_infix.size()) != temporary_infix) {
        return false;
    }
    for (const char c : entry.substr(length - temporary_suffix_length)) {
        if (!is_letter_or_digit(c)) {
            return false;
        }
    }
    return true;
}

bool replace_file(const fs::path& path, std::string_view contents, const ReplaceOptions& options,
                  std::string* error) {
    const std::optional<fs::path> resolved = link_target(path);
    if (!resolved) {
        return fail(error, "too many symbolic links");
    }
    const fs::path& target = *resolved;
    if (target.filename().empty()) {
        return fail(error, "not a file name");
    }
    std::error_code status_error;
    const fs::file_status status = fs::symlink_status(target, status_error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return fail(error, "not a regular file");
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    std::string temporary;
    int fd = -1;
    const mode_t mode = options.owner_only ? S_IRUSR | S_IWUSR : 0666;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = (folder / temporary_name(target.filename().string())).string();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            return fail(error, describe(errno));
        }
    }
    if (fd < 0) {
        return fail(error, "no free temporary name");
    }
    int failure = 0;
    const auto step = [&failure](bool done) {
        if (!done && failure == 0) {
            failure = errno != 0 ? errno : EIO;
        }
    };
    // An exact mode for owner-only files: the umask could only take bits away, never add any.
    if (options.owner_only) {
        step(::fchmod(fd, S_IRUSR | S_IWUSR) == 0);
    }
    step(failure == 0 && write_all(fd, contents));
    if (options.durable) {
        step(failure == 0 && ::fsync(fd) == 0);
    }
    // A full disk can show only here, when the last blocks are written out.
    step(::close(fd) == 0);
    if (failure == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return fail(error, describe(failure));
    }
    if (options.durable) {
        sync_folder(folder);
    }
    return true;
}

FolderLock::FolderLock(const fs::path& folder, std::chrono::milliseconds wait) {
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    // Tries without blocking until the wait is over, a little less often the longer it lasts.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            return;
        }
        if (errno == EINTR) {
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (errno != EWOULDBLOCK || now >= deadline) {
            timed_out_ = errno == EWOULDBLOCK;
            break;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // releases the lock
    }
}

} // namespace engine
