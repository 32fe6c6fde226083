// The avatar pulse of the lit seat.
#include "ludo/rotate_sc.h"

#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/pulse.h"

#include <cmath>

namespace varnolet {

void rotate_sc::update() {
    advance_pulse(angle);
    show_pulse(game_object(), angle, maxScale);
}

} // namespace varnolet
