// The driver's view of a Snakes and Ladders match: the state object of a configured match and the
// dice's touch point, and nothing when the scene has no match.
#include "app/match_state.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "tests/scenes/snakes/snakes_match_fixture.h"
#include "tests/support/headless_engine.h"

#include <nlohmann/json.hpp>

namespace {

using snakes_testing::SnakesMatchTest;
using varnolet::playerHandle;

using SnakesStateTest = SnakesMatchTest;

// Plays one forced roll in a headless engine and compares the reported state with what that roll
// must lead to. The reported dice point is first checked against the projected position of the
// dice and then used as the touch that starts the roll, so both functions are tried on the same
// live match. A bare engine covers the case without a match.
TEST_F(SnakesStateTest, DriverReportsTheMatch) {
    EXPECT_FALSE(varnolet::snakes_match_state(engine).is_null()); // present while hidden
    configure({{1, true}, {3, false}}, 1, true, 2);
    headless.frames(1);
    const auto point = varnolet::snakes_dice_point(engine);
    ASSERT_TRUE(point.has_value());
    const engine::Vec2 expected = engine::world_to_screen(engine, dice(1).position());
    EXPECT_EQ(point->x, expected.x);
    EXPECT_EQ(point->y, expected.y);

    // Set before the touch, because the touch starts the roll that uses it.
    engine.random().force_next(4);
    headless.touch(*point);
    frames_until(playerHandle::waiting);
    const nlohmann::json state = varnolet::snakes_match_state(engine);
    EXPECT_EQ(state["playerChance"], 1);
    EXPECT_EQ(state["playerProgress"], "waiting");
    EXPECT_EQ(state["startingPlayer"], 1);
    EXPECT_EQ(state["passindex"], 1);
    EXPECT_EQ(state["caption"], "Blue turn");
    EXPECT_EQ(state["winpanel"], false);
    EXPECT_EQ(state["win"], "");
    EXPECT_EQ(state["winRows"], nlohmann::json::array({"", "", ""}));
    EXPECT_EQ(state["dice"]["euler"], nlohmann::json::array({90, 0, 0}));
    const nlohmann::json& blue = state["seats"][1];
    EXPECT_EQ(blue["isPlayable"], true);
    EXPECT_EQ(blue["isPlayer"], true);
    // One roll of 4 ends on square 35, because a jump carries the token on: count keeps the roll,
    // while the other two fields give the square reached.
    EXPECT_EQ(blue["count"], 4);
    EXPECT_EQ(blue["previousCount"], 35);
    EXPECT_EQ(blue["square"], 35);
    EXPECT_TRUE(state["seats"][3]["square"].is_null()); // still on its starting spot
    EXPECT_EQ(state["seats"][0]["isPlayable"], false);
}

TEST(SnakesStateWithoutMatch, NoMatchObjectGivesNull) {
    testing_support::HeadlessEngine headless;
    EXPECT_TRUE(varnolet::snakes_match_state(headless.engine).is_null());
    EXPECT_FALSE(varnolet::snakes_dice_point(headless.engine).has_value());
}

} // namespace
