// Engine semantics the game leans on beyond the frame loop: the current engine after one goes
// away, how long audio sources count as playing, which UI element a touch or key reaches (dialogs
// and cancel buttons among them), and the extensions a host hands in.
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/services.h"
#include "engine/ui_lookup.h"
#include "tests/engine/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine_testing::AudioCall;
using Kind = AudioCall::Kind;

TEST(CurrentEngine, IsClearedWhenItsEngineGoesAndTheNextOneTakesOver) {
    ASSERT_EQ(engine::Engine::current_or_null(), nullptr);
    auto first = std::make_unique<engine_testing::TestEngine>();
    EXPECT_EQ(engine::Engine::current_or_null(), &first->engine);
    first->engine.create_object("object");
    first.reset();
    EXPECT_EQ(engine::Engine::current_or_null(), nullptr);
    engine_testing::TestEngine second;
    EXPECT_EQ(engine::Engine::current_or_null(), &second.engine);
}

TEST(AudioSourceTest, OneShotsPlayForTheirLengthInUnscaledTime) {
    engine_testing::TestEngine runner;
    engine::Engine& e = runner.engine;
    engine::AudioSource& source = e.create_object("effects").add_audio_source();
    source.volume = 0.8F;
    EXPECT_FALSE(source.is_playing());
    e.set_time_scale(0); // a paused game still hears its clips end
    source.play_one_shot(engine::clip_asset("step_test", 0.5F, 2), 0.5F);
    source.play_one_shot(engine::clip_asset("click_test", 0.1F, 0), 1);
    ASSERT_EQ(runner.audio_calls(Kind::one_shot), 2U);
    EXPECT_EQ(runner.audio->front().clip_id, 2);
    EXPECT_FLOAT_EQ(runner.audio->front().volume, 0.4F);
    runner.frames(29); // 0.483 s: the longer clip still sounds
    EXPECT_TRUE(source.is_playing());
    runner.frames(2);
    EXPECT_FALSE(source.is_playing());
    source.play_one_shot(engine::clip_asset("step_test", 0.5F, 2), 1);
    source.stop();
    EXPECT_FALSE(source.is_playing());
}

TEST(AudioSourceTest, LoopingMusicPlaysUntilStopped) {
    engine_testing::TestEngine runner;
    engine::AudioSource& music = runner.engine.create_object("bgmusic").add_audio_source();
    music.clip = engine::clip_asset("music_test", 2, -1, true);
    music.play();
    runner.seconds(10);
    EXPECT_TRUE(music.is_playing());
    music.stop();
    EXPECT_FALSE(music.is_playing());
    EXPECT_EQ(runner.audio_calls(Kind::play), 1U);
    EXPECT_EQ(runner.audio_calls(Kind::stop), 1U);
}

class UiDispatchTest : public ::testing::Test {
protected:
    SceneObject& element(const std::string& name, engine::Vec3 at, engine::Vec2 size,
                         SceneObject* parent = nullptr) {
        SceneObject& object = e.create_object(name, parent);
        object.set_position(at);
        object.add_ui_rect(size);
        return object;
    }
    SceneObject& button(const std::string& name, engine::Vec3 at, SceneObject* parent = nullptr) {
        SceneObject& object = element(name, at, {100, 100}, parent);
        object.add_button().on_click = [this, name] {
            clicked.push_back(name);
        };
        return object;
    }
    engine_testing::TestEngine runner;
    engine::Engine& e = runner.engine;
    std::vector<std::string> clicked;
};

TEST_F(UiDispatchTest, TopmostTargetTakesTheTouchAndCoversWhatLiesBeneath) {
    button("under", {100, 100, 0});
    button("over", {150, 100, 0}); // later in hierarchy order: drawn on top
    runner.touch({120, 100});
    EXPECT_EQ(clicked, (std::vector<std::string>{"over"}));

    // An image that is a raycast target blocks; one that is not lets the touch through.
    button("covered", {400, 400, 0});
    element("cover", {400, 400, 0}, {50, 50}).add_ui_image();
    element("glass", {400, 430, 0}, {50, 50}).add_ui_image().raycast_target = false;
    runner.touch({400, 400});
    runner.touch({400, 440}); // the glass over the button, beside the cover
    EXPECT_EQ(clicked, (std::vector<std::string>{"over", "covered"}));
}

TEST_F(UiDispatchTest, ImageInsideAButtonClicksItAndInactiveOrDisabledButtonsDoNot) {
    SceneObject& parent = button("parent", {300, 800, 0});
    element("icon", {300, 800, 0}, {40, 40}, &parent).add_ui_image();
    runner.touch({300, 800});
    EXPECT_EQ(clicked, (std::vector<std::string>{"parent"}));

    SceneObject& off = button("off", {600, 200, 0});
    off.set_active(false);
    runner.touch({600, 200});
    SceneObject& stuck = button("stuck", {600, 600, 0});
    stuck.button()->interactable = false;
    runner.touch({600, 600});
    EXPECT_EQ(clicked, (std::vector<std::string>{"parent"}));
    EXPECT_EQ(engine::ui_target_at(e, {600, 600}), &stuck);
    EXPECT_EQ(engine::ui_target_at(e, {600, 200}), nullptr);
}

// Notes every frame in which the game's own input reached it.
class InputProbe : public engine::BehaviourOf<InputProbe> {
public:
    void update() override {
        if (engine().touch_began()) {
            heard.emplace_back("touch");
        }
        if (engine().key_pressed("space")) {
            heard.emplace_back("space");
        }
    }
    std::vector<std::string> heard;
};

TEST_F(UiDispatchTest, AnOpenDialogTakesEveryTouchAndKeyFromWhatLiesBesideAndBeneath) {
    InputProbe& probe = e.create_object("probe").add<InputProbe>();
    button("beside", {100, 1200, 0});
    SceneObject& dialog = element("dialog", {360, 640, 0}, {500, 500});
    dialog.add_ui_image().modal = true;
    button("yes", {300, 640, 0}, &dialog);
    // Drawn above the dialog but not part of it: still out of reach.
    button("later", {420, 640, 0});

    runner.touch({100, 1200}); // outside the dialog's own rectangle
    runner.touch({430, 640});
    runner.touch({300, 640});
    e.press_key("space");
    runner.frames(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"yes"}));
    EXPECT_TRUE(probe.heard.empty()) << "the game heard input meant for the dialog";

    dialog.set_active(false);
    runner.touch({100, 1200});
    e.press_key("space");
    runner.frames(1);
    runner.frames(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"yes", "beside"}));
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"touch", "space"})) << "each in one frame";
}

TEST_F(UiDispatchTest, EscapePressesTheTopmostCancelButtonThatInputReaches) {
    button("back", {36, 1248, 0}).button()->cancel = true;
    button("plain", {300, 300, 0});
    SceneObject& dialog = element("dialog", {360, 640, 0}, {720, 1280});
    dialog.add_ui_image().modal = true;
    button("no", {480, 590, 0}, &dialog).button()->cancel = true;
    dialog.set_active(false);

    e.press_key("escape");
    runner.frames(1);
    dialog.set_active(true);
    e.press_key("escape");
    runner.frames(1);
    dialog.child(0)->button()->interactable = false;
    e.press_key("escape"); // the dialog's only cancel button is off: the one beneath stays out
    runner.frames(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"back", "no"}));
}

// An extension of a layer above, as a host hands one in, with the frame-begin times it heard.
class Clockwork : public engine::ServiceExtension {
public:
    void begin_frame(double unscaled_time) override { heard.push_back(unscaled_time); }
    std::vector<double> heard;
};

class Other : public engine::ServiceExtension {};

// Notes, in its update, how many frame beginnings the extension had heard of by then.
class Listener : public engine::BehaviourOf<Listener> {
public:
    explicit Listener(const Clockwork* clockwork = nullptr) : clockwork_(clockwork) {}
    void update() override { seen.push_back(clockwork_->heard.size()); }
    std::vector<std::size_t> seen;

private:
    const Clockwork* clockwork_;
};

TEST(ServiceExtensionTest, IsFoundByTypeAndHearsOfEachFrameBeforeAnyHook) {
    std::vector<std::unique_ptr<engine::ServiceExtension>> extensions;
    extensions.push_back(std::make_unique<Clockwork>());
    engine_testing::TestEngine runner(std::move(extensions));
    engine::Engine& e = runner.engine;
    Clockwork* clockwork = e.extension<Clockwork>();
    ASSERT_NE(clockwork, nullptr);
    EXPECT_EQ(e.extension<engine::ServiceExtension>(), clockwork);
    EXPECT_EQ(e.extension<Other>(), nullptr) << "none handed in";

    Listener& listener = e.create_object("listener").add<Listener>(clockwork);
    runner.frames(2, 0.25);
    EXPECT_EQ(clockwork->heard, (std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(listener.seen, (std::vector<std::size_t>{1, 2})) << "told before the updates";
}

} // namespace
