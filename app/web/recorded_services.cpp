// Services that pass each request on and record it.
#include "app/web/recorded_services.h"

#include <string_view>
#include <utility>

namespace varnolet {

namespace {

using engine::headless::EventRecorder;

class RecordedAudio final : public engine::AudioDevice {
public:
    RecordedAudio(std::unique_ptr<engine::AudioDevice> device,
                  std::shared_ptr<PageRecording> recording)
        : device_(std::move(device)), recording_(std::move(recording)),
          recorded_(recording_->recorder) {}
    void play_one_shot(std::uint32_t source, const engine::AudioClip& clip, float volume) override {
        if (recording_->wanted()) {
            recorded_.play_one_shot(source, clip, volume);
        }
        device_->play_one_shot(source, clip, volume);
    }
    void play(std::uint32_t source, const engine::AudioClip& clip, float volume) override {
        if (recording_->wanted()) {
            recorded_.play(source, clip, volume);
        }
        device_->play(source, clip, volume);
    }
    void stop(std::uint32_t source) override {
        if (recording_->wanted()) {
            recorded_.stop(source);
        }
        device_->stop(source);
    }

private:
    std::unique_ptr<engine::AudioDevice> device_;
    std::shared_ptr<PageRecording> recording_;
    engine::headless::RecordingAudio recorded_;
};

class RecordedPlatform final : public engine::Platform {
public:
    RecordedPlatform(std::unique_ptr<engine::Platform> platform,
                     std::shared_ptr<PageRecording> recording)
        : platform_(std::move(platform)), recording_(std::move(recording)),
          recorded_(recording_->recorder) {}
    bool open_url(std::string_view url) override {
        if (recording_->wanted()) {
            recorded_.open_url(url);
        }
        return platform_->open_url(url);
    }
    void share_text(std::string_view subject, std::string_view text) override {
        if (recording_->wanted()) {
            recorded_.share_text(subject, text);
        }
        platform_->share_text(subject, text);
    }
    void quit() override {
        if (recording_->wanted()) {
            recorded_.quit();
        }
        platform_->quit();
    }

private:
    std::unique_ptr<engine::Platform> platform_;
    std::shared_ptr<PageRecording> recording_;
    engine::headless::RecordingPlatform recorded_;
};

class RecordedLog final : public engine::LogSink {
public:
    RecordedLog(std::unique_ptr<engine::LogSink> log, std::shared_ptr<PageRecording> recording)
        : log_(std::move(log)), recording_(std::move(recording)), recorded_(recording_->recorder) {}
    void write(std::string_view line) override {
        if (recording_->wanted()) {
            recorded_.write(line);
        }
        log_->write(line);
    }

private:
    std::unique_ptr<engine::LogSink> log_;
    std::shared_ptr<PageRecording> recording_;
    engine::headless::RecordingLog recorded_;
};

} // namespace

void record_services(engine::Services& services, std::shared_ptr<PageRecording> recording) {
    services.audio = std::make_unique<RecordedAudio>(std::move(services.audio), recording);
    services.platform = std::make_unique<RecordedPlatform>(std::move(services.platform), recording);
    services.log = std::make_unique<RecordedLog>(std::move(services.log), std::move(recording));
}

} // namespace varnolet
