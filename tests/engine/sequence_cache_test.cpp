// Sequence frames: an ended sequence's frame is kept on its thread and reused by the next.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "tests/engine/test_engine.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Runs a coroutine with a 0.1 s wait twice in a row and watches the count of kept frames: 0 at
// first, 1 once the first run has ended, 0 while the second uses that frame, then 1 again.
class Repeater : public engine::BehaviourOf<Repeater> {
public:
    engine::Sequence once() {
        co_await engine::wait(0.1);
        ++finished;
    }
    int finished = 0;
};

TEST(SequenceCacheTest, EndedFrameIsKeptAndReusedOnItsThread) {
    // The cache belongs to a thread, so a new thread starts at 0 whatever sequences other tests
    // ran before.
    std::thread([] {
        engine_testing::TestEngine runner;
        Repeater& repeater = runner.engine.create_object("r").add<Repeater>();
        EXPECT_EQ(engine::cached_sequence_frames(), 0U);
        repeater.start_sequence(repeater.once());
        runner.seconds(0.2);
        EXPECT_EQ(repeater.finished, 1);
        EXPECT_EQ(engine::cached_sequence_frames(), 1U);
        repeater.start_sequence(repeater.once()); // takes the kept frame
        EXPECT_EQ(engine::cached_sequence_frames(), 0U);
        runner.seconds(0.2);
        EXPECT_EQ(repeater.finished, 2);
        EXPECT_EQ(engine::cached_sequence_frames(), 1U);
    }).join();
}

} // namespace
