// The decorative dice of a menu whose scaled time stands still (the Snakes and Ladders game
// choice): it spins on any touch and settles one unscaled second later. The face it settles on
// follows the frame count, never a random draw, so that it changes nothing in the matches that
// follow.
#pragma once

#include "engine/behaviour.h"

namespace varnolet {

class held_menu_dice : public engine::BehaviourOf<held_menu_dice> {
public:
    void update() override;

    bool rotate = false; // spinning
    int count = 5;       // the face shown at rest, 1 to 6

private:
    double settles_at_ = 0; // unscaled time
};

} // namespace varnolet
