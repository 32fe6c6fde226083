// The rolled-value chip's scale: at rest, or pulsing for the value in play.
#include "ludo/dice.h"

#include "engine/math.h"
#include "engine/scene_object.h"

#include <cmath>

namespace varnolet {

void dice::update() {
    float scale = maxScale;
    if (isOpenState) {
        angle += 5;
        if (angle > 180) {
            angle = std::fmod(angle, 180.0F);
            maxScale = 3;
        }
        scale = engine::pulse_factor(angle) * maxScale;
    } else {
        angle = 0;
    }
    game_object().set_local_scale({scale, scale, scale});
}

} // namespace varnolet
