// Registration of the app's scenes, in index order.
#include "scenes/scenes.h"

#include "engine/engine.h"

#include <string>

namespace varnolet {

void register_scenes(engine::Engine& engine) {
    // The order of registration gives the indices.
    static_assert(ludo_scene.index == 0 && snakes_scene.index == 1 && scene_count == 2);
    engine.register_scene(std::string(ludo_scene.name), build_corvellin_scene);
    engine.register_scene(std::string(snakes_scene.name), build_snl_scene);
}

} // namespace varnolet
