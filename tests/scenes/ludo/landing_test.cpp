// The landing: captures (safe cells, two opponents, tokens walking back), the wait for the
// captured token, arrival home with its extra roll, the turn into the home column, and the next
// phase.
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "tests/scenes/ludo/ludo_fixture.h"

namespace ludo_testing {
namespace {

class LandingTest : public LudoMatchTest {
protected:
    // Four people, so nothing moves by itself; yellow (seat 0) is the seat that landed.
    void SetUp() override {
        LudoMatchTest::SetUp();
        configure({{0, true, "P1"}, {1, true, "P2"}, {2, true, "P3"}, {3, true, "P4"}}, 0, false);
        headless.frames(1);
    }
    // Yellow's token 0 has just arrived on `cell_index`.
    void land(int cell_index, const std::vector<int>& values_left = {}) {
        place(0, 0, cell_index);
        give_values(0, values_left);
        seat(0).selectedPuck = token_object(0, 0).ref();
        turns().playerProgress = playerHandle::colliding;
        headless.frames(1);
    }
    bool captured(int s, int t) { return token(s, t).isReset; }
};

TEST_F(LandingTest, SafeCellWithOneOpponentCapturesNothing) {
    place(1, 0, 22);
    land(22);
    EXPECT_FALSE(captured(1, 0));
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(seat(1).openPuckCount, 1);
    EXPECT_EQ(turns().playerProgress, playerHandle::waiting);
}

TEST_F(LandingTest, TwoOpponentsOfOneSeatOrOfTwoSeatsAreSafe) {
    place(1, 0, 30);
    place(1, 1, 30);
    place(2, 0, 31);
    place(3, 0, 31);
    land(30);
    EXPECT_FALSE(captured(1, 0) || captured(1, 1));
    EXPECT_EQ(turns().playerProgress, playerHandle::waiting);
    place(0, 0, 31);
    turns().playerProgress = playerHandle::colliding;
    headless.frames(1);
    EXPECT_FALSE(captured(2, 0) || captured(3, 0));
}

TEST_F(LandingTest, LoneOpponentBesideOwnTokenIsCapturedAndTheSeatWaitsForItsWayBack) {
    place(0, 1, 30);
    place(1, 0, 30);
    land(30, {3});
    EXPECT_TRUE(captured(1, 0));
    EXPECT_EQ(notice(), "Yellow captured Blue");
    EXPECT_EQ(seat(1).openPuckCount, 0);
    EXPECT_EQ(token(1, 0).previousCount, 14);
    EXPECT_TRUE(seat(0).isIN);
    EXPECT_EQ(turns().playerProgress, playerHandle::colliding);
    ASSERT_TRUE(run_until([&] { return !captured(1, 0); }, 600));
    headless.frames(1);
    EXPECT_EQ(turns().playerProgress, playerHandle::thinking);
    // With the last value moved the earned extra roll comes.
    seat(0).diceNo.clear();
    LudoTestAccess::chips(seat(0)).clear();
    turns().playerProgress = playerHandle::colliding;
    headless.frames(1);
    EXPECT_EQ(turns().playerProgress, playerHandle::strike);
    EXPECT_FALSE(seat(0).isIN);
}

TEST_F(LandingTest, OpponentWalkingBackIsIgnored) {
    place(1, 0, 30);
    token(1, 0).isReset = true;
    land(30);
    EXPECT_EQ(seat(0).overlapcount, 0);
    EXPECT_EQ(seat(1).openPuckCount, 1); // no second reset
}

TEST_F(LandingTest, OnlyTheSecondOfTwoLandingsCaptures) {
    place(1, 0, 30);
    place(2, 0, 30);
    place(3, 0, 33);
    land(30, {3});
    EXPECT_EQ(turns().playerProgress, playerHandle::thinking);
    EXPECT_FALSE(captured(1, 0) || captured(2, 0));
    seat(0).diceNo.clear();
    for (auto& chip : LudoTestAccess::chips(seat(0))) {
        headless.engine.destroy(*chip.get());
    }
    LudoTestAccess::chips(seat(0)).clear();
    land(33);
    EXPECT_TRUE(captured(3, 0));
}

TEST_F(LandingTest, StopOnTheLapEndTurnsIntoTheHomeColumnWithoutCapturing) {
    // Yellow ends its lap on 51 with three steps still to go; a lone opponent stands there.
    place(1, 0, 51);
    puck& piece = token(0, 0);
    place(0, 0, 51);
    piece.roundcomplete = true;
    piece.remainingNo = 3;
    seat(0).selectedPuck = token_object(0, 0).ref();
    turns().playerProgress = playerHandle::colliding;
    headless.frames(1);
    EXPECT_FALSE(captured(1, 0));
    EXPECT_TRUE(piece.isHome);
    EXPECT_EQ(piece.nextcount, 52);
    EXPECT_EQ(piece.previousCount, 54);
    EXPECT_EQ(turns().playerProgress, playerHandle::movement);
    ASSERT_TRUE(run_until_phase(playerHandle::colliding, 120));
    EXPECT_TRUE(engine::positions_equal(token_object(0, 0).position(), cell(54)));
    headless.frames(1);
    EXPECT_EQ(turns().playerProgress, playerHandle::waiting); // finished, nothing held
}

TEST_F(LandingTest, ArrivalHomeFillsTheTrayAndEarnsARoll) {
    place(0, 0, 57, true);
    seat(0).selectedPuck = token_object(0, 0).ref();
    turns().playerProgress = playerHandle::colliding;
    headless.frames(1);
    EXPECT_EQ(seat(0).pottedPuck[0]->sprite_renderer()->sprite, seat(0).sprite);
    EXPECT_EQ(LudoTestAccess::pottedCount(seat(0)), 1);
    EXPECT_EQ(seat(0).totalpuck, 3);
    EXPECT_EQ(seat(0).openPuckCount, 0);
    EXPECT_TRUE(token(0, 0).isIn);
    EXPECT_FALSE(seat(0).selectedPuck);
    EXPECT_EQ(turns().playerProgress, playerHandle::strike);
    EXPECT_FALSE(seat(0).isIN); // granted at once
    EXPECT_EQ(notice(), "Yellow token home");
}

TEST_F(LandingTest, ArrivalWithValuesLeftAndNoTokenOutDiscardsThemAndKeepsTheEarnedRoll) {
    place(0, 0, 57, true);
    give_values(0, {4});
    seat(0).selectedPuck = token_object(0, 0).ref();
    turns().playerProgress = playerHandle::colliding;
    headless.frames(1);
    EXPECT_TRUE(seat(0).diceNo.empty());
    EXPECT_EQ(turns().playerProgress, playerHandle::strike);
    EXPECT_TRUE(seat(0).isIN);
}

TEST_F(LandingTest, FourthArrivalWinsInAMatchAmongPeople) {
    LudoTestAccess::pottedCount(seat(2)) = 3;
    seat(2).totalpuck = 1;
    place(2, 3, 69, true);
    LudoTestAccess::set_chance(turns(), 2);
    seat(2).selectedPuck = token_object(2, 3).ref();
    turns().playerProgress = playerHandle::colliding;
    headless.frames(2);
    EXPECT_TRUE(match.winpanel->active_self());
    EXPECT_EQ(seat(2).win->ui_text()->text, "Red Player Won");
    EXPECT_EQ(headless.engine.time_scale(), 0);
}

} // namespace
} // namespace ludo_testing
