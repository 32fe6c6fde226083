// The roll and the walk: the 1.0 s spin and 0.7 s settle, the face table, the void roll past
// 100, the square-by-square walk with its 0.1 s pauses, a person's touch, sound on and off.
#include "engine/assets.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/services.h"
#include "snakes_match_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec3;
using snakes_testing::SnakesMatchTest;
using varnolet::playerHandle;

constexpr Vec3 face_angles[7] = {
    {}, {180, 0, 0}, {0, 0, 0}, {90, 90, 0}, {90, 0, 0}, {0, 270, 0}, {270, 0, 0},
};

class FaceTest : public SnakesMatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(FaceTest, SpinsOneSecondSettlesOnTheRolledFaceAndMovesAfterPointSeven) {
    const int value = GetParam();
    configure({{0, false}, {2, false}}, 0, true, 2);
    engine.random().force_next(value);
    headless.frames(1); // the computer rolls in the first frame of its turn
    EXPECT_EQ(game().phase, playerHandle::striking);
    EXPECT_EQ(state(0).last_roll, value);
    EXPECT_EQ(state(0).square, value);
    EXPECT_EQ(take_effects(), (std::vector<std::pair<int, float>>{{1, 0.5F}}));

    Vec3 last = dice(0).euler_angles();
    int changes = 0;
    for (int frame = 1; frame < 60; ++frame) { // up to 59/60 s after the roll
        headless.frames(1);
        changes += dice(0).euler_angles() == last ? 0 : 1;
        last = dice(0).euler_angles();
    }
    EXPECT_EQ(changes, 59); // a new random orientation every frame
    EXPECT_TRUE(seat(0).spinning());
    headless.frames(1); // 1.0 s
    EXPECT_FALSE(seat(0).spinning());
    EXPECT_EQ(dice(0).euler_angles(), face_angles[value]);
    headless.frames(41); // 1.683 s
    EXPECT_EQ(game().phase, playerHandle::striking);
    EXPECT_EQ(dice(0).euler_angles(), face_angles[value]);
    headless.frames(1); // 1.7 s
    EXPECT_EQ(game().phase, playerHandle::movement);
}

INSTANTIATE_TEST_SUITE_P(Values, FaceTest, ::testing::Range(1, 7));

using RollTest = SnakesMatchTest;

TEST_F(RollTest, RollPastOneHundredIsVoidAndPassesTheTurn) {
    configure({{0, false}, {2, false}}, 0, true, 2);
    place(0, 95);
    engine.random().force_next(6);
    int frames = 0;
    bool moved = false;
    while (game().phase != playerHandle::waiting && frames < 200) {
        headless.frames(1);
        ++frames;
        moved = moved || game().phase == playerHandle::movement;
    }
    EXPECT_EQ(frames, 1 + 102); // rolled in frame 1, void 1.7 s (102 frames) later
    EXPECT_FALSE(moved);
    EXPECT_EQ(notice(), "Yellow rolled 6: too far for 100");
    EXPECT_EQ(state(0).square, 95);
    EXPECT_EQ(state(0).last_roll, 6);
    EXPECT_TRUE(on_square(0, 95));
    EXPECT_EQ(dice(0).euler_angles(), face_angles[6]);
    headless.frames(1);
    EXPECT_EQ(static_cast<int>(turns().player_chance()), 1);
    headless.frames(1);
    EXPECT_EQ(static_cast<int>(turns().player_chance()), 2);
    EXPECT_EQ(game().phase, playerHandle::strike);
}

TEST_F(RollTest, FirstWalkGoesFromTheStartSpotSquareBySquareWithPauses) {
    configure({{0, false}, {2, false}}, 0, true, 2);
    const Vec3 start_spot = piece(0).position();
    engine.random().force_next(3);
    frames_until(playerHandle::movement);
    EXPECT_EQ(piece(0).position(), start_spot);
    take_effects();

    // Per frame: the square the piece stands on (0 between squares), and the step clips.
    std::vector<int> standing;
    double effect_busy_until = 0;
    int step_clips = 0;
    while (game().phase == playerHandle::movement && standing.size() < 400) {
        headless.frames(1);
        int on = 0;
        for (int n = 1; n <= 100; ++n) {
            on = on_square(0, n) ? n : on;
        }
        standing.push_back(on);
        for (const auto& [slot, volume] : take_effects()) {
            ASSERT_EQ(slot, 2);
            EXPECT_EQ(volume, 1.0F);
            // A step clip starts only when the effect source has gone silent.
            EXPECT_GE(engine.unscaled_time() + 1e-9, effect_busy_until);
            effect_busy_until = engine.unscaled_time() + length_of("step");
            ++step_clips;
        }
    }
    EXPECT_EQ(game().phase, playerHandle::colliding);
    EXPECT_GT(step_clips, 5); // back to back while travelling, not once per square

    // The squares visited, in order, and how many frames the piece rests on each.
    std::vector<std::pair<int, int>> rests;
    for (int on : standing) {
        if (on == 0) {
            continue;
        }
        if (rests.empty() || rests.back().first != on) {
            rests.emplace_back(on, 0);
        }
        ++rests.back().second;
    }
    ASSERT_EQ(rests.size(), 3U);
    EXPECT_EQ(rests[0], (std::pair<int, int>{1, 7})); // arrival frame + 0.1 s (6 frames)
    EXPECT_EQ(rests[1], (std::pair<int, int>{2, 7}));
    EXPECT_EQ(rests[2].first, 3); // the walk ends on arrival
    EXPECT_EQ(standing.back(), 3);
    // One square at 3 units per second: 20 frames of travel.
    const auto first_rest = std::find(standing.begin(), standing.end(), 1);
    const auto second_arrival = std::find(standing.begin(), standing.end(), 2);
    EXPECT_NEAR(static_cast<double>(second_arrival - first_rest), 7 + 20, 1);

    EXPECT_EQ(seat(0).nextcount, 3);
    headless.frames(5);
    EXPECT_EQ(seat(0).nextcount, 3);
    headless.frames(1); // 0.1 s after the walk ended, the last pause adds one
    EXPECT_EQ(seat(0).nextcount, 4);
    EXPECT_EQ(state(0).square, 3);
    EXPECT_TRUE(seat(0).move);
}

TEST_F(RollTest, ASixGivesNoFurtherRoll) {
    configure({{0, false}, {2, false}}, 0, true, 2);
    engine.random().force_next(6);
    frames_until(playerHandle::waiting);
    EXPECT_TRUE(on_square(0, 6));
    headless.frames(2);
    EXPECT_EQ(static_cast<int>(turns().player_chance()), 2);
}

TEST_F(RollTest, PiecesAndTimersStandStillAtTimeScaleZero) {
    configure({{0, false}, {2, false}}, 0, true, 2);
    engine.random().force_next(5);
    frames_until(playerHandle::movement);
    headless.frames(10);
    const Vec3 at = piece(0).position();
    engine.set_time_scale(0);
    headless.frames(120);
    EXPECT_EQ(piece(0).position(), at);
    EXPECT_EQ(game().phase, playerHandle::movement);
    engine.set_time_scale(1);
    EXPECT_LT(frames_until(playerHandle::colliding), 400);
    EXPECT_TRUE(on_square(0, 5));
}

TEST_F(RollTest, PersonRollsOnlyByTouchingADice) {
    configure({{0, true}, {2, true}}, 0, false, 2);
    ui->musicbtn->set_active(true);
    ui->soundbtn->set_active(true);
    headless.frames(30);
    EXPECT_EQ(game().phase, playerHandle::strike); // waits for a touch

    headless.touch_world(square(45)); // the board: no dice there
    EXPECT_FALSE(ui->musicbtn->active_self());
    EXPECT_FALSE(ui->soundbtn->active_self());
    EXPECT_EQ(game().phase, playerHandle::strike);

    headless.touch_world(dice(1).position()); // a seat that does not play: its dice is hidden
    EXPECT_EQ(game().phase, playerHandle::strike);

    engine.random().force_next(2);
    headless.touch_world(dice(2).position()); // any shown dice counts, not only the seat's own
    EXPECT_EQ(game().phase, playerHandle::striking);
    EXPECT_EQ(state(0).square, 2);
    EXPECT_EQ(state(2).square, 0);
}

TEST_F(RollTest, RollClipCutsOffAPlayingEffect) {
    configure({{0, false}, {2, false}}, 0, true, 2);
    engine::AudioSource& source = *ui->audioSource->audio_source();
    source.play_one_shot(engine::clip_asset("long", 30, 9), 1);
    headless.frames(1); // the roll
    headless.seconds(length_of("dice_roll") + 0.05);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(RollTest, SoundOffPlaysNoRollStepOrJumpClip) {
    engine.preferences().set_int("soundtoken", 1);
    configure({{0, false}, {2, false}}, 0, true, 2);
    engine.random().force_next(4); // onto the ladder at 4
    take_effects();
    frames_until(playerHandle::waiting);
    EXPECT_TRUE(take_effects().empty());
    EXPECT_EQ(state(0).square, 35);
    EXPECT_TRUE(on_square(0, 35));
}

} // namespace
