// An engine for the engine's own tests, with no platform layer beneath it: services that do
// nothing except an audio device that keeps what it was asked, a fixed seed and explicit time.
#pragma once

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/host_iteration.h"
#include "engine/math.h"
#include "engine/services.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine_testing {

// One request the audio device was given.
struct AudioCall {
    enum class Kind { one_shot, play, stop };
    Kind kind;
    std::uint32_t source;
    int clip_id; // -1 for a stop
    float volume;
};

class AudioLog final : public engine::AudioDevice {
public:
    explicit AudioLog(std::shared_ptr<std::vector<AudioCall>> calls) : calls_(std::move(calls)) {}
    void play_one_shot(std::uint32_t source, const engine::AudioClip& clip, float volume) override {
        calls_->push_back({AudioCall::Kind::one_shot, source, clip.id, volume});
    }
    void play(std::uint32_t source, const engine::AudioClip& clip, float volume) override {
        calls_->push_back({AudioCall::Kind::play, source, clip.id, volume});
    }
    void stop(std::uint32_t source) override {
        calls_->push_back({AudioCall::Kind::stop, source, -1, 0});
    }

private:
    std::shared_ptr<std::vector<AudioCall>> calls_;
};

class NoPreferences final : public engine::PreferencesStore {
public:
    std::optional<int> get_int(std::string_view /*key*/) const override { return std::nullopt; }
    std::optional<std::string> get_string(std::string_view /*key*/) const override {
        return std::nullopt;
    }
    void set_int(std::string_view /*key*/, int /*value*/) override {}
    void set_string(std::string_view /*key*/, std::string_view /*value*/) override {}
    bool save() override { return false; }
};

class NoPlatform final : public engine::Platform {
public:
    bool open_url(std::string_view /*url*/, std::function<void()> /*failed*/) override {
        return true;
    }
    bool share_text(std::string_view /*subject*/, std::string_view /*text*/) override {
        return true;
    }
    void quit() override {}
};

class NoLog final : public engine::LogSink {
public:
    void write(std::string_view /*line*/) override {}
};

// Services for an engine with no platform beneath it; the audio device keeps its calls in
// `calls` when one is given.
inline engine::Services
test_services(const std::shared_ptr<std::vector<AudioCall>>& calls = nullptr,
              std::vector<std::unique_ptr<engine::ServiceExtension>> extensions = {}) {
    engine::Services services;
    services.audio = std::make_unique<AudioLog>(
        calls != nullptr ? calls : std::make_shared<std::vector<AudioCall>>());
    services.preferences = std::make_unique<NoPreferences>();
    services.platform = std::make_unique<NoPlatform>();
    services.log = std::make_unique<NoLog>();
    services.extensions = std::move(extensions);
    return services;
}

class TestEngine {
public:
    explicit TestEngine(std::vector<std::unique_ptr<engine::ServiceExtension>> extensions = {})
        : audio(std::make_shared<std::vector<AudioCall>>()),
          engine(test_services(audio, std::move(extensions)), engine::EngineOptions{1, 720, 1280}) {
    }

    void frames(int count, double delta = 1.0 / 60) {
        host.run_frames(count > 0 ? static_cast<std::uint64_t>(count) : 0, delta);
    }
    // Frames until at least `duration` unscaled seconds have passed.
    void seconds(double duration, double delta = 1.0 / 60) { host.run_seconds(duration, delta); }
    // A touch at a screen point (origin bottom left), then one frame.
    void touch(engine::Vec2 screen_position, double delta = 1.0 / 60) {
        host.touch(screen_position, delta);
    }
    std::size_t audio_calls(AudioCall::Kind kind) const {
        std::size_t found = 0;
        for (const AudioCall& call : *audio) {
            found += call.kind == kind ? 1 : 0;
        }
        return found;
    }

    std::shared_ptr<std::vector<AudioCall>> audio;
    engine::Engine engine;
    engine::HostIteration host{engine};
};

} // namespace engine_testing
