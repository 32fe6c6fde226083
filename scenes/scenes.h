// The app's two scenes (game/scene_names.h names them): the Ludo scene and the Snakes and Ladders
// scene, registered under their indices and names.
#pragma once

#include "game/scene_names.h"

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

// Registers both scenes in index order.
void register_scenes(engine::Engine& engine);

void build_corvellin_scene(engine::Engine& engine);
void build_snl_scene(engine::Engine& engine);

} // namespace varnolet
