// Where the world's controls stand on the screen.
#include "access/world_controls.h"

#include "access/spoken.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/hit_tests.h"
#include "engine/scene_object.h"

#include <utility>

namespace varnolet {

// Only the rectangle is filled in; the caller sets the id, name and key, as add_dice_control does.
engine::Control world_control(const engine::ScreenMapping& mapping,
                              const engine::SceneObject& object, float size) {
    engine::Control control;
    engine::Vec2 low;
    engine::Vec2 high;
    // Without a collider the corners are worked out from the position: at (2, 3) with size 1, the
    // square runs from (1.5, 2.5) to (2.5, 3.5).
    if (!engine::collider_bounds_2d(object, low, high)) {
        const engine::Vec3 at = object.position();
        low = {at.x - size / 2, at.y - size / 2};
        high = {at.x + size / 2, at.y + size / 2};
    }
    control.min_corner = mapping.world_to_screen({low.x, low.y, 0});
    control.max_corner = mapping.world_to_screen({high.x, high.y, 0});
    return control;
}

void add_dice_control(const engine::ScreenMapping& mapping, const engine::SceneObject* dice,
                      std::vector<engine::Control>& controls) {
    if (dice == nullptr || !dice->active_in_hierarchy()) {
        return;
    }
    const engine::CubeModel* cube = dice->cube_model();
    // Used only when the dice has no 2D collider. The cube's size is scaled to world units, with 1
    // in its place when there is no cube model: size 2 at scale 0.5 gives 1.
    const float size = (cube != nullptr ? cube->size : 1) * dice->lossy_scale().x;
    engine::Control control = world_control(mapping, *dice, size);
    control.id = "dice";
    control.name = spoken::roll_the_dice().shown();
    control.key = "space";
    controls.push_back(std::move(control));
}

} // namespace varnolet
