/*
 * Turns a finger or left-button press into a point on the renderer's pixel grid, and a key code
 * into a lower-case name, keeping no state between calls.
 */
#include "engine/sdl/input_events.h"

#include <algorithm>
#include <cctype>

namespace engine::sdl {

std::optional<Vec2> touch_point(const SDL_Event& event, SDL_Window* window,
                                SDL_Renderer* renderer) {
    int output_width = 1;
    int output_height = 1;
    SDL_GetRendererOutputSize(renderer, &output_width, &output_height);
    if (event.type == SDL_FINGERDOWN) {
        return Vec2{event.tfinger.x * static_cast<float>(output_width),
                    event.tfinger.y * static_cast<float>(output_height)};
    }
    // Touches arrive as finger events; SDL's mouse copies of them are skipped.
    if (event.type != SDL_MOUSEBUTTONDOWN || event.button.button != SDL_BUTTON_LEFT ||
        event.button.which == SDL_TOUCH_MOUSEID) {
        return std::nullopt;
    }
    // Mouse positions are in window coordinates, so they are scaled by output size over window
    // size: x 100 in a 400-wide window with an 800-pixel output gives 100 * 800 / 400 = 200.
    int window_width = 1;
    int window_height = 1;
    SDL_GetWindowSize(window, &window_width, &window_height);
    return Vec2{static_cast<float>(event.button.x * output_width) /
                    static_cast<float>(std::max(1, window_width)),
                static_cast<float>(event.button.y * output_height) /
                    static_cast<float>(std::max(1, window_height))};
}

std::string key_name(SDL_Keycode key, Uint16 modifiers) {
    if (key == SDLK_TAB && (modifiers & KMOD_SHIFT) != 0) {
        return "backtab";
    }
    if (key == SDLK_AC_BACK) {
        return "escape";
    }
    if (key == SDLK_KP_ENTER) {
        return "return";
    }
    // The codes for keypad 1 to 9 are consecutive, so keypad 3 gives '1' + 2 = '3'; keypad 0
    // follows 9 in SDL's order and needs its own case.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    }
    if (key == SDLK_KP_0) {
        return "0";
    }
    std::string name = SDL_GetKeyName(key);
    for (char& letter : name) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return name;
}

} // namespace engine::sdl
