// Position equality, step toward a target, pulse factor, hit tests and random draws.
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "tests/engine/test_engine.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

TEST(Geometry, PositionEqualityUsesSquaredDistanceBelow1e10) {
    EXPECT_TRUE(engine::positions_equal({1, 1, 0}, {1, 1, 0}));
    EXPECT_TRUE(engine::positions_equal({0, 0, 0}, {0.000009F, 0, 0}));
    EXPECT_FALSE(engine::positions_equal({0, 0, 0}, {0.00002F, 0, 0}));
}

TEST(Geometry, MoveTowardsStepsAndLandsExactly) {
    // The comparisons are exact, so a step that reaches or passes the target has to return the
    // target itself. From 9 a step of 3 ends at 10, not 12, and (3, 4, 0) lies exactly 5 away.
    // With start and target the same, a direction divided by its zero length would give NaN and
    // fail.
    EXPECT_EQ(engine::move_towards({0, 0, 0}, {10, 0, 0}, 3), (Vec3{3, 0, 0}));
    EXPECT_EQ(engine::move_towards({9, 0, 0}, {10, 0, 0}, 3), (Vec3{10, 0, 0}));
    EXPECT_EQ(engine::move_towards({0, 0, 0}, {3, 4, 0}, 5), (Vec3{3, 4, 0}));
    EXPECT_EQ(engine::move_towards({1, 1, 1}, {1, 1, 1}, 0), (Vec3{1, 1, 1}));
    EXPECT_EQ(engine::move_towards({0, 0, 0}, {10, 0, 0}, 0), (Vec3{0, 0, 0}));
}

TEST(HitTests, PointOverlapAndRay) {
    engine_testing::TestEngine runner;
    engine::Engine& e = runner.engine;
    engine::SceneObject& camera = e.create_object("camera");
    camera.set_position({0, 0, -10});
    camera.add_camera().orthographic_size = 10;
    engine::SceneObject& near = e.create_object("near");
    near.set_position({1, 1, -0.2F});
    near.add_circle_collider_2d().radius = 0.5F;
    engine::SceneObject& far = e.create_object("far");
    far.set_position({1, 1, 0});
    far.add_box_collider_2d().size = {1, 1};
    engine::SceneObject& off = e.create_object("off");
    off.set_position({5, 5, 0});
    off.add_circle_collider_2d();

    // The point is about 0.28 from the circle's centre and also inside the box, which reaches from
    // 0.5 to 1.5. The circle wins at z -0.2, nearer to the camera at z -10; once its collider is
    // disabled, the same point finds the box behind it.
    EXPECT_EQ(engine::hit_test_2d(e, {1.2F, 1.2F}), &near);
    near.circle_collider_2d()->enabled = false;
    EXPECT_EQ(engine::hit_test_2d(e, {1.2F, 1.2F}), &far);
    EXPECT_EQ(engine::hit_test_2d(e, {3, 3}), nullptr);
    // The area search below expects both objects, so the circle has to take part again.
    near.circle_collider_2d()->enabled = true;

    const auto found = engine::overlap_area_2d(e, {0.5F, 0.5F}, {1.5F, 1.5F});
    EXPECT_EQ(found.size(), 2U);

    engine::SceneObject& dice = e.create_object("dice");
    dice.set_position({-2, 3, 0});
    dice.add_box_collider_3d().size = {2, 2, 2};
    // The box spans x -3 to -1 and y 2 to 4, so a ray through (-2.5, 3.5) meets it and one through
    // the origin passes it by.
    EXPECT_EQ(engine::raycast_3d(e, engine::world_to_screen(e, {-2.5F, 3.5F, 0})).size(), 1U);
    EXPECT_EQ(engine::raycast_3d(e, engine::world_to_screen(e, {0, 0, 0})).size(), 0U);
    dice.set_active(false);
    // This ray goes through the box's centre, so the inactive object is the reason for the miss.
    EXPECT_EQ(engine::raycast_3d(e, engine::world_to_screen(e, {-2, 3, 0})).size(), 0U);

    const Vec3 world = engine::screen_to_world(e, {360, 640});
    EXPECT_FLOAT_EQ(world.x, 0);
    EXPECT_FLOAT_EQ(world.y, 0);
}

TEST(RandomDraws, SeedRepeatsIntegersWhateverTheRotationDraws) {
    engine::Random a(42);
    engine::Random b(42);
    // Five extra rotations on one generator would shift its integers against the other's if both
    // kinds of draw shared a sequence.
    for (int i = 0; i < 5; ++i) {
        (void)b.rotation();
    }
    for (int i = 0; i < 100; ++i) {
        const int value = a.range(1, 7);
        EXPECT_EQ(value, b.range(1, 7));
        EXPECT_GE(value, 1);
        EXPECT_LT(value, 7);
    }
}

TEST(RandomDraws, ForcedValuesComeFirstAndOutOfRangeIsReported) {
    engine::Random random(1);
    std::string rejected;
    random.on_rejected = [&](const std::string& message) {
        rejected = message;
    };
    random.force_next(6);
    // 9 lies outside the range 1 to 6 that range(1, 7) can return. The second draw therefore
    // reports it through on_rejected and still answers with a value in range.
    random.force_next(9);
    EXPECT_EQ(random.range(1, 7), 6);
    const int fallback = random.range(1, 7);
    EXPECT_GE(fallback, 1);
    EXPECT_LT(fallback, 7);
    EXPECT_FALSE(rejected.empty());
    const Vec3 rotation = random.rotation();
    EXPECT_GE(rotation.x, 0);
    EXPECT_LT(rotation.y, 360);
}

} // namespace
