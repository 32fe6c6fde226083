// Pops its object in from nothing once: the scale grows over 13 frames to about 1.2 × maxScale.
#pragma once

#include "engine/behaviour.h"

namespace varnolet {

class popup_sc : public engine::BehaviourOf<popup_sc> {
public:
    void start() override;  // when first active: scale (0, 0, 0)
    void update() override; // 7 degrees per frame until the angle reaches 90

    float maxScale = 1;
    float angle = 0;
};

} // namespace varnolet
