// Whole computer matches played to victory from many seeds, with the match's invariants checked
// after every frame.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "tests/scenes/ludo/ludo_fixture.h"

#include <sstream>

namespace ludo_testing {
namespace {

// Every match must end within 200,000 frames at 1/60 s (about 56 minutes of play). Seeds 1 to 40
// of four computers took 38,000 to 116,000 frames; two computers 20,000 to 31,000.
constexpr int frame_bound = 200000;

struct MatchCase {
    std::uint64_t seed;
    std::vector<int> seats;
};

// play() advances the match one frame at a time and calls check_invariants() after each, so a
// fault is reported at the first frame that shows it. The derived suites add only the seed and the
// choice of seats.
class MatchPropertyTest : public LudoMatchTest {
protected:
    // The first broken invariant, or empty.
    std::string check_invariants() {
        std::ostringstream fault;
        // All four seats are checked even when two play: the tokens of an absent seat must stay
        // closed, on valid cells and uncounted.
        for (int s = 0; s < 4; ++s) {
            MyPlayer& player = seat(s);
            const varnolet::ludo::Seat& at = state(s);
            // Values and chips are parallel lists, one chip for each held value. They are compared
            // between frames, so they may differ during a frame but not at its end.
            if (at.held.size() != LudoTestAccess::chips(player).size()) {
                fault << "seat " << s << ": " << at.held.size() << " values, "
                      << LudoTestAccess::chips(player).size() << " chips";
                return fault.str();
            }
            // A token that gets home moves from one count to the other, which keeps the sum at 4.
            // play() relies on tokens_home to see the victory.
            if (at.tokens_home + at.tokens_left != 4) {
                fault << "seat " << s << ": potted + total != 4";
                return fault.str();
            }
            // Only the seat's own column is accepted: for seat 1 that is cells 58 to 63, so a blue
            // token on cell 55 is a fault.
            const int start_home = varnolet::ludo::track(s).startHome;
            const int end_home = varnolet::ludo::home_cell_of(s);
            int open = 0;
            for (engine::SceneObject* child : player.myPuck1->children()) {
                const puck* piece = child->get<puck>();
                const varnolet::ludo::Token& place = *piece->state();
                // A token flagged isReset or isIn is left out even if its place still says open,
                // so tokens_out must already have dropped it.
                if (place.open && !piece->isReset && !piece->isIn) {
                    ++open;
                }
                // A closed token passes as on the ring, because its place holds the seat's start
                // cell while its object stands in the yard.
                const bool on_ring = place.cell >= 0 && place.cell <= 51;
                const bool in_column = place.cell >= start_home && place.cell <= end_home;
                if (!on_ring && !in_column) {
                    fault << "seat " << s << ": token on cell " << place.cell;
                    return fault.str();
                }
                // nextcount runs one ahead of the cell for a token at rest, so one standing on
                // home cell 63 may hold 64, the upper bound here.
                if (piece->nextcount < 0 || piece->nextcount > end_home + 1) {
                    fault << "seat " << s << ": token heading for cell " << piece->nextcount;
                    return fault.str();
                }
            }
            if (open != at.tokens_out) {
                fault << "seat " << s << ": openPuckCount " << at.tokens_out << ", open " << open;
                return fault.str();
            }
        }
        return {};
    }

    // Describes a match that ran out of frames. Each token prints as cell/nextcount with its
    // flags, so an open token resting on cell 20 reads [20/21 open].
    std::string dump() {
        std::ostringstream out;
        out << "chance " << turns().player_chance() << " phase "
            << varnolet::phase_name(game().phase) << "\n";
        for (int s = 0; s < 4; ++s) {
            MyPlayer& player = seat(s);
            const varnolet::ludo::Seat& at = state(s);
            out << "seat " << s << " open " << at.tokens_out << " total " << at.tokens_left
                << " potted " << at.tokens_home << " values " << at.held.size() << " tokens:";
            for (engine::SceneObject* child : player.myPuck1->children()) {
                const puck* piece = child->get<puck>();
                const varnolet::ludo::Token& place = *piece->state();
                out << " [" << place.cell << "/" << piece->nextcount << (place.open ? " open" : "")
                    << (place.in_home_column ? " home" : "") << (piece->isReset ? " reset" : "")
                    << (piece->isIn ? " in" : "") << "]";
            }
            out << "\n";
        }
        return out.str();
    }

    // Plays to victory; returns the frames it took, or -1 with the fault in `failure`.
    int play(const std::vector<int>& seats) {
        std::vector<SeatSetup> setup;
        setup.reserve(seats.size());
        for (const int s : seats) {
            setup.push_back({s, false, "Computer"});
        }
        // The first seat in the list starts, so the order of `seats` matters as well as its
        // members.
        configure(setup, seats.front(), true);
        for (int frame = 1; frame <= frame_bound; ++frame) {
            headless.frames(1);
            // The check comes before the victory test, so the winning frame must keep the
            // invariants too.
            failure = check_invariants();
            if (!failure.empty()) {
                failure += " at frame " + std::to_string(frame);
                return -1;
            }
            for (const int s : seats) {
                if (state(s).tokens_home == 4) {
                    winner = s;
                    return frame;
                }
            }
        }
        failure = "no victory within the frame bound\n" + dump();
        return -1;
    }

    // Overwritten on every frame and empty while the invariants hold; after play() returns -1 it
    // holds the text that the assertion prints.
    std::string failure;
    int winner = -1;
};

class FourComputerMatch : public MatchPropertyTest,
                          public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(FourComputerMatch, EndsInVictoryKeepingInvariants) {
    // The fixture builds every match with the same default seed, so the reseed is what makes the
    // cases differ. It must come before play() runs the first frame of the match.
    headless.engine.random().reseed(GetParam());
    const int frames = play({0, 1, 2, 3});
    // Frames are counted from 1, so any victory gives a positive number and -1 is the only failure
    // value.
    ASSERT_GT(frames, 0) << failure;
    // The victory freezes the match with the panel up.
    headless.frames(3);
    EXPECT_TRUE(match.winpanel->active_self());
    EXPECT_EQ(headless.engine.time_scale(), 0);
    EXPECT_EQ(count_events(engine::headless::Event::Kind::log, "exit"), 0U);
}

// Range leaves out its end, so this runs seeds 1 to 40.
INSTANTIATE_TEST_SUITE_P(Seeds, FourComputerMatch, ::testing::Range<std::uint64_t>(1, 41));

class TwoComputerMatch : public MatchPropertyTest,
                         public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(TwoComputerMatch, EndsInVictoryKeepingInvariants) {
    headless.engine.random().reseed(GetParam());
    // Opposite seats, then neighbours, so that skipped seats sit on both sides.
    const std::vector<int> seats =
        GetParam() % 2 == 0 ? std::vector<int>{0, 2} : std::vector<int>{3, 1};
    // Even seeds open with seat 0 and odd ones with seat 3, the first of each pair.
    const int frames = play(seats);
    ASSERT_GT(frames, 0) << failure;
    EXPECT_TRUE(winner == seats[0] || winner == seats[1]);
}

// Seeds 100 to 129 give fifteen matches to each pair of seats.
INSTANTIATE_TEST_SUITE_P(Seeds, TwoComputerMatch, ::testing::Range<std::uint64_t>(100, 130));

} // namespace
} // namespace ludo_testing
