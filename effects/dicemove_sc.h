// The decorative dice of the menus: spins on any touch and settles on a random face one second
// (scaled time) later.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/sequence.h"

namespace varnolet {

class dicemove_sc : public engine::BehaviourOf<dicemove_sc> {
public:
    void update() override;

    // Starts a spin when a touch began in this frame, anywhere on the screen.
    void dicerotate();
    // Draws the face the spin will settle on: count = 1..6, diceangle from the face table.
    void newangle();

    bool rotate = false;
    engine::Vec3 diceangle;
    int count = 0;

private:
    engine::Sequence dicestop();
};

} // namespace varnolet
