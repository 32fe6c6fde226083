// The Ludo turn manager: match start, the per-frame dispatch to the current seat, the pass of the
// turn, and the highlight of the current seat.
#include "ludo/player_sc.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "ludo/MyPlayer.h"
#include "ludo/puck.h"
#include "ludo/rotate_sc.h"

namespace varnolet {

void player_sc::start() {
    setPlayerVisibility(startingPlayer);
    playerChance = static_cast<playertype>(startingPlayer);
    playerProgress = playerHandle::strike;
}

void player_sc::update() {
    if (finished_) {
        return;
    }
    const int chance = static_cast<int>(playerChance);
    if (chance >= 0 && chance <= 3) {
        Handle_player(chance);
    }
    if (moves_on_by_itself()) {
        engine().request_frame();
    }
}

bool player_sc::moves_on_by_itself() const {
    // A spinning dice is seen moving and settles by its timed sequence; a person's turn waits
    // for a touch on the dice or on a token. Every other phase acts again in the next frame,
    // whether or not anything it draws changes.
    if (playerProgress == playerHandle::striking) {
        return false;
    }
    const int chance = static_cast<int>(playerChance);
    const MyPlayer* seat =
        chance >= 0 && chance <= 3 ? Players[static_cast<std::size_t>(chance)].get() : nullptr;
    if (seat == nullptr || !seat->isPlayer) {
        return true;
    }
    return !(playerProgress == playerHandle::strike ||
             (playerProgress == playerHandle::thinking && seat->waiting_touch()));
}

void player_sc::Handle_player(int index) {
    if (index < 0 || index > 3) {
        return;
    }
    passindex = index;
    MyPlayer* seat = Players[static_cast<std::size_t>(index)].get();
    if (seat == nullptr) {
        return;
    }
    switch (playerProgress) {
    case playerHandle::strike:
        seat->HandleTouch();
        return;
    case playerHandle::striking:
        seat->HandleStriking();
        return;
    case playerHandle::thinking:
        seat->thinking();
        return;
    case playerHandle::colliding:
        seat->handleColliding();
        return;
    case playerHandle::movement:
        seat->HandleMovement();
        return;
    case playerHandle::waiting:
        break;
    }

    // Pass the turn. A seat that does not play becomes current for one frame in `waiting` and is
    // passed over in the next, without moving the dice or touching an avatar.
    seat->isAvailable = 0;
    seat->overlapcount = 0;
    if (engine::SceneObject* selected = seat->selectedPuck.get()) {
        if (puck* token = selected->get<puck>()) {
            token->checkOverlap = false;
        }
    }
    const int next = (index + 1) % MaxPlayer;
    playerChance = static_cast<playertype>(next);
    const MyPlayer* next_seat = Players[static_cast<std::size_t>(next)].get();
    if (next_seat != nullptr && next_seat->isPlayable) {
        setPlayerVisibility(next);
        playerProgress = playerHandle::strike;
    }
}

void player_sc::setPlayerVisibility(int index) {
    if (index < 0 || index > 3) {
        return;
    }
    if (engine::SceneObject* dice_object = dice.get()) {
        dice_object->set_position(dicePos[static_cast<std::size_t>(index)]);
    }
    const auto light = [](engine::SceneObject* avatar, bool lit) {
        if (avatar == nullptr) {
            return;
        }
        if (engine::SceneObject* picture = avatar->child(0)) {
            if (engine::SpriteRenderer* renderer = picture->sprite_renderer()) {
                renderer->color = lit ? engine::white : engine::gray;
            }
            if (rotate_sc* pulse = picture->get<rotate_sc>()) {
                pulse->enabled = lit;
            }
        }
        if (engine::SceneObject* marker = avatar->child(1)) {
            marker->set_active(lit);
        }
        if (engine::SceneObject* marker = avatar->child(3)) {
            marker->set_active(lit);
        }
    };
    if (prev != -1 && prev >= 0 && prev <= 3) {
        light(playersAvatar[static_cast<std::size_t>(prev)].get(), false);
    }
    prev = index;
    light(playersAvatar[static_cast<std::size_t>(index)].get(), true);
}

} // namespace varnolet
