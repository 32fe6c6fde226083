// The match set-up's writes into the seats, the turn manager and the game manager.
#include "menus/match_setup.h"

#include "engine/engine.h"
#include "ludo/MyPlayer.h"
#include "ludo/match.h"
#include "ludo/player_sc.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "snakes/match.h"

#include <cstddef>

namespace varnolet {

namespace {

// Writes a chosen match set-up into either scene's turn manager and then starts play. The seat
// functions mark a slot of the match record as taking part and switch on its scene objects, and
// the begin_match overloads share this template. The first seat is stored before the manager is
// shown, because the manager starts the match from it. A false return undoes nothing: with no game
// manager, startingPlayer has already changed while the time scale stays as it was.
template <class TurnManager>
bool begin(TurnManager& turns, int first_seat, const engine::ObjectRef& game_manager) {
    turns.startingPlayer = first_seat;
    engine::SceneObject* manager = game_manager.get();
    if (manager == nullptr) {
        return false;
    }
    manager->set_active(true);
    turns.engine().set_time_scale(1);
    return true;
}

} // namespace

bool seat_in_match(player_sc& turns, int seat, bool person, const engine::Message* name,
                   ludo::Level level) {
    // A negative seat has to go before the modulo, which keeps the sign in C++: -1 % 4 is -1, and
    // the cast would turn it into a huge index. Seat 5 lands in slot 1.
    if (seat < 0) {
        return false;
    }
    const auto slot = static_cast<std::size_t>(seat % 4);
    MyPlayer* player = turns.Players[slot].get();
    engine::SceneObject* avatar = turns.playersAvatar[slot].get();
    if (player == nullptr || avatar == nullptr) {
        return false;
    }
    ludo::Seat& taking_part = turns.match->seats[slot];
    taking_part.person = person;
    taking_part.level = level;
    taking_part.plays = true;
    player->game_object().set_active(true);
    avatar->set_active(true);
    if (name == nullptr) {
        return true;
    }
    // The seat already takes part at this point, so a missing label returns false with the match
    // record written and the seat and avatar shown.
    engine::SceneObject* text = player->name.get();
    if (text == nullptr || text->text_mesh() == nullptr) {
        return false;
    }
    text->text_mesh()->show(*name);
    return true;
}

bool seat_in_match(S_player_sc& turns, int seat, bool person) {
    if (seat < 0) {
        return false;
    }
    const auto slot = static_cast<std::size_t>(seat % 4);
    // Players is sized by the scene here, so a slot past its end counts as a missing seat instead
    // of being read.
    S_MyPlayer* player = slot < turns.Players.size() ? turns.Players[slot].get() : nullptr;
    if (player == nullptr) {
        return false;
    }
    snakes::Seat& taking_part = turns.match->seats[slot];
    taking_part.person = person;
    taking_part.plays = true;
    player->game_object().set_active(true);
    return true;
}

bool name_seat(S_player_sc& turns, int seat, const engine::Message& name) {
    if (seat < 0) {
        return false;
    }
    const auto slot = static_cast<std::size_t>(seat % 4);
    S_MyPlayer* player = slot < turns.Players.size() ? turns.Players[slot].get() : nullptr;
    engine::SceneObject* label =
        player != nullptr ? player->game_object().find_child("name") : nullptr;
    if (label == nullptr || label->text_mesh() == nullptr) {
        return false;
    }
    label->text_mesh()->show(name);
    return true;
}

bool show_avatar(S_player_sc& turns, int seat) {
    // This index is not wrapped modulo 4 as in the other seat functions: with four avatars, seat 4
    // is refused rather than showing avatar 0.
    if (seat < 0 || static_cast<std::size_t>(seat) >= turns.playersAvatar.size()) {
        return false;
    }
    engine::SceneObject* avatar = turns.playersAvatar[static_cast<std::size_t>(seat)].get();
    if (avatar == nullptr) {
        return false;
    }
    avatar->set_active(true);
    return true;
}

bool begin_match(player_sc& turns, int first_seat, const engine::ObjectRef& game_manager) {
    return begin(turns, first_seat, game_manager);
}

bool begin_match(S_player_sc& turns, int first_seat, const engine::ObjectRef& game_manager) {
    return begin(turns, first_seat, game_manager);
}

} // namespace varnolet
