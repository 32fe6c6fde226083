// The app's two scenes: index 0, the Ludo scene "Corvellin", and index 1, the Snakes and
// Ladders scene "s&i".
#pragma once

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

inline constexpr const char* ludo_scene_name = "Corvellin";
inline constexpr const char* snakes_scene_name = "s&i";

// Registers both scenes in index order.
void register_scenes(engine::Engine& engine);

void build_corvellin_scene(engine::Engine& engine);
void build_snl_scene(engine::Engine& engine);

} // namespace varnolet
