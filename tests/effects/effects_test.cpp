// The four presentation effects: pop-in, slide-in, fit to screen and the decorative dice.
#include "effects/dicemove_sc.h"
#include "effects/fitToScreen.h"
#include "effects/lerping_sc.h"
#include "effects/popup_sc.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "game/pulse.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using engine::Vec3;
using Kind = engine::headless::Event::Kind;

// Requires the same scale on all three axes, within the few float steps that EXPECT_FLOAT_EQ
// allows.
void expect_scale(const SceneObject& object, float expected) {
    const Vec3 scale = object.local_scale();
    EXPECT_FLOAT_EQ(scale.x, expected);
    EXPECT_FLOAT_EQ(scale.y, expected);
    EXPECT_FLOAT_EQ(scale.z, expected);
}

// The angle advances by 7 each frame and stops at 91, which is 13 frames. Two maximum scales show
// that the limit multiplies the curve and does not cut it off.
TEST(PopupTest, GrowsForThirteenFramesThenRestsEvenWhenTimeStands) {
    for (const float max_scale : {1.0F, 2.5F}) {
        SCOPED_TRACE(max_scale);
        testing_support::HeadlessEngine headless;
        headless.engine.set_time_scale(0); // frame-counted: a frozen clock changes nothing
        SceneObject& panel = headless.engine.create_object("panel");
        auto& popup = panel.add<varnolet::popup_sc>();
        popup.maxScale = max_scale;
        headless.frames(1);
        expect_scale(panel, varnolet::pulse_factor(7) * max_scale);
        // The line above uses pulse_factor itself, so a changed curve would pass it; this literal
        // pins the curve's actual value.
        EXPECT_NEAR(panel.local_scale().x, 0.849F * max_scale, 0.001F);
        headless.frames(12);
        EXPECT_FLOAT_EQ(popup.angle, 91);
        expect_scale(panel, varnolet::pulse_factor(91) * max_scale);
        EXPECT_NEAR(panel.local_scale().x, 1.19994F * max_scale, 0.0001F);
        // Hiding and showing the panel again must not replay the growth: the angle is still 91
        // afterwards.
        panel.set_active(false);
        headless.frames(2);
        panel.set_active(true);
        headless.frames(5);
        EXPECT_FLOAT_EQ(popup.angle, 91);
        expect_scale(panel, varnolet::pulse_factor(91) * max_scale);
    }
}

// The starting scale of 3 is well above anything the effect gives here, so an untouched panel is
// easy to tell from a started one. The first active frame replaces that 3 with the curve's first
// step; it does not multiply it.
TEST(PopupTest, StartsFromNothingWhenFirstShownLate) {
    testing_support::HeadlessEngine headless;
    SceneObject& panel = headless.engine.create_object("panel");
    panel.set_local_scale({3, 3, 3});
    panel.set_active(false);
    panel.add<varnolet::popup_sc>().maxScale = 1;
    headless.frames(10);
    expect_scale(panel, 3); // not yet active: untouched
    panel.set_active(true);
    headless.frames(1);
    expect_scale(panel, varnolet::pulse_factor(7));
}

// The way from x = -160 to 540 is about 700 units, so at 100 a frame the button arrives in the
// eighth frame. The frames after that show that it stays exactly on the target.
TEST(LerpingTest, SlidesToHalfTheScreenWidthByAFixedStepPerFrame) {
    testing_support::HeadlessEngine headless(1, 1, 1081, 1920);
    headless.engine.set_time_scale(0);
    SceneObject& button = headless.engine.create_object("button");
    button.set_position({-160, 300, 5});
    auto& lerping = button.add<varnolet::lerping_sc>();
    lerping.speed = 100;
    headless.frames(1);
    EXPECT_FLOAT_EQ(lerping.InitialPosition.x, -160);
    EXPECT_FLOAT_EQ(lerping.InitialPosition.y, 300);
    // The recorded start has z = 0 although the button was placed at z = 5.
    EXPECT_FLOAT_EQ(lerping.InitialPosition.z, 0);
    const Vec3 after_one = button.position();
    // The step is measured along the whole path, since z also moves from 5 towards 0; x alone
    // covers slightly less than 100.
    EXPECT_NEAR(std::sqrt(engine::squared_length(after_one - Vec3{-160, 300, 5})), 100, 0.001);
    headless.frames(10);
    EXPECT_EQ(button.position(), (Vec3{540, 300, 0})); // 1081 / 2 in integer division
    // Put back where it started (as back navigation does), it slides in again.
    button.set_position(lerping.InitialPosition);
    headless.frames(1);
    // This time z is already 0, so the whole step of 100 goes into x: -160 + 100 = -60.
    EXPECT_FLOAT_EQ(button.position().x, -60);
    EXPECT_FLOAT_EQ(lerping.InitialPosition.x, -160); // recorded once only
}

// The view is 10 units high and 5.625 wide, and the sprite measures 2 by 4, which gives the scales
// 2.8125 and 2.5. The earlier scale of 3 has no part in the result.
TEST(FitToScreenTest, StretchesTheSpriteToTheCameraView) {
    testing_support::HeadlessEngine headless(1, 1, 720, 1280);
    SceneObject& camera = headless.engine.create_object("Main Camera");
    camera.add_camera().orthographic_size = 5;
    SceneObject& background = headless.engine.create_object("background");
    background.set_local_scale({3, 3, 3});
    background.add_sprite_renderer().sprite = engine::sprite_asset("background", {2, 4});
    background.add<varnolet::fitToScreen>();
    // An object without a sprite renderer has no size to fit, so its scale must stay as it was.
    SceneObject& bare = headless.engine.create_object("bare");
    bare.set_local_scale({3, 2, 1});
    bare.add<varnolet::fitToScreen>();
    headless.frames(2);
    // x = (2 × 5 ÷ 1280 × 720) ÷ 2, y = 2 × 5 ÷ 4.
    EXPECT_FLOAT_EQ(background.local_scale().x, 2.8125F);
    EXPECT_FLOAT_EQ(background.local_scale().y, 2.5F);
    EXPECT_FLOAT_EQ(background.local_scale().z, 1);
    EXPECT_EQ(bare.local_scale(), (Vec3{3, 2, 1}));
}

// The parent doubles everything, so the child's own scale has to come out at half the usual,
// 1.40625 by 1.25. The check therefore uses the lossy scale times the sprite's size, which is what
// appears on screen.
TEST(FitToScreenTest, ScaledParentStillFillsTheView) {
    testing_support::HeadlessEngine headless(1, 1, 720, 1280);
    headless.engine.create_object("Main Camera").add_camera().orthographic_size = 5;
    SceneObject& holder = headless.engine.create_object("holder");
    holder.set_local_scale({2, 2, 1});
    SceneObject& background = headless.engine.create_object("background", &holder);
    background.add_sprite_renderer().sprite = engine::sprite_asset("background", {2, 4});
    background.add<varnolet::fitToScreen>();
    headless.frames(1);
    EXPECT_FLOAT_EQ(background.lossy_scale().x * 2, 2 * 5.0F / 1280 * 720); // drawn width
    EXPECT_FLOAT_EQ(background.lossy_scale().y * 4, 2 * 5.0F);              // drawn height
}

// Gives each test a fresh engine with one dice object carrying the effect.
class DicemoveTest : public ::testing::Test {
protected:
    DicemoveTest() {
        dice = &engine.create_object("menu dice");
        dicemove = &dice->add<varnolet::dicemove_sc>();
    }
    void touch() { headless.touch({10, 10}); }
    bool log_seen(std::string_view line) const {
        return headless.recorder->count(Kind::log, line) > 0;
    }

    // Must stay declared before the engine reference below, which binds to its member; members are
    // initialised in order of declaration.
    testing_support::HeadlessEngine headless;
    engine::Engine& engine = headless.engine;
    SceneObject* dice = nullptr;
    varnolet::dicemove_sc* dicemove = nullptr;
};

// Each touch starts its own sequence of 60 frames, but both share one face and one spinning flag.
// The first sequence to end therefore stops the spin and shows the face chosen by the second
// touch.
TEST_F(DicemoveTest, SecondTouchChangesTheFaceButTheFirstSequenceEndsTheSpin) {
    headless.frames(1);
    EXPECT_FALSE(dicemove->rotate);
    // The forced number has to be set before the touch, because the face is drawn during it.
    engine.random().force_next(4);
    touch();
    EXPECT_TRUE(dicemove->rotate);
    EXPECT_EQ(dicemove->count, 4);
    EXPECT_EQ(dicemove->diceangle, (Vec3{180, 0, 0}));
    headless.frames(1);
    const Vec3 spun = dice->euler_angles();
    headless.frames(1);
    EXPECT_NE(dice->euler_angles(), spun); // a new random rotation every frame
    headless.frames(27);
    engine.random().force_next(2);
    // The touch runs a frame of its own: 1 + 1 + 27 frames and this one make 30.
    touch(); // 30 frames (0.5 s) after the first touch
    EXPECT_EQ(dicemove->count, 2);
    headless.frames(29);
    EXPECT_TRUE(dicemove->rotate); // 59 frames after the first touch
    headless.frames(1);
    EXPECT_FALSE(dicemove->rotate);
    EXPECT_EQ(dice->euler_angles(), (Vec3{90, 90, 0}));
    EXPECT_TRUE(log_seen("(90.0, 90.0, 0.0)"));
    headless.frames(30); // the second sequence sets the same face again
    EXPECT_EQ(dice->euler_angles(), (Vec3{90, 90, 0}));
    // One log line from each sequence, although the second changed nothing visible.
    EXPECT_EQ(headless.recorder->count(Kind::log), 2U);
}

TEST_F(DicemoveTest, FaceTableAndSettleHeldWhileTimeStands) {
    const Vec3 faces[] = {{0, 0, 0},   {90, 90, 0}, {0, 270, 0},
                          {180, 0, 0}, {90, 0, 0},  {270, 0, 0}};
    // Calls newangle directly, without touches or frames, so only the table from face number to
    // angle is tested; face 1 is at index 0.
    for (int face = 1; face <= 6; ++face) {
        engine.random().force_next(face);
        dicemove->newangle();
        EXPECT_EQ(dicemove->count, face);
        EXPECT_EQ(dicemove->diceangle, faces[face - 1]);
    }
    engine.random().force_next(6);
    touch();
    // Time stops only after the touch has started the sequence. The 300 frames that follow would
    // be five times enough to settle if frames were counted, so the spin going on shows that the
    // wait follows scaled time.
    engine.set_time_scale(0);
    headless.frames(300);
    EXPECT_TRUE(dicemove->rotate);
    engine.set_time_scale(1);
    headless.frames(60);
    EXPECT_FALSE(dicemove->rotate);
    EXPECT_EQ(dice->euler_angles(), (Vec3{270, 0, 0}));
}

} // namespace
