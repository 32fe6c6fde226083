// Do-nothing services.
#include "engine/headless/quiet.h"

#include "engine/headless/recorder.h"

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
    void open_url(std::string_view /*url*/) override {}
    void share_text(std::string_view /*subject*/, std::string_view /*text*/) override {}
    void quit() override {}
};

class DiscardingLog final : public LogSink {
public:
    void write(std::string_view /*line*/) override {}
};

class NoAd final : public BannerAd, public InterstitialAd, public RewardedVideoAd {
public:
    void load() override {}
    bool is_loaded() const override { return false; }
    void show() override {}
    void load(std::string_view /*ad_unit_id*/) override {}
};

class NoAds final : public AdSdk {
public:
    void initialize(std::string_view /*app_id*/) override {}
    std::shared_ptr<BannerAd> create_banner(std::string_view /*ad_unit_id*/,
                                            BannerPosition /*position*/) override {
        return std::make_shared<NoAd>();
    }
    std::shared_ptr<InterstitialAd> create_interstitial(std::string_view /*ad_unit_id*/) override {
        return std::make_shared<NoAd>();
    }
    std::shared_ptr<RewardedVideoAd> rewarded_video() override { return rewarded_; }

private:
    std::shared_ptr<RewardedVideoAd> rewarded_ = std::make_shared<NoAd>();
};

} // namespace

Services make_quiet_services() {
    Services services;
    services.audio = std::make_unique<SilentAudio>();
    services.preferences = std::make_unique<MemoryPreferences>();
    services.platform = std::make_unique<InertPlatform>();
    services.log = std::make_unique<DiscardingLog>();
    services.ads = std::make_unique<NoAds>();
    return services;
}

} // namespace engine::headless
