// The main camera's mapping between the logical screen and the world.
#include "engine/camera.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {

// Converts points between logical screen pixels and world units, with the camera's position at the
// screen's centre. One scale, taken from the screen's height, serves both axes, so extra width
// shows more world. ScreenMapping copies position and scale when built, so it must be rebuilt
// after the camera moves or the screen resizes.
SceneObject* main_camera(const Scene& scene) {
    return scene.find_first([](const SceneObject& object) {
        return object.active_in_hierarchy() && object.camera() != nullptr;
    });
}

Vec3 screen_to_world(const Engine& engine, Vec2 screen_position) {
    const SceneObject* camera = main_camera(engine);
    const auto width = static_cast<float>(engine.screen_width());
    const auto height = static_cast<float>(engine.screen_height());
    if (camera == nullptr || engine.screen_height() <= 0) {
        return {screen_position.x, screen_position.y, 0};
    }
    const Vec3 origin = camera->position();
    // The visible height is twice orthographic_size: size 5 on a screen 1000 high gives 0.01 units
    // per pixel, so 100 pixels above the centre is 1 unit above the camera.
    const float units_per_pixel = 2 * camera->camera()->orthographic_size / height;
    return {origin.x + (screen_position.x - width / 2) * units_per_pixel,
            origin.y + (screen_position.y - height / 2) * units_per_pixel, origin.z};
}

Vec2 world_to_screen(const Engine& engine, Vec3 world_position) {
    return ScreenMapping(engine).world_to_screen(world_position);
}

ScreenMapping::ScreenMapping(const Engine& engine) : ScreenMapping(engine, main_camera(engine)) {}

ScreenMapping::ScreenMapping(const Engine& engine, const SceneObject* camera) {
    if (camera == nullptr || camera->camera()->orthographic_size <= 0) {
        // The defaults stay, so world_to_screen returns x and y unchanged, and the division below
        // never meets a zero size.
        return;
    }
    camera_ = true;
    const auto width = static_cast<float>(engine.screen_width());
    const auto height = static_cast<float>(engine.screen_height());
    origin_ = camera->position();
    pixels_per_unit_ = height / (2 * camera->camera()->orthographic_size);
    half_width_ = width / 2;
    half_height_ = height / 2;
}

Vec2 ScreenMapping::world_to_screen(Vec3 world_position) const {
    if (!camera_) {
        return {world_position.x, world_position.y};
    }
    return {(world_position.x - origin_.x) * pixels_per_unit_ + half_width_,
            (world_position.y - origin_.y) * pixels_per_unit_ + half_height_};
}

} // namespace engine
