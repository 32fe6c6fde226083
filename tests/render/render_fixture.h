// A headless game for rendering tests: the real scenes, menu presses by handler name, and
// screenshots drawn by the real renderer. With VARNOLET_SCREENSHOT_DIR set, every screenshot is
// also saved there as a PNG to look at.
#pragma once

#include "app/screenshot.h"
#include "engine/ui_lookup.h"
#include "scenes/scenes.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace render_testing {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline Rgb rgb_of(std::uint32_t pixel) {
    return {static_cast<int>(pixel & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>((pixel >> 16) & 0xff)};
}

// Whether two colours are within `tolerance` on every channel.
inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline Rgb seat_rgb(int seat) {
    constexpr Rgb colours[4] = {
        {0xF6, 0xC3, 0x1C}, {0x2F, 0x80, 0xED}, {0xE5, 0x48, 0x4D}, {0x30, 0xA4, 0x6C}};
    return colours[seat & 3];
}

// The first behaviour of type T in the engine's scene; null when there is none.
template <class T> T* find_behaviour(engine::Engine& engine) {
    T* found = nullptr;
    engine.for_each_object([&](engine::SceneObject& object) {
        if (found == nullptr) {
            found = object.get<T>();
        }
    });
    return found;
}

class RenderTest : public ::testing::Test {
protected:
    testing_support::HeadlessEngine game{7};

    void load(int scene) {
        varnolet::register_scenes(game.engine);
        game.engine.load_scene(scene);
        game.frames(1);
    }

    // The centre of the topmost active button bound to the handler (and argument).
    std::optional<engine::Vec2> button_centre(std::string_view handler,
                                              std::optional<int> argument = std::nullopt) {
        const engine::SceneObject* button = engine::bound_button(game.engine, handler, argument);
        return button != nullptr ? engine::ui_centre(*button) : std::nullopt;
    }

    // Touches the button and runs a second of frames so that screens settle.
    void press(std::string_view handler, std::optional<int> argument = std::nullopt) {
        const std::optional<engine::Vec2> centre = button_centre(handler, argument);
        ASSERT_TRUE(centre) << "no active button for " << handler;
        game.touch(*centre);
        game.seconds(1.0);
    }

    // From the game choice of `scene` into a match of `players` against the computer, the person
    // in yellow.
    void play_against_the_computer(int scene, int players) {
        load(scene);
        game.seconds(1.5);
        press("PlayClick");
        press("playWithAI");
        press("onPlayerNo", players);
        press("onSelectColor", 0);
    }

    varnolet::Screenshot shot(const std::string& name) {
        std::optional<varnolet::Screenshot> picture = varnolet::render_screenshot(game.engine);
        EXPECT_TRUE(picture) << "the software renderer could not draw";
        if (const char* directory = std::getenv("VARNOLET_SCREENSHOT_DIR");
            directory != nullptr && *directory != '\0') {
            varnolet::render_to_png(game.engine, std::string(directory) + "/" + name + ".png");
        }
        return picture.value_or(varnolet::Screenshot{});
    }

    Rgb pixel(const varnolet::Screenshot& picture, engine::Vec2 point) {
        return rgb_of(picture.at(point.x, point.y));
    }
};

} // namespace render_testing
