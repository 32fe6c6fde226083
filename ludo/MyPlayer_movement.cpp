// A Ludo seat's walk of the token in play, cell by cell at 20 units per second, with the step
// sound; the match takes it from there once the token stands on its cell.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/match.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "ludo/rules.h"

namespace varnolet {
namespace {
constexpr float walk_speed = 20;
constexpr std::size_t step_effect_slot = 2;
} // namespace

void MyPlayer::HandleMovement() {
    puck* token = selected_token();
    const ludo::Token* place = token != nullptr ? token->state() : nullptr;
    const player_sc* turns = plyer.get();
    if (place == nullptr || turns == nullptr) {
        return;
    }
    engine::SceneObject& token_object = token->game_object();
    token->nextcount =
        ludo::walk_cell(token->nextcount, place->lap_complete, ludo::track(seat).startIndex);
    engine::Vec3 target_position;
    if (!turns->cell_position(place->cell, target_position)) {
        return;
    }
    if (!engine::positions_equal(token_object.position(), target_position)) {
        engine::Vec3 next_position;
        if (!turns->cell_position(token->nextcount, next_position)) {
            return;
        }
        if (SeatContext* ui = UI.get()) {
            ui->play_effect(step_effect_slot, 1.0F, EffectStart::when_silent);
        }
        token_object.set_position(engine::move_towards(token_object.position(), next_position,
                                                       walk_speed * engine().delta_time()));
        if (engine::positions_equal(token_object.position(), next_position)) {
            token->nextcount = token->nextcount + 1;
        }
    }
    if (engine::positions_equal(token_object.position(), target_position)) {
        ludo::end_walk(*match);
    }
}

} // namespace varnolet
