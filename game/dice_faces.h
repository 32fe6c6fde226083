// The match dice of both games: the Euler angles (degrees) that turn the dice model so that it
// shows each rolled value. The scenes lay the dice models out to match.
#pragma once

#include "engine/math.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace varnolet {

// For the values 1 to 6, in order; z is always 0.
inline constexpr std::array<engine::Vec3, 6> dice_faces{{
    {180, 0, 0},
    {0, 0, 0},
    {90, 90, 0},
    {90, 0, 0},
    {0, 270, 0},
    {270, 0, 0},
}};

// The angles that show `value`; a value outside 1 to 6 shows the nearest face.
constexpr engine::Vec3 dice_face_angles(int value) {
    return dice_faces[static_cast<std::size_t>(std::clamp(value, 1, 6) - 1)];
}

} // namespace varnolet
