// The recording ad SDK.
#include "ads/headless/recording_ads.h"

#include "engine/headless/recorder.h"

#include <utility>

namespace varnolet {
namespace {

using engine::headless::Event;
using State = RecordingAds::State;

// Something that loads after the latency; the load time restarts with every load request.
class Loadable {
protected:
    explicit Loadable(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // Worked out on demand from the clock that begin_frame sets, so nothing has to fire when an ad
    // becomes ready. With latency 1, a request at 3.5 counts as loaded from 4.5. A negative
    // latency needs its own test, since it would put loaded_at_ in the past and pass the
    // comparison.
    bool loaded() const { return requested_ && state_->latency >= 0 && state_->now >= loaded_at_; }
    void request(const char* event) {
        state_->recorder->record(Event{Event::Kind::ad, event});
        requested_ = true;
        loaded_at_ = state_->now + state_->latency;
    }
    // Records the show without asking whether the ad had loaded, so the events hold what the
    // caller did.
    void consume(const char* event) {
        state_->recorder->record(Event{Event::Kind::ad, event});
        requested_ = false; // a shown ad is used up
    }

private:
    // Shared with the RecordingAds that made the ad: each new frame time reaches the ad, and the
    // state lives as long as either of them.
    std::shared_ptr<State> state_;
    bool requested_ = false;
    double loaded_at_ = 0;
};

class Banner final : public BannerAd, Loadable {
public:
    explicit Banner(std::shared_ptr<State> state) : Loadable(std::move(state)) {}
    void load() override { request("banner.load"); }
};

class Interstitial final : public InterstitialAd, Loadable {
public:
    explicit Interstitial(std::shared_ptr<State> state) : Loadable(std::move(state)) {}
    bool is_loaded() const override { return loaded(); }
    void load() override { request("interstitial.load"); }
    void show() override { consume("interstitial.show"); }
};

class Rewarded final : public RewardedVideoAd, Loadable {
public:
    explicit Rewarded(std::shared_ptr<State> state) : Loadable(std::move(state)) {}
    bool is_loaded() const override { return loaded(); }
    void load(std::string_view /*ad_unit_id*/) override { request("rewarded.load"); }
    void show() override { consume("rewarded.show"); }
};

} // namespace

// rewarded_ is built from state_, which works because state_ is declared first in the class; keep
// the two members in that order.
RecordingAds::RecordingAds(std::shared_ptr<engine::headless::EventRecorder> recorder,
                           double latency)
    : state_(std::make_shared<State>(State{std::move(recorder), latency, 0})),
      rewarded_(std::make_shared<Rewarded>(state_)) {}

void RecordingAds::initialize(std::string_view /*app_id*/) {
    state_->recorder->record(Event{Event::Kind::ad, "initialize"});
}

std::shared_ptr<BannerAd> RecordingAds::create_banner(std::string_view /*ad_unit_id*/,
                                                      BannerPosition /*position*/) {
    return std::make_shared<Banner>(state_);
}

std::shared_ptr<InterstitialAd> RecordingAds::create_interstitial(std::string_view /*ad_unit_id*/) {
    // A new ad for each call, with its own load state; only the clock, latency and recorder are
    // shared.
    return std::make_shared<Interstitial>(state_);
}

std::shared_ptr<RewardedVideoAd> RecordingAds::rewarded_video() {
    // The same object for each call, so a load requested through one pointer shows in is_loaded
    // through another.
    return rewarded_;
}

engine::Services
with_recording_ads(engine::Services services,
                   const std::shared_ptr<engine::headless::EventRecorder>& recorder,
                   double latency) {
    // The recorder stays shared with the caller, who can read the events there after the services
    // are handed on.
    services.extensions.push_back(std::make_unique<RecordingAds>(recorder, latency));
    return services;
}

} // namespace varnolet
