// The Snakes and Ladders turn manager: calls the current seat's handler for the phase and passes
// the turn to the next seat that plays.
#include "snakes/S_player_sc.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/translation.h"
#include "game/seat_words.h"
#include "snakes/S_MyPlayer.h"

#include <cstddef>
#include <string_view>

namespace varnolet {

namespace {

// The caption of the seat whose turn it is: "Red turn".
engine::Message turn_caption(std::string_view tag) {
    return engine::Message("{0} turn", {seat_in_sentence(tag)});
}

} // namespace

engine::TextMesh* S_player_sc::caption_text() const {
    const engine::SceneObject* text = caption.get();
    return text != nullptr ? text->text_mesh() : nullptr;
}

bool S_player_sc::can_show_avatar(int index) const {
    const auto has = [this](int seat) {
        return seat >= 0 && static_cast<std::size_t>(seat) < playersAvatar.size() &&
               playersAvatar[static_cast<std::size_t>(seat)].get() != nullptr;
    };
    return has(index) && (prev == -1 || has(prev));
}

void S_player_sc::setPlayerVisibility(int index) {
    if (!can_show_avatar(index)) {
        return;
    }
    if (prev != -1) {
        playersAvatar[static_cast<std::size_t>(prev)]->set_active(false);
    }
    prev = index;
    playersAvatar[static_cast<std::size_t>(index)]->set_active(true);
}

void S_player_sc::start() {
    // Everything the start step touches is checked first, so a scene that lacks a part leaves
    // the match unstarted instead of half set up.
    if (startingPlayer < 0 || startingPlayer >= MaxPlayer ||
        static_cast<std::size_t>(startingPlayer) >= Players.size() ||
        !Players[static_cast<std::size_t>(startingPlayer)] || !can_show_avatar(startingPlayer)) {
        return;
    }
    engine::TextMesh* text = caption_text();
    if (text == nullptr) {
        return;
    }
    setPlayerVisibility(startingPlayer);
    snakes::start_match(*match, startingPlayer);
    text->show(turn_caption(Players[static_cast<std::size_t>(startingPlayer)]->game_object().tag));
    running_ = true;
}

void S_player_sc::end_match() {
    running_ = false;
    if (engine::SceneObject* text = caption.get()) {
        text->set_active(false);
    }
}

void S_player_sc::update() {
    if (!running_) {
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

bool S_player_sc::moves_on_by_itself() const {
    // A spinning dice is seen moving and settles by its timed sequence; a person's roll waits
    // for a touch on the dice. Every other phase acts again in the next frame, whether or not
    // anything it draws changes.
    if (match->phase == playerHandle::striking) {
        return false;
    }
    const auto chance = static_cast<std::size_t>(match->current);
    const S_MyPlayer* seat = chance < Players.size() ? Players[chance].get() : nullptr;
    return seat == nullptr || !match->seats[chance].person || match->phase != playerHandle::strike;
}

void S_player_sc::Handle_player(int index) {
    passindex = index;
    if (static_cast<std::size_t>(index) >= Players.size()) {
        return;
    }
    S_MyPlayer* seat = Players[static_cast<std::size_t>(index)].get();
    if (seat == nullptr) {
        return;
    }
    switch (match->phase) {
    case playerHandle::strike:
        seat->HandleTouch();
        break;
    case playerHandle::striking:
        seat->HandleStriking();
        break;
    case playerHandle::thinking:
        break;
    case playerHandle::colliding:
        seat->HandleColliding();
        break;
    case playerHandle::movement:
        seat->HandleMovement();
        break;
    case playerHandle::waiting:
        pass_turn(index);
        break;
    }
}

void S_player_sc::pass_turn(int index) {
    const int next = next_seat(index);
    if (static_cast<std::size_t>(next) >= Players.size()) {
        return;
    }
    S_MyPlayer* seat = Players[static_cast<std::size_t>(next)].get();
    if (seat == nullptr) {
        return;
    }
    engine::TextMesh* text = nullptr;
    if (match->seats[static_cast<std::size_t>(next)].plays) {
        // A playing seat needs its avatar and the caption; without them nothing changes.
        text = caption_text();
        if (text == nullptr || !can_show_avatar(next)) {
            return;
        }
    }
    if (snakes::pass(*match) && text != nullptr) {
        setPlayerVisibility(next);
        text->show(turn_caption(seat->game_object().tag));
    }
}

} // namespace varnolet
