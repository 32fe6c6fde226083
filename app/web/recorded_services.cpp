// Services that pass each request on and record it.
#include "app/web/recorded_services.h"

#include "ads/ad_sdk.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace varnolet {

namespace {

using engine::headless::EventRecorder;

// Wraps the browser's audio device so that a request first goes into the shared recording, if it
// is wanted, and then to the real device. The platform, log and ad wrappers below keep the same
// pattern: the recording is a side copy, so whether or not an event is kept, the call is still
// handed on. They share one PageRecording with the command bridge, whose first command sets
// `active`; what happens before that is played but not recorded.
class RecordedAudio final : public engine::AudioDevice {
public:
    RecordedAudio(std::unique_ptr<engine::AudioDevice> device,
                  std::shared_ptr<PageRecording> recording)
        : device_(std::move(device)), recording_(std::move(recording)),
          recorded_(recording_->recorder) {}
    void play_one_shot(std::uint32_t source, const engine::AudioClip& clip, float volume) override {
        // Tested anew on each call, because both `active` and the event count change while the
        // game runs. With 9999 events held one more is taken; at 10000 the sound still plays but
        // leaves no event.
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
    // Must stay declared before `recorded_`: members are initialized in declaration order, and the
    // constructor reads the recorder through this member, its parameter having been moved from.
    std::shared_ptr<PageRecording> recording_;
    engine::headless::RecordingAudio recorded_;
};

// Only the real platform's results reach the game; what the recording copy returns is dropped.
class RecordedPlatform final : public engine::Platform {
public:
    RecordedPlatform(std::unique_ptr<engine::Platform> platform,
                     std::shared_ptr<PageRecording> recording)
        : platform_(std::move(platform)), recording_(std::move(recording)),
          recorded_(recording_->recorder) {}
    bool open_url(std::string_view url, std::function<void()> failed) override {
        if (recording_->wanted()) {
            // The recording copy gets an empty callback, so a failure is reported to the game only
            // by the real platform, which takes `failed` below.
            recorded_.open_url(url, {});
        }
        return platform_->open_url(url, std::move(failed));
    }
    bool share_text(std::string_view subject, std::string_view text) override {
        if (recording_->wanted()) {
            recorded_.share_text(subject, text);
        }
        return platform_->share_text(subject, text);
    }
    // The frame tick and the deadline query are no requests of the game, so they pass through
    // without an event.
    void begin_frame(double unscaled_time) override { platform_->begin_frame(unscaled_time); }
    std::optional<double> next_deadline() const override { return platform_->next_deadline(); }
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

// Keeps the recording's copy of a log line beside the real one; lines written before the page's
// first command reach only the real log.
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

// The ad SDK's objects and the SDK itself, recording what the driver's recording SDK records
// ("banner.load", "interstitial.show", ...) before handing each call on.
void record_ad(const PageRecording& recording, const char* event) {
    if (recording.wanted()) {
        recording.recorder->record(
            engine::headless::Event{engine::headless::Event::Kind::ad, event});
    }
}

class RecordedBanner final : public BannerAd {
public:
    RecordedBanner(std::shared_ptr<BannerAd> ad, std::shared_ptr<PageRecording> recording)
        : ad_(std::move(ad)), recording_(std::move(recording)) {}
    void load() override {
        record_ad(*recording_, "banner.load");
        ad_->load();
    }

private:
    std::shared_ptr<BannerAd> ad_;
    std::shared_ptr<PageRecording> recording_;
};

class RecordedInterstitial final : public InterstitialAd {
public:
    RecordedInterstitial(std::shared_ptr<InterstitialAd> ad,
                         std::shared_ptr<PageRecording> recording)
        : ad_(std::move(ad)), recording_(std::move(recording)) {}
    // A query, which the game may repeat without asking for anything, so it is not recorded.
    bool is_loaded() const override { return ad_->is_loaded(); }
    void load() override {
        record_ad(*recording_, "interstitial.load");
        ad_->load();
    }
    void show() override {
        record_ad(*recording_, "interstitial.show");
        ad_->show();
    }

private:
    std::shared_ptr<InterstitialAd> ad_;
    std::shared_ptr<PageRecording> recording_;
};

class RecordedRewarded final : public RewardedVideoAd {
public:
    RecordedRewarded(std::shared_ptr<RewardedVideoAd> ad, std::shared_ptr<PageRecording> recording)
        : ad_(std::move(ad)), recording_(std::move(recording)) {}
    bool is_loaded() const override { return ad_->is_loaded(); }
    void load(std::string_view ad_unit_id) override {
        record_ad(*recording_, "rewarded.load");
        ad_->load(ad_unit_id);
    }
    void show() override {
        record_ad(*recording_, "rewarded.show");
        ad_->show();
    }

private:
    std::shared_ptr<RewardedVideoAd> ad_;
    std::shared_ptr<PageRecording> recording_;
};

// Stands in for the ad SDK and wraps the ad objects it hands out, since their loads and shows are
// called on the objects and would otherwise bypass the recording. Creating an ad records nothing
// by itself.
class RecordedAds final : public AdSdk {
public:
    RecordedAds(std::unique_ptr<AdSdk> sdk, std::shared_ptr<PageRecording> recording)
        : sdk_(std::move(sdk)), recording_(std::move(recording)) {}
    void begin_frame(double unscaled_time) override { sdk_->begin_frame(unscaled_time); }
    // The banner's load, which shows it, wakes a page that sleeps between frames.
    std::optional<double> next_deadline() const override { return sdk_->next_deadline(); }
    void initialize(std::string_view app_id) override {
        record_ad(*recording_, "initialize");
        sdk_->initialize(app_id);
    }
    std::shared_ptr<BannerAd> create_banner(std::string_view ad_unit_id,
                                            BannerPosition position) override {
        std::shared_ptr<BannerAd> ad = sdk_->create_banner(ad_unit_id, position);
        // A null from the SDK stays null, so the caller can still tell that there is no ad; a
        // wrapper around it would hide that and crash on the first load.
        return ad ? std::make_shared<RecordedBanner>(std::move(ad), recording_) : nullptr;
    }
    std::shared_ptr<InterstitialAd> create_interstitial(std::string_view ad_unit_id) override {
        std::shared_ptr<InterstitialAd> ad = sdk_->create_interstitial(ad_unit_id);
        return ad ? std::make_shared<RecordedInterstitial>(std::move(ad), recording_) : nullptr;
    }
    // One shared object, as the SDK's own is.
    std::shared_ptr<RewardedVideoAd> rewarded_video() override {
        std::shared_ptr<RewardedVideoAd> ad = sdk_->rewarded_video();
        // The wrapper is made again only when the SDK returns a different object, so repeated
        // calls give the same pointer. Holding `wrapped_` also keeps the old object alive, so a
        // new one cannot appear at its address and be mistaken for it.
        if (ad != wrapped_) {
            wrapped_ = ad;
            rewarded_ = ad ? std::make_shared<RecordedRewarded>(ad, recording_) : nullptr;
        }
        return rewarded_;
    }

private:
    std::unique_ptr<AdSdk> sdk_;
    std::shared_ptr<PageRecording> recording_;
    std::shared_ptr<RewardedVideoAd> wrapped_;
    std::shared_ptr<RewardedVideoAd> rewarded_;
};

} // namespace

// Call once, after the ad SDK has been added to the extensions: one added later is not wrapped,
// and a second call would wrap the wrappers and record each request twice. The audio, platform and
// log must be set, as the wrappers call them without a null check. The wrapped objects are moved,
// not copied, so a raw pointer taken earlier, such as the access bridge's to the ads, stays valid.
void record_services(engine::Services& services, std::shared_ptr<PageRecording> recording) {
    services.audio = std::make_unique<RecordedAudio>(std::move(services.audio), recording);
    services.platform = std::make_unique<RecordedPlatform>(std::move(services.platform), recording);
    services.log = std::make_unique<RecordedLog>(std::move(services.log), recording);
    for (std::unique_ptr<engine::ServiceExtension>& extension : services.extensions) {
        // The type is tested before `release()`, so an extension of another kind keeps its owner
        // and its place in the list.
        if (dynamic_cast<AdSdk*>(extension.get()) != nullptr) {
            std::unique_ptr<AdSdk> sdk(static_cast<AdSdk*>(extension.release()));
            extension = std::make_unique<RecordedAds>(std::move(sdk), recording);
        }
    }
}

} // namespace varnolet
