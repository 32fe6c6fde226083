// Ad placement: initialises the ad SDK and requests a banner, an interstitial and a rewarded
// video when its object first becomes active; shows an interstitial at match start and a
// rewarded video at a win. The SDK is the engine's AdSdk extension; without one, nothing happens.
#pragma once

#include "engine/behaviour.h"

#include <memory>

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

class AdSdk;
class InterstitialAd;
class RewardedVideoAd;

class Loadads : public engine::BehaviourOf<Loadads> {
public:
    void start() override; // start-up: initialise, banner, interstitial, rewarded video

    void RequestBanner();
    static void RequestInterstitial();
    static void Rewardvideoload();
    // Shows the interstitial if it has loaded, otherwise asks for another.
    static void GameOver();
    // Shows the rewarded video if it has loaded, otherwise asks for one.
    static void Rewardvideoshow();

    // Drops the ad objects (an engine that made them is going away). The static operations do
    // nothing while no engine is current on this thread or the ads came from another engine.
    static void reset();

    // The ad objects live for the whole run, one set per thread so that engines simulating on
    // different threads never share them.
    static thread_local std::shared_ptr<RewardedVideoAd> mRewardedVideoAd;
    static thread_local std::shared_ptr<InterstitialAd> interstitial;

private:
    static bool usable();
    // The current engine's SDK, when that engine made the ad objects and has one.
    static AdSdk* current_sdk();
    static thread_local const engine::Engine* owner_;
};

} // namespace varnolet
