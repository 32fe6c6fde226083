// The menu controllers on their own: every handler of a controller whose scene left its fields
// empty stops without touching anything, a colour outside the four seats configures nothing, and
// the guest button of the login page leads to the mode screen (with a click only in Ludo).
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/scene_object.h"
#include "ludo/player_sc.h"
#include "menus/S_UI_Manager.h"
#include "menus/UI_Manager.h"
#include "snakes/S_player_sc.h"
#include "tests/menus/menu_scene.h"

namespace {

using menus_test::Event;
using menus_test::MenuApp;

template <class Controller> void press_every_handler(Controller& ui) {
    ui.PlayClick();
    ui.Guest();
    ui.OnClicksetting();
    ui.OnClickSound();
    ui.OnClickSound();
    ui.OnClickmusic();
    ui.OnClickmusic();
    ui.playWithAI();
    ui.playOffline();
    for (int players : {2, 3, 4, 0, -1}) {
        ui.onPlayerNo(players);
        for (int seat : {0, 3, -1, 4}) {
            ui.onSelectColor(seat);
        }
    }
    ui.OnBackClick();
    ui.GameleftNo();
    ui.Exit_no();
    ui.OnGameShown(true);
    ui.OnRateButtonClick();
    ui.OnMoreGameClick();
    ui.OnShareClick();
}

template <class Controller> void check_bare_controller() {
    testing_support::HeadlessEngine headless;
    engine::SceneObject& object = headless.engine.create_object("controller");
    Controller& ui = object.template add<Controller>();
    headless.frames(1);
    press_every_handler(ui);
    headless.frames(30); // the outward sequences run out
    EXPECT_EQ(headless.recorder->count(Event::Kind::audio), 0U);
    EXPECT_EQ(headless.recorder->count(Event::Kind::music_start), 0U);
    EXPECT_EQ(headless.engine.roots().size(), 1U);
    EXPECT_EQ(ui.subject, "Varnolet");
    EXPECT_EQ(ui.body,
              "https://play.google.com/store/apps/details?id=com.varnolet.dicegames&hl=en");
    // An effect a seat asks for: missing while effects are on, nothing to miss while they are off.
    EXPECT_FALSE(ui.play_effect(1, 0.5F, varnolet::EffectStart::cutting_off));
    headless.engine.preferences().set_int("soundtoken", 1);
    EXPECT_TRUE(ui.play_effect(1, 0.5F, varnolet::EffectStart::cutting_off));
}

TEST(BareController, LudoHandlersStopAtTheFirstMissingReference) {
    check_bare_controller<varnolet::UI_Manager>();
}

TEST(BareController, SnakesHandlersStopAtTheFirstMissingReference) {
    check_bare_controller<varnolet::S_UI_Manager>();
}

class SceneControllerTest : public ::testing::TestWithParam<int> {
protected:
    MenuApp app{{.scene = GetParam()}};
};

INSTANTIATE_TEST_SUITE_P(Scenes, SceneControllerTest, ::testing::Values(0, 1),
                         [](const auto& test) { return test.param == 0 ? "Ludo" : "Snakes"; });

TEST_P(SceneControllerTest, ColourOutsideTheSeatsConfiguresNothing) {
    app.press("PlayClick");
    app.press("playWithAI");
    app.press("onPlayerNo", 2);
    for (int seat : {-1, 4, 9}) {
        if (GetParam() == 0) {
            app.controller<varnolet::UI_Manager>("UI_Manager").onSelectColor(seat);
        } else {
            app.controller<varnolet::S_UI_Manager>("S_UI_Manager").onSelectColor(seat);
        }
    }
    app.frames(1);
    EXPECT_FALSE(app.visible("GM"));
    EXPECT_TRUE(app.visible("colorChoose"));
    EXPECT_TRUE(app.can_press("onSelectColor", 0)); // a real colour still works
    app.press("onSelectColor", 0);
    EXPECT_TRUE(app.visible("GM"));
}

TEST_P(SceneControllerTest, GuestLeadsFromTheLoginPageToTheModeScreen) {
    app.object("selectgame").set_active(false);
    app.object("fbpage").set_active(true);
    app.press("Guest");
    EXPECT_FALSE(app.visible("fbpage"));
    EXPECT_TRUE(app.visible("MainScreen"));
    EXPECT_EQ(app.clicks(), GetParam() == 0 ? 1U : 0U); // no click in Snakes and Ladders
    app.press("OnBackClick");
    EXPECT_TRUE(app.visible("selectgame"));
}

TEST_P(SceneControllerTest, VisibilityHookSetsTheTimeScale) {
    const auto shown = [this](bool game_shown) {
        if (GetParam() == 0) {
            app.controller<varnolet::UI_Manager>("UI_Manager").OnGameShown(game_shown);
        } else {
            app.controller<varnolet::S_UI_Manager>("S_UI_Manager").OnGameShown(game_shown);
        }
    };
    shown(true);
    EXPECT_EQ(app.engine.time_scale(), 1);
    shown(false);
    EXPECT_EQ(app.engine.time_scale(), 0);
}

} // namespace
