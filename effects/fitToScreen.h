// Stretches its object's sprite once, when the object first becomes active, so that it fills the
// main camera's view.
#pragma once

#include "engine/behaviour.h"

namespace varnolet {

class fitToScreen : public engine::BehaviourOf<fitToScreen> {
public:
    void start() override;
    void update() override {}
};

} // namespace varnolet
