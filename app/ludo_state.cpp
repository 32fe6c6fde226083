// The Ludo match as the headless driver reports it (filled in with the Ludo match).
#include "app/match_state.h"

namespace varnolet {

nlohmann::json ludo_match_state(engine::Engine& /*engine*/) { return nullptr; }
std::optional<engine::Vec2> ludo_dice_point(engine::Engine& /*engine*/) { return std::nullopt; }
std::optional<engine::Vec2> ludo_token_point(engine::Engine& /*engine*/, int /*seat*/,
                                             int /*token*/) {
    return std::nullopt;
}

} // namespace varnolet
