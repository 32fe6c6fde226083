// Slides its object horizontally to the middle of the screen by at most `speed` world units per
// frame, and remembers where it started so that back navigation can put it there again.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace varnolet {

class lerping_sc : public engine::BehaviourOf<lerping_sc> {
public:
    void start() override;  // when first active: records InitialPosition x and y
    void update() override; // one step toward (screen width / 2, y, 0)

    float speed = 0;
    engine::Vec3 InitialPosition;
};

} // namespace varnolet
