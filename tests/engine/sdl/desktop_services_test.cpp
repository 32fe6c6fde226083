// The desktop's browser launch: the address goes to xdg-open as its one argument, with no shell
// in between; a launcher that ends in failure (the browser refused to start) is told of in a
// later frame, one that succeeds or keeps running (the browser is up) is not, and no launcher at
// all is a failure at once. A stand-in xdg-open on PATH plays each case.
#include "engine/sdl/desktop_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class BrowserLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "varnolet-launch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        const char* path = std::getenv("PATH");
        saved_path = path != nullptr ? path : "";
        ::setenv("PATH", (root.string() + ":" + saved_path).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", saved_path.c_str(), 1);
        std::error_code error;
        fs::remove_all(root, error);
    }

    // A stand-in xdg-open that notes its arguments and its process, then runs `body`.
    void launcher(const std::string& body) {
        const fs::path program = root / "xdg-open";
        std::ofstream(program) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << root.string()
                               << "/arguments'\necho $$ > '" << root.string() << "/process'\n"
                               << body << "\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    std::string noted(const char* name) const {
        std::ifstream in(root / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Frames, as the window runs them while it waits for the launch, until `done` holds or the
    // patience runs out; whether `done` held.
    template <class Done> bool frames_until(Done&& done, std::chrono::milliseconds patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < end) {
            platform.begin_frame(seconds_now());
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    fs::path root;
    std::string saved_path;
    engine::sdl::SdlPlatform platform{nullptr, seconds_now};
    int failures = 0;
};

TEST_F(BrowserLaunchTest, ALauncherThatGivesUpIsToldOfInALaterFrame) {
    launcher("exit 4");
    const std::string address = "https://example.org/a b;c?d=$(e)&f='g'";
    ASSERT_TRUE(platform.open_url(address, [this] { ++failures; }));
    EXPECT_EQ(failures, 0) << "told in a frame, never from inside the call";
    EXPECT_TRUE(platform.next_deadline()) << "a host that sleeps wakes to look again";
    EXPECT_TRUE(frames_until([this] { return failures > 0; }, 10s));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(noted("arguments"), "1|" + address);
    EXPECT_FALSE(platform.next_deadline());
    platform.begin_frame(seconds_now());
    EXPECT_EQ(failures, 1);
}

TEST_F(BrowserLaunchTest, ALauncherThatSucceedsOrKeepsRunningIsNoFailure) {
    launcher("exit 0");
    ASSERT_TRUE(platform.open_url("https://example.org/", [this] { ++failures; }));
    EXPECT_TRUE(frames_until([this] { return !platform.next_deadline(); }, 10s));
    EXPECT_EQ(failures, 0);

    // A launcher that waits for the browser it started, as long as the browser runs.
    launcher("exec sleep 60");
    ASSERT_TRUE(platform.open_url("https://example.org/", [this] { ++failures; }));
    EXPECT_TRUE(frames_until([this] { return !noted("process").empty(); }, 10s));
    frames_until([] { return false; }, 300ms);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(platform.next_deadline()) << "still watched";
    const int process = std::atoi(noted("process").c_str());
    ASSERT_GT(process, 0);
    ::kill(process, SIGTERM);
}

TEST_F(BrowserLaunchTest, NoLauncherIsAFailureAtOnce) {
    ::setenv("PATH", root.string().c_str(), 1);
    EXPECT_FALSE(platform.open_url("https://example.org/", [this] { ++failures; }));
    platform.begin_frame(seconds_now());
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(platform.next_deadline());
}

} // namespace
