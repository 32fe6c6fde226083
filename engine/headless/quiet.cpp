// Do-nothing services.
#include "engine/headless/quiet.h"

#include "engine/headless/recorder.h"

#include <functional>

namespace engine::headless {
namespace {

class SilentAudio final : public AudioDevice {
public:
    void play_one_shot(std::uint32_t /*source*/, const AudioClip& /*clip*/,
                       float /*volume*/) override {}
    void play(std::uint32_t /*source*/, const AudioClip& /*clip*/, float /*volume*/) override {}
    void stop(std::uint32_t /*source*/) override {}
};

class InertPlatform final : public Platform {
public:
    // Success is reported although nothing opens, and the failure callback is dropped without ever
    // being called.
    bool open_url(std::string_view /*url*/, std::function<void()> /*failed*/) override {
        return true;
    }
    bool share_text(std::string_view /*subject*/, std::string_view /*text*/) override {
        return true;
    }
    void quit() override {}
};

class DiscardingLog final : public LogSink {
public:
    void write(std::string_view /*line*/) override {}
};

} // namespace

Services make_quiet_services() {
    Services services;
    services.audio = std::make_unique<SilentAudio>();
    // Values set during a run can be read back from here until this bundle's store is destroyed.
    services.preferences = std::make_unique<MemoryPreferences>();
    services.platform = std::make_unique<InertPlatform>();
    services.log = std::make_unique<DiscardingLog>();
    return services;
}

} // namespace engine::headless
