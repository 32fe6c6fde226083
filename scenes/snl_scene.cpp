// The Snakes and Ladders scene: a camera and the menu controller (the screens and the match
// come with their own builders).
#include "menus/S_UI_Manager.h"
#include "scenes/scenes.h"

namespace varnolet {

void build_snl_scene(engine::Engine& engine) {
    engine::SceneObject& camera = engine.create_object("Main Camera");
    camera.set_position({0, 0, -10});
    camera.add_camera().orthographic_size = 10;
    engine.create_object("S_UI_Manager").add<S_UI_Manager>();
}

} // namespace varnolet
