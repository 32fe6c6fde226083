// The keys a person plays with on a keyboard: Space or Enter rolls the dice, 1 to 4 pick the
// token of that number. The engine hands them to the game only while no dialog is open.
#pragma once

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

// Whether a key that rolls the dice was pressed for this frame.
bool roll_key_pressed(const engine::Engine& engine);

// The number, 1 to 4, of the token key pressed for this frame; 0 when none was.
int token_key_pressed(const engine::Engine& engine);

} // namespace varnolet
