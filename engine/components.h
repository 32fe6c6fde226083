// The components a scene object may carry. Plain data except the audio source, which plays
// through the engine's audio device. Screen-space UI (anything with a UiRect) is laid out in
// logical screen pixels with the origin at the bottom left and y up.
#pragma once

#include "engine/assets.h"
#include "engine/math.h"
#include "engine/translation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class Engine;

struct SpriteRenderer {
    Sprite sprite = nullptr;
    Color color = white;
    int sorting_order = 0; // higher draws on top among world sprites
    // Drawing only: how far from the object's position the picture stands (world units) and how
    // much smaller it is drawn, as for tokens side by side on one cell. Hit tests, colliders and
    // the game see the object where it is.
    Vec2 draw_offset;
    float draw_scale = 1;
    // The scene's backdrop, centred on the screen: where the screen is letterboxed into a window
    // of another shape, it is drawn larger, so as to fill the whole window around the game too.
    bool backdrop = false;
};

// `start` is where a line begins in the language in force: the left, or the right in a language
// written from the right.
enum class TextAlign { left, center, right, start };

// Text drawn in the world, like a sprite. `size` is the height of a line in world units.
struct TextMesh {
    std::string text;
    Color color = white;
    float size = 1;
    TextAlign align = TextAlign::center;
    bool bold = false;
    int sorting_order = 0;
    // The message `text` shows, when it shows one: shown again when the language changes.
    Message message;

    void show(Message shown) {
        text = shown.shown();
        message = std::move(shown);
    }
};

// The rectangle of a screen-space UI element, centred on the object's position.
struct UiRect {
    Vec2 size;
};

struct UiImage {
    Sprite sprite = nullptr;
    Color color = white;
    bool raycast_target = true; // blocks touches to what lies beneath
    // A dialog: while it is shown, touches and keys reach only it and what it holds. The UI
    // beneath and beside it and the game's world get none.
    bool modal = false;
};

// A plate behind a text: the picture `sprite` tinted `color`, reaching `margin` beyond the text's
// area all round, and taller where the wrapped text is taller than the area.
struct TextPlate {
    std::string sprite; // none: no plate
    Color color = white;
    Vec2 margin;
};

struct UiText {
    std::string text;
    Color color = white;
    float font_size = 32; // in screen pixels
    TextAlign align = TextAlign::center;
    bool bold = false;
    // Drawn in place of the object's UI image, which an object with a plate does not have.
    TextPlate plate;
    // The message `text` shows, when it shows one: shown again when the language changes.
    Message message;

    void show(Message shown) {
        text = shown.shown();
        message = std::move(shown);
    }
};

// A UI button: on a touch that begins on it (and reaches it, being on top) it calls `on_click`.
// `handler` and `argument` name the binding, so tools can find the button of a handler.
struct Button {
    std::string handler;
    std::optional<int> argument;
    std::function<void()> on_click;
    bool interactable = true;
    // What assistive technology calls it, in the language in force when it is read; when empty,
    // the words drawn on it.
    Message label;
    // The focus may come here by itself when what had it goes away (engine/accessibility.h).
    bool takes_focus = true;
    // Pressed by the Escape key (a phone's Back) when it is the topmost such button that input
    // reaches: a dialog's "no", the screen's back button.
    bool cancel = false;
};

struct BoxCollider2D {
    Vec2 offset;
    Vec2 size{1, 1};
    bool enabled = true;
};

struct CircleCollider2D {
    Vec2 offset;
    float radius = 0.5F;
    bool enabled = true;
};

// The 3D box the dice carries, hit by rays from the camera.
struct BoxCollider3D {
    Vec3 size{1, 1, 1};
    bool enabled = true;
};

// A cube drawn in 3D with one picture per face (+x, -x, +y, -y, +z, -z).
struct CubeModel {
    std::array<Sprite, 6> faces{};
    Color color = white;
    float size = 1; // edge length in world units before scaling
};

struct Camera {
    float orthographic_size = 5; // half the visible height in world units
    Color background{0.1F, 0.1F, 0.12F, 1};
};

// Plays clips through the engine's audio device. A source counts as playing for as long as the
// clips it started last (unscaled time), or until stopped; a looping clip plays until stopped.
class AudioSource {
public:
    Clip clip = nullptr; // what play() starts
    float volume = 1;

    void play_one_shot(Clip one_shot, float volume_scale = 1);
    void play();
    void stop();
    bool is_playing() const;

private:
    friend class SceneObject;
    Engine* engine_ = nullptr;
    std::uint32_t id_ = 0;
    double busy_until_ = 0;
    bool looping_ = false;
};

} // namespace engine
