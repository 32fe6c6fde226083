// The host iteration: the host's step follows every frame, a run of seconds ends on the frame that
// reaches the span (summed frame times that fall a rounding short included), a touch begins in the
// frame it runs, and a bounded run stops on its condition or at its bound.
#include "engine/host_iteration.h"
#include "tests/engine/test_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::Engine;
using engine::HostIteration;

struct HostIterationTest : ::testing::Test {
    Engine engine{engine_testing::test_services(), engine::EngineOptions{}};
    std::vector<std::uint64_t> seen; // the frame count the host's step saw, per frame
    HostIteration host{engine, [this](Engine& ran) {
                           seen.push_back(ran.frame_count());
                       }};
};

TEST_F(HostIterationTest, HostStepFollowsEveryFrame) {
    host.run(0.25);
    host.run_frames(3, 0.25);
    host.run_frames(0, 0.25);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(engine.unscaled_time(), 1.0);
}

TEST_F(HostIterationTest, SecondsEndOnTheFrameThatReachesTheSpan) {
    struct Case {
        double seconds;
        double delta;
        std::uint64_t frames;
    };
    for (const Case& test : {Case{1, 1.0 / 60, 60}, Case{0.1, 1.0 / 60, 6}, Case{1, 0.3, 4},
                             Case{0, 1.0 / 60, 0}, Case{0.5, 4, 1}}) {
        Engine fresh(engine_testing::test_services(), engine::EngineOptions{});
        HostIteration(fresh).run_seconds(test.seconds, test.delta);
        EXPECT_EQ(fresh.frame_count(), test.frames) << test.seconds << " s by " << test.delta;
    }
}

TEST_F(HostIterationTest, TouchBeginsInTheFrameItRuns) {
    bool began = false;
    HostIteration watching(engine, [&began](Engine& ran) { began = ran.touch_began(); });
    watching.touch({12, 34}, 1.0 / 60);
    EXPECT_TRUE(began);
    EXPECT_EQ(engine.touch().position.x, 12);
    watching.run(1.0 / 60);
    EXPECT_FALSE(began);
}

TEST_F(HostIterationTest, RunUntilStopsOnItsConditionOrAtItsBound) {
    EXPECT_EQ(host.run_until(0.1, 100, [this] { return engine.frame_count() == 7; }), 7U);
    EXPECT_EQ(host.run_until(0.1, 5, [] { return false; }), 5U);
    EXPECT_EQ(host.run_until(0.1, 0, [] { return true; }), 0U);
    EXPECT_EQ(seen.size(), 12U);
}

} // namespace
