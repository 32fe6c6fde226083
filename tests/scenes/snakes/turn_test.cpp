// The turn manager: start, the caption, the avatar highlight, passing the turn over seats that
// do not play, and the per-frame step while time stands still.
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "snakes_match_fixture.h"

namespace {

using snakes_testing::SnakesMatchTest;
using varnolet::playerHandle;

using TurnTest = SnakesMatchTest;

// Checks who holds the turn, frame by frame, through the chosen seat, the phase, the caption and
// the avatars. Each test calls configure with its seats and starting seat first, and the next
// frame starts the match. From there a test sets the phase to waiting by hand, as after a finished
// move, and the following frame passes the turn.
TEST_F(TurnTest, StartShowsTheStartingSeatAndItsCaption) {
    configure({{0, true}, {2, true}}, 2, false, 2);
    headless.frames(1);
    EXPECT_EQ(turns().player_chance(), varnolet::red);
    EXPECT_EQ(game().phase, playerHandle::strike);
    EXPECT_EQ(caption(), "Red turn");
    EXPECT_TRUE(match.avatars[2]->active_self());
}

class FirstHighlightTest : public SnakesMatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstHighlightTest, HidesTheBlueAvatarUnlessBlueStarts) {
    // `prev` starts at seat 1, so the first highlight hides avatar 1 before it shows its own.
    const int starting = GetParam();
    // Every avatar is switched on first, so one found hidden afterwards was hidden by the
    // highlight and not left off from the start.
    for (const auto& avatar : match.avatars) {
        avatar->set_active(true);
    }
    configure({{starting, true}, {(starting + 2) % 4, true}}, starting, false, 2);
    headless.frames(1);
    for (int seat = 0; seat < 4; ++seat) {
        // Starting at 1 leaves all four shown, because avatar 1 is hidden and then shown again;
        // starting at 0, 2 or 3 leaves just avatar 1 hidden.
        const bool expected = seat == starting || seat != 1;
        EXPECT_EQ(match.avatars[static_cast<std::size_t>(seat)]->active_self(), expected)
            << "avatar " << seat;
    }
}

INSTANTIATE_TEST_SUITE_P(StartingSeats, FirstHighlightTest, ::testing::Values(0, 1, 2, 3));

TEST_F(TurnTest, PassingSkipsSeatsThatDoNotPlayOneFramePerSeat) {
    configure({{0, true}, {2, true}}, 0, false, 2);
    headless.frames(1);
    const std::vector<int> expected_order = {2, 0, 2, 0};
    int from = 0;
    for (int to : expected_order) {
        game().phase = playerHandle::waiting;
        headless.frames(1); // passes over the seat in between, which does not play
        // A pass moves one seat per frame: from 0 the turn rests on idle seat 1, still waiting,
        // and reaches 2 a frame later. Caption and highlight stay with the old seat meanwhile.
        EXPECT_EQ(static_cast<int>(turns().player_chance()), (from + 1) % 4);
        EXPECT_EQ(game().phase, playerHandle::waiting);
        EXPECT_EQ(caption(), from == 0 ? "Yellow turn" : "Red turn");
        EXPECT_TRUE(match.avatars[static_cast<std::size_t>(from)]->active_self());
        headless.frames(1);
        EXPECT_EQ(static_cast<int>(turns().player_chance()), to);
        EXPECT_EQ(game().phase, playerHandle::strike);
        EXPECT_EQ(caption(), to == 0 ? "Yellow turn" : "Red turn");
        EXPECT_TRUE(match.avatars[static_cast<std::size_t>(to)]->active_self());
        EXPECT_FALSE(match.avatars[static_cast<std::size_t>(from)]->active_self());
        EXPECT_EQ(turns().passindex, from + 1);
        from = to;
    }
}

TEST_F(TurnTest, AllFourSeatsFollowColourOrder) {
    // Starting at seat 3 makes the first pass wrap round to 0. With no idle seat between, one
    // frame per pass is enough.
    configure({{0, true}, {1, true}, {2, true}, {3, true}}, 3, false, 4);
    headless.frames(1);
    const char* const captions[] = {"Yellow turn", "Blue turn", "Red turn", "Green turn"};
    for (int to : {0, 1, 2, 3, 0}) {
        game().phase = playerHandle::waiting;
        headless.frames(1);
        EXPECT_EQ(static_cast<int>(turns().player_chance()), to);
        EXPECT_EQ(caption(), captions[to]);
    }
}

TEST_F(TurnTest, PerFrameStepRunsWhileTimeStandsStill) {
    configure({{1, false}, {3, false}}, 1, true, 2);
    engine.set_time_scale(0);
    // The roll must be forced before the first frame, because a computer seat rolls in it without
    // a touch.
    engine.random().force_next(4);
    headless.frames(1);
    EXPECT_EQ(game().phase, playerHandle::striking); // the computer rolled
    headless.frames(300);
    EXPECT_EQ(game().phase, playerHandle::striking); // its settle waits for time
    EXPECT_TRUE(seat(1).spinning());
    engine.set_time_scale(1);
    EXPECT_GT(frames_until(playerHandle::movement), 0);
}

TEST_F(TurnTest, StartingSeatOutOfRangeLeavesTheMatchUnstarted) {
    configure({{0, false}, {2, false}}, 7, true, 2);
    headless.frames(120);
    // Both seats are computers and would roll unaided in a started match, so a last roll of 0
    // shows that seat 7 started nothing. The phase alone would not, as a started match also shows
    // strike.
    EXPECT_EQ(state(0).last_roll, 0);
    EXPECT_EQ(state(2).last_roll, 0);
    EXPECT_EQ(game().phase, playerHandle::strike);
}

} // namespace
