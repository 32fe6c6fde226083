// What assistive technology and the keyboard see: the controls input reaches in reading order,
// the focus that Tab and the arrows move and that Enter presses through, its way into and out of
// dialogs, and the sentences said, each to every reader once.
#include "engine/accessibility.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "tests/engine/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Control;
using engine::SceneObject;

// Notes the game's own input of every frame: a touch, Enter, Space.
class KeyProbe : public engine::BehaviourOf<KeyProbe> {
public:
    void update() override {
        for (const char* key : {"return", "space", "2"}) {
            if (engine().key_pressed(key)) {
                heard.emplace_back(key);
            }
        }
        if (engine().touch_began()) {
            heard.emplace_back("touch");
        }
    }
    std::vector<std::string> heard;
};

class AccessibilityTest : public ::testing::Test {
protected:
    SceneObject& element(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                         SceneObject* parent = nullptr) {
        SceneObject& object = e.create_object(name, parent);
        object.set_position({at.x, at.y, 0});
        object.add_ui_rect(size);
        return object;
    }
    // A button with its words drawn on it by a text child.
    SceneObject& button(const std::string& name, engine::Vec2 at, SceneObject* parent = nullptr) {
        SceneObject& object = element(name, at, {100, 80}, parent);
        object.add_button().on_click = [this, name] {
            clicked.push_back(name);
        };
        element("label", at, {90, 40}, &object).add_ui_text().text = name;
        return object;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const Control& control : e.accessibility().controls(e)) {
            found.push_back(control.name);
        }
        return found;
    }
    std::string focused_name() const {
        const auto control = e.accessibility().focused_control(e);
        return control ? control->name : std::string("(none)");
    }
    void key(const char* name) {
        e.press_key(name);
        runner.frames(1);
    }

    engine_testing::TestEngine runner;
    engine::Engine& e = runner.engine;
    std::vector<std::string> clicked;
};

TEST_F(AccessibilityTest, ControlsAreTheButtonsInputReachesTopToBottomThenTheGames) {
    button("right", {600, 1000});
    button("lower", {360, 500});
    button("left", {100, 1004}); // one row with "right"
    button("named", {360, 800}).button()->label = engine::Message::verbatim("Named by its label");
    button("covered", {360, 300});
    element("cover", {360, 300}, {200, 200}).add_ui_image(); // takes touches
    button("hidden", {200, 200}).set_active(false);
    button("disabled", {500, 200}).button()->interactable = false;
    button("off screen", {-300, 700}); // still to slide in
    e.accessibility().set_game_controls([](const engine::Engine&, std::vector<Control>& found) {
        Control dice;
        dice.id = "dice";
        dice.name = "Roll the dice";
        found.push_back(dice);
    });
    EXPECT_EQ(names(), (std::vector<std::string>{"left", "right", "Named by its label", "lower",
                                                 "Roll the dice"}));

    // A dialog holds input: only its buttons, and none of the game's.
    SceneObject& dialog = element("dialog", {360, 640}, {720, 1280});
    dialog.add_ui_image().modal = true;
    button("yes", {240, 590}, &dialog);
    button("no", {480, 590}, &dialog).button()->cancel = true;
    EXPECT_EQ(names(), (std::vector<std::string>{"yes", "no"}));
}

TEST_F(AccessibilityTest, TabAndArrowsMoveTheFocusAndEnterPressesWhatItRestsOn) {
    KeyProbe& probe = e.create_object("probe").add<KeyProbe>();
    button("top bar", {36, 1248}).button()->takes_focus = false;
    button("a", {215, 770});
    button("b", {505, 770});
    button("d", {215, 450});
    button("c", {505, 450});

    key("tab"); // from nowhere, the screen's first own control
    EXPECT_EQ(focused_name(), "a");
    key("right");
    EXPECT_EQ(focused_name(), "b");
    key("down");
    EXPECT_EQ(focused_name(), "c");
    key("left");
    EXPECT_EQ(focused_name(), "d");
    key("down"); // nothing below: it stays
    EXPECT_EQ(focused_name(), "d");
    key("tab"); // reading order: a row left to right
    EXPECT_EQ(focused_name(), "c");
    key("tab"); // the last: round to the first
    EXPECT_EQ(focused_name(), "top bar");
    key("backtab");
    EXPECT_EQ(focused_name(), "c");

    key("return");
    EXPECT_EQ(clicked, (std::vector<std::string>{"c"}));
    // The press is the button's touch in that frame, and Enter is no key of the game's then.
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"touch"}));
}

TEST_F(AccessibilityTest, AGameControlIsPressedByItsKeyAndATouchEndsTheFocus) {
    KeyProbe& probe = e.create_object("probe").add<KeyProbe>();
    button("back", {36, 1248}).button()->takes_focus = false;
    e.accessibility().set_game_controls([](const engine::Engine&, std::vector<Control>& found) {
        Control token;
        token.id = "token";
        token.name = "Token 2, square 14 to 20";
        token.key = "2";
        token.min_corner = {300, 300};
        token.max_corner = {340, 340};
        found.push_back(token);
    });
    key("return"); // the focus is not in use: Enter is the game's
    key("tab");
    EXPECT_EQ(focused_name(), "Token 2, square 14 to 20");
    key("space");
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"return", "2"}));

    runner.touch({600, 600}); // a pointer takes over: no ring, and Enter is the game's again
    EXPECT_FALSE(e.accessibility().focus_in_use());
    key("return");
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"return", "2", "touch", "return"}));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(AccessibilityTest, TheFocusFollowsWhatArrivesIntoADialogAndBackOut) {
    button("back", {36, 1248}).button()->takes_focus = false;
    SceneObject& first = button("first", {360, 900});
    SceneObject& second = button("second", {360, 700});
    SceneObject& dialog = element("dialog", {360, 640}, {720, 1280});
    dialog.add_ui_image().modal = true;
    button("yes", {240, 590}, &dialog);
    button("no", {480, 590}, &dialog).button()->cancel = true;
    dialog.set_active(false);

    key("tab");
    key("tab");
    EXPECT_EQ(focused_name(), "second");
    dialog.set_active(true);
    runner.frames(1);
    EXPECT_EQ(focused_name(), "no") << "a dialog's cancel button first";
    dialog.set_active(false);
    runner.frames(1);
    EXPECT_EQ(focused_name(), "second") << "back where it was";

    // Its control gone, the focus goes to the first that takes it, and follows the screen's
    // first control while it came by itself.
    second.set_active(false);
    first.set_active(false);
    runner.frames(1);
    EXPECT_EQ(focused_name(), "(none)") << "the top bar does not take it by itself";
    SceneObject& later = button("later", {360, 500});
    runner.frames(1);
    EXPECT_EQ(focused_name(), "later");
    first.set_active(true);
    runner.frames(1);
    EXPECT_EQ(focused_name(), "first");
    (void)later;
}

TEST_F(AccessibilityTest, APressFromTheHostActsInTheNextFrameWhereverTheFocusIs) {
    button("one", {200, 600});
    const std::string id = e.accessibility().controls(e).front().id;
    e.accessibility().press(id);
    EXPECT_TRUE(e.next_frame().next);
    runner.frames(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"one"}));
    EXPECT_FALSE(e.accessibility().focus_in_use());
    e.accessibility().press("gone");
    runner.frames(1);
    EXPECT_EQ(clicked.size(), 1U);
}

TEST_F(AccessibilityTest, EachReaderHearsEverySentenceOnceAndALateOneTheLatest) {
    engine::Accessibility& access = e.accessibility();
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    access.say("Yellow's turn: roll the dice.");
    access.say(""); // nothing to say
    EXPECT_EQ(access.said_since(first),
              (std::vector<std::string>{"Yellow's turn: roll the dice."}));
    EXPECT_TRUE(access.said_since(first).empty());
    access.say("Yellow rolled 4.");
    EXPECT_EQ(access.said_since(second).size(), 2U);
    EXPECT_EQ(access.said_since(first), (std::vector<std::string>{"Yellow rolled 4."}));

    for (int i = 0; i < 1000; ++i) {
        access.say(std::to_string(i));
    }
    const std::vector<std::string> late = access.said_since(second);
    ASSERT_FALSE(late.empty());
    EXPECT_LT(late.size(), 1000U);
    EXPECT_EQ(late.back(), "999");
    EXPECT_EQ(second, access.said_count());
}

} // namespace
