// What the headless driver reads of a running match, and where it touches to tap the dice or a
// token. Each game provides its own part; both answer null or nothing when their scene or match
// is not the loaded one.
#pragma once

#include "engine/engine.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace varnolet {

// The `match` object of the driver's state for the loaded scene's game (null when no match
// object exists in the scene).
nlohmann::json ludo_match_state(engine::Engine& engine);
nlohmann::json snakes_match_state(engine::Engine& engine);

// Screen points (origin bottom left) of the current match's dice and of a Ludo token (token
// order as it stands now); nothing when there is no such object.
std::optional<engine::Vec2> ludo_dice_point(engine::Engine& engine);
std::optional<engine::Vec2> ludo_token_point(engine::Engine& engine, int seat, int token);
std::optional<engine::Vec2> snakes_dice_point(engine::Engine& engine);

} // namespace varnolet
