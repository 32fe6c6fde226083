// What assistive technology and the keyboard see of a scene: the controls a person can press now,
// in reading order, each with the words it is called by; the keyboard's focus among them (Tab and
// the arrow keys move it, Enter or Space presses what has it); the name of what the screen shows;
// and the sentences the game says for whoever cannot see the screen. The engine owns one. The
// game adds what only it knows (the controls of its world, such as a dice or a token, and what it
// says); hosts read the rest after a frame: the page mirrors it into its document, the driver
// reports it, the renderer rings what has the focus.
//
// The focus is in use from the first key that moves it until the next touch, and only then do
// Enter and Space press what it rests on; without it every key reaches the game as before.
#pragma once

#include "engine/math.h"
#include "engine/scene_object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
struct Touch;

struct Control {
    // The same for as long as the control stands, so a host finds it again by it.
    std::string id;
    // What it is called: a button's label, or the words drawn on it.
    std::string name;
    // A switch's state, on or off; nothing for a plain button.
    std::optional<bool> pressed;
    // Where it stands on the logical screen (origin bottom left), for the focus ring.
    Vec2 min_corner;
    Vec2 max_corner;
    // How a press reaches the game: a touch at its centre when empty, else this key, which the
    // game reads as it reads the keyboard's.
    std::string key;
    // The focus may come here by itself when what had it goes away (the top bar's buttons do not
    // take it, so that it waits for the screen's own).
    bool takes_focus = true;
    // A dialog's "no" or the back button: where the focus goes first when a dialog opens.
    bool cancel = false;
    // The UI object the control is, or none for a control of the game's world.
    ObjectRef object;

    Vec2 centre() const {
        return {(min_corner.x + max_corner.x) / 2, (min_corner.y + max_corner.y) / 2};
    }
};

class Accessibility {
public:
    // Given the UI's buttons as found, in reading order: adds the game's own controls and may
    // adjust those found (a switch's state). Asked only while no dialog is open for additions
    // that lie outside it; see controls().
    using ControlSource = std::function<void(const Engine&, std::vector<Control>&)>;

    // The scene's part; a scene load drops it.
    void set_game_controls(ControlSource source) { source_ = std::move(source); }
    // What the scene says is found once a frame, at its very end, on what the frame left on the
    // screen (what its hooks and its timed steps changed alike). A scene load drops it.
    using Narration = std::function<void(Engine&)>;
    void set_narration(Narration narration) { narration_ = std::move(narration); }

    // What input reaches now: every active, interactable UI button on the screen whose centre a
    // touch would reach (inside the open dialog, when there is one), top to bottom and left to
    // right, then the game's controls (none while a dialog is open).
    std::vector<Control> controls(const Engine& engine) const;

    // The name of what the screen shows as a whole ("Ludo board"), set by the game.
    const std::string& view_name() const { return view_name_; }
    void set_view_name(std::string name) { view_name_ = std::move(name); }

    bool focus_in_use() const { return in_use_; }
    // The id of the control that has the focus; empty when none has.
    const std::string& focused() const { return focused_; }
    // The focused control as it stands after the last frame, when the focus is in use.
    std::optional<Control> focused_control(const Engine& engine) const;
    // Puts the focus on the control `id` (the page's focus went to its element): in use from now.
    void focus(std::string_view id);
    // Presses the control `id` at the start of the next frame, as Enter on it would, wherever the
    // focus is; nothing when no such control stands then.
    void press(std::string_view id);

    // Says a sentence, for a live region or a test to read.
    void say(std::string sentence);
    // How many sentences were said since the engine began.
    std::uint64_t said_count() const { return said_count_; }
    // The sentences said after the first `count` of them, oldest first, and `count` moved past
    // them: each reader keeps its own count. Only the latest few hundred are kept.
    std::vector<std::string> said_since(std::uint64_t& count) const;

private:
    friend class Engine;

    // At the start of a frame, before any hook: a touch ends the focus's use; the focus keys are
    // taken out of `keys` and move the focus; Enter or Space on a focused control, and a press
    // asked for, become its touch (in `touch`) or its key (added to `keys`).
    void begin_frame(const Engine& engine, std::vector<std::string>& keys, Touch& touch);
    // At the end of a frame: the narration, then a focus whose control went away moves on.
    void end_frame(Engine& engine);
    void unload_scene() {
        source_ = {};
        narration_ = {};
    }
    // A press waits for the next frame.
    bool pending() const { return !presses_.empty(); }

    // Moves a focus whose control is gone: into a dialog that opened (its cancel button), back
    // to where it was once the dialog closes, or to the first control that takes it.
    void settle(const std::vector<Control>& controls, bool dialog);
    void move_focus(const std::vector<Control>& controls, std::string_view key);
    static void activate(const Control& control, std::vector<std::string>& keys, Touch& touch);

    ControlSource source_;
    Narration narration_;
    std::string view_name_;
    bool in_use_ = false;
    std::string focused_;
    // Where the focus was before a dialog took it, to go back to once the dialog is gone.
    std::string before_dialog_;
    bool in_dialog_ = false;
    // The focus went where it is by itself, not by a key or the page.
    bool came_by_itself_ = false;
    std::vector<std::string> presses_;
    std::deque<std::string> said_;
    std::uint64_t said_count_ = 0;
};

// Whether a key moves the focus: Tab, Shift+Tab ("backtab") and the four arrows.
bool is_focus_key(std::string_view key);

} // namespace engine
