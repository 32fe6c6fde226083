// The Snakes and Ladders board: 100 numbered squares copied from one template in serpentine
// order when the board first becomes active. `gridlist` entry n - 1 is square n.
#pragma once

#include "engine/behaviour.h"
#include "engine/scene_object.h"

#include <vector>

namespace varnolet {

class Grid_generate : public engine::BehaviourOf<Grid_generate> {
public:
    // Builds the squares once, before the board's first frame.
    void start() override;

    std::vector<engine::ObjectRef> gridlist;
    engine::ObjectRef Cell; // sprite renderer, child 0 with the number's text mesh
    engine::ObjectRef parent;
    float XDiff = 0;

private:
    // Running offsets from the template's position, accumulated by float addition.
    float Xpos = 0;
    float yPOs = 0;
};

} // namespace varnolet
