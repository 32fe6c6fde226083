// What a completed match set-up writes into a scene: the seats that take part (a person or the
// computer, shown, and in Ludo named and with their avatar), the seat that moves first, the game
// manager shown and play at time scale 1. The menus' colour choices write a match through these,
// and so does simulate, which sets computer-only matches up without running the menus' screens.
// Each step reports whether everything it touched was there, so that a caller stops at the first
// missing reference.
#pragma once

#include "engine/scene_object.h"
#include "engine/translation.h"
#include "ludo/level.h"

#include <string>

namespace varnolet {

class player_sc;
class S_player_sc;

// Ludo seat `seat` (taken modulo 4) takes part: a person or the computer playing at `level`, its
// seat object and its avatar shown, and its name text set when `name` is given. Writes nothing
// when the seat or its avatar is missing.
bool seat_in_match(player_sc& turns, int seat, bool person, const engine::Message* name = nullptr,
                   ludo::Level level = ludo::Level::classic);
// Snakes and Ladders seat `seat` (taken modulo 4) takes part: a person or the computer, its seat
// object shown.
bool seat_in_match(S_player_sc& turns, int seat, bool person);
// Writes the name a Snakes and Ladders seat shows under its dice (its seat object's child "name");
// false when that label is missing.
bool name_seat(S_player_sc& turns, int seat, const engine::Message& name);
// Shows the avatar of a Snakes and Ladders seat.
bool show_avatar(S_player_sc& turns, int seat);

// The match begins with `first_seat`: the game manager is shown (it starts the match in its next
// frame) and play runs at time scale 1.
bool begin_match(player_sc& turns, int first_seat, const engine::ObjectRef& game_manager);
bool begin_match(S_player_sc& turns, int first_seat, const engine::ObjectRef& game_manager);

} // namespace varnolet
