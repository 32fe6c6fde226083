// How the logical screen (the game's design resolution) sits in a window of any size: scaled
// uniformly to fit and centred, with bars on the sides that are left over. Pure arithmetic, so
// input conversion and drawing agree and tests can check it without a window.
#pragma once

#include "engine/math.h"

#include <algorithm>
#include <optional>

namespace engine::sdl {

struct Letterbox {
    int logical_width = 720;
    int logical_height = 1280;
    float scale = 1;    // output pixels per logical pixel
    float offset_x = 0; // output pixels left of the logical screen
    float offset_y = 0; // output pixels above the logical screen

    static Letterbox fit(int output_width, int output_height, int logical_width,
                         int logical_height) {
        Letterbox box;
        box.logical_width = std::max(1, logical_width);
        box.logical_height = std::max(1, logical_height);
        const float sx =
            static_cast<float>(std::max(1, output_width)) / static_cast<float>(box.logical_width);
        const float sy =
            static_cast<float>(std::max(1, output_height)) / static_cast<float>(box.logical_height);
        box.scale = std::min(sx, sy);
        box.offset_x =
            (static_cast<float>(output_width) - box.scale * static_cast<float>(box.logical_width)) /
            2;
        box.offset_y = (static_cast<float>(output_height) -
                        box.scale * static_cast<float>(box.logical_height)) /
                       2;
        return box;
    }

    // A logical point (origin bottom left, y up) in output pixels (origin top left, y down).
    Vec2 to_output(Vec2 logical) const {
        return {offset_x + logical.x * scale,
                offset_y + (static_cast<float>(logical_height) - logical.y) * scale};
    }

    // An output pixel as a logical point; nothing when it falls on a bar.
    std::optional<Vec2> to_logical(Vec2 output) const {
        const float x = (output.x - offset_x) / scale;
        const float y_down = (output.y - offset_y) / scale;
        if (x < 0 || y_down < 0 || x > static_cast<float>(logical_width) ||
            y_down > static_cast<float>(logical_height)) {
            return std::nullopt;
        }
        return Vec2{x, static_cast<float>(logical_height) - y_down};
    }
};

} // namespace engine::sdl
