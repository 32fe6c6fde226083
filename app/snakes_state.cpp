// The Snakes and Ladders match as the headless driver reports it (filled in with the match).
#include "app/match_state.h"

namespace varnolet {

nlohmann::json snakes_match_state(engine::Engine& /*engine*/) { return nullptr; }
std::optional<engine::Vec2> snakes_dice_point(engine::Engine& /*engine*/) { return std::nullopt; }

} // namespace varnolet
