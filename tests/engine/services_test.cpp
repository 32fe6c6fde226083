// Engine semantics the game leans on beyond the frame loop: the current engine after one goes
// away, how long audio sources count as playing, and which UI element a touch reaches.
#include "engine/engine.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using Kind = engine::headless::Event::Kind;

TEST(CurrentEngine, IsClearedWhenItsEngineGoesAndTheNextOneTakesOver) {
    ASSERT_EQ(engine::Engine::current_or_null(), nullptr);
    auto first = std::make_unique<testing_support::HeadlessEngine>();
    EXPECT_EQ(engine::Engine::current_or_null(), &first->engine);
    first->engine.create_object("object");
    first.reset();
    EXPECT_EQ(engine::Engine::current_or_null(), nullptr);
    testing_support::HeadlessEngine second;
    EXPECT_EQ(engine::Engine::current_or_null(), &second.engine);
}

TEST(AudioSourceTest, OneShotsPlayForTheirLengthInUnscaledTime) {
    testing_support::HeadlessEngine headless;
    engine::Engine& e = headless.engine;
    engine::AudioSource& source = e.create_object("effects").add_audio_source();
    source.volume = 0.8F;
    EXPECT_FALSE(source.is_playing());
    e.set_time_scale(0); // a paused game still hears its clips end
    source.play_one_shot(engine::clip_asset("step_test", 0.5F, 2), 0.5F);
    source.play_one_shot(engine::clip_asset("click_test", 0.1F, 0), 1);
    ASSERT_EQ(headless.recorder->count(Kind::audio), 2U);
    EXPECT_EQ(headless.recorder->events()[0].clip_id, 2);
    EXPECT_FLOAT_EQ(headless.recorder->events()[0].volume, 0.4F);
    headless.frames(29); // 0.483 s: the longer clip still sounds
    EXPECT_TRUE(source.is_playing());
    headless.frames(2);
    EXPECT_FALSE(source.is_playing());
    source.play_one_shot(engine::clip_asset("step_test", 0.5F, 2), 1);
    source.stop();
    EXPECT_FALSE(source.is_playing());
}

TEST(AudioSourceTest, LoopingMusicPlaysUntilStopped) {
    testing_support::HeadlessEngine headless;
    engine::AudioSource& music = headless.engine.create_object("bgmusic").add_audio_source();
    music.clip = engine::clip_asset("music_test", 2, -1, true);
    music.play();
    headless.seconds(10);
    EXPECT_TRUE(music.is_playing());
    music.stop();
    EXPECT_FALSE(music.is_playing());
    EXPECT_EQ(headless.recorder->count(Kind::music_start), 1U);
    EXPECT_EQ(headless.recorder->count(Kind::music_stop), 1U);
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
    testing_support::HeadlessEngine headless;
    engine::Engine& e = headless.engine;
    std::vector<std::string> clicked;
};

TEST_F(UiDispatchTest, TopmostTargetTakesTheTouchAndCoversWhatLiesBeneath) {
    button("under", {100, 100, 0});
    button("over", {150, 100, 0}); // later in hierarchy order: drawn on top
    headless.touch({120, 100});
    EXPECT_EQ(clicked, (std::vector<std::string>{"over"}));

    // An image that is a raycast target blocks; one that is not lets the touch through.
    button("covered", {400, 400, 0});
    element("cover", {400, 400, 0}, {50, 50}).add_ui_image();
    element("glass", {400, 430, 0}, {50, 50}).add_ui_image().raycast_target = false;
    headless.touch({400, 400});
    headless.touch({400, 440}); // the glass over the button, beside the cover
    EXPECT_EQ(clicked, (std::vector<std::string>{"over", "covered"}));
}

TEST_F(UiDispatchTest, ImageInsideAButtonClicksItAndInactiveOrDisabledButtonsDoNot) {
    SceneObject& parent = button("parent", {300, 800, 0});
    element("icon", {300, 800, 0}, {40, 40}, &parent).add_ui_image();
    headless.touch({300, 800});
    EXPECT_EQ(clicked, (std::vector<std::string>{"parent"}));

    SceneObject& off = button("off", {600, 200, 0});
    off.set_active(false);
    headless.touch({600, 200});
    SceneObject& stuck = button("stuck", {600, 600, 0});
    stuck.button()->interactable = false;
    headless.touch({600, 600});
    EXPECT_EQ(clicked, (std::vector<std::string>{"parent"}));
    EXPECT_EQ(e.ui_target_at({600, 600}), &stuck);
    EXPECT_EQ(e.ui_target_at({600, 200}), nullptr);
}

} // namespace
