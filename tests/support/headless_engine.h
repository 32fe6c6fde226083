// A headless engine for tests: recording services, a fixed seed and explicit time.
#pragma once

#include "ads/headless/recording_ads.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/host_iteration.h"

#include <cstdint>
#include <memory>

namespace testing_support {

class HeadlessEngine {
public:
    explicit HeadlessEngine(std::uint64_t seed = 1, double ad_latency = 1, int width = 720,
                            int height = 1280)
        : recorder(std::make_shared<engine::headless::EventRecorder>()),
          engine(varnolet::with_recording_ads(engine::headless::make_services(recorder, {}),
                                              recorder, ad_latency),
                 engine::EngineOptions{seed, width, height}) {}

    void frames(int count, double delta = 1.0 / 60) {
        host.run_frames(count > 0 ? static_cast<std::uint64_t>(count) : 0, delta);
    }
    // Frames until at least `duration` unscaled seconds have passed.
    void seconds(double duration, double delta = 1.0 / 60) { host.run_seconds(duration, delta); }
    // A touch at a screen point (origin bottom left), then one frame.
    void touch(engine::Vec2 screen_position, double delta = 1.0 / 60) {
        host.touch(screen_position, delta);
    }
    void touch_world(engine::Vec3 world_position, double delta = 1.0 / 60) {
        touch(engine::world_to_screen(engine, world_position), delta);
    }

    std::shared_ptr<engine::headless::EventRecorder> recorder;
    engine::Engine engine;
    engine::HostIteration host{engine};
};

} // namespace testing_support
