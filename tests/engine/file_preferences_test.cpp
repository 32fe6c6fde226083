// The file-backed preferences store: reading missing, empty, unreadable and corrupt files, the
// atomic owner-only save, keeping corrupt files aside, and the default location.
#include "engine/file_preferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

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

TEST_F(FilePreferencesTest, UnreadableFileReadsEmpty) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads any file";
    }
    write_file(file, R"({"ints": {"soundtoken": 1}})");
    fs::permissions(file, fs::perms::none);
    FilePreferences store(file);
    EXPECT_FALSE(store.corrupt_pending());
    EXPECT_EQ(store.get_int("soundtoken"), std::nullopt);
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
