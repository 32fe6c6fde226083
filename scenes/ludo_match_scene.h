// The Ludo match as scene content: camera, board, seats with their tokens, dice, chips, trays,
// avatars and the victory panel. The Ludo scene's builder calls it between the menu controller
// and the menu screens.
#pragma once

#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"

#include <array>

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

class UI_Manager;

struct LudoMatch {
    engine::ObjectRef GM; // inactive until a match is set up
    engine::Ref<player_sc> turns;
    std::array<engine::Ref<MyPlayer>, 4> seats; // in seat order; objects start hidden
    std::array<engine::ObjectRef, 4> avatars;   // in seat order; start hidden
    engine::ObjectRef winpanel;                 // UI under the canvas; starts hidden
    engine::ObjectRef dice;
};

// Board geometry shared by the scene and the tests; the track itself is the rules' (ludo/rules.h).
namespace ludo_board {
inline constexpr float cell_spacing = 1.6F;
inline constexpr std::array<const char*, 4> seat_tags{"Yellow", "Blue", "Red", "Green"};
} // namespace ludo_board

LudoMatch build_ludo_match(engine::Engine& engine, UI_Manager& ui, engine::SceneObject& canvas);

} // namespace varnolet
