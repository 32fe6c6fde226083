// The app's configuration: which store hosts and ads words are taken, what happens to the others,
// and a configuration file that is no regular file, too large, or a FIFO that nobody writes.
#include "game/app_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using varnolet::AppConfig;
using varnolet::load_app_config;

// Every variable listed here is unset before each test and again after it. A test that sets a
// further variable has to add it here, or its value leaks into the tests that follow.
const char* const variables[] = {
    "VARNOLET_STORE_HOST",   "VARNOLET_PACKAGE_ID",         "VARNOLET_AD_APP_ID",
    "VARNOLET_AD_BANNER_ID", "VARNOLET_AD_INTERSTITIAL_ID", "VARNOLET_AD_REWARDED_ID",
    "VARNOLET_ADS"};

class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* variable : variables) {
            // Only variables that have a value are remembered, so TearDown leaves the rest unset
            // instead of setting them to an empty string.
            if (const char* value = std::getenv(variable)) {
                saved_.emplace_back(variable, value);
            }
            ::unsetenv(variable);
        }
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the path may
        // be taken from the string only after the call.
        std::string pattern = (fs::temp_directory_path() / "varnolet-config-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The file is only named here, not created: a test that loads before writing anything
        // meets a missing file.
        file = root / "config.txt";
    }
    void TearDown() override {
        // Tests set variables that had no value before, so all of them are cleared first and the
        // remembered ones put back afterwards.
        for (const char* variable : variables) {
            ::unsetenv(variable);
        }
        for (const auto& [variable, value] : saved_) {
            ::setenv(variable.c_str(), value.c_str(), 1);
        }
        std::error_code error;
        // With an error_code a failed removal is not thrown out of the teardown.
        fs::remove_all(root, error);
    }
    void write_config(const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before a following load() opens it. Earlier contents are replaced.
        std::ofstream(file, std::ios::binary) << text;
    }
    AppConfig load() {
        // Clearing first makes the log hold the lines of the latest load alone, which is what the
        // size checks in the tests count.
        log.clear();
        // Each load starts from a default AppConfig, so a setting that neither the environment nor
        // the file supplies compares equal to AppConfig{}. The callback copies each line into a
        // string, since a view need not outlive the call.
        return load_app_config(AppConfig{}, file.string(),
                               [this](std::string_view line) { log.emplace_back(line); });
    }

    fs::path root;
    fs::path file;
    std::vector<std::string> log;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(StoreHost, TakesOnlyHttpAddressesOfAHost) {
    // Accepted forms include a scheme in capitals, a numeric or bracketed IPv6 host, a port, and a
    // path with a percent escape.
    for (const char* address :
         {"https://play.google.com", "http://localhost", "HTTPS://Store.Example.org:8443/mirror/",
          "http://127.0.0.1", "http://[::1]:8080", "https://a-b.example/path%20x"}) {
        EXPECT_TRUE(varnolet::is_store_host(address)) << address;
    }
    // Each address breaks one part of the form: the scheme, the slashes, the host's first
    // character, the port (empty, letters, six digits), the brackets, or the characters allowed.
    // User names, queries and fragments are refused as well, as are control characters and bytes
    // beyond ASCII.
    for (const char* address : {"",
                                "javascript:alert(1)",
                                "file:///etc/passwd",
                                "ftp://example.org",
                                "-https://x.org",
                                "https://",
                                "https:///store",
                                "https://:443",
                                "https://-x.org",
                                "https://.x.org",
                                "https://x.org:",
                                "https://x.org:port",
                                "https://x.org:123456",
                                "https://[zz::1]",
                                "https://[::1",
                                "https://user@x.org",
                                "https://x.org?id=1",
                                "https://x.org#top",
                                "https://x.org/a b",
                                "https://x.org\n",
                                "https://x.org\t",
                                "https://x.org\x7f",
                                "https://ex\xc3\xa4mple.org",
                                "https:x.org",
                                "//x.org"}) {
        EXPECT_FALSE(varnolet::is_store_host(address)) << address;
    }
}

TEST_F(AppConfigTest, RefusedStoreHostKeepsTheValueInForceWithOneLineNamingTheSetting) {
    write_config("store_host = javascript:alert(1)\n");
    EXPECT_EQ(load().store_host, AppConfig{}.store_host);
    ASSERT_EQ(log.size(), 1U);
    EXPECT_NE(log[0].find("store_host"), std::string::npos) << log[0];
    EXPECT_EQ(log[0].find("javascript"), std::string::npos) << log[0]; // the value is not shown

    // From the environment too; a good value there stands when the file's is refused.
    ::setenv("VARNOLET_STORE_HOST", "https://x.org\nLocation: elsewhere", 1);
    // With an empty file the environment is the only source, so the one line expected must come
    // from the variable.
    write_config("");
    EXPECT_EQ(load().store_host, AppConfig{}.store_host);
    ASSERT_EQ(log.size(), 1U);
    EXPECT_NE(log[0].find("VARNOLET_STORE_HOST"), std::string::npos) << log[0];
    ::setenv("VARNOLET_STORE_HOST", "https://store.example.org", 1);
    // Both sources are set now: the file's value is refused and the environment's stays, not the
    // default. The single line belongs to the file, as the variable's value is good.
    write_config("store_host = file:///etc/passwd\n");
    EXPECT_EQ(load().store_host, "https://store.example.org");
    EXPECT_EQ(log.size(), 1U);
    write_config("store_host = http://mirror.example.org\n");
    EXPECT_EQ(load().store_host, "http://mirror.example.org");
    EXPECT_TRUE(log.empty());
}

TEST_F(AppConfigTest, AdsSwitchTakesItsWordsInAnyCase) {
    const struct {
        const char* value;
        bool enabled;
    } words[] = {{"0", false},  {"off", false}, {"OFF", false}, {"False", false}, {"no", false},
                 {"NO", false}, {"1", true},    {"on", true},   {"TRUE", true},   {"Yes", true}};
    for (const auto& [value, enabled] : words) {
        // The environment says the opposite; the file wins.
        ::setenv("VARNOLET_ADS", enabled ? "off" : "on", 1);
        write_config(std::string("ads = ") + value + "\n");
        // A word that was not understood would leave the environment's opposite in force. For
        // "OFF" the variable says "on", so a false result can only come from the file.
        EXPECT_EQ(load().ads_enabled, enabled) << value;
        EXPECT_TRUE(log.empty()) << value;
    }
    // Anything else leaves the switch as it was, with one line.
    for (const char* value : {"maybe", "", "offf", "0n", "2"}) {
        ::setenv("VARNOLET_ADS", "No", 1);
        write_config(std::string("ads = ") + value + "\n");
        // The variable's "No" gives false and, once it is unset, the default gives true. Checking
        // both shows that a refused word keeps the earlier value; reading unknown words as off
        // would pass here and fail in the second check.
        EXPECT_FALSE(load().ads_enabled) << value;
        ASSERT_EQ(log.size(), 1U) << value;
        EXPECT_NE(log[0].find("ads in "), std::string::npos) << log[0];
        ::unsetenv("VARNOLET_ADS");
        EXPECT_TRUE(load().ads_enabled) << value;
    }
    ::setenv("VARNOLET_ADS", "disabled", 1);
    write_config("");
    EXPECT_TRUE(load().ads_enabled);
    ASSERT_EQ(log.size(), 1U);
    EXPECT_NE(log[0].find("VARNOLET_ADS"), std::string::npos) << log[0];
}

TEST_F(AppConfigTest, AFileThatIsNoSmallRegularFileIsIgnoredWithOneLine) {
    // This setting differs from the default, so a loader that took any of the oversized file's
    // contents would be seen in package_id.
    const std::string good = "package_id = org.example.dice\n";
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"folder",
         [](const fs::path& path) {
             fs::create_directory(path);
         }},
        {"link to /dev/zero",
         [](const fs::path& path) {
             // /dev/zero never comes to an end, so reading to the end of the file would not
             // finish. The link makes the target's kind count, not the name's.
             fs::create_symlink("/dev/zero", path);
         }},
        {"over the size cap",
         [&good](const fs::path& path) {
             // The good line comes first and the filler alone already equals the cap, so a loader
             // that merely cut the file off at the cap would still take the setting and fail the
             // test.
             std::ofstream(path) << good << std::string(varnolet::max_config_file_size, '#')
                                 << '\n';
         }},
    };
    for (const auto& [name, make] : cases) {
        // remove_all clears a folder as well as a file, and for a link it removes the link and not
        // its target.
        fs::remove_all(file);
        make(file);
        EXPECT_EQ(load().package_id, AppConfig{}.package_id) << name;
        ASSERT_EQ(log.size(), 1U) << name;
        EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
    }
    // A file within the cap is read; a missing one says nothing.
    fs::remove_all(file);
    // The size comes to exactly the cap: the good line, then the cap less that line and less one,
    // then the newline. The limit is therefore inclusive.
    write_config(good + std::string(varnolet::max_config_file_size - good.size() - 1, '#') + "\n");
    EXPECT_EQ(load().package_id, "org.example.dice");
    EXPECT_TRUE(log.empty());
    fs::remove_all(file);
    EXPECT_EQ(load().package_id, AppConfig{}.package_id);
    EXPECT_TRUE(log.empty());
}

TEST_F(AppConfigTest, AFifoThatNobodyWritesDoesNotHoldUpStartUp) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Should the read wait for a writer, this one turns up after five seconds, so that the
    // test fails rather than hangs.
    std::promise<void> loaded;
    // The future moves into the thread, which waits on it for up to five seconds and goes on early
    // once the promise is kept.
    std::thread writer([this, done = loaded.get_future()] {
        done.wait_for(std::chrono::seconds(5));
        // Opening the FIFO releases a reader blocked in open, and closing it again gives that
        // reader an end of file.
        const int fd = ::open(file.c_str(), O_RDWR); // never waits for the other end
        if (fd >= 0) {
            ::close(fd);
        }
    });
    const auto started = std::chrono::steady_clock::now();
    // The checks before the join are EXPECTs on purpose: an ASSERT would return with the thread
    // still joinable, and its destructor would then end the whole program.
    EXPECT_EQ(load().store_host, AppConfig{}.store_host);
    // Two seconds lies well under the writer's five, so a load that was freed only by the writer
    // fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // Keeping the promise before the join spares a passing test the rest of the five seconds.
    loaded.set_value();
    EXPECT_EQ(log.size(), 1U);
    writer.join();
}

} // namespace
