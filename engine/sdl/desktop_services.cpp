// Browser, clipboard, log and the ad stand-in of the desktop backend.
#include "engine/sdl/desktop_services.h"

#include <SDL.h>

#include <cstdio>
#include <limits>

namespace engine::sdl {

void SdlPlatform::open_url(std::string_view url) {
    const std::string address(url);
    SDL_OpenURL(address.c_str());
}

void SdlPlatform::share_text(std::string_view subject, std::string_view text) {
    (void)subject;
    const std::string body(text);
    const bool copied = SDL_SetClipboardText(body.c_str()) == 0;
    if (overlay_) {
        overlay_->show_notice(copied ? "Copied to the clipboard, ready to share"
                                     : "Could not copy to the clipboard",
                              clock_ ? clock_() : 0);
    }
}

void StderrLog::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

namespace {

constexpr double never = std::numeric_limits<double>::infinity();

// Loaded once `latency` seconds have passed since the last load request.
struct LoadTimer {
    double loaded_at = never;
    void request(const DesktopAds::State& state) {
        loaded_at = state.enabled ? state.now + state.latency : never;
    }
    bool loaded(const DesktopAds::State& state) const { return state.now >= loaded_at; }
};

class DesktopBanner final : public BannerAd {
public:
    explicit DesktopBanner(std::shared_ptr<DesktopAds::State> state) : state_(std::move(state)) {}
    void load() override { timer_.request(*state_); }
    bool loaded() const { return timer_.loaded(*state_); }

private:
    std::shared_ptr<DesktopAds::State> state_;
    LoadTimer timer_;
};

class DesktopInterstitial final : public InterstitialAd {
public:
    explicit DesktopInterstitial(std::shared_ptr<DesktopAds::State> state)
        : state_(std::move(state)) {}
    bool is_loaded() const override { return timer_.loaded(*state_); }
    void load() override { timer_.request(*state_); }
    void show() override {
        if (!is_loaded()) {
            return;
        }
        // A shown ad is used up; the game loads the next one when it wants it.
        timer_.loaded_at = never;
        state_->overlay->open_ad(DesktopOverlay::FullScreenAd::interstitial, state_->now);
    }

private:
    std::shared_ptr<DesktopAds::State> state_;
    LoadTimer timer_;
};

class DesktopRewarded final : public RewardedVideoAd {
public:
    explicit DesktopRewarded(std::shared_ptr<DesktopAds::State> state) : state_(std::move(state)) {}
    bool is_loaded() const override { return timer_.loaded(*state_); }
    void load(std::string_view ad_unit_id) override {
        (void)ad_unit_id;
        timer_.request(*state_);
    }
    void show() override {
        if (!is_loaded()) {
            return;
        }
        timer_.loaded_at = never;
        state_->overlay->open_ad(DesktopOverlay::FullScreenAd::rewarded, state_->now);
    }

private:
    std::shared_ptr<DesktopAds::State> state_;
    LoadTimer timer_;
};

} // namespace

DesktopAds::DesktopAds(std::shared_ptr<DesktopOverlay> overlay, bool enabled, double latency)
    : state_(std::make_shared<State>(State{std::move(overlay), enabled, latency, 0})),
      rewarded_(std::make_shared<DesktopRewarded>(state_)) {}

std::shared_ptr<BannerAd> DesktopAds::create_banner(std::string_view ad_unit_id,
                                                    BannerPosition position) {
    (void)ad_unit_id;
    (void)position; // the stand-in always sits at the bottom, where the scenes keep room
    auto banner = std::make_shared<DesktopBanner>(state_);
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> DesktopAds::create_interstitial(std::string_view ad_unit_id) {
    (void)ad_unit_id;
    return std::make_shared<DesktopInterstitial>(state_);
}

std::shared_ptr<RewardedVideoAd> DesktopAds::rewarded_video() {
    return rewarded_;
}

void DesktopAds::update(double unscaled_time) {
    state_->now = unscaled_time;
    bool showing = false;
    for (const auto& banner : banners_) {
        if (static_cast<const DesktopBanner&>(*banner).loaded()) {
            showing = true;
        }
    }
    if (state_->overlay) {
        state_->overlay->set_banner_visible(showing);
    }
}

} // namespace engine::sdl
