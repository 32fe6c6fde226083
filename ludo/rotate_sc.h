// The avatar pulse: scales the lit seat's avatar picture up and down, one beat per 36 frames.
#pragma once

#include "engine/behaviour.h"

namespace varnolet {

class rotate_sc : public engine::BehaviourOf<rotate_sc> {
public:
    // Counts frames, not time, so the pulse goes on while the time scale is 0.
    void update() override;

    float maxScale = 1; // base scale
    float angle = 0;    // pulse phase in degrees
};

} // namespace varnolet
