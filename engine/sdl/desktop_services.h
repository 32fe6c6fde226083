// The desktop's platform services: the system browser and clipboard through SDL, a log on
// standard error, and the ad SDK's stand-in, which shows its ads through the overlay.
#pragma once

#include "engine/sdl/desktop_overlay.h"
#include "engine/services.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdl {

// Reads the clock the overlay's notices and ads run on (unscaled seconds since start).
using Clock = std::function<double()>;

class SdlPlatform final : public Platform {
public:
    SdlPlatform(std::shared_ptr<DesktopOverlay> overlay, Clock clock)
        : overlay_(std::move(overlay)), clock_(std::move(clock)) {}
    // Hands the address to the system's browser (SDL_OpenURL, no shell involved).
    void open_url(std::string_view url) override;
    // The desktop has no share sheet: the text goes to the clipboard, with a notice.
    void share_text(std::string_view subject, std::string_view text) override;
    void quit() override { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

private:
    std::shared_ptr<DesktopOverlay> overlay_;
    Clock clock_;
    bool quit_requested_ = false;
};

class StderrLog final : public LogSink {
public:
    void write(std::string_view line) override;
};

// Ads that load `latency` seconds after they are requested and show as overlay placeholders.
// Switched off, nothing ever loads and nothing shows.
class DesktopAds final : public AdSdk {
public:
    DesktopAds(std::shared_ptr<DesktopOverlay> overlay, bool enabled, double latency);
    void initialize(std::string_view app_id) override { (void)app_id; }
    std::shared_ptr<BannerAd> create_banner(std::string_view ad_unit_id,
                                            BannerPosition position) override;
    std::shared_ptr<InterstitialAd> create_interstitial(std::string_view ad_unit_id) override;
    std::shared_ptr<RewardedVideoAd> rewarded_video() override;
    void update(double unscaled_time) override;

    struct State {
        std::shared_ptr<DesktopOverlay> overlay;
        bool enabled = true;
        double latency = 2;
        double now = 0;
    };

private:
    std::shared_ptr<State> state_;
    // Banner views stay on screen for the rest of the run, whether the game keeps them or not.
    std::vector<std::shared_ptr<BannerAd>> banners_;
    std::shared_ptr<RewardedVideoAd> rewarded_;
};

} // namespace engine::sdl
