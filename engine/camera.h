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

// The main camera's world-to-screen mapping, found once for the many positions of a frame's
// drawing (world_to_screen finds the camera each time it is called).
class ScreenMapping {
public:
    explicit ScreenMapping(const Engine& engine);
    // Through `camera`, the engine's main camera found before (or null).
    ScreenMapping(const Engine& engine, const SceneObject* camera);
    Vec2 world_to_screen(Vec3 world_position) const;
    // Logical pixels per world unit; 1 without a camera.
    float pixels_per_unit() const { return pixels_per_unit_; }

private:
    bool camera_ = false;
    Vec3 origin_;
    float pixels_per_unit_ = 1;
    float half_width_ = 0;
    float half_height_ = 0;
};

} // namespace engine
