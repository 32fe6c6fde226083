// The desktop's stand-in for the ad SDK: ads load a set latency after they are requested and
// show as placeholders over the game (a banner strip along the bottom, full-screen interstitial
// and rewarded placeholders with a close button that take every touch and key until closed).
// Switched off, nothing ever loads and nothing shows.
#pragma once

#include "ads/ad_sdk.h"
#include "engine/math.h"
#include "engine/sdl/desktop_overlay.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::sdl {
class SceneRenderer;
struct Letterbox;
} // namespace engine::sdl

namespace varnolet {

// The placeholders, drawn as a layer of the desktop overlay.
class AdStandIn final : public engine::sdl::OverlayLayer {
public:
    enum class FullScreenAd { none, interstitial, rewarded };

    static constexpr float banner_height = 90; // inside the bottom 100 px the scenes keep free
    static constexpr float close_button_size = 88;

    void set_banner_visible(bool visible) { banner_visible_ = visible; }
    bool banner_visible() const { return banner_visible_; }
    void open_ad(FullScreenAd kind, double now);
    FullScreenAd open_ad() const { return ad_; }
    // The close button of a full-screen ad (its centre), for input and for tests.
    engine::Vec2 close_button_centre(const engine::sdl::Letterbox& box) const;

    // While a full-screen ad is open it takes every touch (its close button closes it) and every
    // key (Escape, the phone's Back, closes it), as the game's dialogs do.
    bool handle_touch(engine::Vec2 point, const engine::sdl::Letterbox& box) override;
    bool handle_key(std::string_view name) override;
    void update(double now) override { now_ = now; }
    void draw(engine::sdl::SceneRenderer& renderer,
              const engine::sdl::Letterbox& box) const override;

private:
    bool banner_visible_ = false;
    FullScreenAd ad_ = FullScreenAd::none;
    double ad_opened_at_ = 0;
    double now_ = 0;
};

class DesktopAds final : public AdSdk {
public:
    static constexpr double default_latency = 2;

    // Adds its placeholders to the overlay.
    DesktopAds(engine::sdl::DesktopOverlay& overlay, bool enabled,
               double latency = default_latency);
    void initialize(std::string_view app_id) override { (void)app_id; }
    std::shared_ptr<BannerAd> create_banner(std::string_view ad_unit_id,
                                            BannerPosition position) override;
    std::shared_ptr<InterstitialAd> create_interstitial(std::string_view ad_unit_id) override;
    std::shared_ptr<RewardedVideoAd> rewarded_video() override;
    void begin_frame(double unscaled_time) override;
    // When a requested banner finishes loading and shows: the one load that changes the screen
    // by itself (full-screen ads show only when the game asks).
    std::optional<double> next_deadline() const override;
    const AdStandIn& stand_in() const { return *state_->stand_in; }

    struct State {
        std::shared_ptr<AdStandIn> stand_in;
        bool enabled = true;
        double latency = default_latency;
        double now = 0;
    };

private:
    std::shared_ptr<State> state_;
    // Banner views stay on screen for the rest of the run, whether the game keeps them or not.
    std::vector<std::shared_ptr<BannerAd>> banners_;
    std::shared_ptr<RewardedVideoAd> rewarded_;
};

} // namespace varnolet
