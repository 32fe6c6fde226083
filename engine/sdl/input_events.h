// What the window and the page read from SDL's input events, so that both hand the engine the
// same touches and key names.
#pragma once

#include "engine/math.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace engine::sdl {

// Where a press of the primary button or a finger began, in the renderer's output pixels (which
// a high-density screen has more of than window coordinates); nothing for other events.
std::optional<Vec2> touch_point(const SDL_Event& event, SDL_Window* window, SDL_Renderer* renderer);

// The engine's name of a key: SDL's name in lower case ("space", "return", "escape", "1"), with
// the phone's Back as Escape, the keypad's Enter and digits as the main keys, and Tab with Shift
// held as "backtab" (the focus goes back).
std::string key_name(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);

} // namespace engine::sdl
