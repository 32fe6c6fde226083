// UI rectangles, touch targets and bound buttons.
#include "engine/ui_lookup.h"

#include "engine/components.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {

// Answers questions about on-screen UI by walking the scene's hierarchy depth first, a parent
// before its children, with later objects counting as drawn on top. Dialogs and buttons are found
// by a forward walk that keeps the last match, touch targets by scanning the same order backwards
// and stopping at the first hit. The open dialog, looked up afresh on each call, narrows both
// touch targets and the cancel button, but not the lookup by handler.
bool reachable(const SceneObject& object) {
    return object.active_in_hierarchy() && !object.destroyed();
}

// Inactive and destroyed objects are gathered too; ui_target_at leaves them out as it scans.
void collect(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (SceneObject* child : object.children()) {
        collect(*child, out);
    }
}

bool is_dialog(const SceneObject& object) {
    const UiImage* image = object.ui_image();
    return image != nullptr && image->modal && object.ui_rect() != nullptr;
}

// The last dialog in hierarchy order (the one drawn on top) within the reachable subtree of
// `object`; allocates nothing, since the engine asks it whenever a touch or key begins.
void find_dialog(SceneObject& object, SceneObject*& found) {
    // An unreachable object ends the walk for its whole subtree.
    if (!reachable(object)) {
        return;
    }
    if (is_dialog(object)) {
        // A later match replaces an earlier one, so a dialog nested in another wins over its
        // parent.
        found = &object;
    }
    for (SceneObject* child : object.children()) {
        find_dialog(*child, found);
    }
}

} // namespace

// A null `object` or a null `ancestor` gives false, since the loop stops before it compares a
// null.
bool within(const SceneObject* object, const SceneObject* ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

// A button counts even when it is not interactable, so it still stops touches from reaches below
// it.
bool takes_touches(const SceneObject& object) {
    const UiImage* image = object.ui_image();
    return (image != nullptr && image->raycast_target) || object.button() != nullptr;
}

bool ui_bounds(const SceneObject& object, Vec2& min_corner, Vec2& max_corner) {
    const UiRect* rect = object.ui_rect();
    if (rect == nullptr) {
        return false;
    }
    Vec3 position;
    Vec3 scale;
    object.world_transform(position, scale);
    // The position is the rectangle's centre. The absolute value keeps min below max under a
    // mirroring scale: width 200 at scale -0.5 gives a half of 50, so x = 100 spans 50 to 150.
    const float half_x = std::abs(rect->size.x * scale.x) / 2;
    const float half_y = std::abs(rect->size.y * scale.y) / 2;
    min_corner = {position.x - half_x, position.y - half_y};
    max_corner = {position.x + half_x, position.y + half_y};
    return true;
}

std::optional<Vec2> ui_centre(const SceneObject& object) {
    Vec2 min_corner;
    Vec2 max_corner;
    if (!ui_bounds(object, min_corner, max_corner)) {
        return std::nullopt;
    }
    return Vec2{(min_corner.x + max_corner.x) / 2, (min_corner.y + max_corner.y) / 2};
}

SceneObject* ui_target_at(const Scene& scene, Vec2 screen_position) {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : scene.roots()) {
        collect(*root, objects);
    }
    const SceneObject* dialog = open_dialog(scene);
    // Topmost first. Reverse iterators: clang 14 (the fuzz build) cannot compile
    // std::views::reverse against libstdc++ 12.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        SceneObject* object = *it;
        if (!reachable(*object) || (dialog != nullptr && !within(object, dialog))) {
            continue;
        }
        Vec2 min_corner;
        Vec2 max_corner;
        // ui_bounds must come before the comparisons, as it fills the corners they read. Edges
        // count as inside.
        if (takes_touches(*object) && ui_bounds(*object, min_corner, max_corner) &&
            screen_position.x >= min_corner.x && screen_position.x <= max_corner.x &&
            screen_position.y >= min_corner.y && screen_position.y <= max_corner.y) {
            return object;
        }
    }
    return nullptr;
}

SceneObject* open_dialog(const Scene& scene) {
    SceneObject* found = nullptr;
    for (SceneObject* root : scene.roots()) {
        find_dialog(*root, found);
    }
    return found;
}

namespace {

// The last reachable object in hierarchy order (the one drawn on top) whose button `wanted`
// accepts; nothing when none does.
template <typename Wanted> SceneObject* topmost_button(const Scene& scene, const Wanted& wanted) {
    SceneObject* found = nullptr;
    // A lambda cannot name itself, so it is handed to itself as `self` to recurse.
    const auto search = [&](const auto& self, SceneObject* object) -> void {
        if (!reachable(*object)) {
            return;
        }
        if (const Button* button = object->button();
            button != nullptr && wanted(*object, *button)) {
            found = object;
        }
        for (SceneObject* child : object->children()) {
            self(self, child);
        }
    };
    for (SceneObject* root : scene.roots()) {
        search(search, root);
    }
    return found;
}

} // namespace

SceneObject* cancel_button(const Scene& scene) {
    const SceneObject* dialog = open_dialog(scene);
    // With a dialog open that holds no usable cancel button, the result is null, not a button
    // behind it.
    return topmost_button(scene, [dialog](SceneObject& object, const Button& button) {
        return button.cancel && button.interactable &&
               (dialog == nullptr || within(&object, dialog));
    });
}

SceneObject* bound_button(const Scene& scene, std::string_view handler,
                          std::optional<int> argument) {
    return topmost_button(scene, [handler, argument](SceneObject& object, const Button& button) {
        // A rectangle is required because the press lands at its centre. Without `argument`, any
        // button with that handler matches; interactable is not checked.
        return object.ui_rect() != nullptr && button.handler == handler &&
               (!argument || button.argument == argument);
    });
}

} // namespace engine
