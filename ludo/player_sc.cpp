// The Ludo turn manager: match start, the per-frame dispatch to the current seat, the pass of the
// turn, and the highlight of the current seat.
#include "ludo/player_sc.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "ludo/MyPlayer.h"
#include "ludo/rotate_sc.h"

namespace varnolet {

void player_sc::start() {
    setPlayerVisibility(startingPlayer);
    // One forced-six threshold is drawn for each seat that plays, in seat order.
    ludo::start_match(*match, startingPlayer, engine().random());
}

void player_sc::update() {
    if (finished_) {
        return;
    }
    const int chance = match->current;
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
    const playerHandle progress = match->phase;
    if (progress == playerHandle::striking) {
        return false;
    }
    const int chance = match->current;
    const MyPlayer* seat =
        chance >= 0 && chance <= 3 ? Players[static_cast<std::size_t>(chance)].get() : nullptr;
    if (seat == nullptr || !match->seats[static_cast<std::size_t>(chance)].person) {
        return true;
    }
    return !(progress == playerHandle::strike ||
             (progress == playerHandle::thinking && seat->waiting_touch()));
}

bool player_sc::cell_position(int index, engine::Vec3& position) const {
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) {
        return false;
    }
    const engine::SceneObject* cell = cells[static_cast<std::size_t>(index)].get();
    if (cell == nullptr) {
        return false;
    }
    position = cell->position();
    return true;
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
    switch (match->phase) {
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
        pass_turn(*seat);
        return;
    }
}

void player_sc::pass_turn(MyPlayer& seat) {
    seat.isAvailable = 0;
    // A seat that does not play becomes current for one frame in `waiting` and is passed over in
    // the next, without moving the dice or touching an avatar.
    if (ludo::pass(*match)) {
        setPlayerVisibility(match->current);
    }
}

void player_sc::setPlayerVisibility(int index) {
    if (index < 0 || index > 3) {
        return;
    }
    if (engine::SceneObject* dice_object = dice.get()) {
        dice_object->set_position(dicePos[static_cast<std::size_t>(index)]);
    }
    const auto light = [](const AvatarParts& avatar, bool lit) {
        if (engine::SceneObject* picture = avatar.picture.get()) {
            if (engine::SpriteRenderer* renderer = picture->sprite_renderer()) {
                renderer->color = lit ? engine::white : engine::gray;
            }
            if (rotate_sc* pulse = picture->get<rotate_sc>()) {
                pulse->enabled = lit;
            }
        }
        if (engine::SceneObject* marker = avatar.marker.get()) {
            marker->set_active(lit);
        }
        if (engine::SceneObject* marker = avatar.arrow.get()) {
            marker->set_active(lit);
        }
    };
    if (prev != -1 && prev >= 0 && prev <= 3) {
        light(avatarParts[static_cast<std::size_t>(prev)], false);
    }
    prev = index;
    light(avatarParts[static_cast<std::size_t>(index)], true);
}

} // namespace varnolet
