// Ad placement over the engine's ad SDK extension: start-up requests, the interstitial at match
// start and the rewarded video at a win.
#include "ads/Loadads.h"

#include "ads/ad_sdk.h"
#include "engine/engine.h"
#include "game/app_config.h"

namespace varnolet {

thread_local std::shared_ptr<RewardedVideoAd> Loadads::mRewardedVideoAd;
thread_local std::shared_ptr<InterstitialAd> Loadads::interstitial;
thread_local const engine::Engine* Loadads::owner_ = nullptr;

bool Loadads::usable() {
    const engine::Engine* current = engine::Engine::current_or_null();
    return current != nullptr && current == owner_;
}

AdSdk* Loadads::current_sdk() {
    return usable() ? engine::Engine::current().extension<AdSdk>() : nullptr;
}

void Loadads::reset() {
    mRewardedVideoAd.reset();
    interstitial.reset();
    owner_ = nullptr;
}

void Loadads::start() {
    engine::Engine& sdk_engine = engine();
    if (owner_ != &sdk_engine) {
        // Ads of an engine that is gone (or of another engine on this thread) are never reused.
        reset();
        owner_ = &sdk_engine;
    }
    AdSdk* sdk = sdk_engine.extension<AdSdk>();
    if (sdk == nullptr) {
        return;
    }
    sdk->initialize(app_config().ad_app_id);
    RequestBanner();
    RequestInterstitial();
    Rewardvideoload();
}

void Loadads::RequestBanner() {
    AdSdk* sdk = engine().extension<AdSdk>();
    if (sdk == nullptr) {
        return;
    }
    // The banner is not kept: it stays on screen under the SDK's control.
    const std::shared_ptr<BannerAd> banner =
        sdk->create_banner(app_config().ad_banner_id, BannerPosition::bottom);
    if (banner) {
        banner->load();
    }
}

void Loadads::RequestInterstitial() {
    AdSdk* sdk = current_sdk();
    if (sdk == nullptr) {
        return;
    }
    interstitial = sdk->create_interstitial(app_config().ad_interstitial_id);
    if (interstitial) {
        interstitial->load();
    }
}

void Loadads::Rewardvideoload() {
    AdSdk* sdk = current_sdk();
    if (sdk == nullptr) {
        return;
    }
    mRewardedVideoAd = sdk->rewarded_video();
    if (mRewardedVideoAd && !mRewardedVideoAd->is_loaded()) {
        mRewardedVideoAd->load(app_config().ad_rewarded_id);
    }
}

void Loadads::GameOver() {
    if (!usable() || !interstitial) {
        return;
    }
    if (interstitial->is_loaded()) {
        interstitial->show();
    } else {
        interstitial->load();
    }
}

void Loadads::Rewardvideoshow() {
    if (!usable() || !mRewardedVideoAd) {
        return;
    }
    if (mRewardedVideoAd->is_loaded()) {
        mRewardedVideoAd->show();
    } else {
        mRewardedVideoAd->load(app_config().ad_rewarded_id);
    }
}

} // namespace varnolet
