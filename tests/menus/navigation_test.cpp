// Back navigation, leave and exit through the real buttons in both scenes: the screens walked
// backwards with the sliding buttons put back, the exit confirmation, the leave-game panel that
// holds the match, the reload that keeps the settings, and the time scale at every step.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/prefrence_sc.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "menus/S_UI_Manager.h"
#include "menus/UI_Manager.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "tests/menus/menu_scene.h"

#include <string>

namespace {

using menus_test::Event;
using menus_test::MenuApp;

// Each scene has its own controller type with its own currentState, so the controller that exists
// decides which one is read. The plain find matters: app.object would fail the test in Snakes and
// Ladders, where UI_Manager is absent.
engine::ObjectRef current_state(MenuApp& app) {
    if (auto* ludo = app.engine.find("UI_Manager")) {
        return ludo->get<varnolet::UI_Manager>()->currentState;
    }
    return app.object("S_UI_Manager").get<varnolet::S_UI_Manager>()->currentState;
}

// Compares identity, not visibility. The two differ: on the first frame playScreen is visible
// while selectgame is the current screen.
bool is_current(MenuApp& app, const char* screen) {
    return current_state(app) == app.object(screen).ref();
}

// Works for hidden objects too, which lets the tests read a button's position after its screen has
// closed.
float x_of(MenuApp& app, const char* name) {
    return app.object(name).position().x;
}

// The time scale that each scene sets at start-up, 2 in Ludo and 0 in Snakes and Ladders. It holds
// through the menus until a match starts and sets it to 1.
struct SceneCase {
    int scene;
    float first_time_scale;
};

class NavigationTest : public ::testing::TestWithParam<SceneCase> {
protected:
    // Built anew for each test with its own preferences, and its first frame has already run when
    // the test body starts.
    MenuApp app{{.scene = GetParam().scene}};
};

INSTANTIATE_TEST_SUITE_P(Scenes, NavigationTest,
                         ::testing::Values(SceneCase{0, 2}, SceneCase{1, 0}), [](const auto& test) {
                             return test.param.scene == 0 ? "Ludo" : "Snakes";
                         });

TEST_P(NavigationTest, FirstFrameShowsTheGameChoiceOverTheMatchScreen) {
    EXPECT_EQ(app.engine.time_scale(), GetParam().first_time_scale);
    EXPECT_TRUE(is_current(app, "selectgame"));
    for (const char* shown : {"selectgame", "playScreen"}) {
        EXPECT_TRUE(app.visible(shown)) << shown;
    }
    for (const char* hidden : {"GM", "MainScreen", "playerChoose", "colorChoose", "quitpanel",
                               "exit_popup", "fbpage", "soundbtn", "musicbtn"}) {
        EXPECT_FALSE(app.visible(hidden)) << hidden;
    }
    // Counts cover the whole run from construction, so 1 means that start-up did each of these
    // once.
    EXPECT_EQ(app.count(Event::Kind::music_start), 1U);
    for (const char* ad : {"initialize", "banner.load", "interstitial.load", "rewarded.load"}) {
        EXPECT_EQ(app.count(Event::Kind::ad, ad), 1U) << ad;
    }
}

TEST_P(NavigationTest, BackWalksTheScreensAndPutsTheSlidingButtonsBack) {
    app.press("PlayClick");
    EXPECT_TRUE(is_current(app, "MainScreen"));
    app.frames(1);
    // One frame into the slide: the left button has gone from -300 to -240 and the right one from
    // 1020 to 960.
    const float ai_start = x_of(app, "aibtn");
    const float offline_start = x_of(app, "offlinebtn");
    EXPECT_LT(ai_start, 0); // they come in from the sides
    EXPECT_GT(offline_start, 720);
    // More than enough: from -300 to 360 is 660, or 11 frames at 60 a frame. The slide counts
    // frames, not engine time, so it also runs in Snakes and Ladders at time scale 0.
    app.frames(20);
    EXPECT_EQ(x_of(app, "aibtn"), 360);
    EXPECT_EQ(x_of(app, "offlinebtn"), 360);

    app.press("OnBackClick");
    EXPECT_TRUE(is_current(app, "selectgame"));
    EXPECT_TRUE(app.visible("selectgame"));
    EXPECT_FALSE(app.visible("MainScreen"));
    // The button is on a hidden screen now, yet it must already be back at its start, or the next
    // visit would show no slide.
    EXPECT_EQ(x_of(app, "aibtn"), ai_start - 60); // where the slide began
    EXPECT_EQ(x_of(app, "offlinebtn"), offline_start + 60);

    app.press("PlayClick");
    app.frames(20);
    EXPECT_EQ(x_of(app, "aibtn"), 360); // slides in again
    app.press("playWithAI");
    app.frames(20);
    constexpr float left = -300;  // where the left-hand buttons start
    constexpr float right = 1020; // and the right-hand ones
    constexpr float step = 60;    // one frame's slide
    EXPECT_EQ(x_of(app, "p3btn"), 360);
    app.press("OnBackClick");
    EXPECT_TRUE(is_current(app, "MainScreen"));
    EXPECT_TRUE(app.visible("MainScreen"));
    EXPECT_FALSE(app.visible("playerChoose"));
    // Put back; the click comes after the frame's slide steps, so they start again next frame.
    EXPECT_EQ(x_of(app, "aibtn"), left);
    EXPECT_EQ(x_of(app, "offlinebtn"), right);
    EXPECT_EQ(x_of(app, "p2btn"), left);
    EXPECT_EQ(x_of(app, "p3btn"), right);
    EXPECT_EQ(x_of(app, "p4btn"), left);

    // Back twice from the colour screen lands on the mode screen with everything put back.
    app.frames(20);
    app.press("playOffline");
    app.frames(20);
    app.press("onPlayerNo", 3);
    EXPECT_TRUE(is_current(app, "colorChoose"));
    app.press("OnBackClick");
    EXPECT_TRUE(is_current(app, "playerChoose"));
    EXPECT_TRUE(app.visible("playerChoose"));
    EXPECT_FALSE(app.visible("colorChoose"));
    EXPECT_EQ(x_of(app, "p3btn"), right);
    app.frames(1);
    // The player screen is showing again, so its buttons slide in once more: 1020 - 60 = 960 after
    // one frame.
    EXPECT_EQ(x_of(app, "p3btn"), right - step);
    app.press("OnBackClick");
    EXPECT_TRUE(is_current(app, "MainScreen"));
    EXPECT_EQ(x_of(app, "aibtn"), left);
    EXPECT_EQ(x_of(app, "p2btn"), left);
    // No match was started on this walk, so the time scale is still the one from start-up.
    EXPECT_EQ(app.engine.time_scale(), GetParam().first_time_scale);
}

TEST_P(NavigationTest, BackOnTheGameChoiceAsksBeforeQuitting) {
    const std::size_t clicks = app.clicks();
    app.press("OnBackClick");
    EXPECT_EQ(app.clicks(), clicks + 1);
    EXPECT_TRUE(app.visible("exit_popup"));
    // Start-up made the first request, and an ad takes one second to load by default. Back comes
    // within a few frames, finds nothing ready and makes the second.
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.load"), 2U); // not loaded yet: asks again
    app.press("Exit_no");
    EXPECT_FALSE(app.visible("exit_popup"));
    EXPECT_TRUE(is_current(app, "selectgame"));
    EXPECT_EQ(app.count(Event::Kind::quit), 0U);

    // Longer than the one-second ad latency, so this time back shows the ad as well as the
    // confirmation.
    app.seconds(1.5); // the interstitial has loaded by now
    app.press("OnBackClick");
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.show"), 1U);
    EXPECT_TRUE(app.visible("exit_popup"));
    app.press("Exit_yes");
    // The recorder only notes the quit and the engine stays usable, so the log and the time scale
    // can still be checked after it.
    EXPECT_EQ(app.count(Event::Kind::quit), 1U);
    const Event* line = app.last(Event::Kind::log);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "exit");
    EXPECT_EQ(app.engine.time_scale(), GetParam().first_time_scale); // exit leaves it alone
}

TEST_P(NavigationTest, LeaveGamePanelHoldsTheMatchUntilNoAndYesReloadsTheScene) {
    app.press("PlayClick");
    app.press("playWithAI");
    app.press("onPlayerNo", 2);
    // Against the computer a single colour completes the setup: the match starts and the time
    // scale becomes 1.
    app.press("onSelectColor", 0);
    EXPECT_EQ(app.engine.time_scale(), 1);
    app.frames(30);

    app.press("OnBackClick");
    EXPECT_TRUE(app.visible("quitpanel"));
    EXPECT_EQ(app.engine.time_scale(), 0);
    // Engine time is compared, not frames: the 30 frames still run, but at scale 0 they add
    // nothing to it.
    const double held_at = app.engine.time();
    app.frames(30);
    EXPECT_EQ(app.engine.time(), held_at); // nothing timed moves on
    app.press("OnBackClick");              // again: still up, still held
    EXPECT_TRUE(app.visible("quitpanel"));
    EXPECT_EQ(app.engine.time_scale(), 0);

    app.press("GameleftNo");
    EXPECT_FALSE(app.visible("quitpanel"));
    EXPECT_EQ(app.engine.time_scale(), 1);
    EXPECT_TRUE(app.visible("GM"));

    // Changed before leaving, so that the value read after the reload shows whether the settings
    // survived it.
    varnolet::prefrence_sc::Setsound(1);
    // Copied into a string, so the comparison does not depend on the scene that is about to be
    // replaced.
    const std::string scene = app.engine.scene_name();
    app.press("OnBackClick");
    app.press("GameleftYes"); // the scene reloads at the end of this frame
    EXPECT_EQ(app.engine.scene_name(), scene);
    app.frames(1);
    EXPECT_TRUE(is_current(app, "selectgame"));
    EXPECT_FALSE(app.visible("GM"));
    EXPECT_FALSE(app.visible("quitpanel"));
    EXPECT_EQ(app.engine.time_scale(), GetParam().first_time_scale);
    EXPECT_EQ(varnolet::prefrence_sc::Getsound(), 1); // settings stay
    // The recorder belongs to the app, not the scene, so it counts both starts: one for each time
    // the scene was loaded.
    EXPECT_EQ(app.count(Event::Kind::music_start), 2U);
}

TEST_P(NavigationTest, OfflineBackAfterTheFirstColourOpensTheLeavePanel) {
    app.press("PlayClick");
    app.press("playOffline");
    app.press("onPlayerNo", 3);
    // The first of three colours. The match screen is already current although the colour screen
    // still shows, so back opens the leave panel instead of returning to the player count.
    app.press("onSelectColor", 1);
    EXPECT_TRUE(is_current(app, "playScreen"));
    app.press("OnBackClick");
    EXPECT_TRUE(app.visible("quitpanel"));
    EXPECT_TRUE(app.visible("colorChoose"));
    EXPECT_EQ(app.engine.time_scale(), 0);
}

TEST_P(NavigationTest, GameButtonsLoadTheScenesByIndex) {
    // In the Snakes case this loads the scene that is already open, in the Ludo case it switches;
    // the result must be the same.
    app.press("Snakeclick");
    // The new scene needs a frame to start up before its time scale can be checked.
    app.frames(1);
    EXPECT_EQ(app.engine.scene_name(), "s&i");
    EXPECT_EQ(app.engine.time_scale(), 0);
    app.press("LudoClick");
    app.frames(1);
    EXPECT_EQ(app.engine.scene_name(), "Corvellin");
    EXPECT_EQ(app.engine.time_scale(), 2);
}

TEST(AppStart, SceneZeroIsLudo) {
    // Uses a bare engine instead of MenuApp and runs no frame: the scene's name and objects must
    // be there as soon as load_scene returns.
    testing_support::HeadlessEngine headless;
    varnolet::register_scenes(headless.engine);
    ASSERT_EQ(headless.engine.scene_count(), 2U);
    headless.engine.load_scene(0);
    EXPECT_EQ(headless.engine.scene_name(), "Corvellin");
    EXPECT_NE(headless.engine.find("UI_Manager"), nullptr);
}

} // namespace
