// The move choice: a person's offer and touch, and the computer's ordered rules.
#include "engine/components.h"
#include "engine/headless/recorder.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "tests/scenes/ludo/ludo_fixture.h"

namespace ludo_testing {
namespace {

using engine::headless::Event;

class MoveChoiceTest : public LudoMatchTest {
protected:
    // Yellow (seat 0) is a person, blue (seat 1) the computer, red and green people; yellow
    // starts and waits for its touch, so nothing moves until a test sets a phase.
    void SetUp() override {
        LudoMatchTest::SetUp();
        configure({{0, true, "User"}, {1, false, "Computer1"}, {2, true, "P"}, {3, true, "P"}}, 0,
                  true);
        headless.frames(1);
    }
    void think(int seat_index, const std::vector<int>& values) {
        give_values(seat_index, values);
        state(seat_index).last_roll = values.back();
        game().current = seat_index;
        game().phase = playerHandle::thinking;
        headless.frames(1);
    }
    engine::SceneObject* selected(int seat_index) {
        puck* token = seat(seat_index).selected_token();
        return token != nullptr ? &token->game_object() : nullptr;
    }
};

TEST_F(MoveChoiceTest, PersonSixWithAllClosedOffersAllAndTheTouchedOneOpens) {
    think(0, {6});
    EXPECT_TRUE(seat(0).waiting_touch());
    headless.frames(1);
    for (int t = 0; t < 4; ++t) {
        EXPECT_TRUE(token(0, t).pulsing()) << t;
        EXPECT_TRUE(token_object(0, t).box_collider_2d()->enabled) << t;
    }
    tap_world(token_object(0, 2).position());
    EXPECT_EQ(selected(0), &token_object(0, 2));
    EXPECT_TRUE(place_of(0, 2).open);
    EXPECT_EQ(place_of(0, 2).cell, 1);
    EXPECT_EQ(state(0).tokens_out, 1);
    EXPECT_TRUE(state(0).held.empty());
    EXPECT_EQ(game().phase, playerHandle::movement);
    EXPECT_FALSE(seat(0).waiting_touch());
    for (int t = 0; t < 4; ++t) {
        EXPECT_FALSE(token(0, t).isOpenState || token(0, t).isAnimated) << t;
    }
}

TEST_F(MoveChoiceTest, PersonSixWithOneMovableAndClosedTokensStillOffers) {
    place(0, 0, 20);
    think(0, {6});
    EXPECT_TRUE(seat(0).waiting_touch());
    EXPECT_EQ(game().phase, playerHandle::thinking);
    EXPECT_EQ(seat(0).isAvailable, 1);
}

TEST_F(MoveChoiceTest, PersonSixWithNoClosedTokenAndOneMovableMovesWithoutTouch) {
    place(0, 0, 55, true);
    place(0, 1, 54, true);
    place(0, 2, 20);
    place(0, 3, 53, true);
    think(0, {6});
    EXPECT_EQ(selected(0), &token_object(0, 2));
    EXPECT_EQ(place_of(0, 2).cell, 26);
    EXPECT_EQ(seat(0).isAvailable, 0);
    EXPECT_EQ(game().phase, playerHandle::movement);
}

TEST_F(MoveChoiceTest, PersonThreeWithOneOfTwoOpenMovableMovesItWithoutTouch) {
    place(0, 0, 56, true);
    place(0, 1, 10);
    think(0, {3});
    EXPECT_EQ(selected(0), &token_object(0, 1));
    EXPECT_EQ(seat(0).firstObj.get(), &token_object(0, 1));
    EXPECT_EQ(place_of(0, 1).cell, 13);
}

TEST_F(MoveChoiceTest, PersonWhoseOnlyOpenTokenCannotMovePassesAndLosesTheChip) {
    place(0, 0, 54, true);
    think(0, {4});
    EXPECT_EQ(game().phase, playerHandle::waiting);
    EXPECT_EQ(notice(), "Yellow rolled 4: no move");
    EXPECT_TRUE(state(0).held.empty());
    headless.frames(1);
    EXPECT_TRUE(seat(0).chips().empty());
}

TEST_F(MoveChoiceTest, PersonTouchOnClosedTokenWithoutSixOrOnAnotherSeatIsIgnored) {
    place(0, 0, 10);
    place(0, 1, 20);
    think(0, {3});
    ASSERT_TRUE(seat(0).waiting_touch());
    tap_world(token_object(0, 2).position()); // closed
    tap_world(token_object(1, 0).position()); // blue's
    tap_world(cell(40));                      // nothing
    EXPECT_TRUE(seat(0).waiting_touch());
    EXPECT_EQ(game().phase, playerHandle::thinking);
    EXPECT_TRUE(token(0, 1).pulsing());
    EXPECT_FALSE(token(0, 2).pulsing()); // offered, but closed without a six
    tap_world(token_object(0, 1).position());
    EXPECT_EQ(selected(0), &token_object(0, 1));
    EXPECT_EQ(place_of(0, 1).cell, 23);
}

TEST_F(MoveChoiceTest, PersonHoldingSixAndTwoPlaysTheSixThenTheTwo) {
    think(0, {6, 2});
    tap_world(token_object(0, 0).position());
    // Opened onto cell 1; the two is then the only choice and moves it on to cell 3.
    ASSERT_TRUE(run_until([&] { return game().phase == playerHandle::waiting; }, 600));
    EXPECT_EQ(place_of(0, 0).cell, 3);
    EXPECT_TRUE(engine::positions_equal(token_object(0, 0).position(), cell(3)));
    EXPECT_TRUE(state(0).held.empty());
}

struct Placement {
    int seat;
    int token;
    int cell;
    bool player_start = false;
};

struct ComputerCase {
    const char* rule;
    std::vector<Placement> placements;
    std::vector<int> values;
    int chosen; // blue's token index, -1 for a pass
    const char* log = nullptr;
};

class ComputerRuleTest : public MoveChoiceTest,
                         public ::testing::WithParamInterface<ComputerCase> {};

TEST_P(ComputerRuleTest, ChoosesByTheFirstRuleThatApplies) {
    const ComputerCase& c = GetParam();
    for (const Placement& p : c.placements) {
        place(p.seat, p.token, p.cell, p.cell >= 52);
        place_of(p.seat, p.token).lap_wrapped = p.player_start;
    }
    const std::size_t logs_before = count_events(Event::Kind::log);
    think(1, c.values);
    if (c.chosen < 0) {
        EXPECT_EQ(game().phase, playerHandle::waiting) << c.rule;
        EXPECT_TRUE(state(1).held.empty()) << c.rule;
    } else {
        EXPECT_EQ(selected(1), &token_object(1, c.chosen)) << c.rule;
        EXPECT_EQ(game().phase, playerHandle::movement) << c.rule;
    }
    if (c.log != nullptr) {
        EXPECT_EQ(count_events(Event::Kind::log, c.log), 1U) << c.rule;
    } else {
        EXPECT_EQ(count_events(Event::Kind::log), logs_before) << c.rule;
    }
}

// Blue starts on 14, its home cell is 63; closed opponents count at 1 (yellow), 27 (red) and
// 40 (green).
INSTANTIATE_TEST_SUITE_P(
    Rules, ComputerRuleTest,
    ::testing::Values(
        ComputerCase{"capture before the safe cell", {{1, 0, 18}, {1, 1, 30}, {0, 0, 34}}, {4}, 1},
        ComputerCase{"safe cell with two out", {{1, 0, 16}, {1, 1, 30}}, {6}, 0},
        ComputerCase{"no safe-cell rule with one out: a six opens", {{1, 1, 16}}, {6}, 0},
        ComputerCase{"last movable with one out", {{1, 2, 30}}, {3}, 2},
        ComputerCase{"one out that would pass home: pass", {{1, 0, 60}}, {5}, -1},
        ComputerCase{"chase one to five ahead, beyond the roll",
                     {{1, 0, 30}, {1, 1, 40}, {0, 0, 44}},
                     {3},
                     1,
                     "player front4"},
        ComputerCase{"the same opponent is a capture with a four",
                     {{1, 0, 30}, {1, 1, 40}, {0, 0, 44}},
                     {4},
                     1},
        ComputerCase{"nearest to home counts the lap", {{1, 0, 40}, {1, 1, 5, true}}, {1}, 1},
        ComputerCase{
            "nearest to home: the earlier token wins a tie", {{1, 0, 30}, {1, 1, 30}}, {2}, 0}));

TEST_F(MoveChoiceTest, ComputerHomeRuleTakesTheTokenHomeWithSixThenTwo) {
    // Yellow as the computer: its home cell is 57, the token stands on 49 = 57 - 8.
    state(0).person = false;
    place(0, 0, 20);
    place(0, 1, 49);
    think(0, {6, 2});
    EXPECT_EQ(selected(0), &token_object(0, 1));
    ASSERT_TRUE(run_until([&] { return state(0).tokens_home == 1; }, 600));
    EXPECT_EQ(place_of(0, 0).cell, 20);
}

// A Hard seat chooses on the match as the four seats hold it: with a green token two behind its
// second token, it takes that one to a safe cell where Classic takes the first. Its thinking
// draws nothing from the game's stream: the next dice are those the stream had before.
TEST_F(MoveChoiceTest, HardComputerTakesATokenOutOfDangerAndDrawsNoDice) {
    state(1).level = varnolet::ludo::Level::hard;
    place(1, 0, 22);
    place(1, 1, 43);
    place(3, 0, 41);
    engine::Random before = headless.engine.random();
    think(1, {5});
    EXPECT_EQ(selected(1), &token_object(1, 1));
    EXPECT_EQ(game().phase, playerHandle::movement);
    for (int draw = 0; draw < 8; ++draw) {
        EXPECT_EQ(headless.engine.random().range(1, 7), before.range(1, 7)) << draw;
    }
}

TEST_F(MoveChoiceTest, EasyComputerMovesOnlyATokenThatMayMove) {
    state(1).level = varnolet::ludo::Level::easy;
    place(1, 0, 60, true); // three from its home cell: a five would pass it
    place(1, 1, 30);
    think(1, {5});
    EXPECT_EQ(selected(1), &token_object(1, 1));
    EXPECT_EQ(game().phase, playerHandle::movement);
}

} // namespace
} // namespace ludo_testing
