// Point, area and ray tests against the scene's colliders.
#include "engine/hit_tests.h"

#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Turns collider sizes, offsets and object transforms into upright rectangles and circles in world
// space, then tests points, areas and the pointer's ray against them. Rotation plays no part in
// these shapes. The point test walks the whole hierarchy and keeps one winner, while the area and
// ray tests walk the collider order and fill a buffer borrowed from the scene or engine, so they
// return a view that a later query overwrites. The queries themselves check that an object is
// hittable and its collider enabled; the shape helpers and collider_bounds_2d do not.
struct Bounds {
    Vec2 min;
    Vec2 max;
};

// The extents use the absolute scale so that min stays below max on a mirrored object, while the
// offset keeps the sign and flips with it. Width 2, offset 0.5 and scale -3 give a half width of 3
// around a centre 1.5 to the left of the position.
Bounds box_bounds(const BoxCollider2D& box, Vec3 position, Vec3 scale) {
    const float half_x = std::abs(box.size.x * scale.x) / 2;
    const float half_y = std::abs(box.size.y * scale.y) / 2;
    const float x = position.x + box.offset.x * scale.x;
    const float y = position.y + box.offset.y * scale.y;
    return {{x - half_x, y - half_y}, {x + half_x, y + half_y}};
}

bool box_bounds(const SceneObject& object, Bounds& bounds) {
    const BoxCollider2D* box = object.box_collider_2d();
    if (box == nullptr) {
        return false;
    }
    Vec3 position;
    Vec3 scale;
    object.world_transform(position, scale);
    bounds = box_bounds(*box, position, scale);
    return true;
}

void circle_shape(const CircleCollider2D& circle, Vec3 position, Vec3 scale, Vec2& centre,
                  float& radius) {
    // The larger axis scale wins, so an unevenly scaled circle stays a circle: radius 0.5 under
    // scale (2, -3) becomes 1.5.
    radius = circle.radius * std::max(std::abs(scale.x), std::abs(scale.y));
    centre = {position.x + circle.offset.x * scale.x, position.y + circle.offset.y * scale.y};
}

bool circle_shape(const SceneObject& object, Vec2& centre, float& radius) {
    const CircleCollider2D* circle = object.circle_collider_2d();
    if (circle == nullptr) {
        return false;
    }
    Vec3 position;
    Vec3 scale;
    object.world_transform(position, scale);
    circle_shape(*circle, position, scale, centre, radius);
    return true;
}

bool overlaps(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// Objects marked for destruction stay in the hierarchy and the collider order until they are
// freed, and inactive ones stay there too, so every query has to filter them out.
bool hittable(const SceneObject& object) {
    return object.active_in_hierarchy() && !object.destroyed();
}

} // namespace

bool collider_bounds_2d(const SceneObject& object, Vec2& min_corner, Vec2& max_corner) {
    Vec2 centre;
    float radius = 0;
    if (circle_shape(object, centre, radius)) {
        min_corner = {centre.x - radius, centre.y - radius};
        max_corner = {centre.x + radius, centre.y + radius};
        return true;
    }
    Bounds bounds;
    if (box_bounds(object, bounds)) {
        min_corner = bounds.min;
        max_corner = bounds.max;
        return true;
    }
    return false;
}

SceneObject* hit_test_2d(const Scene& scene, Vec2 world_point) {
    SceneObject* best = nullptr;
    float best_z = std::numeric_limits<float>::infinity();
    const auto consider = [&](SceneObject& object) {
        const float z = object.position().z;
        // Accepting an equal z lets a later object replace an earlier one, which gives ties to the
        // last in hierarchy order.
        if (z <= best_z) {
            best = &object;
            best_z = z;
        }
    };
    scene.for_each_object([&](SceneObject& object) {
        if (!hittable(object)) {
            return;
        }
        Bounds bounds;
        const BoxCollider2D* box = object.box_collider_2d();
        if (box != nullptr && box->enabled && box_bounds(object, bounds) &&
            world_point.x >= bounds.min.x && world_point.x <= bounds.max.x &&
            world_point.y >= bounds.min.y && world_point.y <= bounds.max.y) {
            consider(object);
            // The object is already a candidate through its box, so its circle need not be tested.
            return;
        }
        Vec2 centre;
        float radius = 0;
        const CircleCollider2D* circle = object.circle_collider_2d();
        if (circle != nullptr && circle->enabled && circle_shape(object, centre, radius)) {
            const float dx = world_point.x - centre.x;
            const float dy = world_point.y - centre.y;
            if (dx * dx + dy * dy <= radius * radius) {
                consider(object);
            }
        }
    });
    return best;
}

std::span<SceneObject* const> overlap_area_2d(Scene& scene, Vec2 min_corner, Vec2 max_corner) {
    std::vector<SceneObject*>& result = scene.query_buffer();
    result.clear();
    // The corners may come in any order: (5, 1) and (2, 4) become min (2, 1) and max (5, 4). The
    // clamps below need min to be no greater than max.
    const Bounds area{{std::min(min_corner.x, max_corner.x), std::min(min_corner.y, max_corner.y)},
                      {std::max(min_corner.x, max_corner.x), std::max(min_corner.y, max_corner.y)}};
    for (SceneObject* object : scene.collider_order()) {
        if (!hittable(*object)) {
            continue;
        }
        const BoxCollider2D* box = object->box_collider_2d();
        const CircleCollider2D* circle = object->circle_collider_2d();
        box = box != nullptr && box->enabled ? box : nullptr;
        circle = circle != nullptr && circle->enabled ? circle : nullptr;
        if (box == nullptr && circle == nullptr) {
            continue;
        }
        Vec3 position;
        Vec3 scale;
        object->world_transform(position, scale);
        if (box != nullptr && overlaps(box_bounds(*box, position, scale), area)) {
            result.push_back(object);
        }
        if (circle != nullptr) {
            Vec2 centre;
            float radius = 0;
            circle_shape(*circle, position, scale, centre, radius);
            // Exact circle against rectangle: the nearest point of the area to the centre.
            const float nearest_x = std::clamp(centre.x, area.min.x, area.max.x);
            // A circle at (5, 5) with radius 1.2 against an area from (0, 0) to (4, 4) has its
            // nearest point at (4, 4). The squared distance 2 exceeds 1.44, so it misses, although
            // its bounding square overlaps the area.
            const float nearest_y = std::clamp(centre.y, area.min.y, area.max.y);
            const float dx = centre.x - nearest_x;
            const float dy = centre.y - nearest_y;
            if (dx * dx + dy * dy <= radius * radius) {
                result.push_back(object);
            }
        }
    }
    return result;
}

std::span<SceneObject* const> raycast_3d(Engine& engine, Vec2 screen_position) {
    std::vector<SceneObject*>& result = engine.query_buffer();
    result.clear();
    const Vec3 point = screen_to_world(engine, screen_position);
    for (SceneObject* object : engine.collider_order()) {
        const BoxCollider3D* box = object->box_collider_3d();
        if (box == nullptr || !box->enabled || !hittable(*object)) {
            continue;
        }
        const Vec3 position = object->position();
        const Vec3 scale = object->lossy_scale();
        // Only x and y are compared, so the ray is taken to run along z, and depth neither limits
        // nor sorts the hits.
        if (std::abs(point.x - position.x) <= std::abs(box->size.x * scale.x) / 2 &&
            std::abs(point.y - position.y) <= std::abs(box->size.y * scale.y) / 2) {
            result.push_back(object);
        }
    }
    return result;
}

} // namespace engine
