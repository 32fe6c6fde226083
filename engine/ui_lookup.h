// Screen-space UI as touches and tools find it: an element's rectangle, the element a touch
// reaches, and the button bound to a handler.
#pragma once

#include "engine/math.h"

#include <optional>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;

// The screen rectangle of a UI element; false when the object has none.
bool ui_bounds(const SceneObject& object, Vec2& min_corner, Vec2& max_corner);
// The centre of a UI element's rectangle.
std::optional<Vec2> ui_centre(const SceneObject& object);
// Whether `object` is `ancestor` or lies beneath it.
bool within(const SceneObject* object, const SceneObject* ancestor);
// Whether the element is a touch target: a button, or an image that blocks touches.
bool takes_touches(const SceneObject& object);
// The topmost active touch target (a button, or an image that blocks touches) at the point. While
// a dialog is open only it and what it holds are targets.
SceneObject* ui_target_at(const Scene& scene, Vec2 screen_position);
// The topmost open dialog (an active UI image marked modal), or null.
SceneObject* open_dialog(const Scene& scene);
// The topmost active cancel button that input reaches (inside the open dialog, when there is
// one), or null: what the Escape key presses.
SceneObject* cancel_button(const Scene& scene);
// The active button bound to `handler` (and to `argument`, when one is given) that is drawn
// on top, or null. A press of that button is a touch at its centre, so it takes the same path as
// any other touch.
SceneObject* bound_button(const Scene& scene, std::string_view handler,
                          std::optional<int> argument = std::nullopt);

} // namespace engine
