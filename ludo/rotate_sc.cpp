// The avatar pulse of the lit seat.
#include "ludo/rotate_sc.h"

#include "engine/math.h"
#include "engine/scene_object.h"

#include <cmath>

namespace varnolet {

void rotate_sc::update() {
    angle += 5;
    if (angle > 180) {
        angle = std::fmod(angle, 180.0F);
    }
    const float scale = engine::pulse_factor(angle) * maxScale;
    game_object().set_local_scale({scale, scale, scale});
}

} // namespace varnolet
