// The settings switches over a real preferences file: first launch, non-zero values, a corrupt
// file, persistence across a restart, and the login token kept out of every event.
#include "ads/headless/recording_ads.h"
#include "engine/engine.h"
#include "engine/file_preferences.h"
#include "engine/headless/recorder.h"
#include "engine/services.h"
#include "game/prefrence_sc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using varnolet::prefrence_sc;

class PrefrenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own for each test keeps the player's real preferences out of reach and
        // the tests apart.
        std::string pattern = (fs::temp_directory_path() / "varnolet-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The Varnolet folder does not exist yet, so in tests that do not call write_file the
        // first save has to create it.
        file = root / "Varnolet" / "prefs.json";
    }
    void TearDown() override {
        // The engine goes before the folder, because it still holds the preferences that live in
        // it.
        app.reset();
        std::error_code error;
        fs::remove_all(root, error);
    }
    // Starts the app afresh on the preferences file (the previous run ends first).
    void launch() {
        // Without this reset the new engine would be built while the old one still existed, since
        // the assignment below destroys the old one last.
        app.reset();
        // A new recorder for each launch means that events() covers the latest run alone.
        recorder = std::make_shared<engine::headless::EventRecorder>();
        app = std::make_unique<engine::Engine>(
            varnolet::with_recording_ads(
                engine::headless::make_services(recorder,
                                                {std::make_unique<engine::FilePreferences>(file)}),
                recorder, 1),
            engine::EngineOptions{});
    }
    void write_file(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string read_file() const {
        // A file that cannot be opened gives an empty string, so a search in it simply finds
        // nothing.
        std::ifstream in(file);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path root;
    fs::path file;
    std::shared_ptr<engine::headless::EventRecorder> recorder;
    std::unique_ptr<engine::Engine> app;
};

TEST_F(PrefrenceTest, FirstLaunchReadsOnAndEmptyToken) {
    launch();
    EXPECT_EQ(prefrence_sc::Getsound(), 0);
    EXPECT_EQ(prefrence_sc::GetMusic(), 0);
    EXPECT_EQ(prefrence_sc::getfbtoken(), "");
    EXPECT_FALSE(fs::exists(file)); // reading writes nothing
}

TEST_F(PrefrenceTest, EachSetterHasSavedWhenItReturnsAndSurvivesRestart) {
    launch();
    prefrence_sc::SetMusic(1);
    // The file is read while the engine is still running, so a save put off until shutdown would
    // fail here.
    EXPECT_NE(read_file().find("\"musictoken\": 1"), std::string::npos);
    prefrence_sc::Setsound(1);
    EXPECT_NE(read_file().find("\"soundtoken\": 1"), std::string::npos);
    launch();
    EXPECT_EQ(prefrence_sc::GetMusic(), 1);
    EXPECT_EQ(prefrence_sc::Getsound(), 1);
    // Going back to 0 must be saved like any other value, and the music setting must survive the
    // write.
    prefrence_sc::Setsound(0);
    launch();
    EXPECT_EQ(prefrence_sc::Getsound(), 0);
    EXPECT_EQ(prefrence_sc::GetMusic(), 1);
}

TEST_F(PrefrenceTest, NonZeroValuesAreReturnedAsStored) {
    write_file(R"({"ints": {"soundtoken": 2, "musictoken": -1}})");
    launch();
    // The getters hand back the stored number as it is, not reduced to 0 or 1.
    EXPECT_EQ(prefrence_sc::Getsound(), 2);
    EXPECT_EQ(prefrence_sc::GetMusic(), -1);
}

TEST_F(PrefrenceTest, CorruptFileStartsEmptyAndIsKeptAsideOnTheFirstWrite) {
    // The text breaks off inside the object, so it is not valid JSON. The 1 it contains must not
    // be picked up: the next read expects 0.
    write_file("{\"ints\": {\"soundtoken\": 1,");
    launch();
    EXPECT_EQ(prefrence_sc::Getsound(), 0);
    prefrence_sc::SetMusic(1);
    fs::path aside = file;
    // += appends to the file name itself, giving prefs.json.corrupt, where / would name something
    // inside a folder.
    aside += ".corrupt";
    EXPECT_TRUE(fs::exists(aside));
    // The second launch shows that the file written after the corrupt one was set aside can be
    // read again.
    launch();
    EXPECT_EQ(prefrence_sc::GetMusic(), 1);
}

TEST_F(PrefrenceTest, TokenPersistsButNeverShowsInEvents) {
    launch();
    prefrence_sc::setfbtoken("tok-12345");
    // Starting again makes the getter take the token from the file and not from the first engine's
    // memory.
    launch();
    EXPECT_EQ(prefrence_sc::getfbtoken(), "tok-12345");
    for (const auto& event : recorder->events()) {
        EXPECT_EQ(event.text.find("tok-12345"), std::string::npos);
        EXPECT_EQ(event.text2.find("tok-12345"), std::string::npos);
    }
}

TEST(PrefrenceWithoutEngine, ReadsDefaultsAndIgnoresWrites) {
    // The test holds only with no engine alive, which the fixture ensures by destroying its own in
    // TearDown.
    ASSERT_EQ(engine::Engine::current_or_null(), nullptr);
    // With no engine there is nowhere to store the value: the call returns quietly and the next
    // read still gives 0.
    prefrence_sc::Setsound(1);
    EXPECT_EQ(prefrence_sc::Getsound(), 0);
    EXPECT_EQ(prefrence_sc::getfbtoken(), "");
}

} // namespace
