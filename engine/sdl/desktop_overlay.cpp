// The desktop overlay's layers and notices.
#include "engine/sdl/desktop_overlay.h"

#include "engine/components.h"
#include "engine/math.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/translation.h"

#include <algorithm>

namespace engine::sdl {

void DesktopOverlay::show_notice(std::string text, double now, double seconds) {
    notice_ = std::move(text);
    notice_until_ = now + seconds;
}

void DesktopOverlay::update(double now) {
    for (const auto& layer : layers_) {
        layer->update(now);
    }
    if (!notice_.empty() && now >= notice_until_) {
        notice_.clear();
    }
}

std::optional<double> DesktopOverlay::next_deadline() const {
    return notice_.empty() ? std::nullopt : std::optional<double>(notice_until_);
}

bool DesktopOverlay::handle_touch(Vec2 point, const Letterbox& box) {
    return std::any_of(layers_.begin(), layers_.end(),
                       [&](const auto& layer) { return layer->handle_touch(point, box); });
}

bool DesktopOverlay::handle_key(std::string_view name) {
    return std::any_of(layers_.begin(), layers_.end(),
                       [name](const auto& layer) { return layer->handle_key(name); });
}

void DesktopOverlay::draw(SceneRenderer& renderer, const Letterbox& box) const {
    float inset = 0;
    for (const auto& layer : layers_) {
        layer->draw(renderer, box);
        inset = std::max(inset, layer->bottom_inset());
    }
    if (!notice_.empty()) {
        const float width = static_cast<float>(box.logical_width);
        const float y = inset + 80;
        renderer.draw_image(box, "button", {width / 2, y}, {620, 76}, {0.1F, 0.11F, 0.14F, 0.92F});
        renderer.draw_text(box, translate(notice_), 24, {width / 2, y}, {580, 0}, TextAlign::center,
                           white, false);
    }
}

} // namespace engine::sdl
