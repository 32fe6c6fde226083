// The token: the offer pulse and its colliders, the walk back to the yard after a capture, the
// flight to the home tray, and reset.
#include "engine/components.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "tests/scenes/ludo/ludo_fixture.h"

namespace ludo_testing {
namespace {

// Sets token fields by hand in a match between two people, where no computer seat rolls, and lets
// frames run to see how the piece reacts. The pulse cases set the offer flags and the value, then
// read depth, scale and colliders. The other tests capture a token or mark it as arrived. A
// capture settles the lap state and the count of tokens out at once, while the piece on the board
// may still need many frames to walk back.
class TokenTest : public LudoMatchTest {
protected:
    void SetUp() override {
        LudoMatchTest::SetUp();
        configure({{0, true, "Player 1"}, {1, true, "Player 2"}}, 0, false);
        headless.frames(1);
    }
    bool box_on(int s, int t) { return token_object(s, t).box_collider_2d()->enabled; }
    bool circle_on(int s, int t) { return token_object(s, t).circle_collider_2d()->enabled; }
};

struct PulseCase {
    bool open;
    bool animated;
    // Offers tokens still in the yard, whereas `animated` offers open ones; a yard token with only
    // `animated` set does not pulse.
    bool open_state;
    int cell; // blue: endHome 63
    int value;
    bool pulses;
};

class PulseTest : public TokenTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(PulseTest, PulsesOnlyWhenOfferedAndTheValueFits) {
    const PulseCase& c = GetParam();
    if (c.open) {
        // Blue's home column starts at 58, so 60 is placed in the column and 30 on the ring.
        place(1, 0, c.cell, c.cell >= 58);
    }
    puck& piece = token(1, 0);
    piece.isAnimated = c.animated;
    piece.isOpenState = c.open_state;
    piece.count = c.value;
    headless.frames(3);
    const engine::SceneObject& object = token_object(1, 0);
    EXPECT_EQ(piece.pulsing(), c.pulses);
    EXPECT_EQ(object.position().z, c.pulses ? -0.2F : 0.0F);
    EXPECT_EQ(box_on(1, 0), c.pulses);
    EXPECT_EQ(circle_on(1, 0), !c.pulses);
    if (c.pulses) {
        EXPECT_GE(object.local_scale().x, 0.8F);
        EXPECT_LE(object.local_scale().x, 1.2F);
        EXPECT_NE(object.local_scale().x, 1.0F);
    } else {
        EXPECT_EQ(object.local_scale().x, 1.0F);
    }
    // Resting again puts it back on z = 0 with the circle collider.
    piece.isAnimated = false;
    // Either flag alone can make a token pulse, so both must be cleared before it rests.
    piece.isOpenState = false;
    headless.frames(1);
    EXPECT_EQ(object.position().z, 0.0F);
    EXPECT_TRUE(circle_on(1, 0));
    EXPECT_FALSE(box_on(1, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Offers, PulseTest,
    ::testing::Values(PulseCase{false, false, true, 14, 6, true},    // yard, offered with a six
                      PulseCase{false, true, false, 14, 3, false},   // yard, open tokens only
                      PulseCase{true, true, false, 30, 3, true},     // ring, offered
                      PulseCase{true, true, false, 60, 4, false},    // 60 + 4 passes 63
                      PulseCase{true, true, false, 60, 3, true},     // 60 + 3 reaches 63
                      PulseCase{true, false, false, 30, 3, false})); // not offered

TEST_F(TokenTest, CapturedPastTheWrapWalksBackCellByCellThenStraightToItsYard) {
    // Blue starts on 14; this token wrapped and stands on cell 3.
    place(1, 2, 3);
    puck& piece = token(1, 2);
    place_of(1, 2).lap_wrapped = true;
    const engine::Vec3 yard = LudoTestAccess::yard(piece);
    capture(1, 2);
    EXPECT_TRUE(piece.isReset);
    // The walk back starts from nextcount, which still holds 3 although the state's cell is
    // already back on 14.
    EXPECT_EQ(piece.nextcount, 3);
    EXPECT_EQ(state(1).tokens_out, 0);
    EXPECT_EQ(place_of(1, 2).cell, 14);
    EXPECT_FALSE(place_of(1, 2).lap_wrapped); // the lap flag a token starts with

    std::vector<int> visited;
    ASSERT_TRUE(run_until(
        [&] {
            // Sampled after each frame; a cell is added only when it differs from the last one, so
            // standing on it for several frames counts once.
            for (int index = 0; index < 52; ++index) {
                if (engine::positions_equal(token_object(1, 2).position(), cell(index)) &&
                    (visited.empty() || visited.back() != index)) {
                    visited.push_back(index);
                }
            }
            return !piece.isReset;
        },
        2000));
    // Backwards through the wrap: 3 to 0, then 51 down to 15. Start cell 14 is missing because the
    // token leaves for its yard from 15.
    std::vector<int> expected{3, 2, 1, 0};
    for (int index = 51; index >= 15; --index) {
        expected.push_back(index);
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(token_object(1, 2).position(), yard);
    EXPECT_FALSE(place_of(1, 2).open);
    EXPECT_EQ(place_of(1, 2).cell, 14);
}

TEST_F(TokenTest, ArrivingHomeFliesToTheTrayShrinkingAndIsDestroyed) {
    place(0, 1, 57, true);
    puck& piece = token(0, 1);
    // This handle turns false when the object is destroyed, so it can still be tested after the
    // token itself is gone.
    const engine::ObjectRef object = token_object(0, 1).ref();
    piece.isIn = true;
    piece.winPos = seat(0).pottedPuck[0]->position();
    const float distance = std::sqrt(engine::squared_length(piece.winPos - cell(57)));
    headless.frames(1);
    // The scale steps as a vector: 10 / 60 along the diagonal.
    EXPECT_NEAR(object->local_scale().x, 1 - 10.0F / 60 / std::sqrt(3.0F), 1e-5);
    // The flight covers 30 / 60 = 0.5 units a frame, rounded up for the last partial step. A
    // distance of 7.3 would take 15 frames: 1 + 13 have run at the next checks, with the token
    // still there, and the 15th destroys it.
    const int frames = static_cast<int>(std::ceil(distance / (30.0F / 60)));
    headless.frames(frames - 2);
    ASSERT_TRUE(object);
    // Shrinking stops at 0.5, well before the token arrives.
    EXPECT_FLOAT_EQ(object->local_scale().x, 0.5F);
    headless.frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(seat(0).myPuck1->child_count(), 3U);
}

TEST_F(TokenTest, ACaptureRestoresTheLapFlagsATokenStartsWithNotFalse) {
    // Yellow's tokens start with player_start set.
    place(0, 0, 55, true);
    varnolet::ludo::Token& piece = place_of(0, 0);
    // Set to the opposite of yellow's starting value, so the check below can tell a restored flag
    // from an untouched one.
    piece.lap_wrapped = false;
    piece.steps_into_home = 4;
    capture(0, 0);
    // Yellow's lap runs from 1 to 51 without a wrap, so no move would set this flag again; losing
    // it would keep the token from turning home.
    EXPECT_TRUE(piece.lap_wrapped);
    EXPECT_FALSE(piece.lap_complete);
    EXPECT_FALSE(piece.in_home_column);
    EXPECT_EQ(piece.steps_into_home, 0);
    EXPECT_EQ(piece.cell, 1);
    EXPECT_EQ(state(0).tokens_out, 0);
}

} // namespace
} // namespace ludo_testing
