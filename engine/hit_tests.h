// What lies under a point or an area: the 2D colliders (tokens, cells) and the 3D box of the
// dice. Only enabled colliders of active objects that are not being destroyed are hit.
#pragma once

#include "engine/math.h"

#include <span>

namespace engine {

class Engine;
class Scene;
class SceneObject;

// The 2D collider containing the world point; the nearest to the camera (smallest z) when
// several do, the last in hierarchy order among equals.
SceneObject* hit_test_2d(const Scene& scene, Vec2 world_point);
// Every 2D collider overlapping the world area, in scene order. The answer stays valid until
// the scene's next area or ray query.
std::span<SceneObject* const> overlap_area_2d(Scene& scene, Vec2 min_corner, Vec2 max_corner);
// Every 3D collider hit by a ray from the main camera through the screen point, in scene order;
// valid as the answer above.
std::span<SceneObject* const> raycast_3d(Engine& engine, Vec2 screen_position);
// The world-space bounds of the object's 2D collider (its circle if it has one, else its box),
// as the hit tests use them; false when it has neither.
bool collider_bounds_2d(const SceneObject& object, Vec2& min_corner, Vec2& max_corner);

} // namespace engine
