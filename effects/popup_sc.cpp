// The pop-in counts frames, not time, so it runs on while the time scale is 0.
#include "effects/popup_sc.h"

#include "engine/math.h"
#include "engine/scene_object.h"

namespace varnolet {

void popup_sc::start() {
    game_object().set_local_scale({0, 0, 0});
}

void popup_sc::update() {
    if (angle < 90) {
        angle += 7;
        const float scale = engine::pulse_factor(angle) * maxScale;
        game_object().set_local_scale({scale, scale, scale});
    }
}

} // namespace varnolet
