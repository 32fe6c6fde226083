// The main camera's mapping between the logical screen and the world.
#include "engine/camera.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {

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
    const float units_per_pixel = 2 * camera->camera()->orthographic_size / height;
    return {origin.x + (screen_position.x - width / 2) * units_per_pixel,
            origin.y + (screen_position.y - height / 2) * units_per_pixel, origin.z};
}

Vec2 world_to_screen(const Engine& engine, Vec3 world_position) {
    const SceneObject* camera = main_camera(engine);
    if (camera == nullptr || camera->camera()->orthographic_size <= 0) {
        return {world_position.x, world_position.y};
    }
    const auto width = static_cast<float>(engine.screen_width());
    const auto height = static_cast<float>(engine.screen_height());
    const Vec3 origin = camera->position();
    const float pixels_per_unit = height / (2 * camera->camera()->orthographic_size);
    return {(world_position.x - origin.x) * pixels_per_unit + width / 2,
            (world_position.y - origin.y) * pixels_per_unit + height / 2};
}

} // namespace engine
