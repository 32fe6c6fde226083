// The walk: cell by cell through the wrap, arrival in the same frame as the last step, and the
// step sound that waits for a silent effect source.
#include "engine/components.h"
#include "engine/headless/recorder.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/prefrence_sc.h"
#include "tests/scenes/ludo/ludo_fixture.h"

namespace ludo_testing {
namespace {

using engine::headless::Event;

class MovementTest : public LudoMatchTest {
protected:
    void SetUp() override {
        LudoMatchTest::SetUp();
        configure({{1, true, "P1"}, {3, true, "P2"}}, 1, false);
        headless.frames(1);
    }
    // Blue's token 0 moves from `from` as the commit leaves it.
    void walk(int from, int target, int next) {
        place(1, 0, from);
        place_of(1, 0).cell = target;
        token(1, 0).nextcount = next;
        select(1, 0);
        game().phase = playerHandle::movement;
    }
    std::size_t steps() { return count_events(Event::Kind::audio, "step"); }
};

TEST_F(MovementTest, WalksThroughTheWrapAndArrivesInTheFrameOfTheLastStep) {
    walk(49, 2, 49); // 49 + 5, wrapped by the commit
    std::vector<int> visited;
    ASSERT_TRUE(run_until(
        [&] {
            for (int index = 0; index < 52; ++index) {
                if (engine::positions_equal(token_object(1, 0).position(), cell(index)) &&
                    (visited.empty() || visited.back() != index)) {
                    visited.push_back(index);
                }
            }
            return game().phase == playerHandle::colliding;
        },
        120));
    EXPECT_EQ(visited, (std::vector<int>{49, 50, 51, 0, 1, 2}));
    EXPECT_EQ(token(1, 0).nextcount, 3);
}

TEST_F(MovementTest, TokenAlreadyOnItsTargetLandsAtOnceInSilence) {
    walk(30, 30, 30);
    headless.frames(1);
    EXPECT_EQ(game().phase, playerHandle::colliding);
    EXPECT_EQ(token(1, 0).nextcount, 30);
    EXPECT_EQ(steps(), 0U);
}

TEST_F(MovementTest, StepSoundWaitsForASilentSourceAndRepeatsBackToBack) {
    engine::AudioSource& effects = *ui->audioSource->audio_source();
    effects.play_one_shot(ui->impact[1], 0.5F); // the roll sound lasts 0.6 s
    headless.frames(24);
    walk(20, 26, 20);    // 0.48 s of walk
    headless.frames(10); // the roll sound still plays
    EXPECT_EQ(steps(), 0U);
    ASSERT_TRUE(run_until_phase(playerHandle::colliding, 120));
    // The last 0.3 s of the walk: 0.12 s step clips, one after the other, never overlapping.
    EXPECT_EQ(steps(), 3U);
    const auto& events = headless.recorder->events();
    const auto last = std::find_if(events.rbegin(), events.rend(), [](const Event& e) {
        return e.kind == Event::Kind::audio && e.text == "step";
    });
    EXPECT_FLOAT_EQ(last->volume, 1.0F);
}

TEST_F(MovementTest, WalksInSilenceWithSoundOff) {
    varnolet::prefrence_sc::Setsound(1);
    walk(20, 26, 20);
    ASSERT_TRUE(run_until_phase(playerHandle::colliding, 120));
    EXPECT_EQ(steps(), 0U);
    EXPECT_TRUE(engine::positions_equal(token_object(1, 0).position(), cell(26)));
}

} // namespace
} // namespace ludo_testing
