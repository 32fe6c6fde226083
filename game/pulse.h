// The pulse that tokens, value chips, avatars and pop-ins share: a phase in degrees that advances
// by a fixed step per frame (frames, not time, so it goes on while the time scale is 0) and a
// uniform scale that swings between 0.8 and 1.2 times the object's base scale.
#pragma once

#include "engine/scene_object.h"

#include <cmath>

namespace varnolet {

// Degrees the offer pulse of tokens, chips and avatars advances per frame: one beat per 36 frames.
inline constexpr float pulse_step = 5;

// factor(a) = sin(a × 0.017453292) × 0.4 + 0.8, for a phase a in degrees.
inline float pulse_factor(float angle_degrees) {
    return std::sin(angle_degrees * 0.017453292F) * 0.4F + 0.8F;
}

// Advances a chip's or an avatar's phase by one step; past 180 degrees it folds back by the
// floating-point remainder. True when it folded.
inline bool advance_pulse(float& angle_degrees) {
    angle_degrees += pulse_step;
    if (angle_degrees > 180) {
        angle_degrees = std::fmod(angle_degrees, 180.0F);
        return true;
    }
    return false;
}

// Gives the object the uniform local scale of the pulse at `angle_degrees` around `base_scale`.
inline void show_pulse(engine::SceneObject& object, float angle_degrees, float base_scale) {
    const float scale = pulse_factor(angle_degrees) * base_scale;
    object.set_local_scale({scale, scale, scale});
}

} // namespace varnolet
