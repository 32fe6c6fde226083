// The win announcement: the panel against the computer for a person and for the computer, the
// ranking among two, three and four people with finishers leaving the turn order.
#include "engine/assets.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "snakes_match_fixture.h"

namespace {

using snakes_testing::SnakesMatchTest;
using varnolet::playerHandle;

class WinTest : public SnakesMatchTest {
protected:
    // The current seat, a person, touches its dice for a six from square 94 onto 100.
    void place_and_finish(int index) {
        place(index, 94);
        engine.random().force_next(6);
        headless.touch_world(dice(index).position());
        frames_until(playerHandle::colliding);
        headless.frames(1);
    }
    // Runs frames until the turn belongs to a seat in strike.
    void next_turn() {
        headless.frames(1);
        frames_until(playerHandle::strike);
    }
    std::string win_text() { return ui->winpanel->child(1)->child(0)->ui_text()->text; }
    std::string row(int place) { return ui->win[static_cast<std::size_t>(place)]->ui_text()->text; }
    engine::Sprite win_picture() { return ui->winpanel->child(0)->ui_image()->sprite; }
};

struct AgainstComputerCase {
    int winner;
    bool person;
    int max_player;
    const char* text;
    int picture;
};

class AgainstComputerTest : public WinTest,
                            public ::testing::WithParamInterface<AgainstComputerCase> {};

TEST_P(AgainstComputerTest, FirstFinisherEndsTheMatch) {
    const AgainstComputerCase test = GetParam();
    // Only the winner is a person when `person`; the other seats are computers.
    const int other = (test.winner + 2) % 4;
    if (test.max_player == 2) {
        configure({{test.winner, test.person}, {other, !test.person}}, test.winner, true, 2);
    } else {
        configure({{0, test.person && test.winner == 0},
                   {1, test.person && test.winner == 1},
                   {2, test.person && test.winner == 2},
                   {3, test.person && test.winner == 3}},
                  test.winner, true, 4);
    }
    // The winner stands on 94 and rolls a six: a computer in its first frame, a person by touch.
    place(test.winner, 94);
    engine.random().force_next(6);
    headless.frames(1);
    if (test.person) {
        headless.touch_world(dice(test.winner).position());
    }
    frames_until(playerHandle::colliding);
    headless.frames(1);
    EXPECT_TRUE(ui->winpanel->active_self());
    EXPECT_EQ(win_picture(), ui->winimg[static_cast<std::size_t>(test.picture)]);
    EXPECT_EQ(win_text(), test.text);
    EXPECT_FALSE(dice(test.winner).active_self());
    EXPECT_TRUE(seat(test.winner).game_object().active_self());
    EXPECT_EQ(engine.time_scale(), 0);
    EXPECT_GE(rewarded_requests(), 1U);
    for (const auto& line : ui->win) {
        EXPECT_EQ(line->ui_text()->text, "");
    }
    // The match is held: the turn still passes, but no piece moves any more.
    const engine::Vec3 before = piece(other).position();
    headless.frames(600);
    EXPECT_EQ(piece(other).position(), before);
    EXPECT_TRUE(on_square(test.winner, 100));
}

INSTANTIATE_TEST_SUITE_P(Cases, AgainstComputerTest,
                         ::testing::Values(AgainstComputerCase{0, true, 2, "Yellow Player won", 0},
                                           AgainstComputerCase{2, false, 2, "Red Com Won", 1},
                                           AgainstComputerCase{1, true, 4, "Blue Player won", 0},
                                           AgainstComputerCase{3, false, 4, "Green Com Won", 1}));

TEST_F(WinTest, TwoPeopleShowTheRankingAtTheFirstFinisher) {
    configure({{1, true}, {3, true}}, 3, false, 2);
    headless.frames(1);
    place_and_finish(3);
    EXPECT_EQ(row(0), "1 Green Player");
    EXPECT_TRUE(ui->winpanel->active_self());
    EXPECT_EQ(win_picture(), ui->winimg[2]);
    EXPECT_EQ(win_text(), "");
    EXPECT_FALSE(state(3).plays);
    EXPECT_FALSE(state(3).person);
    EXPECT_FALSE(seat(3).game_object().active_self());
    EXPECT_FALSE(match.avatars[3]->active_self());
    EXPECT_EQ(engine.time_scale(), 0);
    EXPECT_EQ(game().finishers, 1);
}

struct RankingCase {
    int players;
    std::vector<int> finish_order; // all but the last seat left
    std::vector<std::string> rows;
};

class RankingTest : public WinTest, public ::testing::WithParamInterface<RankingCase> {};

TEST_P(RankingTest, FinishersLeaveAndTheLastOneLeftGetsNoRow) {
    const RankingCase test = GetParam();
    if (test.players == 3) {
        configure({{0, true}, {1, true}, {3, true}}, 0, false, 3);
    } else {
        configure({{0, true}, {1, true}, {2, true}, {3, true}}, 0, false, 4);
    }
    headless.frames(1);
    std::size_t requests = rewarded_requests();
    for (std::size_t place = 0; place < test.finish_order.size(); ++place) {
        const int finisher = test.finish_order[place];
        // Seats that are not to finish now take a plain move; the finisher rolls onto 100.
        while (static_cast<int>(turns().player_chance()) != finisher) {
            engine.random().force_next(1);
            headless.touch_world(dice(static_cast<int>(turns().player_chance())).position());
            next_turn();
        }
        place_and_finish(finisher);
        EXPECT_EQ(rewarded_requests(), ++requests);
        EXPECT_EQ(row(static_cast<int>(place)), test.rows[place]);
        EXPECT_FALSE(state(finisher).plays);
        EXPECT_FALSE(seat(finisher).game_object().active_self());
        const bool last = place + 1 == test.finish_order.size();
        EXPECT_EQ(ui->winpanel->active_self(), last);
        EXPECT_EQ(engine.time_scale(), last ? 0 : 1);
        if (!last) {
            // The finisher is skipped from now on.
            for (int turn = 0; turn < 6; ++turn) {
                next_turn();
                EXPECT_NE(static_cast<int>(turns().player_chance()), finisher);
                engine.random().force_next(1);
                headless.touch_world(dice(static_cast<int>(turns().player_chance())).position());
            }
            next_turn();
        }
    }
    EXPECT_EQ(win_picture(), ui->winimg[2]);
    EXPECT_EQ(game().finishers, test.players - 1);
    for (std::size_t place = test.finish_order.size(); place < ui->win.size(); ++place) {
        EXPECT_EQ(row(static_cast<int>(place)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RankingTest,
    ::testing::Values(RankingCase{3, {1, 3}, {"1 Blue Player", "2 Green Player"}},
                      RankingCase{
                          4, {2, 0, 3}, {"1 Red Player", "2 Yellow Player", "3 Green Player"}}));

TEST_F(WinTest, WinPlayerIgnoresASeatNotOnOneHundred) {
    configure({{0, true}, {2, true}}, 0, false, 2);
    headless.frames(1);
    place(0, 57);
    ui->winPlayer();
    EXPECT_EQ(game().finishers, 0);
    EXPECT_EQ(row(0), "");
    EXPECT_FALSE(ui->winpanel->active_self());
    EXPECT_TRUE(state(0).plays);
}

} // namespace
