// The desktop ad stand-in: load timers, and the placeholders it draws over the game.
#include "ads/sdl/desktop_ads.h"

#include "engine/components.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/translation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace varnolet {
namespace {

using engine::Color;
using engine::TextAlign;
using engine::translate;
using engine::Vec2;
using engine::white;
using engine::sdl::Letterbox;

constexpr Color banner_back{0.13F, 0.15F, 0.2F, 1};
constexpr Color banner_line{0.32F, 0.36F, 0.45F, 1};
constexpr Color muted{0.72F, 0.76F, 0.84F, 1};
constexpr Color accent{0.98F, 0.78F, 0.2F, 1};
// Time for the progress bar in draw to fill. Closing the ad does not wait for it.
constexpr double rewarded_seconds = 5;

// No frame time reaches infinity, so a timer holding this value is not loaded, and no separate
// flag is needed.
constexpr double never = std::numeric_limits<double>::infinity();

// Loaded once `latency` seconds have passed since the last load request.
struct LoadTimer {
    double loaded_at = never;
    void request(const DesktopAds::State& state) {
        // A repeated request starts the wait again: with latency 2, a request at 10 is ready at
        // 12, and another at 11 moves that to 13. While ads are disabled, a request leaves nothing
        // pending.
        loaded_at = state.enabled ? state.now + state.latency : never;
    }
    bool loaded(const DesktopAds::State& state) const { return state.now >= loaded_at; }
};

class DesktopBanner final : public BannerAd {
public:
    explicit DesktopBanner(std::shared_ptr<DesktopAds::State> state) : state_(std::move(state)) {}
    void load() override { timer_.request(*state_); }
    bool loaded() const { return timer_.loaded(*state_); }
    double loaded_at() const { return timer_.loaded_at; }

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
        state_->stand_in->open_ad(AdStandIn::FullScreenAd::interstitial, state_->now);
    }

private:
    std::shared_ptr<DesktopAds::State> state_;
    LoadTimer timer_;
};

// Works as the interstitial does, but DesktopAds hands out one such object for all callers, so
// they share its timer.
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
        // One load allows one show: is_loaded is false from here until a new request has run its
        // latency.
        timer_.loaded_at = never;
        state_->stand_in->open_ad(AdStandIn::FullScreenAd::rewarded, state_->now);
    }

private:
    std::shared_ptr<DesktopAds::State> state_;
    LoadTimer timer_;
};

} // namespace

// There is one slot for a full-screen ad, so opening one replaces another still open. Setting now_
// together with ad_opened_at_ makes the elapsed time zero, so the progress bar starts empty and
// not from an older clock value.
void AdStandIn::open_ad(FullScreenAd kind, double now) {
    ad_ = kind;
    ad_opened_at_ = now;
    now_ = now;
}

// Both handle_touch and draw take the centre from here, which keeps the touch area under the drawn
// button. The y axis points up, so the button is 70 units in from the top right corner: (730,
// 1210) in a box of 800 by 1280.
Vec2 AdStandIn::close_button_centre(const Letterbox& box) const {
    return {static_cast<float>(box.logical_width) - 70,
            static_cast<float>(box.logical_height) - 70};
}

// Returns whether the touch was taken. An open full-screen ad takes every touch, also those that
// miss the button; the banner takes none.
bool AdStandIn::handle_touch(Vec2 point, const Letterbox& box) {
    if (ad_ == FullScreenAd::none) {
        return false;
    }
    const Vec2 close = close_button_centre(box);
    // The button is drawn as a circle but tested as a square, so a touch in the square's corners
    // closes the ad too.
    if (std::abs(point.x - close.x) <= close_button_size / 2 &&
        std::abs(point.y - close.y) <= close_button_size / 2) {
        ad_ = FullScreenAd::none;
    }
    return true;
}

// Follows the same rule as handle_touch: while an ad is open each key is taken, and only escape
// has an effect.
bool AdStandIn::handle_key(std::string_view name) {
    if (ad_ == FullScreenAd::none) {
        return false;
    }
    if (name == "escape") {
        ad_ = FullScreenAd::none;
    }
    return true;
}

void AdStandIn::draw(engine::sdl::SceneRenderer& renderer, const Letterbox& box) const {
    const float width = static_cast<float>(box.logical_width);
    const float height = static_cast<float>(box.logical_height);

    if (banner_visible_) {
        renderer.fill_rect(box, {width / 2, banner_height / 2}, {width, banner_height},
                           banner_back);
        renderer.fill_rect(box, {width / 2, banner_height - 1}, {width, 2}, banner_line);
        renderer.draw_image(box, "button", {58, banner_height / 2}, {64, 36}, accent);
        // The badge's word as large as the badge holds: "Ad" is short, other languages' words
        // are not.
        const std::string badge = translate("Ad");
        float badge_size = 20;
        // The size steps down from 20 until the word is at most 60 wide, which leaves 2 units on
        // each side of the 64 wide badge. It stops at 12 even if the word is still wider.
        while (badge_size > 12 && renderer.text_width(box, badge, badge_size, true) > 60) {
            badge_size -= 1;
        }
        renderer.draw_text(box, badge, badge_size, {58, banner_height / 2}, {64, 36},
                           TextAlign::center, {0.1F, 0.1F, 0.12F, 1}, true);
        // The box is shifted right to clear the badge, which ends at x 90: centred at width / 2 +
        // 30 and width - 160 wide, it runs from x 110 to width - 50.
        renderer.draw_text(box, translate("Advertisement"), 26,
                           {width / 2 + 30, banner_height / 2 + 14}, {width - 160, 0},
                           TextAlign::left, white, true);
        renderer.draw_text(box, translate("A banner ad would show here"), 19,
                           {width / 2 + 30, banner_height / 2 - 16}, {width - 160, 0},
                           TextAlign::left, muted, false);
    }

    // Drawn after the banner so that the full-screen ad covers it.
    if (ad_ != FullScreenAd::none) {
        const bool rewarded = ad_ == FullScreenAd::rewarded;
        renderer.fill_rect(box, {width / 2, height / 2}, {width, height},
                           {0.05F, 0.06F, 0.09F, 0.96F});
        renderer.draw_image(box, "panel", {width / 2, height / 2 + 20}, {560, 500},
                            {0.16F, 0.19F, 0.26F, 1});
        renderer.draw_image(box, rewarded ? "star" : "logo", {width / 2, height / 2 + 150},
                            {140, 140}, rewarded ? accent : white);
        renderer.draw_text(box, rewarded ? translate("Rewarded video") : translate("Advertisement"),
                           44, {width / 2, height / 2 + 40}, {500, 0}, TextAlign::center, white,
                           true);
        renderer.draw_text(box,
                           rewarded ? translate("A rewarded video would play here.")
                                    : translate("A full-screen ad would show here."),
                           24, {width / 2, height / 2 - 20}, {480, 0}, TextAlign::center, muted,
                           false);
        if (rewarded) {
            // The share of rewarded_seconds gone by: 2.5 seconds after opening it is 0.5. The
            // clamp keeps the bar within its track once the time has passed.
            const float done =
                static_cast<float>(std::clamp((now_ - ad_opened_at_) / rewarded_seconds, 0.0, 1.0));
            renderer.fill_rect(box, {width / 2, height / 2 - 90}, {420, 14},
                               {0.3F, 0.33F, 0.4F, 1});
            // The centre moves as the bar grows, so that the left end stays at width / 2 - 210. At
            // 0.5 the bar is 210 wide and centred at width / 2 - 105, ending in the middle of the
            // track.
            renderer.fill_rect(box, {width / 2 - 210 + 210 * done, height / 2 - 90},
                               {420 * done, 14}, accent);
        }
        renderer.draw_text(box, translate("A stand-in for an ad: tap \u2715 to close"), 20,
                           {width / 2, height / 2 - 150}, {480, 0}, TextAlign::center, muted,
                           false);
        const Vec2 close = close_button_centre(box);
        renderer.draw_image(box, "circle", close, {close_button_size, close_button_size},
                            {0.92F, 0.93F, 0.96F, 1});
        renderer.draw_text(box, "\u2715", 42, close, {close_button_size, 0}, TextAlign::center,
                           {0.12F, 0.13F, 0.17F, 1}, true);
    }
}

// One state object is shared by this SDK and the ads it makes, so a frame time set in begin_frame
// reaches them all. rewarded_ is built from state_, so state_ has to be initialised before it.
DesktopAds::DesktopAds(engine::sdl::DesktopOverlay& overlay, bool enabled, double latency)
    : state_(std::make_shared<State>(State{std::make_shared<AdStandIn>(), enabled, latency, 0})),
      rewarded_(std::make_shared<DesktopRewarded>(state_)) {
    overlay.add_layer(state_->stand_in);
}

std::shared_ptr<BannerAd> DesktopAds::create_banner(std::string_view ad_unit_id,
                                                    BannerPosition position) {
    (void)ad_unit_id;
    (void)position; // the stand-in always sits at the bottom, where the scenes keep room
    auto banner = std::make_shared<DesktopBanner>(state_);
    // Kept here because Loadads::RequestBanner lets go of its pointer right after load(). Without
    // this one the banner would be destroyed and begin_frame would have nothing to show.
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> DesktopAds::create_interstitial(std::string_view ad_unit_id) {
    (void)ad_unit_id;
    // Not kept here: the caller's pointer owns the ad and its timer.
    return std::make_shared<DesktopInterstitial>(state_);
}

std::shared_ptr<RewardedVideoAd> DesktopAds::rewarded_video() {
    return rewarded_;
}

void DesktopAds::begin_frame(double unscaled_time) {
    // The clock has to move before the banners are asked, or one due in this frame would appear a
    // frame late.
    state_->now = unscaled_time;
    bool showing = false;
    for (const auto& banner : banners_) {
        // The cast is unchecked and relies on create_banner, which puts only DesktopBanner objects
        // in the list. One loaded banner is enough to show the strip.
        if (static_cast<const DesktopBanner&>(*banner).loaded()) {
            showing = true;
        }
    }
    state_->stand_in->set_banner_visible(showing);
}

// The next time a banner will appear, or empty when none is pending. Full-screen ads are left out,
// since their loading changes nothing on screen until show().
std::optional<double> DesktopAds::next_deadline() const {
    std::optional<double> earliest;
    for (const auto& banner : banners_) {
        const double at = static_cast<const DesktopBanner&>(*banner).loaded_at();
        // Skips banners already loaded and those with no request pending. At time 5, with banners
        // due at 4, 7, 9 and never, the result is 7.
        if (at > state_->now && at != never && (!earliest || at < *earliest)) {
            earliest = at;
        }
    }
    return earliest;
}

} // namespace varnolet
