// The driver's view of a Ludo match: the state object and the tap points of the dice and tokens.
#include "app/match_state.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "tests/scenes/ludo/ludo_fixture.h"

namespace ludo_testing {
namespace {

using LudoStateTest = LudoMatchTest;

// A plain TEST rather than the match fixture, so that the engine holds no match at all. The state
// is then JSON null, and both points test as false.
TEST(LudoStateWithoutMatch, IsNullAndHasNoTapPoints) {
    testing_support::HeadlessEngine headless;
    EXPECT_TRUE(varnolet::ludo_match_state(headless.engine).is_null());
    EXPECT_FALSE(varnolet::ludo_dice_point(headless.engine));
    EXPECT_FALSE(varnolet::ludo_token_point(headless.engine, 0, 0));
}

// Sets up a known position, reads it back through the state object, then uses the tap points to
// show that each lands on the object it is meant for.
TEST_F(LudoStateTest, ReportsSeatsTokensAndPhaseAndTapsReachTheirObjects) {
    configure({{0, true, "User"}, {2, false, "BOT"}}, 0, true);
    headless.frames(1);
    // Token 1 of seat 0 goes out to 20, which the state gives back as its previousCount and as the
    // seat's one open token.
    place(0, 1, 20);
    token(0, 1).isAnimated = true;
    token(0, 1).count = 3;
    give_values(0, {6, 3});
    const nlohmann::json state = varnolet::ludo_match_state(headless.engine);
    EXPECT_EQ(state["playerChance"], 0);
    EXPECT_EQ(state["playerProgress"], "strike");
    EXPECT_EQ(state["winpanel"], false);
    EXPECT_EQ(state["dice"]["euler"], nlohmann::json::array({0, 0, 0}));
    // Four seats are listed though two play, so an index into the list is the seat number: the
    // computer is at 2, and seat 1 is there but not playable.
    ASSERT_EQ(state["seats"].size(), 4U);
    const nlohmann::json& yellow = state["seats"][0];
    EXPECT_EQ(yellow["name"], "User");
    EXPECT_EQ(yellow["isPlayer"], true);
    EXPECT_EQ(yellow["diceNo"], nlohmann::json::array({6, 3}));
    EXPECT_EQ(yellow["openPuckCount"], 1);
    EXPECT_EQ(yellow["tokens"].size(), 4U);
    EXPECT_EQ(yellow["tokens"][1]["previousCount"], 20);
    EXPECT_EQ(yellow["tokens"][1]["pulsing"], true);
    EXPECT_EQ(state["seats"][2]["name"], "BOT");
    EXPECT_EQ(state["seats"][1]["isPlayable"], false);
    // The computer's level, none for a person.
    EXPECT_EQ(state["seats"][2]["level"], "classic");
    EXPECT_TRUE(yellow["level"].is_null());
    game().seats[2].level = varnolet::ludo::Level::hard;
    // The state is built anew here, since the object read earlier is a snapshot that does not
    // follow the change of level.
    EXPECT_EQ(varnolet::ludo_match_state(headless.engine)["seats"][2]["level"], "hard");

    const auto dice_point = varnolet::ludo_dice_point(headless.engine);
    ASSERT_TRUE(dice_point);
    // The 6 and 3 given earlier are taken away, both from the match and from the chips that show
    // them, so that the seat is free to roll when the dice is tapped.
    game().seats[0].held.clear();
    LudoTestAccess::chips(seat(0)).clear();
    headless.touch(*dice_point);
    // The phase moves from strike to striking only if the touch reached the dice, which is what
    // proves the point right.
    EXPECT_EQ(game().phase, playerHandle::striking);
    // A token of a seat that does not play is not on screen.
    EXPECT_FALSE(varnolet::ludo_token_point(headless.engine, 1, 0));
    const auto token_point = varnolet::ludo_token_point(headless.engine, 0, 1);
    ASSERT_TRUE(token_point);
    // The tap point is in screen coordinates while the hit test takes world ones, so it is
    // converted first. The result is compared by address, so another token under the same point
    // would fail the test.
    EXPECT_EQ(engine::hit_test_2d(headless.engine,
                                  {engine::screen_to_world(headless.engine, *token_point).x,
                                   engine::screen_to_world(headless.engine, *token_point).y}),
              &token_object(0, 1));
}

} // namespace
} // namespace ludo_testing
