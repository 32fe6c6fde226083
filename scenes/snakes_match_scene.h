// The Snakes and Ladders match of scene "s&i": camera, game manager with its seats, pieces, dice,
// board and avatars, and the win panel on the canvas.
#pragma once

#include "engine/scene_object.h"

#include <array>

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

class S_MyPlayer;
class S_UI_Manager;
class S_player_sc;

// What the menus of the scene reach in the match.
struct SnakesMatch {
    engine::ObjectRef GM; // inactive until a match is set up
    engine::Ref<S_player_sc> player_sc;
    std::array<engine::Ref<S_MyPlayer>, 4> seats; // by playertype
    std::array<engine::ObjectRef, 4> avatars;     // by playertype
    engine::ObjectRef board;
    engine::ObjectRef winpanel;
};

// Builds the match (the camera included) and sets the win-panel fields and the turn manager of
// `ui`. The match's UI goes under `canvas`.
SnakesMatch build_snakes_match(engine::Engine& engine, S_UI_Manager& ui,
                               engine::SceneObject& canvas);

} // namespace varnolet
