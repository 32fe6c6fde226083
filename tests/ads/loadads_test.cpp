// Ad placement: the start-up requests, the interstitial at match start before and after it has
// loaded, the rewarded video at a win, the ad objects kept per thread and dropped by reset, and
// every handler stopping on an engine with no ad SDK.
#include "ads/Loadads.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/scene_object.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using engine::headless::Event;
using varnolet::Loadads;

class LoadadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless.engine.create_object("Loadads").add<Loadads>();
        headless.frames(1); // start-up in the first frame
    }
    void TearDown() override { Loadads::reset(); }
    std::vector<std::string> ad_events() {
        std::vector<std::string> names;
        for (const Event& event : headless.recorder->events()) {
            if (event.kind == Event::Kind::ad) {
                names.push_back(event.text);
            }
        }
        return names;
    }
    testing_support::HeadlessEngine headless{1, 1.0};
};

TEST_F(LoadadsTest, StartUpInitialisesAndRequestsOneAdOfEachFormat) {
    EXPECT_EQ(ad_events(), (std::vector<std::string>{"initialize", "banner.load",
                                                     "interstitial.load", "rewarded.load"}));
}

TEST_F(LoadadsTest, GameOverShowsTheInterstitialOnlyOnceLoaded) {
    Loadads::GameOver(); // right after launch: not loaded yet, so a second load
    EXPECT_EQ(headless.recorder->count(Event::Kind::ad, "interstitial.load"), 2U);
    EXPECT_EQ(headless.recorder->count(Event::Kind::ad, "interstitial.show"), 0U);
    headless.seconds(1.1);
    Loadads::GameOver();
    EXPECT_EQ(headless.recorder->count(Event::Kind::ad, "interstitial.show"), 1U);
}

TEST_F(LoadadsTest, RewardvideoshowLoadsWhenNotReadyAndShowsWhenReady) {
    Loadads::Rewardvideoshow();
    EXPECT_EQ(headless.recorder->count(Event::Kind::ad, "rewarded.load"), 2U);
    EXPECT_EQ(headless.recorder->count(Event::Kind::ad, "rewarded.show"), 0U);
    headless.seconds(1.1);
    Loadads::Rewardvideoshow();
    EXPECT_EQ(headless.recorder->count(Event::Kind::ad, "rewarded.show"), 1U);
}

TEST_F(LoadadsTest, AdObjectsArePerThreadAndResetDropsThem) {
    EXPECT_TRUE(Loadads::interstitial);
    bool other_thread_empty = false;
    std::thread([&] {
        other_thread_empty = !Loadads::interstitial && !Loadads::mRewardedVideoAd;
        Loadads::GameOver(); // nothing current on this thread: nothing happens
    }).join();
    EXPECT_TRUE(other_thread_empty);
    Loadads::reset();
    const std::size_t before = headless.recorder->events().size();
    Loadads::GameOver();
    Loadads::Rewardvideoshow();
    EXPECT_EQ(headless.recorder->events().size(), before);
}

TEST(LoadadsWithoutEngine, StaticOperationsDoNothingAfterTheirEngineIsGone) {
    {
        testing_support::HeadlessEngine headless;
        headless.engine.create_object("Loadads").add<Loadads>();
        headless.frames(1);
    }
    // The ads of the destroyed engine stay in the statics until reset; no engine is current.
    Loadads::GameOver();
    Loadads::Rewardvideoshow();
    Loadads::reset();
    EXPECT_FALSE(Loadads::interstitial);
}

TEST(LoadadsWithoutSdk, EveryHandlerStopsWhenTheEngineHasNoAdSdk) {
    const auto recorder = std::make_shared<engine::headless::EventRecorder>();
    engine::Engine engine(engine::headless::make_services(recorder, {}), engine::EngineOptions{});
    engine.create_object("Loadads").add<Loadads>();
    engine.step(1.0 / 60);
    Loadads::GameOver();
    Loadads::Rewardvideoshow();
    Loadads::RequestInterstitial();
    Loadads::Rewardvideoload();
    EXPECT_FALSE(Loadads::interstitial);
    EXPECT_FALSE(Loadads::mRewardedVideoAd);
    EXPECT_EQ(recorder->count(Event::Kind::ad), 0U);
    Loadads::reset();
}

} // namespace
