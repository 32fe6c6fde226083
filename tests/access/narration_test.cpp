// What a watcher hears of a match, from views of it frame by frame: where a token would land
// along its own lap, a person's turn step by step, a computer's turn as one sentence, Snakes and
// Ladders' moves, jumps and places, and nothing said twice.
#include "access/ludo_watch.h"
#include "access/snakes_watch.h"
#include "access/spoken.h"
#include "ludo/rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnolet {
namespace {

using Kind = spoken::Place::Kind;

// Leaves the lap and column flags at their defaults, so a caller whose token has wrapped or
// entered its column must set them itself: the cell number alone doesn't tell a first pass from a
// later one.
ludo::Token open_at(int cell) {
    ludo::Token token;
    token.open = true;
    token.cell = cell;
    return token;
}

// One row of the landing table: `token` of `seat` with the die value `value`, then the expected
// results. `from` and `to` count squares along the seat's own lap, unlike the token's cell, which
// is numbered on the board. An empty `to` means that the value can't be played.
struct LandingCase {
    const char* what;
    int seat;
    ludo::Token token;
    int value;
    spoken::Place from;
    std::optional<spoken::Place> to;
};

TEST(Landing, CountsAlongTheSeatsOwnLapFromItsStartToHome) {
    ludo::Token yard;
    yard.cell = 1; // a token in its yard stands for its start cell
    // Blue starts on cell 14, so cell 50 is square 50 - 14 + 1 = 37. The 4 carries it over the end
    // of the 52-cell ring to cell 2, which must still count on to 41 rather than start again.
    ludo::Token blue_past_wrap = open_at(50);
    ludo::Token blue_lap_done = open_at(12);
    // Cell 12 lies before blue's start cell, so only the wrapped flag makes it a late square: 12 -
    // 14 + 1 + 52 = 51, from which a 3 enters the column at 54.
    blue_lap_done.lap_wrapped = true;
    // Home is 57: from 54 a 3 reaches it exactly, while a 4 would make 58 and so gives no landing.
    // The same token serves both cases.
    ludo::Token yellow_in_column = open_at(54); // the column's third cell
    yellow_in_column.in_home_column = true;
    yellow_in_column.lap_wrapped = true;
    const std::vector<LandingCase> cases = {
        {"out of the yard with a six", 0, yard, 6, {Kind::yard, 0}, {{Kind::square, 1}}},
        {"along the ring", 0, open_at(3), 4, {Kind::square, 3}, {{Kind::square, 7}}},
        {"blue starts on cell 14", 1, open_at(14), 5, {Kind::square, 1}, {{Kind::square, 6}}},
        {"blue past the ring's wrap",
         1,
         blue_past_wrap,
         4,
         {Kind::square, 37},
         {{Kind::square, 41}}},
        {"into the home column", 1, blue_lap_done, 3, {Kind::square, 51}, {{Kind::square, 54}}},
        {"home on the exact count", 0, yellow_in_column, 3, {Kind::square, 54}, {{Kind::home, 57}}},
        {"past home: no move", 0, yellow_in_column, 4, {Kind::square, 54}, std::nullopt},
    };
    for (const LandingCase& c : cases) {
        const ludo::SeatTrack& track = ludo::seat_tracks[static_cast<std::size_t>(c.seat)];
        const spoken::Place from = lap_place(c.token, track);
        EXPECT_EQ(from.kind, c.from.kind) << c.what;
        EXPECT_EQ(from.square, c.from.square) << c.what;
        const std::optional<spoken::Place> to = landing(c.token, track, c.value);
        // An assertion, not an expectation: once both sides agree on having a value, the check of
        // `to` below also covers reading `c.to`.
        ASSERT_EQ(to.has_value(), c.to.has_value()) << c.what;
        if (to) {
            EXPECT_EQ(to->kind, c.to->kind) << c.what;
            EXPECT_EQ(to->square, c.to->square) << c.what;
        }
    }
    spoken::Place start{Kind::square, 14};
    spoken::Place end{Kind::square, 20};
    EXPECT_EQ(spoken::token_option(2, start, &end).shown(), "Token 2, square 14 to 20");
}

// A two-seat match of a person (yellow) and the computer (red), frame by frame.
class LudoNarrationTest : public ::testing::Test {
protected:
    LudoNarrationTest() {
        // All four seats get a colour, a track and four yard tokens, but only those marked as
        // playing below are named in the opening sentence.
        for (int seat = 0; seat < 4; ++seat) {
            LudoSeatView& view = now.seats[static_cast<std::size_t>(seat)];
            view.colour = colours[seat];
            view.track = ludo::seat_tracks[static_cast<std::size_t>(seat)];
            for (int number = 1; number <= 4; ++number) {
                const ludo::Token yard = ludo::token_in_yard(view.track);
                view.tokens.push_back({number, yard, false, false});
            }
        }
        yellow().playing = true;
        yellow().person = true;
        yellow().name = "User";
        red().playing = true;
        red().name = "BOT";
        now.shown = true;
    }
    // The two seats sit opposite each other, at indices 0 and 2; a test gives red the turn with
    // `now.turn = 2`.
    LudoSeatView& yellow() { return now.seats[0]; }
    LudoSeatView& red() { return now.seats[2]; }
    // One frame: what was said in it.
    std::vector<std::string> frame() {
        std::vector<std::string> said;
        // The narration keeps its state between calls and speaks from what changed in the view. A
        // test must therefore call this after each change it wants noticed; two changes made
        // before one call are seen as one.
        narration.observe(
            now, [&said](const spoken::Message& sentence) { said.push_back(sentence.shown()); });
        heard.insert(heard.end(), said.begin(), said.end());
        return said;
    }
    void phase(playerHandle next) { now.phase = next; }

    static constexpr const char* colours[4] = {"Yellow", "Blue", "Red", "Green"};
    LudoView now;
    LudoNarration narration;
    std::vector<std::string> heard;
};

TEST_F(LudoNarrationTest, APersonsTurnIsSaidAsItHappensAndEachThingOnce) {
    EXPECT_EQ(frame(), (std::vector<std::string>{"The match begins: Yellow, User; Red, BOT.",
                                                 "Yellow's turn: roll the dice."}));
    phase(playerHandle::striking);
    yellow().rolling = true;
    yellow().face = 6;
    EXPECT_TRUE(frame().empty()) << "the face is not seen while the dice spins";
    yellow().rolling = false;
    // A 6 keeps the turn: the phase falls back to `strike` with the same seat, and the value waits
    // in `held` until a token uses it.
    yellow().held = {6};
    phase(playerHandle::strike);
    EXPECT_EQ(frame(), (std::vector<std::string>{"Yellow rolled 6: roll again."}));
    EXPECT_TRUE(frame().empty());

    phase(playerHandle::striking);
    yellow().face = 4;
    frame();
    yellow().held = {6, 4};
    phase(playerHandle::thinking);
    EXPECT_TRUE(frame().empty()) << "said with what follows it";
    for (LudoTokenView& token : yellow().tokens) {
        token.offered = true;
    }
    // The roll just made is 4, but the choice is for the 6, the first value held. With every token
    // in the yard, each option leads to square 1.
    EXPECT_EQ(frame(), (std::vector<std::string>{"Yellow rolled 4. Choose a token for 6: "
                                                 "Token 1, out of the yard to square 1; "
                                                 "Token 2, out of the yard to square 1; "
                                                 "Token 3, out of the yard to square 1; "
                                                 "Token 4, out of the yard to square 1."}));
    EXPECT_TRUE(frame().empty()) << "an offer that stands is not said again";

    // Token 2 comes out, then moves by the 4 onto a red token, which it captures.
    for (LudoTokenView& token : yellow().tokens) {
        token.offered = false;
    }
    yellow().tokens[1].state.open = true;
    // The 6 is spent on coming out, leaving the 4. The cell needs no change, since a yard token
    // already carries its start cell.
    yellow().held = {4};
    phase(playerHandle::movement);
    EXPECT_EQ(frame(), (std::vector<std::string>{"Yellow brings token 2 out to square 1."}));
    // Cell 1 plus the 4. Yellow starts on cell 1, so its ring cells and lap squares have the same
    // numbers.
    yellow().tokens[1].state.cell = 5;
    EXPECT_EQ(frame(), (std::vector<std::string>{"Yellow moves token 2 from square 1 to 5."}));
    phase(playerHandle::colliding);
    // The walk back is the whole sign of a capture here: red's token was never opened or placed on
    // cell 5 in this view.
    red().tokens[0].walking_back = true;
    EXPECT_EQ(frame(), (std::vector<std::string>{"Yellow captured Red: back to the yard."}));
    EXPECT_TRUE(narration.covered()) << "the capture's notice is not said again";
    yellow().held.clear();
    phase(playerHandle::strike);
    EXPECT_EQ(frame(), (std::vector<std::string>{"Yellow, roll again."}));
    EXPECT_FALSE(narration.covered());

    phase(playerHandle::striking);
    yellow().face = 3;
    frame();
    phase(playerHandle::thinking);
    frame();
    // Token 2 stands open on square 5, yet no token was offered or moved between the roll and
    // `waiting`. That is what is reported as no move; the narration doesn't work out the options
    // itself.
    phase(playerHandle::waiting);
    EXPECT_EQ(frame(), (std::vector<std::string>{"Yellow rolled 3: no move."}));
}

TEST_F(LudoNarrationTest, AComputersTurnIsOneSentenceOnceItEnds) {
    now.turn = 2;
    EXPECT_EQ(frame().size(), 1U) << "only the match's beginning";
    phase(playerHandle::striking);
    red().face = 6;
    frame();
    phase(playerHandle::strike);
    // Where a person's 6 is announced at once, the computer's is kept for the closing sentence.
    EXPECT_TRUE(frame().empty());
    phase(playerHandle::striking);
    // The face still shows the old 6 while the second roll runs, and 2 appears only with
    // `thinking`. The sentence must say "6 and 2", so a face read at the start of `striking` would
    // be wrong.
    frame();
    red().face = 2;
    phase(playerHandle::thinking);
    frame();
    red().tokens[0].state.open = true;
    phase(playerHandle::movement);
    frame();
    // Two cells on from red's start cell, 27: 29 - 27 + 1 = 3, the square named in the sentence.
    red().tokens[0].state.cell = 29;
    yellow().tokens[3].walking_back = true;
    phase(playerHandle::colliding);
    EXPECT_TRUE(frame().empty());
    phase(playerHandle::waiting);
    EXPECT_EQ(frame(), (std::vector<std::string>{
                           "Red rolled 6 and 2: token 1 out, token 1 to square 3, captures "
                           "Yellow."}));
    EXPECT_TRUE(frame().empty());
    now.turn = 0;
    phase(playerHandle::strike);
    EXPECT_EQ(frame(), (std::vector<std::string>{"Yellow's turn: roll the dice."}));
}

TEST(SnakesNarration, MovesJumpsAndPlacesAreSaidAndAComputersTurnIsOneSentence) {
    SnakesView now;
    now.shown = true;
    // The fourth seat stays at its defaults, not playing, and so is missing from the opening
    // sentence.
    now.seats.resize(4);
    now.seats[0] = {true, true, "Yellow", 0, 0};
    now.seats[1] = {true, true, "Blue", 0, 0};
    now.seats[2] = {true, false, "Red", 0, 0};
    SnakesNarration narration;
    std::vector<std::string> heard;
    // Sentences gather in one list compared at the end, which proves their order and that none is
    // repeated, but not the frame in which each was said.
    const auto frame = [&] {
        narration.observe(
            now, [&heard](const spoken::Message& sentence) { heard.push_back(sentence.shown()); });
    };
    frame();
    now.phase = playerHandle::striking;
    now.seats[0].face = 4;
    now.seats[0].target = 4;
    frame();
    now.phase = playerHandle::movement;
    frame();
    now.phase = playerHandle::colliding;
    frame();
    // The target changes while the phase stays `colliding`, with no new roll; this second change
    // is what is told as a climb from 4 to 35.
    now.seats[0].target = 35; // the ladder at its foot
    frame();
    now.phase = playerHandle::waiting;
    frame();

    now.turn = 2;
    now.phase = playerHandle::striking;
    now.seats[2].face = 5;
    now.seats[2].target = 5;
    frame();
    now.phase = playerHandle::movement;
    frame();
    now.phase = playerHandle::waiting;
    frame();

    // Blue, on 97, finishes with a 3 and leaves the race, which goes on.
    now.turn = 1;
    now.phase = playerHandle::striking;
    // Blue's target was 0 until now, yet the sentence says it moves from 97: the starting square
    // comes from target minus face, 100 - 3, not from the target seen earlier.
    now.seats[1].target = 100;
    now.seats[1].face = 3;
    frame();
    now.phase = playerHandle::movement;
    frame();
    // Leaving the turn order after reaching 100 is what `finish_race` does to a finisher among
    // people; here it brings the sentence with the place, 1 for the first to finish.
    now.seats[1].playing = false;
    now.phase = playerHandle::waiting;
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "The match begins: Yellow, person; Blue, person; Red, computer.",
                         "Yellow's turn: roll the dice.",
                         "Yellow rolled 4 and moves to square 4.",
                         "Yellow climbs a ladder from square 4 to 35.",
                         "Red rolled 5: to square 5.",
                         "Blue's turn: roll the dice.",
                         "Blue rolled 3 and moves from square 97 to 100.",
                         "Blue reaches square 100 in place 1.",
                     }));
}

} // namespace
} // namespace varnolet
