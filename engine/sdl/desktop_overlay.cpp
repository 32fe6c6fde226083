// The desktop overlay's layers and notices.
#include "engine/sdl/desktop_overlay.h"

#include "engine/components.h"
#include "engine/math.h"
#include "engine/notice_look.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/translation.h"

#include <algorithm>
#include <string>

namespace engine::sdl {

void DesktopOverlay::show_notice(std::string text, double now, double seconds) {
    // A new notice replaces the one on show, with its time; nothing is queued.
    notice_ = std::move(text);
    notice_until_ = now + seconds;
}

void DesktopOverlay::show_notice(std::string text, double now) {
    // Timed on the translation, which is what the player reads, and before `text` is moved away.
    // The untranslated text is what gets stored.
    const double seconds = notice_reading_seconds(translate(text));
    show_notice(std::move(text), now, seconds);
}

void DesktopOverlay::update(double now) {
    for (const auto& layer : layers_) {
        layer->update(now);
    }
    // At the deadline itself the notice already goes, so a frame run exactly at the time
    // next_deadline() gave clears it.
    if (!notice_.empty() && now >= notice_until_) {
        notice_.clear();
    }
}

std::optional<double> DesktopOverlay::next_deadline() const {
    // The text decides, as `notice_until_` keeps its old value after a notice is cleared. Layers
    // add no deadline of their own here.
    return notice_.empty() ? std::nullopt : std::optional<double>(notice_until_);
}

bool DesktopOverlay::handle_touch(Vec2 point, const Letterbox& box) {
    // Stops at the first layer that takes the touch, so later ones never hear of it; with no
    // layers the game gets it.
    return std::any_of(layers_.begin(), layers_.end(),
                       [&](const auto& layer) { return layer->handle_touch(point, box); });
}

bool DesktopOverlay::handle_key(std::string_view name) {
    return std::any_of(layers_.begin(), layers_.end(),
                       [name](const auto& layer) { return layer->handle_key(name); });
}

void DesktopOverlay::draw(SceneRenderer& renderer, const Letterbox& box) const {
    for (const auto& layer : layers_) {
        layer->draw(renderer, box);
    }
    if (!notice_.empty()) {
        // Where the game's own notices stand, and as they look.
        const NoticeLook& look = notice_look;
        const Vec2 centre{static_cast<float>(box.logical_width) / 2,
                          static_cast<float>(box.logical_height) / 2 + look.above_middle};
        // Translated at each draw, so a notice on show follows a change of language.
        const std::string shown = translate(notice_);
        // The plate goes first, as the text is drawn over it; both get the same string, size,
        // centre and area so that they line up.
        renderer.draw_text_plate(box, shown, look.font_size, centre, look.text_area,
                                 TextAlign::center, look.bold,
                                 {std::string(look.sprite), look.backing, look.margin});
        renderer.draw_text(box, shown, look.font_size, centre, look.text_area, TextAlign::center,
                           look.ink, look.bold);
    }
}

} // namespace engine::sdl
