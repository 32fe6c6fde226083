// The file-backed preferences store: reading missing, empty, unreadable and corrupt files, the
// atomic owner-only save, keeping corrupt and unreadable files aside, what interrupted saves
// left, symbolic links, several writers on one file, and the default location.
#include "engine/file_preferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::FilePreferences;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FilePreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "varnolet-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        file = root / "prefs.json";
    }
    void TearDown() override {
        std::error_code error;
        fs::permissions(root, fs::perms::owner_all, error);
        fs::remove_all(root, error);
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(root), {}));
    }
    fs::path root;
    fs::path file;
};

TEST_F(FilePreferencesTest, MissingFileReadsEmptyAndSaveCreatesDirectoriesOwnerOnly) {
    const fs::path nested = root / "a" / "b" / "prefs.json";
    {
        FilePreferences store(nested);
        EXPECT_EQ(store.get_int("soundtoken"), std::nullopt);
        EXPECT_EQ(store.get_string("fbtoken"), std::nullopt);
        EXPECT_FALSE(store.corrupt_pending());
        store.set_int("soundtoken", 1);
        store.set_int("musictoken", -7);
        store.set_string("fbtoken", "secret");
        ASSERT_TRUE(store.save());
    }
    const auto mode = fs::status(nested).permissions();
    EXPECT_EQ(mode & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const nlohmann::json document = nlohmann::json::parse(read_file(nested));
    EXPECT_EQ(document, (nlohmann::json{{"ints", {{"musictoken", -7}, {"soundtoken", 1}}},
                                        {"strings", {{"fbtoken", "secret"}}}}));
    EXPECT_EQ(
        static_cast<std::size_t>(std::distance(fs::directory_iterator(nested.parent_path()), {})),
        1U); // no temporary file left behind
    // A restart reads what was saved.
    FilePreferences again(nested);
    EXPECT_EQ(again.get_int("soundtoken"), 1);
    EXPECT_EQ(again.get_int("musictoken"), -7);
    EXPECT_EQ(again.get_string("fbtoken"), "secret");
    EXPECT_EQ(again.get_int("fbtoken"), std::nullopt); // ints and strings are apart
}

TEST_F(FilePreferencesTest, EmptyFileIsNotCorrupt) {
    for (const char* text : {"", "  \n\t"}) {
        write_file(file, text);
        FilePreferences store(file);
        EXPECT_FALSE(store.corrupt_pending());
        EXPECT_EQ(store.get_int("soundtoken"), std::nullopt);
        store.set_int("soundtoken", 0);
        EXPECT_TRUE(store.save());
        EXPECT_EQ(entries(), 1U); // replaced, nothing kept aside
    }
}

TEST_F(FilePreferencesTest, CorruptFilesAreKeptAsideByTheNextSave) {
    const char* corrupt[] = {
        "{\"ints\": {\"soundtoken\": 1",            // cut short
        "[1, 2, 3]",                                // not an object
        "{\"ints\": [1]}",                          // ints not an object
        "{\"ints\": {\"soundtoken\": \"1\"}}",      // not an integer
        "{\"ints\": {\"soundtoken\": 1.5}}",        // not an integer
        "{\"ints\": {\"soundtoken\": 4294967296}}", // beyond int
        "{\"strings\": {\"fbtoken\": 3}}",          // not a string
        "{\"strings\": {\"fbtoken\": \"\xff\"}}",   // invalid UTF-8
    };
    int n = 0;
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        write_file(file, text);
        FilePreferences store(file);
        EXPECT_TRUE(store.corrupt_pending());
        EXPECT_EQ(store.get_int("soundtoken"), std::nullopt);
        EXPECT_EQ(read_file(file), text); // reading alone changes nothing
        store.set_int("musictoken", 1);
        ASSERT_TRUE(store.save());
        EXPECT_FALSE(store.corrupt_pending());
        fs::path aside = file;
        aside += n == 0 ? std::string(".corrupt") : ".corrupt-" + std::to_string(n);
        EXPECT_EQ(read_file(aside), text);
        EXPECT_EQ(FilePreferences(file).get_int("musictoken"), 1);
        ASSERT_TRUE(store.save()); // later saves just replace the good file
        EXPECT_EQ(entries(), static_cast<std::size_t>(n + 2));
        ++n;
    }
}

TEST_F(FilePreferencesTest, ValidShapesWithMissingSectionsRead) {
    write_file(file, R"({"ints": {"soundtoken": 2}, "other": true})");
    FilePreferences store(file);
    EXPECT_FALSE(store.corrupt_pending());
    EXPECT_EQ(store.get_int("soundtoken"), 2);
    EXPECT_EQ(store.get_string("fbtoken"), std::nullopt);
}

// Runs `body` in a child process held to the files' permission bits (as root, the child drops to
// an unprivileged user: root reads any file whatever its mode); the body's result is the child's.
bool in_unprivileged_child(const fs::path& folder, const std::function<bool()>& body) {
    if (::geteuid() == 0) {
        fs::permissions(folder, fs::perms::all); // the unprivileged user writes here
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FilePreferencesTest, UnreadableFileIsSetAsideWithALogLine) {
    const std::string kept = R"({"ints": {"soundtoken": 1}})";
    write_file(file, kept);
    fs::permissions(file, fs::perms::none);
    EXPECT_TRUE(in_unprivileged_child(root, [&] {
        std::vector<std::string> log;
        FilePreferences store(file, [&log](std::string_view line) { log.emplace_back(line); });
        if (!store.corrupt_pending() || store.get_int("soundtoken") || !log.empty()) {
            return false;
        }
        store.set_int("musictoken", 1);
        const fs::path aside = root / "prefs.json.corrupt";
        return store.save() && !store.corrupt_pending() && log.size() == 1 &&
               log[0].find(file.string()) != std::string::npos &&
               log[0].find(aside.string()) != std::string::npos &&
               FilePreferences(file).get_int("musictoken") == 1;
    }));
    // The values the app could not read are still there for the user.
    EXPECT_EQ(read_file(root / "prefs.json.corrupt"), kept);
    EXPECT_EQ(FilePreferences(file).get_int("soundtoken"), std::nullopt);
}

TEST_F(FilePreferencesTest, OpeningRemovesOnlyTheTemporaryFilesOfInterruptedSaves) {
    const char* leftovers[] = {".prefs.json.tmp-Ab3dE9", ".prefs.json.tmp-000000"};
    const char* others[] = {
        ".prefs.json.tmp-Ab3dE",   // one letter short
        ".prefs.json.tmp-Ab3dE9x", // one too many
        ".prefs.json.tmp-Ab3d_9",  // not a letter or digit
        "prefs.json.tmp-Ab3dE9",   // no leading dot
        ".other.json.tmp-Ab3dE9",  // another file's
        "notes.txt",
    };
    for (const char* name : leftovers) {
        write_file(root / name, "{}");
    }
    for (const char* name : others) {
        write_file(root / name, "keep");
    }
    fs::create_directory(root / ".prefs.json.tmp-Dir999"); // not a file a save makes
    write_file(file, R"({"ints": {"soundtoken": 1}})");

    const FilePreferences store(file);
    EXPECT_EQ(store.get_int("soundtoken"), 1);
    for (const char* name : leftovers) {
        EXPECT_FALSE(fs::exists(root / name)) << name;
    }
    for (const char* name : others) {
        EXPECT_EQ(read_file(root / name), "keep") << name;
    }
    EXPECT_TRUE(fs::is_directory(root / ".prefs.json.tmp-Dir999"));
}

TEST_F(FilePreferencesTest, SavesThroughASymbolicLinkToItsTarget) {
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directory(elsewhere);
    write_file(elsewhere / "real.json", R"({"ints": {"soundtoken": 1}})");
    fs::create_symlink("elsewhere/real.json", file); // relative to the link's folder
    const fs::path dangling = root / "new.json";
    fs::create_symlink(elsewhere / "made_by_save.json", dangling);

    FilePreferences store(file);
    EXPECT_EQ(store.get_int("soundtoken"), 1);
    store.set_int("musictoken", 1);
    ASSERT_TRUE(store.save());
    FilePreferences fresh(dangling);
    fresh.set_int("soundtoken", 0);
    ASSERT_TRUE(fresh.save());

    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(fs::is_symlink(dangling));
    const FilePreferences target(elsewhere / "real.json");
    EXPECT_EQ(target.get_int("soundtoken"), 1);
    EXPECT_EQ(target.get_int("musictoken"), 1);
    EXPECT_EQ(FilePreferences(elsewhere / "made_by_save.json").get_int("soundtoken"), 0);
    EXPECT_EQ(fs::status(elsewhere / "real.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entries(), 3U); // the two links and the folder: no temporary file anywhere
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 2);
}

TEST_F(FilePreferencesTest, TwoInstancesOnOneFileKeepEachOthersChanges) {
    FilePreferences first(file);
    FilePreferences second(file);
    first.set_int("soundtoken", 1);
    ASSERT_TRUE(first.save());
    second.set_int("musictoken", 1);
    second.set_string("fbtoken", "from second");
    ASSERT_TRUE(second.save());
    EXPECT_EQ(second.get_int("soundtoken"), 1); // a save also brings in what the file holds
    // The key both change is the last writer's; a key one never set is never written back.
    first.set_string("fbtoken", "from first");
    ASSERT_TRUE(first.save());
    const FilePreferences after(file);
    EXPECT_EQ(after.get_int("soundtoken"), 1);
    EXPECT_EQ(after.get_int("musictoken"), 1);
    EXPECT_EQ(after.get_string("fbtoken"), "from first");
}

TEST_F(FilePreferencesTest, ProcessesSavingAtOnceLoseNoChange) {
    constexpr int writers = 6;
    constexpr int saves = 20;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            (void)::read(start[0], &go, 1); // returns once the parent closes its end
            FilePreferences store(file);
            bool saved = true;
            for (int n = 1; n <= saves; ++n) {
                store.set_int("writer" + std::to_string(writer), n);
                saved = store.save() && saved;
            }
            ::_exit(saved ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const FilePreferences after(file);
    for (int writer = 0; writer < writers; ++writer) {
        EXPECT_EQ(after.get_int("writer" + std::to_string(writer)), saves) << writer;
    }
    EXPECT_EQ(entries(), 1U);
}

TEST_F(FilePreferencesTest, NothingButARegularFileIsEverReplaced) {
    // A FIFO, a device or a folder at the path reads as empty and is left in place. The device
    // is a null device of the test's own (only root may make one), so that a store that did
    // replace it would not break the system's.
    std::vector<fs::path> paths{root / "fifo", root / "folder"};
    ASSERT_EQ(::mkfifo(paths[0].c_str(), 0600), 0);
    fs::create_directory(paths[1]);
    if (::mknod((root / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
        paths.push_back(root / "null");
    }
    for (const fs::path& path : paths) {
        FilePreferences store(path);
        EXPECT_EQ(store.get_int("soundtoken"), std::nullopt);
        store.set_int("soundtoken", 1);
        EXPECT_FALSE(store.save()) << path;
    }
    EXPECT_TRUE(fs::is_fifo(paths[0]));
    EXPECT_TRUE(fs::is_directory(paths[1]));
    if (paths.size() > 2) {
        EXPECT_TRUE(fs::is_character_file(paths[2]));
    }
    EXPECT_EQ(entries(), paths.size()); // and no temporary file
}

TEST_F(FilePreferencesTest, FailedSaveReportsFalseAndLeavesTheOldFile) {
    // The target is a directory: nothing can be renamed over it.
    fs::create_directory(file);
    FilePreferences over_directory(file);
    over_directory.set_int("soundtoken", 1);
    EXPECT_FALSE(over_directory.save());
    EXPECT_TRUE(fs::is_directory(file));
    // A parent that is a regular file cannot become a directory.
    const fs::path blocker = root / "blocker";
    write_file(blocker, "keep");
    FilePreferences under_file(blocker / "prefs.json");
    under_file.set_int("soundtoken", 1);
    EXPECT_FALSE(under_file.save());
    EXPECT_EQ(read_file(blocker), "keep");
    EXPECT_FALSE(FilePreferences(fs::path()).save());
    EXPECT_EQ(entries(), 2U); // no temporary files left
}

// Whatever stops a save, it says so in one line naming the file and the reason (never a value),
// and the values stay set: the next save that can write them does.
TEST_F(FilePreferencesTest, AFailedSaveLogsOneLineAndKeepsTheValuesForTheNextSave) {
    struct Case {
        const char* name;
        fs::path path;
        std::function<void()> block;
        std::function<void()> unblock;
        const char* reason;
    };
    const fs::path folder = root / "folder";
    const fs::path to_device = root / "device.json";
    const fs::path blocker = root / "blocker";
    const Case cases[] = {
        {"a folder", folder, [&] { fs::create_directory(folder); }, [&] { fs::remove(folder); },
         "not a regular file"},
        {"a link to a device", to_device, [&] { fs::create_symlink("/dev/null", to_device); },
         [&] {
             fs::remove(to_device);
             fs::create_symlink(root / "device-target.json", to_device);
         },
         "not a regular file"},
        {"under a file", blocker / "prefs.json", [&] { write_file(blocker, "keep"); },
         [&] { fs::remove(blocker); }, "could not make its folder"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.block();
        std::vector<std::string> log;
        FilePreferences store(test.path, [&log](std::string_view line) { log.emplace_back(line); });
        store.set_int("soundtoken", 1);
        store.set_string("fbtoken", "secret-value");
        EXPECT_FALSE(store.save());
        ASSERT_EQ(log.size(), 1U);
        EXPECT_NE(log[0].find(test.path.string()), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(test.reason), std::string::npos) << log[0];
        EXPECT_EQ(log[0].find("secret-value"), std::string::npos) << log[0];
        EXPECT_EQ(store.get_int("soundtoken"), 1);
        test.unblock();
        EXPECT_TRUE(store.save());
        EXPECT_EQ(log.size(), 1U);
        EXPECT_EQ(FilePreferences(test.path).get_int("soundtoken"), 1);
    }
    // A folder the store may not write in: the reason is the system's.
    const fs::path locked = root / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    EXPECT_TRUE(in_unprivileged_child(root, [&] {
        std::vector<std::string> log;
        FilePreferences store(locked / "prefs.json",
                              [&log](std::string_view line) { log.emplace_back(line); });
        store.set_int("musictoken", 1);
        return !store.save() && log.size() == 1 &&
               log[0].find((locked / "prefs.json").string()) != std::string::npos &&
               log[0].find("Permission denied") != std::string::npos &&
               store.get_int("musictoken") == 1;
    }));
}

// Another process that holds the folder's lock (here a stuck one, for longer than the test
// lasts) delays opening and saving by the lock wait only; the store then goes on, saying so in a
// line each time, and still keeps what the file holds.
TEST_F(FilePreferencesTest, ALockHeldByAnotherProcessIsWaitedForABoundedTime) {
    write_file(file, R"({"ints": {"soundtoken": 1}})");
    write_file(root / ".prefs.json.tmp-Ab3dE9", "{}"); // perhaps the holder's save under way
    const int holder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // Without the bound the store would wait until the lock goes, a while after the test's
    // checks of the time taken.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        ::close(holder);
    });
    constexpr auto wait = std::chrono::milliseconds(300);
    std::vector<std::string> log;
    const auto started = std::chrono::steady_clock::now();
    FilePreferences store(
        file, [&log](std::string_view line) { log.emplace_back(line); }, wait);
    const auto opened = std::chrono::steady_clock::now();
    store.set_int("musictoken", 1);
    const bool saved = store.save();
    const auto done = std::chrono::steady_clock::now();
    release.join();

    EXPECT_GE(opened - started, wait);
    EXPECT_LT(opened - started, std::chrono::seconds(2));
    EXPECT_GE(done - opened, wait);
    EXPECT_LT(done - opened, std::chrono::seconds(2));
    EXPECT_TRUE(saved);
    ASSERT_EQ(log.size(), 2U);
    for (const std::string& line : log) {
        EXPECT_NE(line.find(root.string()), std::string::npos) << line;
        EXPECT_NE(line.find("0.3 s"), std::string::npos) << line;
    }
    EXPECT_TRUE(fs::exists(root / ".prefs.json.tmp-Ab3dE9"));
    const FilePreferences after(file);
    EXPECT_EQ(after.get_int("soundtoken"), 1);
    EXPECT_EQ(after.get_int("musictoken"), 1);
}

// Names up to the longest a folder takes save, though the temporary file's name adds to them;
// and what an interrupted save of such a file left is still recognised and removed.
TEST_F(FilePreferencesTest, NamesUpToTheLongestSaveAndTheirLeftoversAreRemoved) {
    for (const std::size_t length : {243U, 244U, 255U}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 5, 'p') + ".json";
        FilePreferences store(root / name);
        store.set_int("soundtoken", 1);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(FilePreferences(root / name).get_int("soundtoken"), 1);
        EXPECT_EQ(entries(), 1U); // no temporary file left beside it

        const std::string stem = name.substr(0, std::min<std::size_t>(name.size(), 243));
        const std::string leftover = "." + stem + ".tmp-Ab3dE9";
        write_file(root / leftover, "{}");
        ASSERT_TRUE(fs::exists(root / leftover));
        EXPECT_EQ(FilePreferences(root / name).get_int("soundtoken"), 1);
        EXPECT_FALSE(fs::exists(root / leftover));
        fs::remove(root / name);
    }
}

TEST_F(FilePreferencesTest, InvalidUtf8ValueSavesWithoutThrowing) {
    FilePreferences store(file);
    store.set_string("fbtoken", "\xff\xfe");
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(FilePreferences(file).corrupt_pending());
}

TEST(FilePreferencesPath, FollowsXdgDataHomeElseHome) {
    const char* saved_xdg = std::getenv("XDG_DATA_HOME");
    const char* saved_home = std::getenv("HOME");
    const std::string xdg = saved_xdg != nullptr ? saved_xdg : "";
    const std::string home = saved_home != nullptr ? saved_home : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(FilePreferences::default_path(), fs::path("/data/home/Varnolet/Varnolet/prefs.json"));
    ::setenv("XDG_DATA_HOME", "", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(FilePreferences::default_path(),
              fs::path("/home/player/.local/share/Varnolet/Varnolet/prefs.json"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FilePreferences::default_path(),
              fs::path("/home/player/.local/share/Varnolet/Varnolet/prefs.json"));
    if (saved_xdg != nullptr) {
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    }
    if (saved_home != nullptr) {
        ::setenv("HOME", home.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

} // namespace
