// Builds the 100 squares of the Snakes and Ladders board from the template.
#include "snakes/Grid_generate.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"

#include <string>

namespace varnolet {

namespace {

// Odd squares: (255, 235, 4, 255).
constexpr engine::Color odd_square_yellow{1, 235.0F / 255.0F, 4.0F / 255.0F, 1};

} // namespace

void Grid_generate::start() {
    gridlist = {};
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            // The offsets are sums of XDiff in this exact order, so every square sits where the
            // same float additions put it, not where a multiplication would.
            if (j > 0) {
                if (i % 2 == 0) {
                    Xpos += XDiff;
                } else {
                    Xpos -= XDiff;
                }
            }
            const engine::SceneObject* cell = Cell.get();
            engine::SceneObject* board = parent.get();
            if (cell == nullptr || board == nullptr || cell->sprite_renderer() == nullptr ||
                cell->child(0) == nullptr || cell->child(0)->text_mesh() == nullptr) {
                return;
            }
            const engine::Vec3 origin = cell->position();
            engine::SceneObject& square =
                engine().instantiate(*cell, {origin.x + Xpos, origin.y + yPOs, origin.z});
            square.child(0)->text_mesh()->text = std::to_string(10 * i + j + 1);
            if (j % 2 == 0) {
                square.sprite_renderer()->color = odd_square_yellow;
            }
            square.set_parent(board, true);
            square.set_active(true);
            gridlist.push_back(square.ref());
        }
        yPOs += XDiff;
    }
}

} // namespace varnolet
