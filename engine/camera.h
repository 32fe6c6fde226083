// The camera's view of the scene: which camera shows it, and how the logical screen (pixels,
// origin bottom left, y up) and the world map onto each other through it.
#pragma once

#include "engine/math.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

// The first active object with a camera, in hierarchy order; null when there is none.
SceneObject* main_camera(const Scene& scene);
// Through the main camera's orthographic view; the point unchanged when there is no camera.
Vec3 screen_to_world(const Engine& engine, Vec2 screen_position);
Vec2 world_to_screen(const Engine& engine, Vec3 world_position);

} // namespace engine
