// A Ludo seat's walk of the selected token, cell by cell at 20 units per second, with the step
// sound.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "ludo/rules.h"

namespace varnolet {
namespace {
constexpr float walk_speed = 20;
constexpr std::size_t step_effect_slot = 2;
} // namespace

void MyPlayer::HandleMovement() {
    engine::SceneObject* token_object = selectedPuck.get();
    puck* token = token_object != nullptr ? token_object->get<puck>() : nullptr;
    const engine::SceneObject* board = grid.get();
    const engine::SceneObject* cells = board != nullptr ? board->child(0) : nullptr;
    player_sc* turns = plyer.get();
    if (token == nullptr || cells == nullptr || turns == nullptr) {
        return;
    }
    token->nextcount = ludo::walk_cell(token->nextcount, token->roundcomplete, startIndex);
    const engine::SceneObject* target =
        cells->child(static_cast<std::size_t>(token->previousCount));
    if (target == nullptr || token->previousCount < 0) {
        return;
    }
    const engine::Vec3 target_position = target->position();
    if (!engine::positions_equal(token_object->position(), target_position)) {
        const engine::SceneObject* next =
            token->nextcount >= 0 ? cells->child(static_cast<std::size_t>(token->nextcount))
                                  : nullptr;
        if (next == nullptr) {
            return;
        }
        if (SeatContext* ui = UI.get()) {
            ui->play_effect(step_effect_slot, 1.0F, EffectStart::when_silent);
        }
        const engine::Vec3 next_position = next->position();
        token_object->set_position(engine::move_towards(token_object->position(), next_position,
                                                        walk_speed * engine().delta_time()));
        if (engine::positions_equal(token_object->position(), next_position)) {
            token->nextcount = token->nextcount + 1;
        }
    }
    if (engine::positions_equal(token_object->position(), target_position)) {
        turns->playerProgress = playerHandle::colliding;
    }
}

} // namespace varnolet
