// What the desktop draws over the game itself: the ad SDK's stand-ins (a banner strip along the
// bottom, full-screen interstitial and rewarded placeholders with a close button) and short
// notices such as "copied to the clipboard". Positions are logical pixels, origin bottom left.
#pragma once

#include "engine/math.h"

#include <string>

namespace engine::sdl {

class SceneRenderer;
struct Letterbox;

class DesktopOverlay {
public:
    enum class FullScreenAd { none, interstitial, rewarded };

    static constexpr float banner_height = 90; // inside the bottom 100 px the scenes keep free

    void set_banner_visible(bool visible) { banner_visible_ = visible; }
    bool banner_visible() const { return banner_visible_; }
    void open_ad(FullScreenAd kind, double now);
    FullScreenAd open_ad() const { return ad_; }
    void close_ad() { ad_ = FullScreenAd::none; }
    void show_notice(std::string text, double now, double seconds = 3);
    const std::string& notice() const { return notice_; }

    // Takes a touch meant for the overlay: anything while a full-screen ad is open (its close
    // button closes it). False when the touch belongs to the game.
    bool handle_touch(Vec2 point, const Letterbox& box);
    // Clears a notice whose time is up.
    void update(double now);
    void draw(SceneRenderer& renderer, const Letterbox& box) const;

    // The close button of a full-screen ad (centre and size), for input and for tests.
    Vec2 close_button_centre(const Letterbox& box) const;
    static constexpr float close_button_size = 88;

private:
    bool banner_visible_ = false;
    FullScreenAd ad_ = FullScreenAd::none;
    double ad_opened_at_ = 0;
    double now_ = 0;
    std::string notice_;
    double notice_until_ = 0;
};

} // namespace engine::sdl
