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
        select(0, 0);
        game().phase = playerHandle::colliding;
        headless.frames(1);
    }
    bool captured(int s, int t) { return token(s, t).isReset; }
};

TEST_F(LandingTest, SafeCellWithOneOpponentCapturesNothing) {
    place(1, 0, 22);
    land(22);
    EXPECT_FALSE(captured(1, 0));
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(state(1).tokens_out, 1);
    EXPECT_EQ(game().phase, playerHandle::waiting);
}

TEST_F(LandingTest, TwoOpponentsOfOneSeatOrOfTwoSeatsAreSafe) {
    place(1, 0, 30);
    place(1, 1, 30);
    place(2, 0, 31);
    place(3, 0, 31);
    land(30);
    EXPECT_FALSE(captured(1, 0) || captured(1, 1));
    EXPECT_EQ(game().phase, playerHandle::waiting);
    place(0, 0, 31);
    game().phase = playerHandle::colliding;
    headless.frames(1);
    EXPECT_FALSE(captured(2, 0) || captured(3, 0));
}

TEST_F(LandingTest, LoneOpponentBesideOwnTokenIsCapturedAndTheSeatWaitsForItsWayBack) {
    place(0, 1, 30);
    place(1, 0, 30);
    land(30, {3});
    EXPECT_TRUE(captured(1, 0));
    EXPECT_EQ(notice(), "Yellow captured Blue");
    EXPECT_EQ(state(1).tokens_out, 0);
    EXPECT_EQ(place_of(1, 0).cell, 14);
    EXPECT_TRUE(state(0).extra_roll);
    EXPECT_EQ(game().phase, playerHandle::colliding);
    ASSERT_TRUE(run_until([&] { return !captured(1, 0); }, 600));
    headless.frames(1);
    EXPECT_EQ(game().phase, playerHandle::thinking);
    // With the last value moved the earned extra roll comes.
    state(0).held.clear();
    LudoTestAccess::chips(seat(0)).clear();
    game().phase = playerHandle::colliding;
    headless.frames(1);
    EXPECT_EQ(game().phase, playerHandle::strike);
    EXPECT_FALSE(state(0).extra_roll);
}

TEST_F(LandingTest, OpponentWalkingBackIsIgnored) {
    // Blue's token is back in its yard in the match while it still walks over cell 30.
    token_object(1, 0).set_position(cell(30));
    token(1, 0).isReset = true;
    land(30);
    EXPECT_EQ(state(1).tokens_out, 0); // no second capture
    EXPECT_FALSE(state(0).extra_roll);
    EXPECT_EQ(notice(), "");
}

TEST_F(LandingTest, OnlyTheSecondOfTwoLandingsCaptures) {
    place(1, 0, 30);
    place(2, 0, 30);
    place(3, 0, 33);
    land(30, {3});
    EXPECT_EQ(game().phase, playerHandle::thinking);
    EXPECT_FALSE(captured(1, 0) || captured(2, 0));
    state(0).held.clear();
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
    place(0, 0, 51);
    varnolet::ludo::Token& piece = place_of(0, 0);
    piece.lap_complete = true;
    piece.steps_into_home = 3;
    select(0, 0);
    game().phase = playerHandle::colliding;
    headless.frames(1);
    EXPECT_FALSE(captured(1, 0));
    EXPECT_TRUE(piece.in_home_column);
    EXPECT_EQ(token(0, 0).nextcount, 52);
    EXPECT_EQ(piece.cell, 54);
    EXPECT_EQ(game().phase, playerHandle::movement);
    ASSERT_TRUE(run_until_phase(playerHandle::colliding, 120));
    EXPECT_TRUE(engine::positions_equal(token_object(0, 0).position(), cell(54)));
    headless.frames(1);
    EXPECT_EQ(game().phase, playerHandle::waiting); // finished, nothing held
}

TEST_F(LandingTest, ArrivalHomeFillsTheTrayAndEarnsARoll) {
    place(0, 0, 57, true);
    select(0, 0);
    game().phase = playerHandle::colliding;
    headless.frames(1);
    EXPECT_EQ(seat(0).pottedPuck[0]->sprite_renderer()->sprite, seat(0).sprite);
    EXPECT_EQ(state(0).tokens_home, 1);
    EXPECT_EQ(state(0).tokens_left, 3);
    EXPECT_EQ(state(0).tokens_out, 0);
    EXPECT_TRUE(token(0, 0).isIn);
    EXPECT_EQ(seat(0).selected_token(), nullptr);
    EXPECT_EQ(game().phase, playerHandle::strike);
    EXPECT_FALSE(state(0).extra_roll); // granted at once
    EXPECT_EQ(notice(), "Yellow token home");
}

TEST_F(LandingTest, ArrivalWithValuesLeftAndNoTokenOutDiscardsThemAndKeepsTheEarnedRoll) {
    place(0, 0, 57, true);
    give_values(0, {4});
    select(0, 0);
    game().phase = playerHandle::colliding;
    headless.frames(1);
    EXPECT_TRUE(state(0).held.empty());
    EXPECT_EQ(game().phase, playerHandle::strike);
    EXPECT_TRUE(state(0).extra_roll);
}

TEST_F(LandingTest, FourthArrivalWinsInAMatchAmongPeople) {
    state(2).tokens_home = 3;
    state(2).tokens_left = 1;
    place(2, 3, 69, true);
    select(2, 3);
    game().phase = playerHandle::colliding;
    headless.frames(2);
    EXPECT_TRUE(match.winpanel->active_self());
    EXPECT_EQ(seat(2).win->ui_text()->text, "Red Player Won");
    EXPECT_EQ(headless.engine.time_scale(), 0);
}

} // namespace
} // namespace ludo_testing
