// What the desktop draws over the game itself: the layers that services of the layers above hand
// in (the ad stand-in's banner strip and full-screen placeholders), then short notices such as
// "copied to the clipboard", which look and stand as the game's own notices do. Positions are
// logical pixels, origin bottom left.
#pragma once

#include "engine/math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

class SceneRenderer;
struct Letterbox;

// Something drawn over the game that may take touches and the Back key before the game does.
class OverlayLayer {
public:
    virtual ~OverlayLayer() = default;
    // True when the layer took the touch: the game does not get it.
    virtual bool handle_touch(Vec2 point, const Letterbox& box) = 0;
    // True when the layer took the key (by the engine's names: "escape", "space"): the game does
    // not get it. Escape is the phone's Back key, which closes what the layer shows.
    virtual bool handle_key(std::string_view name) = 0;
    // Told the clock of the overlay once a frame (unscaled seconds since start).
    virtual void update(double now) { (void)now; }
    virtual void draw(SceneRenderer& renderer, const Letterbox& box) const = 0;
};

class DesktopOverlay {
public:
    // Layers are asked in the order they were added and drawn in that order.
    void add_layer(std::shared_ptr<OverlayLayer> layer) { layers_.push_back(std::move(layer)); }

    // `text` is a marked English text, shown in the language in force from `now` for `seconds`,
    // or for as long as it takes to read, as the game's notices stay.
    void show_notice(std::string text, double now, double seconds);
    void show_notice(std::string text, double now);
    const std::string& notice() const { return notice_; }

    // Takes a touch meant for a layer; false when the touch belongs to the game.
    bool handle_touch(Vec2 point, const Letterbox& box);
    // Takes a key for a layer; false when it belongs to the game.
    bool handle_key(std::string_view name);
    // Clears a notice whose time is up.
    void update(double now);
    // When the notice shown is to go (on the clock update() is given); none when there is none.
    std::optional<double> next_deadline() const;
    void draw(SceneRenderer& renderer, const Letterbox& box) const;

private:
    std::vector<std::shared_ptr<OverlayLayer>> layers_;
    std::string notice_;
    double notice_until_ = 0;
};

} // namespace engine::sdl
