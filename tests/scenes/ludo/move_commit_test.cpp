// The move commit: opening, plain moves, the refused move past the home cell (keeping or giving
// up the values), the wrap past cell 51 and the split at the turn into the home column.
#include "engine/headless/recorder.h"
#include "engine/scene_object.h"
#include "tests/scenes/ludo/ludo_fixture.h"

namespace ludo_testing {
namespace {

using engine::headless::Event;

// Builds one board position per table row, calls setPuckValue on token 0 directly and checks what
// the commit leaves behind. The commit only fixes the move: the token's `cell` becomes the target
// at once, while `nextcount` stays on the cell the walk will start from. Held values and selection
// are checked straight after the call, and the chips on screen one frame later. A refused move is
// recognised by its unchanged cell, its log entry and whether the values were given up.
struct CommitCase {
    const char* what;
    int seat;
    int cell; // -1: closed
    bool home_column;
    // Copied into lap_wrapped, the flag that lets a token turn at its lap end. Blue on 10 with it
    // set and a 5 stops at 12 and turns.
    bool player_start;
    // The commit uses the front value: {6, 3} moves by 6 and leaves {3}.
    std::vector<int> values;
    int other_open_cell; // -1: no second open token
    // Expected.
    int previous;
    // Compared with nextcount, while `previous` is compared with the target cell. Blue on 50 with
    // a 4 gives 50 + 4 - 52 = 2 as the target and keeps 50 here.
    int next;
    bool player_start_after;
    // True once the value carries past the lap end: blue on 10 turns with a 5, but a 2 lands
    // exactly on 12 and leaves it false.
    bool roundcomplete;
    // Steps still to walk after the turn: yellow on 49 with a 6 would reach 55, so it stops at 51
    // with 4 left.
    int remaining;
    std::vector<int> values_after;
};

class MoveCommitTest : public LudoMatchTest, public ::testing::WithParamInterface<CommitCase> {
protected:
    void SetUp() override {
        LudoMatchTest::SetUp();
        configure({{0, true, "P1"}, {1, true, "P2"}}, 0, false);
        headless.frames(1);
    }
};

TEST_P(MoveCommitTest, FixesTheWalkAndUsesTheValue) {
    const CommitCase& c = GetParam();
    MyPlayer& player = seat(c.seat);
    if (c.cell >= 0) {
        place(c.seat, 0, c.cell, c.home_column);
        place_of(c.seat, 0).lap_wrapped = c.player_start;
    }
    // The second open token decides what a refusal costs: with it the values stay for another
    // move, without it they are all discarded.
    if (c.other_open_cell >= 0) {
        place(c.seat, 1, c.other_open_cell);
    }
    give_values(c.seat, c.values);
    // Both counts are taken after the setup, so the later differences belong to the commit alone.
    const int open_before = state(c.seat).tokens_out;
    const std::size_t logs_before = count_events(Event::Kind::log);
    game().current = c.seat;
    player.setPuckValue(token(c.seat, 0));

    const varnolet::ludo::Token& piece = place_of(c.seat, 0);
    EXPECT_EQ(piece.cell, c.previous) << c.what;
    EXPECT_EQ(token(c.seat, 0).nextcount, c.next) << c.what;
    EXPECT_EQ(piece.lap_wrapped, c.player_start_after) << c.what;
    EXPECT_EQ(piece.lap_complete, c.roundcomplete) << c.what;
    EXPECT_EQ(piece.steps_into_home, c.remaining) << c.what;
    EXPECT_TRUE(piece.open) << c.what;
    EXPECT_EQ(held(c.seat), c.values_after) << c.what;
    // Holds for the refused rows too: a refusal still leaves the token selected.
    EXPECT_EQ(player.selected_token(), &token(c.seat, 0)) << c.what;
    // Chips of used or discarded values disappear only when the frame ends, so their number is
    // compared after one frame.
    headless.frames(1);
    EXPECT_EQ(player.chips().size(), c.values_after.size()) << c.what;
    EXPECT_EQ(state(c.seat).tokens_out, open_before + (c.cell < 0 ? 1 : 0)) << c.what;
    // Blue's home cell is 63, so from 60 a 4 is refused (64) and a 3 is allowed (63). A closed
    // token is never refused, hence the check on the cell first.
    const bool refused =
        c.cell >= 0 && c.cell + c.values.front() > varnolet::ludo::home_cell_of(c.seat);
    EXPECT_EQ(count_events(Event::Kind::log), logs_before + (refused ? 1 : 0)) << c.what;
    if (refused) {
        EXPECT_EQ(count_events(Event::Kind::log, std::to_string(open_before)), 1U) << c.what;
    }
}

// Yellow (seat 0): start 1, lap end 51, home column 52 to 57. Blue (seat 1): start 14, lap end
// 12, home column 58 to 63.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveCommitTest,
    ::testing::Values(
        CommitCase{"closed token opens onto its start cell",
                   1,
                   -1,
                   false,
                   false,
                   {4},
                   -1,
                   14,
                   14,
                   false,
                   false,
                   0,
                   {}},
        CommitCase{"past the home cell, one token out: all values go",
                   1,
                   60,
                   true,
                   true,
                   {4, 2},
                   -1,
                   60,
                   60,
                   true,
                   true,
                   1,
                   {}},
        CommitCase{"past the home cell, two tokens out: all values stay",
                   1,
                   60,
                   true,
                   true,
                   {4, 2},
                   30,
                   60,
                   60,
                   true,
                   true,
                   1,
                   {4, 2}},
        CommitCase{
            "exactly onto the home cell", 1, 60, true, true, {3}, -1, 63, 60, true, true, 1, {}},
        CommitCase{"the wrap past 51 sets player_start",
                   1,
                   50,
                   false,
                   false,
                   {4},
                   -1,
                   2,
                   50,
                   true,
                   false,
                   0,
                   {}},
        CommitCase{"the unwrapping seat turns at 51 with no wrap",
                   0,
                   49,
                   false,
                   true,
                   {6, 3},
                   -1,
                   51,
                   49,
                   true,
                   true,
                   4,
                   {3}},
        CommitCase{"past the lap end: stop there with the rest to go",
                   1,
                   10,
                   false,
                   true,
                   {5},
                   -1,
                   12,
                   10,
                   true,
                   true,
                   3,
                   {}},
        CommitCase{"exactly onto the lap end stays on the ring",
                   1,
                   10,
                   false,
                   true,
                   {2},
                   -1,
                   12,
                   10,
                   true,
                   false,
                   0,
                   {}}));

} // namespace
} // namespace ludo_testing
