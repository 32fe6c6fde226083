// The roll: the touch on the dice, the computer's roll, the timing of the settled face and the
// decision, the roll sound, the value chips, the three outcomes and the forced six.
#include "engine/assets.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "game/prefrence_sc.h"
#include "tests/scenes/ludo/ludo_fixture.h"

namespace ludo_testing {
namespace {

using engine::headless::Event;

class RollTest : public LudoMatchTest {
protected:
    // One seat that plays alone: every pass comes back to it after the three empty seats.
    void solo(bool person, int random_no) {
        headless.engine.random().force_next(random_no);
        configure({{0, person, "User"}}, 0, true);
    }
    std::size_t rolls() { return count_events(Event::Kind::audio, "dice_roll"); }
};

TEST_F(RollTest, TouchOffTheDiceChangesNothingButTheWait) {
    solo(true, 3);
    headless.frames(1);
    LudoTestAccess::isWaitingTouch(seat(0)) = true;
    tap_world(cell(30));
    EXPECT_EQ(game().phase, playerHandle::strike);
    EXPECT_FALSE(seat(0).waiting_touch());
    EXPECT_EQ(rolls(), 0U);
    tap_dice();
    EXPECT_EQ(game().phase, playerHandle::striking);
    EXPECT_EQ(rolls(), 1U);
}

TEST_F(RollTest, ComputerRollsAtOnceSettlesAfterOnePointThreeAndDecidesAtTwoSeconds) {
    solo(false, 3);
    headless.engine.random().force_next(3);
    headless.frames(1); // the roll starts in the first frame of `strike`
    EXPECT_EQ(game().phase, playerHandle::striking);
    EXPECT_TRUE(seat(0).spinning());
    headless.frames(77); // 1.2833 s after the roll
    EXPECT_TRUE(seat(0).spinning());
    headless.frames(1); // 1.3 s
    EXPECT_FALSE(seat(0).spinning());
    EXPECT_EQ(match.dice->euler_angles(), (engine::Vec3{90, 90, 0}));
    headless.frames(41); // 1.9833 s after the roll
    EXPECT_EQ(game().phase, playerHandle::striking);
    headless.frames(1); // 2.0 s: a lone three with no token out passes
    EXPECT_EQ(state(0).last_roll, 3);
    EXPECT_TRUE(state(0).held.empty());
    EXPECT_EQ(game().phase, playerHandle::waiting);
    headless.frames(1);
    EXPECT_TRUE(seat(0).chips().empty());
}

TEST_F(RollTest, RollSoundCutsAPlayingEffectAndIsSilentWithSoundOff) {
    solo(true, 3);
    headless.frames(1);
    engine::AudioSource& effects = *ui->audioSource->audio_source();
    effects.play_one_shot(engine::clip_asset("long_step", 5, 2), 1);
    tap_dice();
    const Event& last = headless.recorder->events().back();
    EXPECT_EQ(last.clip_id, 1);
    EXPECT_FLOAT_EQ(last.volume, 0.5F);
    headless.frames(40); // past the roll clip, well within the cut five-second clip
    EXPECT_FALSE(effects.is_playing());

    headless.seconds(3);
    varnolet::prefrence_sc::Setsound(1);
    game().phase = playerHandle::strike;
    const std::size_t before = headless.recorder->count(Event::Kind::audio);
    tap_dice();
    EXPECT_EQ(game().phase, playerHandle::striking);
    EXPECT_EQ(headless.recorder->count(Event::Kind::audio), before);
}

TEST_F(RollTest, SixSixThreeLaysChipsAlongTheRowAndGoesToThinking) {
    solo(true, 3);
    for (const int face : {6, 6, 3}) {
        headless.engine.random().force_next(face);
    }
    headless.frames(1);
    for (int roll = 0; roll < 3; ++roll) {
        ASSERT_TRUE(run_until_phase(playerHandle::strike));
        tap_dice();
        ASSERT_TRUE(run_until([&] { return game().phase != playerHandle::striking; }));
    }
    EXPECT_EQ(game().phase, playerHandle::thinking);
    EXPECT_EQ(held(0), (std::vector<int>{6, 6, 3}));
    const engine::Vec3 origin = seat(0).prefab->position();
    ASSERT_EQ(seat(0).chips().size(), 3U);
    for (std::size_t k = 0; k < 3; ++k) {
        const engine::SceneObject* chip = seat(0).chips()[k].get();
        EXPECT_FLOAT_EQ(chip->position().x, origin.x + 2.5F * static_cast<float>(k));
        EXPECT_FLOAT_EQ(chip->position().y, origin.y);
    }
    // The person is offered the tokens for the six: its chip pulses, the others rest at 3.
    headless.frames(2);
    EXPECT_NE(seat(0).chips()[0]->local_scale().x, 3);
    EXPECT_FLOAT_EQ(seat(0).chips()[1]->local_scale().x, 3);
}

struct RollCase {
    std::vector<int> faces;
    std::vector<int> held;
    playerHandle phase;
    const char* notice;
};

class RollOutcomeTest : public RollTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollOutcomeTest, DecidesAfterEachRoll) {
    solo(false, 5);
    for (const int face : GetParam().faces) {
        headless.engine.random().force_next(face);
    }
    // The computer rolls on by itself; stop at the decision of the last forced roll.
    ASSERT_TRUE(run_until([&] {
        return rolls() == GetParam().faces.size() && game().phase != playerHandle::striking;
    }));
    EXPECT_EQ(held(0), GetParam().held);
    EXPECT_EQ(game().phase, GetParam().phase);
    EXPECT_EQ(notice(), GetParam().notice);
    headless.frames(1); // chips of discarded values are gone once the frame has ended
    EXPECT_EQ(seat(0).chips().size(), state(0).held.size());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RollOutcomeTest,
    ::testing::Values(
        RollCase{{6}, {6}, playerHandle::strike, ""},
        RollCase{{6, 6, 6}, {}, playerHandle::waiting, "Yellow rolled a third six: turn lost"},
        RollCase{{4}, {}, playerHandle::waiting, "Yellow rolled 4: no move"},
        RollCase{{6, 3}, {6, 3}, playerHandle::thinking, ""}));

class ForcedSixTest : public RollTest, public ::testing::WithParamInterface<int> {};

TEST_P(ForcedSixTest, ComesAtRollRandomNoPlusTwoWithNoTokenOut) {
    const int random_no = GetParam();
    solo(false, random_no);
    // Faces that are never six, and one more that the forced six replaces.
    for (int roll = 0; roll < random_no + 2; ++roll) {
        headless.engine.random().force_next(1 + roll % 5);
    }
    headless.frames(1);
    ASSERT_TRUE(run_until([&] { return state(0).forced_six_roll == 0; }));
    EXPECT_EQ(rolls(), static_cast<std::size_t>(random_no + 2));
    EXPECT_EQ(state(0).last_roll, 6);
    EXPECT_EQ(seat(0).dice_angle(), (engine::Vec3{270, 0, 0}));
    EXPECT_EQ(state(0).rolls_in_yard, random_no + 1);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ForcedSixTest, ::testing::Values(3, 5));

TEST_F(RollTest, RollsWithATokenOutAreNotCountedAndTheCountResumesAfterALoss) {
    solo(true, 5);
    headless.frames(1);
    state(0).rolls_in_yard = 2;
    place(0, 0, 20);
    headless.engine.random().force_next(2);
    tap_dice();
    EXPECT_EQ(state(0).rolls_in_yard, 2);
    ASSERT_TRUE(run_until_phase(playerHandle::thinking));
    // The token is captured: back in the yard with the count where it stopped.
    capture(0, 0);
    state(0).held.clear();
    for (auto& chip : LudoTestAccess::chips(seat(0))) {
        headless.engine.destroy(*chip.get());
    }
    LudoTestAccess::chips(seat(0)).clear();
    ASSERT_TRUE(run_until([&] { return !token(0, 0).isReset; }));
    game().phase = playerHandle::strike;
    tap_dice();
    EXPECT_EQ(state(0).rolls_in_yard, 3);
}

} // namespace
} // namespace ludo_testing
