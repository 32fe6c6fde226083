// The controls of a match's world, which are no UI buttons: the dice a person rolls with Space,
// and any object a person may pick, where they stand on the screen for the focus ring.
#pragma once

#include "engine/accessibility.h"

namespace engine {
class ScreenMapping;
class SceneObject;
} // namespace engine

namespace varnolet {

// The screen rectangle of the object's 2D collider, or of a square of `size` world units
// around its position.
engine::Control world_control(const engine::ScreenMapping& mapping,
                              const engine::SceneObject& object, float size);

// The dice of a person's turn, pressed by the keyboard's roll key; nothing when it is not shown.
void add_dice_control(const engine::ScreenMapping& mapping, const engine::SceneObject* dice,
                      std::vector<engine::Control>& controls);

} // namespace varnolet
