// The turn manager: match start, the avatar highlight with `prev` starting at 1, and passing the
// turn over seats that do not play.
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ludo/rotate_sc.h"
#include "tests/scenes/ludo/ludo_fixture.h"

namespace ludo_testing {
namespace {

using TurnManagerTest = LudoMatchTest;

// Changes the phase or the current seat by hand, runs single frames and reads what the turn
// manager did to the dice, the avatars and the phase. A pass is started by the `waiting` phase and
// handles one seat per frame: a seat that plays gets `strike`, the dice and the highlight, while
// one that does not leaves the phase at `waiting`, so the next frame passes again.
bool lit(const engine::ObjectRef& avatar) {
    const engine::SceneObject* picture = avatar->child(0);
    return picture->sprite_renderer()->color == engine::white &&
           picture->get<varnolet::rotate_sc>()->enabled && avatar->child(1)->active_self() &&
           avatar->child(3)->active_self();
}
// Not simply the opposite of lit: every part must be switched off, so a half-switched avatar
// satisfies neither.
bool dimmed(const engine::ObjectRef& avatar) {
    const engine::SceneObject* picture = avatar->child(0);
    return picture->sprite_renderer()->color == engine::gray &&
           !picture->get<varnolet::rotate_sc>()->enabled && !avatar->child(1)->active_self() &&
           !avatar->child(3)->active_self();
}

TEST_F(TurnManagerTest, MatchStartMovesDiceLightsStarterAndDimsSeatOneEvenWhenOut) {
    configure({{0, true, "Player 1"}, {2, true, "Player 2"}}, 2, false);
    headless.frames(1);
    EXPECT_EQ(turns().player_chance(), varnolet::red);
    EXPECT_EQ(game().phase, playerHandle::strike);
    EXPECT_EQ(match.dice->position(), turns().dicePos[2]);
    EXPECT_TRUE(lit(match.avatars[2]));
    // The previous avatar starts as 1, so the first highlight dims it although seat 1 is not in
    // this match.
    EXPECT_TRUE(dimmed(match.avatars[1]));
    EXPECT_EQ(turns().previous_avatar(), 2);
}

TEST_F(TurnManagerTest, SeatOneStartingIsDimmedAndLitInTheSameCall) {
    configure({{1, true, "Player 1"}, {3, true, "Player 2"}}, 1, false);
    headless.frames(1);
    // Seat 1 is both the previous avatar and the starter here, so dimming has to come before
    // lighting; the other order would leave it dark.
    EXPECT_TRUE(lit(match.avatars[1]));
    // The pulse scales the lit picture from the next frame on.
    headless.frames(1);
    EXPECT_NE(match.avatars[1]->child(0)->local_scale().x, 1.0F);
}

TEST_F(TurnManagerTest, PassSkipsSeatsThatDoNotPlayOneFramePerSeat) {
    configure({{0, true, "Player 1"}, {2, true, "Player 2"}}, 0, false);
    headless.frames(1);
    MyPlayer& first = seat(0);
    // Nonzero values on both seats make it visible that each pass clears the seat it leaves.
    first.isAvailable = 3;
    select(0, 1);
    seat(1).isAvailable = 5;
    game().phase = playerHandle::waiting;

    headless.frames(1);
    EXPECT_EQ(turns().passindex, 0);
    EXPECT_EQ(first.isAvailable, 0);
    EXPECT_EQ(game().moving, 1); // kept
    EXPECT_EQ(turns().player_chance(), varnolet::blue);
    EXPECT_EQ(game().phase, playerHandle::waiting);
    // Seat 1 does not play, so the dice stay with seat 0 until a playing seat is found.
    EXPECT_EQ(match.dice->position(), turns().dicePos[0]);

    headless.frames(1);
    EXPECT_EQ(turns().passindex, 1);
    EXPECT_EQ(seat(1).isAvailable, 0);
    EXPECT_EQ(turns().player_chance(), varnolet::red);
    EXPECT_EQ(game().phase, playerHandle::strike);
    EXPECT_EQ(match.dice->position(), turns().dicePos[2]);
    EXPECT_TRUE(lit(match.avatars[2]));
    // The avatar dimmed is the last one lit, seat 0, not the skipped seat 1.
    EXPECT_TRUE(dimmed(match.avatars[0]));

    headless.frames(1);
    // passindex catches up with the current seat one frame later, even though the phase is
    // `strike` and no turn is passed.
    EXPECT_EQ(turns().passindex, 2);
}

TEST_F(TurnManagerTest, PassFromSeatThreeGoesToSeatZero) {
    configure({{3, true, "Player 1"}, {0, true, "Player 2"}}, 3, false);
    headless.frames(1);
    game().phase = playerHandle::waiting;
    // One frame is enough, because seat 0 follows seat 3 directly and plays.
    headless.frames(1);
    EXPECT_EQ(turns().player_chance(), varnolet::yellow);
    EXPECT_EQ(game().phase, playerHandle::strike);
}

TEST_F(TurnManagerTest, ChanceOutsideTheSeatsDispatchesNothing) {
    configure({{0, true, "Player 1"}, {2, true, "Player 2"}}, 0, false);
    headless.frames(1);
    // No seat has index 7, so finding it unchanged shows that no seat was handled for chance 4,
    // just outside 0 to 3.
    turns().passindex = 7;
    game().current = 4;
    game().phase = playerHandle::waiting;
    headless.frames(2);
    EXPECT_EQ(turns().passindex, 7);
    EXPECT_EQ(game().phase, playerHandle::waiting);
}

} // namespace
} // namespace ludo_testing
