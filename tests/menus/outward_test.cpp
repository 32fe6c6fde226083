// Rate, more games and share through the real buttons in both scenes, with each controller's own
// waits, the time scale around them (held while the player is away, as before the press once they
// are back) and the configured store address; and the interstitial asked for at every match
// start, shown once it has loaded.
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/notice_look.h"
#include "engine/scene_object.h"
#include "game/app_config.h"
#include "tests/menus/menu_scene.h"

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

// The game-choice screen's time scale, which the scene has again once the player is back.
float menu_scale(int scene) {
    return scene == 0 ? 2.0F : 0.0F;
}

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
// the scene at 1 until the sequence has acted. Rate and share then send the player out of the app
// (the store, the share sheet) and hold the scene at 0 until they are back; more games opens
// nothing, so the scene runs on as before the press.
TEST_P(OutwardTest, ActsAfterItsWaitThenHoldsTheSceneWhileThePlayerIsAway) {
    const OutwardCase& action = GetParam();
    MenuApp app({.scene = action.scene});
    app.press(action.handler);
    EXPECT_EQ(app.engine.time_scale(), 1);
    EXPECT_EQ(app.clicks(), 1U);
    app.frames(action.frames_to_act - 1);
    EXPECT_EQ(app.engine.time_scale(), 1);
    EXPECT_EQ(app.count(Event::Kind::open) + app.count(Event::Kind::share), 0U);
    app.frames(1);
    const bool leaves = action.action != Acts::nothing;
    EXPECT_EQ(app.engine.time_scale(), leaves ? 0.0F : menu_scale(action.scene));
    EXPECT_EQ(app.engine.held_until_back(), leaves);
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
    EXPECT_EQ(app.engine.time_scale(), leaves ? 0.0F : menu_scale(action.scene));
    // Away in the store or the share sheet, the app lost the focus; it has it again once the
    // player is back.
    app.engine.set_focus(false);
    app.frames(60);
    EXPECT_EQ(app.engine.time_scale(), leaves ? 0.0F : menu_scale(action.scene));
    app.engine.set_focus(true);
    EXPECT_EQ(app.engine.time_scale(), menu_scale(action.scene));
    EXPECT_FALSE(app.engine.held_until_back());
}

// A rate whose browser cannot be opened says so, at once or once the browser it started has given
// up; the player never left, so the scene runs on as before the press.
TEST(OutwardWithoutBrowser, RateSaysNoBrowserCouldBeOpenedAndTheSceneRunsOn) {
    for (const bool later : {false, true}) {
        for (const int scene : {0, 1}) {
            MenuApp app({.scene = scene});
            auto& platform =
                dynamic_cast<engine::headless::RecordingPlatform&>(app.engine.platform());
            platform.browser_available = later;
            platform.browser_fails_to_start = later;
            app.press("OnRateButtonClick");
            app.seconds(1);
            ASSERT_TRUE(app.visible("toast")) << scene << later;
            EXPECT_EQ(app.object("toast").child(0)->ui_text()->text, "No browser could be opened");
            EXPECT_EQ(app.engine.time_scale(), menu_scale(scene));
            EXPECT_FALSE(app.engine.held_until_back());
            // Gone by itself once it has been up long enough to read.
            app.seconds(engine::notice_reading_seconds("No browser could be opened"));
            EXPECT_FALSE(app.visible("toast"));
        }
    }
}

// A browser that gives up after its scene is gone finds no controller to tell.
TEST(OutwardWithoutBrowser, AFailureAfterTheSceneIsGoneIsDropped) {
    MenuApp app({.scene = 1});
    auto& platform = dynamic_cast<engine::headless::RecordingPlatform&>(app.engine.platform());
    platform.browser_fails_to_start = true;
    app.press("OnRateButtonClick");
    // The failure is told at the start of the frame after the one that opened the address, which
    // here is the frame that loads the other scene.
    app.frames(41);
    app.press("LudoClick");
    app.frames(1);
    EXPECT_EQ(app.count(Event::Kind::open), 1U);
    app.frames(2);
    EXPECT_EQ(app.engine.scene_name(), "Corvellin");
    EXPECT_FALSE(app.visible("toast"));
}

// A share in a match holds it while the player is in the share sheet; back in the app, by the
// focus or by a key, the match goes on where it stood.
TEST(OutwardDuringMatch, ShareHoldsTheMatchUntilThePlayerIsBack) {
    for (const bool by_key : {false, true}) {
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
        app.engine.set_focus(false);
        app.frames(10);
        EXPECT_EQ(app.engine.time(), held_at);
        if (by_key) {
            // The key that brings the player back also rolls, in the same frame.
            app.engine.press_key("space");
        } else {
            app.engine.set_focus(true);
        }
        app.frames(1);
        EXPECT_EQ(app.engine.time_scale(), 1);
        EXPECT_GT(app.engine.time(), held_at);
        EXPECT_EQ(app.count(Event::Kind::audio, "dice_roll"), by_key ? 1U : 0U) << by_key;
    }
}

// A handler that sets the time scale between the press and the action decides the scale the
// player comes back to, and one that sets it while they are away ends the hold.
TEST(OutwardDuringMatch, AScaleSetSinceThePressStands) {
    MenuApp app({.scene = 0});
    app.press("PlayClick");
    app.press("OnShareClick");
    app.press("playWithAI"); // within the share's wait
    app.press("onPlayerNo", 4);
    app.press("onSelectColor", 0); // the match set-up: time scale 1
    app.frames(6);
    ASSERT_EQ(app.count(Event::Kind::share), 1U);
    EXPECT_TRUE(app.engine.held_until_back());
    app.engine.set_focus(true);
    EXPECT_EQ(app.engine.time_scale(), 1) << "the match's scale, not the menus' 2";

    app.press("OnShareClick");
    app.frames(6);
    ASSERT_TRUE(app.engine.held_until_back());
    app.engine.set_time_scale(0.5F);
    EXPECT_FALSE(app.engine.held_until_back());
    app.engine.set_focus(true);
    EXPECT_EQ(app.engine.time_scale(), 0.5F);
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
