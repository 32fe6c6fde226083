// Reading and replacing the app's small files (preferences, configuration, screenshots) so that a
// hostile or unlucky path cannot hang, exhaust or corrupt anything: reads take regular files only,
// up to a size cap, without blocking on a FIFO or a device; replacements are written to a
// temporary file beside their target and renamed over it, every write and the close checked.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

struct FileContents {
    enum class Status {
        read,        // `bytes` holds the whole file
        missing,     // nothing at the path (or a folder on the way is missing)
        not_regular, // a folder, FIFO, device or socket, or a loop of symbolic links
        too_large,   // a regular file over the size cap
        unreadable,  // a regular file that could not be opened or read; `error` says why
    };
    Status status = Status::missing;
    std::string bytes;
    int error = 0; // errno, for an unreadable file
};

// Reads the file at `path` (through symbolic links) when it is a regular file of at most
// `max_size` bytes. The open never blocks, whatever sits at the path.
FileContents read_regular_file(const std::filesystem::path& path, std::size_t max_size);

// The file a write through `path` reaches: `path` itself, or the end of its chain of symbolic
// links, which need not exist yet. Nothing for a chain that loops or is over 40 links long.
std::optional<std::filesystem::path> link_target(const std::filesystem::path& path);

// Whether `entry` is the name of a temporary file that a replacement of a file named `target`
// makes: "." + target + ".tmp-" + six letters or digits, the target's name cut short where the
// whole would make a name longer than a folder takes.
bool is_temporary_of(std::string_view entry, std::string_view target);

struct ReplaceOptions {
    // Permissions of the new file: owner read and write only, whatever the umask (the
    // preferences), or read and write for all less the umask, as a new file normally gets.
    bool owner_only = true;
    // Wait until the data and the rename are on the disk before returning.
    bool durable = true;
};

// Replaces the file that `path` reaches (see link_target) with `contents`: a temporary file in
// the same folder, written, closed and renamed over it. A target that exists and is not a regular
// file is never replaced. On failure the old file is left as it was, no temporary file remains,
// and `error` (when given) says what went wrong.
bool replace_file(const std::filesystem::path& path, std::string_view contents,
                  const ReplaceOptions& options, std::string* error = nullptr);

// Holds an exclusive advisory lock on a folder while it lives, so that processes sharing a file
// in it take turns to read and replace it. It waits at most `wait` for a lock that another
// process holds, so that a stuck process cannot stall this one: then, as where the file system
// offers no such lock, it holds nothing and the callers proceed unlocked.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another process held the lock for the whole wait.
    bool timed_out() const { return timed_out_; }

private:
    int fd_ = -1;
    bool timed_out_ = false;
};

} // namespace engine
