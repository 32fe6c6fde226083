// Drawing and touch handling of the desktop overlays.
#include "engine/sdl/desktop_overlay.h"

#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr Color banner_back{0.13F, 0.15F, 0.2F, 1};
constexpr Color banner_line{0.32F, 0.36F, 0.45F, 1};
constexpr Color muted{0.72F, 0.76F, 0.84F, 1};
constexpr Color accent{0.98F, 0.78F, 0.2F, 1};
constexpr double rewarded_seconds = 5;

} // namespace

void DesktopOverlay::open_ad(FullScreenAd kind, double now) {
    ad_ = kind;
    ad_opened_at_ = now;
    now_ = now;
}

void DesktopOverlay::show_notice(std::string text, double now, double seconds) {
    notice_ = std::move(text);
    notice_until_ = now + seconds;
    now_ = now;
}

void DesktopOverlay::update(double now) {
    now_ = now;
    if (!notice_.empty() && now >= notice_until_) {
        notice_.clear();
    }
}

Vec2 DesktopOverlay::close_button_centre(const Letterbox& box) const {
    return {static_cast<float>(box.logical_width) - 70,
            static_cast<float>(box.logical_height) - 70};
}

bool DesktopOverlay::handle_touch(Vec2 point, const Letterbox& box) {
    if (ad_ == FullScreenAd::none) {
        return false;
    }
    const Vec2 close = close_button_centre(box);
    if (std::abs(point.x - close.x) <= close_button_size / 2 &&
        std::abs(point.y - close.y) <= close_button_size / 2) {
        ad_ = FullScreenAd::none;
    }
    return true;
}

void DesktopOverlay::draw(SceneRenderer& renderer, const Letterbox& box) const {
    const float width = static_cast<float>(box.logical_width);
    const float height = static_cast<float>(box.logical_height);

    if (banner_visible_) {
        renderer.fill_rect(box, {width / 2, banner_height / 2}, {width, banner_height},
                           banner_back);
        renderer.fill_rect(box, {width / 2, banner_height - 1}, {width, 2}, banner_line);
        renderer.draw_image(box, "button", {58, banner_height / 2}, {64, 36}, accent);
        renderer.draw_text(box, "Ad", 20, {58, banner_height / 2}, {64, 36}, TextAlign::center,
                           {0.1F, 0.1F, 0.12F, 1}, true);
        renderer.draw_text(box, "Advertisement", 26, {width / 2 + 30, banner_height / 2 + 14},
                           {width - 160, 0}, TextAlign::left, white, true);
        renderer.draw_text(box, "Banner placeholder on the desktop", 19,
                           {width / 2 + 30, banner_height / 2 - 16}, {width - 160, 0},
                           TextAlign::left, muted, false);
    }

    if (ad_ != FullScreenAd::none) {
        const bool rewarded = ad_ == FullScreenAd::rewarded;
        renderer.fill_rect(box, {width / 2, height / 2}, {width, height},
                           {0.05F, 0.06F, 0.09F, 0.96F});
        renderer.draw_image(box, "panel", {width / 2, height / 2 + 20}, {560, 500},
                            {0.16F, 0.19F, 0.26F, 1});
        renderer.draw_image(box, rewarded ? "star" : "logo", {width / 2, height / 2 + 150},
                            {140, 140}, rewarded ? accent : white);
        renderer.draw_text(box, rewarded ? "Rewarded video" : "Advertisement", 44,
                           {width / 2, height / 2 + 40}, {500, 0}, TextAlign::center, white, true);
        renderer.draw_text(
            box,
            rewarded ? "A rewarded video would play here." : "A full-screen ad would show here.",
            24, {width / 2, height / 2 - 20}, {480, 0}, TextAlign::center, muted, false);
        if (rewarded) {
            const float done =
                static_cast<float>(std::clamp((now_ - ad_opened_at_) / rewarded_seconds, 0.0, 1.0));
            renderer.fill_rect(box, {width / 2, height / 2 - 90}, {420, 14},
                               {0.3F, 0.33F, 0.4F, 1});
            renderer.fill_rect(box, {width / 2 - 210 + 210 * done, height / 2 - 90},
                               {420 * done, 14}, accent);
        }
        renderer.draw_text(box, "Desktop stand-in: tap \u2715 to close", 20,
                           {width / 2, height / 2 - 150}, {480, 0}, TextAlign::center, muted,
                           false);
        const Vec2 close = close_button_centre(box);
        renderer.draw_image(box, "circle", close, {close_button_size, close_button_size},
                            {0.92F, 0.93F, 0.96F, 1});
        renderer.draw_text(box, "\u2715", 42, close, {close_button_size, 0}, TextAlign::center,
                           {0.12F, 0.13F, 0.17F, 1}, true);
    }

    if (!notice_.empty()) {
        const float y = (banner_visible_ ? banner_height : 0) + 80;
        renderer.draw_image(box, "button", {width / 2, y}, {620, 76}, {0.1F, 0.11F, 0.14F, 0.92F});
        renderer.draw_text(box, notice_, 24, {width / 2, y}, {580, 0}, TextAlign::center, white,
                           false);
    }
}

} // namespace engine::sdl
