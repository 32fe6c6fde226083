// The keyboard's play keys, by the engine's key names.
#include "game/play_keys.h"

#include "engine/engine.h"

#include <array>
#include <string_view>

namespace varnolet {

// Reduces the engine's key presses for a frame to a yes or no for rolling and a number for tokens.
bool roll_key_pressed(const engine::Engine& engine) {
    return engine.key_pressed("space") || engine.key_pressed("return");
}

int token_key_pressed(const engine::Engine& engine) {
    constexpr std::array<std::string_view, 4> numbers{"1", "2", "3", "4"};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The lowest number wins when several are pressed: 2 and 3 together give 2.
        if (engine.key_pressed(numbers[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

} // namespace varnolet
