// The pop-in counts frames, not time, so it runs on while the time scale is 0.
#include "effects/popup_sc.h"

#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/pulse.h"

namespace varnolet {

void popup_sc::start() {
    game_object().set_local_scale({0, 0, 0});
}

void popup_sc::update() {
    if (angle < 90) {
        angle += 7;
        show_pulse(game_object(), angle, maxScale);
    }
}

} // namespace varnolet
