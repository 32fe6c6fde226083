// How a short notice looks and how long it stays, wherever it is drawn: the scene's notice over
// the board and the one the platform shows over the game (a text copied for sharing) read alike.
#pragma once

#include "engine/math.h"

#include <algorithm>
#include <string_view>

namespace engine {

struct NoticeLook {
    std::string_view sprite = "panel"; // the plate's picture, tinted `backing`
    Color backing{0.08F, 0.08F, 0.14F, 0.92F};
    // One line, on a plate as tall as a cell of the Ludo board: it lies along the board's middle
    // row (the home columns and the centre), where it hides no cell of the track. A text that
    // wraps to two lines gets a taller plate.
    Vec2 text_area{630, 46}; // the text wraps at its width
    Vec2 margin{15, 2};      // the plate beyond the text's area
    float font_size = 24;
    bool bold = true;
    Color ink{0.97F, 0.97F, 1.0F, 1};
    float above_middle = 28; // how far its centre stands above the middle of the screen
};

inline constexpr NoticeLook notice_look{};

// How long a notice of `text` stays, in unscaled seconds: a moment to look, then time to read it
// at an unhurried pace, so a short notice still stays a while and a long one not for ever.
inline double notice_reading_seconds(std::string_view text) {
    constexpr double look = 1.5;
    constexpr double characters_per_second = 16;
    // Characters, not bytes: the continuation bytes of UTF-8 are not counted.
    const auto characters = std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    });
    return std::clamp(look + static_cast<double>(characters) / characters_per_second, 2.5, 5.0);
}

} // namespace engine
