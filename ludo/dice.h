// The rolled-value chip shown beside the board: rests at its base scale, or pulses while its value
// is the one a person is choosing a token for.
#pragma once

#include "engine/behaviour.h"

namespace varnolet {

class dice : public engine::BehaviourOf<dice> {
public:
    // Counts frames, not time, so the pulse goes on while the time scale is 0.
    void update() override;

    bool isOpenState = false; // pulse on
    float maxScale = 1;       // base scale; a chip gets 3 when it appears
    float angle = 0;          // pulse phase in degrees
};

} // namespace varnolet
