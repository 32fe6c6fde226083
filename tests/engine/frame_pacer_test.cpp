// The frame pacer on a clock the test moves: the step a frame hands the engine (the first frame's,
// the gap while things move, the 0.1 s clamp after a stall, the whole sleep after an idle frame,
// the catch-up frame before input), when the next frame is due (the 60 Hz grid, the engine's and
// the host's deadlines, input), and the end of a run given a number of frames.
#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::FrameDemand;
using engine::FramePacer;

constexpr double frame = FramePacer::frame_seconds;

struct FramePacerTest : ::testing::Test {
    double time = 10;
    FramePacer pacer{[this] {
        return time;
    }};

    // One frame at the clock's time, with `input` or without; the step it was handed.
    FramePacer::Step run(bool moving, FrameDemand demand = {}, bool input = false,
                         std::optional<double> deadline = std::nullopt) {
        const FramePacer::Step step = pacer.begin(time, input);
        pacer.end(moving, demand, engine_time, deadline);
        engine_time += step.catch_up + step.delta;
        return step;
    }

    double engine_time = 0; // the engine's unscaled clock, as the frames advance it
};

TEST_F(FramePacerTest, FramesWhileThingsMoveTakeTheGapUpToATenthOfASecond) {
    struct Case {
        double gap;
        double delta;
    };
    EXPECT_DOUBLE_EQ(run(true).delta, frame) << "the first frame takes one frame's time";
    for (const Case& test : {Case{0.02, 0.02}, Case{0.1, 0.1}, Case{0.5, 0.1}, Case{0, 0}}) {
        time += test.gap;
        const FramePacer::Step step = run(true);
        EXPECT_NEAR(step.delta, test.delta, 1e-9) << "after " << test.gap << " s";
        EXPECT_EQ(step.catch_up, 0);
    }
}

TEST_F(FramePacerTest, AFrameAfterASleepTakesTheWholeTimeSlept) {
    run(true);
    run(false); // nothing moves any more
    EXPECT_TRUE(pacer.idle());
    time += 5;
    const FramePacer::Step step = run(false);
    EXPECT_DOUBLE_EQ(step.delta, 5);
    EXPECT_EQ(step.catch_up, 0);
}

TEST_F(FramePacerTest, InputAfterASleepComesWithACatchUpFrameForTheTimeSlept) {
    run(false);
    time += 2;
    const FramePacer::Step step = run(true, {}, true);
    EXPECT_DOUBLE_EQ(step.catch_up, 2 - frame);
    EXPECT_DOUBLE_EQ(step.delta, frame);
    // Input while things move has no catch-up: the gap is the frame's own.
    time += 0.05;
    EXPECT_EQ(run(true, {}, true).catch_up, 0);
    // Nor does input right after an idle frame, within one frame's time.
    run(false);
    time += frame / 2;
    EXPECT_EQ(run(false, {}, true).catch_up, 0);
}

TEST_F(FramePacerTest, FramesThatKeepUpStandOnTheDisplaysGrid) {
    run(true);
    const double start = time;
    // Every wait rounds up a little (to whole milliseconds, say): the frames stay on the grid.
    for (int i = 1; i <= 10; ++i) {
        const std::optional<double> wait = pacer.wait(time, false);
        ASSERT_TRUE(wait);
        time += *wait + 0.0007;
        run(true);
        EXPECT_NEAR(pacer.next_due(), start + (i + 1) * frame, 1e-9) << "frame " << i;
    }
    // One that falls behind by more than a frame starts the grid at its own time.
    time += 3 * frame;
    run(true);
    EXPECT_DOUBLE_EQ(pacer.next_due(), time + frame);
}

TEST_F(FramePacerTest, AnIdleFrameIsDueAtTheEarliestDeadlineOrOnInput) {
    run(true);
    // Only input will need a frame.
    run(false);
    EXPECT_EQ(pacer.next_due(), FramePacer::never);
    EXPECT_EQ(pacer.wait(time + 100, false), FramePacer::never);
    // Input runs the frame at the grid's next step, never sooner.
    EXPECT_NEAR(*pacer.wait(time, true), frame, 1e-12);
    EXPECT_FALSE(pacer.wait(time + frame, true));

    // The engine's wait ends 1.3 s after the frame's start, on its own clock.
    const double start = time;
    run(false, FrameDemand{false, engine_time + 1.3});
    EXPECT_DOUBLE_EQ(pacer.next_due(), start + 1.3);
    time += 1;
    EXPECT_NEAR(*pacer.wait(time, false), 0.3, 1e-9);
    time += 0.3;
    EXPECT_FALSE(pacer.wait(time, false));
    // A deadline already past is due at once.
    run(false, FrameDemand{false, engine_time - 1});
    EXPECT_DOUBLE_EQ(pacer.next_due(), time);

    // The host's deadline (a notice) comes first when it is sooner.
    run(false, FrameDemand{false, engine_time + 2}, false, time + 0.5);
    EXPECT_DOUBLE_EQ(pacer.next_due(), time + 0.5);
    run(false, FrameDemand{false, engine_time + 2}, false, time + 3);
    EXPECT_DOUBLE_EQ(pacer.next_due(), time + 2);

    // An engine that asks for the next frame keeps the frames at the display's rate.
    run(false, FrameDemand{true, std::nullopt});
    EXPECT_FALSE(pacer.idle());
    EXPECT_DOUBLE_EQ(pacer.next_due(), time + frame);
}

TEST(FramePacerLimit, ARunEndsAfterItsFramesOrOnceTheyWouldHaveRunAtTheDisplaysRate) {
    double time = 0;
    FramePacer pacer([&time] { return time; }, 3);
    EXPECT_FALSE(pacer.out_of_frames(time));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(pacer.out_of_frames(time)) << "frame " << i;
        pacer.begin(time, false);
        pacer.end(true, {}, time, std::nullopt);
        time += frame;
    }
    EXPECT_TRUE(pacer.out_of_frames(time)) << "all three frames ran";

    // A run that sleeps ends at the time its frames would have taken, having run fewer.
    time = 0;
    FramePacer sleeping([&time] { return time; }, 180);
    sleeping.begin(time, false);
    sleeping.end(false, {}, time, std::nullopt);
    EXPECT_NEAR(*sleeping.wait(time, false), 3, 1e-9) << "a sleep ends at the run's end";
    time = 2.99;
    EXPECT_FALSE(sleeping.out_of_frames(time));
    time = 3;
    EXPECT_TRUE(sleeping.out_of_frames(time));
    EXPECT_EQ(sleeping.frames(), 1U);
}

TEST(FramePacerClock, NowReadsTheClockItWasGiven) {
    double time = 42.5;
    const FramePacer pacer([&time] { return time; });
    EXPECT_EQ(pacer.now(), 42.5);
    time = 43;
    EXPECT_EQ(pacer.now(), 43);
    EXPECT_FALSE(pacer.wait(time, false)) << "the first frame is due at once";
}

} // namespace
