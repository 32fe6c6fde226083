// Rate, more games and share through the real buttons in both scenes, with each controller's own
// waits, the time scale around them and the configured store address; and the interstitial asked
// for at every match start, shown once it has loaded.
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/notice_look.h"
#include "engine/scene_object.h"
#include "game/app_config.h"
#include "tests/scenes/menus/menu_scene.h"

#include <string>

namespace {

using menus_test::Event;
using menus_test::MenuApp;

const std::string default_listing =
    "https://play.google.com/store/apps/details?id=com.varnolet.dicegames&hl=en";

enum class Acts { open, share, nothing };

struct OutwardCase {
    int scene;
    const char* handler;
    int frames_to_act; // the sequence's wait at 1/60 s frames and time scale 1
    Acts action;
};

class OutwardTest : public ::testing::TestWithParam<OutwardCase> {};

INSTANTIATE_TEST_SUITE_P(Actions, OutwardTest,
                         ::testing::Values(OutwardCase{0, "OnRateButtonClick", 6, Acts::open},
                                           OutwardCase{1, "OnRateButtonClick", 42, Acts::open},
                                           OutwardCase{0, "OnShareClick", 6, Acts::share},
                                           OutwardCase{1, "OnShareClick", 6, Acts::share},
                                           OutwardCase{0, "OnMoreGameClick", 6, Acts::nothing},
                                           OutwardCase{1, "OnMoreGameClick", 6, Acts::nothing}),
                         [](const auto& test) {
                             return std::string(test.param.scene == 0 ? "Ludo_" : "Snakes_") +
                                    test.param.handler;
                         });

// From the game-choice screen (time scale 2 in Ludo, 0 in Snakes and Ladders): the press runs
// the scene at 1 until the sequence has acted, then holds it at 0.
TEST_P(OutwardTest, ActsAfterItsWaitThenHoldsTheScene) {
    const OutwardCase& action = GetParam();
    MenuApp app({.scene = action.scene});
    app.press(action.handler);
    EXPECT_EQ(app.engine.time_scale(), 1);
    EXPECT_EQ(app.clicks(), 1U);
    app.frames(action.frames_to_act - 1);
    EXPECT_EQ(app.engine.time_scale(), 1);
    EXPECT_EQ(app.count(Event::Kind::open) + app.count(Event::Kind::share), 0U);
    app.frames(1);
    EXPECT_EQ(app.engine.time_scale(), 0);
    if (action.action == Acts::open) {
        ASSERT_EQ(app.count(Event::Kind::open), 1U);
        EXPECT_EQ(app.last(Event::Kind::open)->text, default_listing);
    } else if (action.action == Acts::share) {
        ASSERT_EQ(app.count(Event::Kind::share), 1U);
        EXPECT_EQ(app.last(Event::Kind::share)->text, "Varnolet");
        EXPECT_EQ(app.last(Event::Kind::share)->text2, default_listing);
    } else {
        EXPECT_EQ(app.count(Event::Kind::open) + app.count(Event::Kind::share), 0U);
    }
    // Only more games, which has nothing to open, says so.
    EXPECT_EQ(app.visible("toast"), action.action == Acts::nothing);
    app.frames(60);
    EXPECT_EQ(app.engine.time_scale(), 0);
}

TEST(OutwardWithoutBrowser, RateSaysNoBrowserCouldBeOpened) {
    for (const int scene : {0, 1}) {
        MenuApp app({.scene = scene});
        dynamic_cast<engine::headless::RecordingPlatform&>(app.engine.platform())
            .browser_available = false;
        app.press("OnRateButtonClick");
        app.seconds(1);
        ASSERT_TRUE(app.visible("toast")) << scene;
        EXPECT_EQ(app.object("toast").child(0)->ui_text()->text, "No browser could be opened");
        EXPECT_EQ(app.engine.time_scale(), 0);
        // Gone by itself while the scene is held.
        app.seconds(engine::notice_reading_seconds("No browser could be opened"));
        EXPECT_FALSE(app.visible("toast"));
    }
}

TEST(OutwardDuringMatch, ShareHoldsTheMatchAfterItsWait) {
    MenuApp app({.scene = 0});
    app.press("PlayClick");
    app.press("playWithAI");
    app.press("onPlayerNo", 4);
    app.press("onSelectColor", 0);
    app.press("OnShareClick");
    app.frames(6);
    EXPECT_EQ(app.count(Event::Kind::share), 1U);
    EXPECT_EQ(app.engine.time_scale(), 0);
    const double held_at = app.engine.time();
    app.frames(10);
    EXPECT_EQ(app.engine.time(), held_at);
    app.press("OnMoreGameClick"); // an outward button runs the scene again for its own wait
    EXPECT_EQ(app.engine.time_scale(), 1);
}

TEST(OutwardConfiguration, StoreAddressComesFromTheConfiguration) {
    // A copy: the test changes the configuration and puts this back at the end.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const varnolet::AppConfig saved = varnolet::app_config();
    varnolet::AppConfig config = saved;
    config.store_host = "https://store.example.org/";
    config.package_id = "org.example.dice";
    varnolet::set_app_config(config);
    const std::string listing =
        "https://store.example.org/store/apps/details?id=org.example.dice&hl=en";
    {
        MenuApp app({.scene = 1});
        app.press("OnShareClick");
        app.frames(6);
        app.press("OnRateButtonClick");
        app.frames(42);
        ASSERT_NE(app.last(Event::Kind::share), nullptr);
        EXPECT_EQ(app.last(Event::Kind::share)->text2, listing);
        ASSERT_NE(app.last(Event::Kind::open), nullptr);
        EXPECT_EQ(app.last(Event::Kind::open)->text, listing);
    }
    varnolet::set_app_config(saved);
}

class InterstitialTest : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Scenes, InterstitialTest, ::testing::Values(0, 1),
                         [](const auto& test) { return test.param == 0 ? "Ludo" : "Snakes"; });

void start_match(MenuApp& app) {
    app.press("PlayClick");
    app.press("playOffline");
    app.press("onPlayerNo", 2);
    app.press("onSelectColor", 1);
}

TEST_P(InterstitialTest, MatchStartBeforeTheAdHasLoadedAsksForAnother) {
    MenuApp app({.scene = GetParam(), .ad_latency = 1});
    start_match(app);
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.show"), 0U);
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.load"), 2U);
}

TEST_P(InterstitialTest, MatchStartAfterTheAdHasLoadedShowsIt) {
    MenuApp app({.scene = GetParam(), .ad_latency = 0.25});
    app.seconds(0.5);
    start_match(app);
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.show"), 1U);
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.load"), 1U);
}

TEST_P(InterstitialTest, AnAdThatNeverLoadsIsAskedForAtEveryMatchStart) {
    MenuApp app({.scene = GetParam(), .ad_latency = -1});
    start_match(app);
    app.press("OnBackClick");
    app.press("GameleftYes");
    app.frames(1);
    start_match(app);
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.show"), 0U);
    // Each scene load requests one; each match start asks again.
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.load"), 4U);
}

} // namespace
