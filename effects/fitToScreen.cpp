// Scale x = (2 × orthographic size ÷ screen height × screen width) ÷ sprite width and
// scale y = 2 × orthographic size ÷ sprite height: the sprite then covers the camera's view.
#include "effects/fitToScreen.h"

#include "engine/engine.h"

namespace varnolet {

void fitToScreen::start() {
    engine::SceneObject& object = game_object();
    const engine::SpriteRenderer* renderer = object.sprite_renderer();
    if (renderer == nullptr) {
        return;
    }
    object.set_local_scale({1, 1, 1});
    const engine::SceneObject* camera = engine().main_camera();
    if (renderer->sprite == nullptr || camera == nullptr || camera->camera() == nullptr) {
        return;
    }
    const float width = renderer->sprite->size.x;
    const float height = renderer->sprite->size.y;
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
