// The advertising SDK as the ad placement sees it: a banner view, interstitials, and one shared
// rewarded-video object. Requests are always default requests, so they carry no arguments.
// Each platform hands one to the engine as an extension (ads/headless/, ads/sdl/).
#pragma once

#include "engine/services.h"

#include <memory>
#include <string_view>

namespace varnolet {

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void load() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual bool is_loaded() const = 0;
    virtual void load() = 0;
    virtual void show() = 0;
};

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual bool is_loaded() const = 0;
    virtual void load(std::string_view ad_unit_id) = 0;
    virtual void show() = 0;
};

enum class BannerPosition { top, bottom };

// Told of each frame's start (begin_frame) with the unscaled time since start, so that ads can
// finish loading after a delay.
class AdSdk : public engine::ServiceExtension {
public:
    virtual void initialize(std::string_view app_id) = 0;
    virtual std::shared_ptr<BannerAd> create_banner(std::string_view ad_unit_id,
                                                    BannerPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> create_interstitial(std::string_view ad_unit_id) = 0;
    // The SDK's single shared rewarded-video object (may be null on a platform without one).
    virtual std::shared_ptr<RewardedVideoAd> rewarded_video() = 0;
};

} // namespace varnolet
