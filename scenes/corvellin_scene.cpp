// The Ludo scene: a camera and the menu controller (the screens and the match come with their
// own builders).
#include "menus/UI_Manager.h"
#include "scenes/scenes.h"

namespace varnolet {

void build_corvellin_scene(engine::Engine& engine) {
    engine::SceneObject& camera = engine.create_object("Main Camera");
    camera.set_position({0, 0, -10});
    camera.add_camera().orthographic_size = 22.5F;
    engine.create_object("UI_Manager").add<UI_Manager>();
}

} // namespace varnolet
