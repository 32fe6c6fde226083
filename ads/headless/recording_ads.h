// The headless ad SDK: shows nothing, records every request as an `ad` event, and reports an ad
// loaded a set latency (unscaled seconds) after its load request, for tests and the driver.
#pragma once

#include "ads/ad_sdk.h"
#include "engine/services.h"

#include <memory>
#include <string_view>

namespace engine::headless {
class EventRecorder;
} // namespace engine::headless

namespace varnolet {

// Never loads when the latency is negative.
class RecordingAds final : public AdSdk {
public:
    RecordingAds(std::shared_ptr<engine::headless::EventRecorder> recorder, double latency);
    void initialize(std::string_view app_id) override;
    std::shared_ptr<BannerAd> create_banner(std::string_view ad_unit_id,
                                            BannerPosition position) override;
    std::shared_ptr<InterstitialAd> create_interstitial(std::string_view ad_unit_id) override;
    std::shared_ptr<RewardedVideoAd> rewarded_video() override;
    void begin_frame(double unscaled_time) override { state_->now = unscaled_time; }

    struct State {
        std::shared_ptr<engine::headless::EventRecorder> recorder;
        double latency = 1;
        double now = 0;
    };

private:
    std::shared_ptr<State> state_;
    std::shared_ptr<RewardedVideoAd> rewarded_;
};

// `services` with a recording ad SDK added to its extensions.
engine::Services
with_recording_ads(engine::Services services,
                   const std::shared_ptr<engine::headless::EventRecorder>& recorder,
                   double latency);

} // namespace varnolet
