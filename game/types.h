// Types shared by both games: seat colours and the phases of a turn.
#pragma once

namespace varnolet {

// Seat colour and seat index; the next seat is (index + 1) mod 4.
enum playertype : int { yellow = 0, blue = 1, red = 2, green = 3 };

// The phase of the current turn.
enum class playerHandle {
    strike = 0,
    striking = 1,
    thinking = 2,
    colliding = 3,
    movement = 4,
    waiting = 5
};

// The phase's name as the driver and diagnostics print it.
const char* phase_name(playerHandle phase);

} // namespace varnolet
