// The app's own pictures, drawn in code at whatever size the renderer asks for. Tintable sprites
// are drawn in white and greys so that the renderer can multiply them by a tint colour.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace varnolet::assets {

// RGBA8 pixels, pixel = r | g << 8 | b << 16 | a << 24, row 0 at the top, straight alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// A straight-alpha colour with channels from 0 to 1.
struct Colour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// The seat colours: 0 yellow, 1 blue, 2 red, 3 green. Any other seat gives white.
constexpr Colour seat_colour(int seat) {
    switch (seat) {
    case 0:
        return {0xF6 / 255.0f, 0xC3 / 255.0f, 0x1C / 255.0f, 1};
    case 1:
        return {0x2F / 255.0f, 0x80 / 255.0f, 0xED / 255.0f, 1};
    case 2:
        return {0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1};
    case 3:
        return {0x30 / 255.0f, 0xA4 / 255.0f, 0x6C / 255.0f, 1};
    default:
        return {1, 1, 1, 1};
    }
}

// The "panel" picture is a card with room around it for its shadow: the card stands in by
// `panel_margin` of the picture's shorter side all round, and by `panel_lift` more at the bottom,
// where the shadow falls. What the scene lays out on a panel stays inside the card.
inline constexpr float panel_margin = 0.05f;
inline constexpr float panel_lift = 0.02f;

// How far the card's bottom edge stands above the bottom of a panel picture of this size.
constexpr float panel_bottom_margin(float width, float height) {
    return (panel_margin + panel_lift) * (width < height ? width : height);
}

// Draws the named sprite to fill `width` x `height` pixels. An unknown name or a size that is not
// positive (or absurdly large) gives an empty Image.
Image render_sprite(std::string_view name, int width, int height);

// Every name render_sprite knows, in a stable order.
std::span<const std::string_view> sprite_names();

} // namespace varnolet::assets
