// Scale x = (2 × orthographic size ÷ screen height × screen width) ÷ sprite width and
// scale y = 2 × orthographic size ÷ sprite height: the sprite then covers the camera's view.
#include "effects/fitToScreen.h"

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"

#include <cmath>

namespace varnolet {

void fitToScreen::start() {
    engine::SceneObject& object = game_object();
    const engine::SpriteRenderer* renderer = object.sprite_renderer();
    if (renderer == nullptr) {
        return;
    }
    object.set_local_scale({1, 1, 1});
    const engine::SceneObject* camera = engine::main_camera(engine());
    if (renderer->sprite == nullptr || camera == nullptr || camera->camera() == nullptr) {
        return;
    }
    // The sprite's bounds as drawn, now that the object's own scale is 1: a scaled parent
    // still counts, so the sprite fills the view whatever it hangs under.
    const engine::Vec3 drawn_scale = object.lossy_scale();
    const float width = renderer->sprite->size.x * std::abs(drawn_scale.x);
    const float height = renderer->sprite->size.y * std::abs(drawn_scale.y);
    const float screen_width = static_cast<float>(engine().screen_width());
    const float screen_height = static_cast<float>(engine().screen_height());
    if (width == 0 || height == 0 || screen_height == 0) {
        return;
    }
    const float view_height = 2 * camera->camera()->orthographic_size;
    object.set_local_scale(
        {view_height / screen_height * screen_width / width, view_height / height, 1});
}

} // namespace varnolet
