// Registration of the app's scenes, in index order.
#include "scenes/scenes.h"

#include "engine/engine.h"

namespace varnolet {

void register_scenes(engine::Engine& engine) {
    engine.register_scene(ludo_scene_name, build_corvellin_scene);
    engine.register_scene(snakes_scene_name, build_snl_scene);
}

} // namespace varnolet
