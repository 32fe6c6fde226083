// The frame loop: phase order, first activation, inactive parents, time scale, deferred
// destruction, sequences and scene reloads.
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "tests/engine/test_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::SceneObject;
using engine::Sequence;

std::vector<std::string>* journal = nullptr;

class Probe : public engine::BehaviourOf<Probe> {
public:
    explicit Probe(std::string label = "probe") : label_(std::move(label)) {}
    void awake() override { journal->push_back(label_ + ".awake"); }
    void start() override { journal->push_back(label_ + ".start"); }
    void update() override {
        journal->push_back(label_ + ".update");
        if (start_on_update) {
            start_on_update = false;
            start_sequence(steps());
        }
    }
    Sequence steps() {
        journal->push_back(label_ + ".sequence.begin");
        co_await engine::wait(0.5);
        journal->push_back(label_ + ".sequence.end");
    }
    bool start_on_update = false;

private:
    std::string label_;
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    engine_testing::TestEngine runner;
    Engine& engine = runner.engine;
};

TEST_F(FrameLoopTest, StartRunsBeforeFirstUpdateAndSequencesAfterUpdates) {
    SceneObject& first = engine.create_object("first");
    Probe& probe = first.add<Probe>("a");
    engine.create_object("second").add<Probe>("b");
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "b.awake"}));
    log.clear();
    probe.start_on_update = true;
    runner.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.update", "a.sequence.begin",
                                             "b.update"}));
    log.clear();
    runner.frames(29); // 0.4833 s after the sequence began
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.sequence.end"), 0);
    log.clear();
    runner.frames(1); // exactly 0.5 s: resumes after this frame's updates
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.sequence.end"}));
}

TEST_F(FrameLoopTest, InactiveParentHoldsBackAwakeStartAndUpdate) {
    SceneObject& parent = engine.create_object("parent");
    parent.set_active(false);
    SceneObject& child = engine.create_object("child", &parent);
    child.add<Probe>("c");
    runner.frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child.active_self());
    EXPECT_FALSE(child.active_in_hierarchy());
    parent.set_active(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake"}));
    runner.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.start", "c.update"}));
}

TEST_F(FrameLoopTest, TimeScaleZeroFreezesWaitsButNotUpdates) {
    SceneObject& object = engine.create_object("object");
    Probe& probe = object.add<Probe>("p");
    probe.start_on_update = true;
    runner.frames(1);
    engine.set_time_scale(0);
    log.clear();
    runner.frames(120);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.update"), 120);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.sequence.end"), 0);
    EXPECT_EQ(engine.delta_time(), 0.0F);
    EXPECT_GT(engine.unscaled_delta_time(), 0.0F);
    engine.set_time_scale(1);
    runner.frames(30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.sequence.end"), 1);
}

// A host that sleeps between frames runs the next one only when the engine asks. A sequence's
// step runs after the hooks, so whatever it sets (a phase that moved on) is theirs to act on in
// the next frame: the frame in which a sequence starts or resumes asks for the next one at once,
// and a frame in which it only waits asks for the end of the wait.
TEST_F(FrameLoopTest, ASequenceThatStartsOrTakesAStepAsksForTheNextFrame) {
    SceneObject& object = engine.create_object("object");
    Probe& probe = object.add<Probe>("p");
    runner.frames(1);
    EXPECT_FALSE(engine.next_frame().next);
    EXPECT_FALSE(engine.next_frame().at);

    probe.start_on_update = true;
    runner.frames(1);
    EXPECT_TRUE(engine.next_frame().next) << "the sequence started in this frame";
    const double began = engine.unscaled_time();
    runner.frames(1);
    const engine::FrameDemand waiting = engine.next_frame();
    EXPECT_FALSE(waiting.next);
    ASSERT_TRUE(waiting.at);
    EXPECT_NEAR(*waiting.at, began + 0.5, 1e-9);

    // At half the speed the wait ends twice as late in unscaled time; at 0 it never ends.
    engine.set_time_scale(0.5F);
    EXPECT_NEAR(*engine.next_frame().at, engine.unscaled_time() + 2 * (began + 0.5 - engine.time()),
                1e-9);
    engine.set_time_scale(0);
    EXPECT_FALSE(engine.next_frame().at);
    engine.set_time_scale(1);

    // One frame of the whole wait, as after a sleep: the step runs and asks for the next frame.
    log.clear();
    runner.engine.step(*waiting.at - engine.unscaled_time());
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.sequence.end"), 1);
    EXPECT_TRUE(engine.next_frame().next);
    runner.frames(1);
    EXPECT_FALSE(engine.next_frame().next);
    EXPECT_FALSE(engine.next_frame().at);
}

// While the player is away from the app time stands still; they are back once the app has the
// focus again or once a touch or key reaches it, and a touch's own frame already runs at the
// scale from before. Setting the scale meanwhile ends the hold for good.
TEST_F(FrameLoopTest, AHoldWhileThePlayerIsAwayEndsWhenTheyAreBack) {
    engine.set_time_scale(2);
    const auto held = [&](const std::function<void()>& come_back) {
        engine.hold_until_back(2);
        runner.frames(3);
        EXPECT_EQ(engine.delta_time(), 0.0F);
        engine.set_focus(false);
        runner.frames(3);
        EXPECT_TRUE(engine.held_until_back());
        come_back();
        EXPECT_TRUE(engine.next_frame().next) << "a host that sleeps wakes for it";
        runner.frames(1);
        EXPECT_FALSE(engine.held_until_back());
        EXPECT_FLOAT_EQ(engine.delta_time(), 2.0F / 60);
    };
    held([&] { engine.set_focus(true); });
    EXPECT_TRUE(engine.focused());
    held([&] { engine.begin_touch({10, 10}); });
    held([&] { engine.press_key("space"); });

    engine.hold_until_back(2);
    engine.set_time_scale(0);
    EXPECT_FALSE(engine.held_until_back());
    engine.set_focus(true);
    engine.press_key("space");
    runner.frames(1);
    EXPECT_EQ(engine.time_scale(), 0.0F);
}

class Destroyer : public engine::BehaviourOf<Destroyer> {
public:
    void update() override {
        if (target) {
            engine().destroy(*target.get());
            seen_after_destroy = target.get() != nullptr;
            target = {};
        }
    }
    engine::ObjectRef target;
    bool seen_after_destroy = false;
};

TEST_F(FrameLoopTest, DestructionIsDeferredToTheEndOfTheFrameAndDropsSequences) {
    SceneObject& victim = engine.create_object("victim");
    engine.create_object("victim child", &victim);
    Probe& probe = victim.add<Probe>("v");
    probe.start_on_update = true;
    runner.frames(1);
    const engine::ObjectRef victim_ref = victim.ref();
    const engine::ObjectRef child_ref = victim.child(0)->ref();
    engine::Ref<Probe> probe_ref(&probe);
    EXPECT_EQ(engine.running_sequences(), 1U);

    Destroyer& destroyer = engine.create_object("destroyer").add<Destroyer>();
    destroyer.target = victim_ref;
    log.clear();
    runner.frames(2); // the destroyer starts in the first frame and acts in its update
    EXPECT_TRUE(destroyer.seen_after_destroy);
    EXPECT_FALSE(victim_ref);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(probe_ref);
    EXPECT_EQ(engine.running_sequences(), 0U);
    EXPECT_EQ(engine.find("victim"), nullptr);
    // A new object may reuse the slot; the old reference stays empty.
    engine.create_object("newcomer");
    EXPECT_FALSE(victim_ref);
}

TEST_F(FrameLoopTest, SceneReloadDiscardsObjectsAndSequences) {
    int builds = 0;
    engine::ObjectRef first_build;
    engine.register_scene("only", [&](Engine& e) {
        ++builds;
        SceneObject& object = e.create_object("root");
        object.add<Probe>("s").start_on_update = true;
    });
    engine.load_scene(0);
    first_build = engine.find("root")->ref();
    runner.frames(1);
    EXPECT_EQ(engine.running_sequences(), 1U);
    engine.find("root")->add<Destroyer>(); // reload requested mid-frame happens at its end
    engine.load_scene("only");
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first_build);
    EXPECT_EQ(engine.running_sequences(), 0U);
    EXPECT_NE(engine.find("root"), nullptr);
}

TEST_F(FrameLoopTest, InstantiateCopiesChildrenComponentsAndBehaviours) {
    SceneObject& original = engine.create_object("template");
    original.add_sprite_renderer().color = engine::gray;
    original.add<Probe>("t");
    SceneObject& child = engine.create_object("label", &original);
    child.set_local_position({0, 1, 0});
    child.add_text_mesh().text = "7";
    original.set_active(false);
    log.clear();
    SceneObject& copy = engine.instantiate(original, {5, 5, 0});
    EXPECT_TRUE(log.empty()); // the copy is inactive like its template
    copy.set_active(true);
    EXPECT_EQ(log, (std::vector<std::string>{"t.awake"}));
    ASSERT_NE(copy.child(0), nullptr);
    EXPECT_EQ(copy.child(0)->text_mesh()->text, "7");
    EXPECT_EQ(copy.child(0)->position(), (engine::Vec3{5, 6, 0}));
    EXPECT_EQ(copy.sprite_renderer()->color, engine::gray);
    EXPECT_NE(copy.get<Probe>(), original.get<Probe>());
}

} // namespace

namespace {

// Copies and destructions between frames keep the scene order of everything else: a copy made
// at the root runs after all older objects, and a destroyed object's hooks stop at once.
TEST_F(FrameLoopTest, CopiesAtTheRootJoinTheEndOfTheOrderAndDestroyedObjectsLeaveIt) {
    SceneObject& first = engine.create_object("first");
    first.add<Probe>("a");
    SceneObject& holder = engine.create_object("holder");
    SceneObject& nested = engine.create_object("nested", &holder);
    nested.add<Probe>("b");
    SceneObject& prototype = engine.create_object("prototype");
    prototype.add<Probe>("c");
    prototype.set_active(false);
    runner.frames(1);

    SceneObject& copy = engine.instantiate(prototype, {1, 2, 3});
    copy.set_active(true);
    engine.destroy(first);
    log.clear();
    runner.frames(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"c.start", "b.update", "c.update", "b.update", "c.update"}))
        << "the copy runs after the nested object; the destroyed one runs no more";
    EXPECT_EQ(engine.draw_order().back(), &copy);
}

TEST_F(FrameLoopTest, DestroyingSeveralObjectsAtOnceKeepsTheOrderOfTheRest) {
    // One destroyed object sits in the middle of the order with a child, one at its end.
    std::vector<SceneObject*> kept;
    for (const char* label : {"a", "b", "c"}) {
        SceneObject& object = engine.create_object(label);
        object.add<Probe>(label);
        object.add_circle_collider_2d().radius = 1;
        kept.push_back(&object);
    }
    SceneObject& middle = engine.create_object("middle");
    middle.add<Probe>("m");
    SceneObject& child = engine.create_object("child", &middle);
    child.add<Probe>("m.child");
    child.add_circle_collider_2d().radius = 1;
    SceneObject& later = engine.create_object("d");
    later.add<Probe>("d");
    kept.push_back(&later);
    SceneObject& last = engine.create_object("last");
    last.add<Probe>("z");
    last.add_circle_collider_2d().radius = 1;
    runner.frames(1);

    engine.destroy(last);
    engine.destroy(middle);
    runner.frames(1);
    log.clear();
    runner.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "c.update", "d.update"}));
    EXPECT_EQ(engine.draw_order(), kept);
    const auto hits = engine::overlap_area_2d(engine, {-1, -1}, {1, 1});
    EXPECT_EQ(std::vector<SceneObject*>(hits.begin(), hits.end()),
              (std::vector<SceneObject*>{kept[0], kept[1], kept[2]}));
}

// Runs one action in its next update.
class Once : public engine::BehaviourOf<Once> {
public:
    void update() override {
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
    std::function<void()> action;
};

TEST_F(FrameLoopTest, ObjectsMovedDuringAFrameAreDestroyedWithTheHierarchyAtItsEnd) {
    SceneObject& doomed = engine.create_object("doomed");
    SceneObject& leaving = engine.create_object("leaving", &doomed);
    SceneObject& joining = engine.create_object("joining");
    joining.add<Probe>("j");
    joining.add_circle_collider_2d().radius = 1;
    Once& once = engine.create_object("actor").add<Once>();
    runner.frames(1);
    const engine::ObjectRef doomed_ref = doomed.ref();
    const engine::ObjectRef leaving_ref = leaving.ref();
    const engine::ObjectRef joining_ref = joining.ref();
    once.action = [&] {
        engine.destroy(doomed);
        leaving.set_parent(nullptr);
        joining.set_parent(&doomed);
        // A query in between makes the scene orders anew while the doomed objects are still in it.
        (void)engine::overlap_area_2d(engine, {-1, -1}, {1, 1});
    };
    runner.frames(1);
    EXPECT_FALSE(doomed_ref);
    EXPECT_FALSE(leaving_ref) << "moved out from under a destroyed object, it still goes";
    EXPECT_FALSE(joining_ref) << "moved under a destroyed object, it goes with it";
    log.clear();
    runner.frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(engine::overlap_area_2d(engine, {-1, -1}, {1, 1}).empty());
}

TEST_F(FrameLoopTest, AnObjectCannotBeMovedUnderItselfOrItsChildren) {
    SceneObject& top = engine.create_object("top");
    SceneObject& middle = engine.create_object("middle", &top);
    SceneObject& bottom = engine.create_object("bottom", &middle);
    top.set_parent(&bottom);
    top.set_parent(&top);
    EXPECT_EQ(top.parent(), nullptr);
    EXPECT_EQ(bottom.parent(), &middle);
    EXPECT_EQ(engine.draw_order(), (std::vector<SceneObject*>{&top, &middle, &bottom}));
}

} // namespace
