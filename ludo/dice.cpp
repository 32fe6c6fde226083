// The rolled-value chip's scale: at rest, or pulsing for the value in play.
#include "ludo/dice.h"

#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/pulse.h"

#include <cmath>

namespace varnolet {

void dice::update() {
    if (!isOpenState) {
        angle = 0;
        game_object().set_local_scale({maxScale, maxScale, maxScale});
        return;
    }
    if (advance_pulse(angle)) {
        maxScale = 3;
    }
    show_pulse(game_object(), angle, maxScale);
}

} // namespace varnolet
