// Ad placement over the engine's ad SDK: start-up requests, the interstitial at match start and
// the rewarded video at a win.
#include "ads/Loadads.h"

#include "engine/engine.h"
#include "game/app_config.h"

namespace varnolet {

thread_local std::shared_ptr<engine::RewardedVideoAd> Loadads::mRewardedVideoAd;
thread_local std::shared_ptr<engine::InterstitialAd> Loadads::interstitial;
thread_local const engine::Engine* Loadads::owner_ = nullptr;

bool Loadads::usable() {
    const engine::Engine* current = engine::Engine::current_or_null();
    return current != nullptr && current == owner_;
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
    sdk_engine.ads().initialize(app_config().ad_app_id);
    RequestBanner();
    RequestInterstitial();
    Rewardvideoload();
}

void Loadads::RequestBanner() {
    // The banner is not kept: it stays on screen under the SDK's control.
    const std::shared_ptr<engine::BannerAd> banner =
        engine().ads().create_banner(app_config().ad_banner_id, engine::BannerPosition::bottom);
    if (banner) {
        banner->load();
    }
}

void Loadads::RequestInterstitial() {
    if (!usable()) {
        return;
    }
    interstitial =
        engine::Engine::current().ads().create_interstitial(app_config().ad_interstitial_id);
    if (interstitial) {
        interstitial->load();
    }
}

void Loadads::Rewardvideoload() {
    if (!usable()) {
        return;
    }
    mRewardedVideoAd = engine::Engine::current().ads().rewarded_video();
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
