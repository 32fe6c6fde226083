// The spin turns the dice by the frame count and the settle reads the unscaled clock, both of
// which run while the time scale is 0.
#include "effects/held_menu_dice.h"

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace varnolet {

void held_menu_dice::update() {
    const double now = engine().unscaled_time();
    if (engine().touch_began()) {
        rotate = true;
        settles_at_ = now + 1;
    }
    if (!rotate) {
        return;
    }
    if (now >= settles_at_) {
        rotate = false;
        count = static_cast<int>(engine().frame_count() % 6) + 1;
        game_object().set_euler_angles({0, 0, 0});
        return;
    }
    // A quarter turn every 12 frames.
    const auto frame = static_cast<float>(engine().frame_count() % 48);
    game_object().set_euler_angles({0, 0, frame * 7.5F});
}

} // namespace varnolet
