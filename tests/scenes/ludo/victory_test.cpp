// The victory: picture and text by the kind of match and winner, the frozen match, and the
// rewarded video asked for once however long the panel stays up.
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/scene_object.h"
#include "tests/scenes/ludo/ludo_fixture.h"

namespace ludo_testing {
namespace {

using engine::headless::Event;

struct VictoryCase {
    bool with_ai;
    bool winner_is_person;
    std::size_t picture;
    const char* text;
};

class VictoryTest : public LudoMatchTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryTest, ShowsThePanelFreezesTheMatchAndAsksForTheVideoOnce) {
    const VictoryCase& c = GetParam();
    configure({{1, c.winner_is_person, "Winner"}, {3, !c.winner_is_person, "Other"}}, 3, c.with_ai);
    headless.frames(1);
    const std::size_t loads_before = count_events(Event::Kind::ad, "rewarded.load");
    state(1).tokens_home = 4;
    state(1).tokens_left = 0;
    headless.frames(5);
    EXPECT_TRUE(match.winpanel->active_self());
    EXPECT_EQ(match.winpanel->child(0)->ui_image()->sprite, seat(1).winsprite[c.picture]);
    EXPECT_EQ(seat(1).win->ui_text()->text, c.text);
    EXPECT_FALSE(match.dice->active_self());
    EXPECT_EQ(headless.engine.time_scale(), 0);
    // The start-up's video has not loaded yet (1 s), so the win asks for one, once.
    EXPECT_EQ(count_events(Event::Kind::ad, "rewarded.load"), loads_before + 1);
    headless.seconds(3);
    EXPECT_EQ(count_events(Event::Kind::ad, "rewarded.load"), loads_before + 1);
    EXPECT_EQ(count_events(Event::Kind::ad, "rewarded.show"), 0U);
}

INSTANTIATE_TEST_SUITE_P(Matches, VictoryTest,
                         ::testing::Values(VictoryCase{true, true, 0, "You Won"},
                                           VictoryCase{true, false, 1, "Blue Player Won"},
                                           VictoryCase{false, true, 0, "Blue Player Won"}));

TEST_F(LudoMatchTest, VictoryWithALoadedVideoShowsItOnce) {
    configure({{0, false, "A"}, {2, false, "B"}}, 0, true);
    headless.seconds(1.5); // the start-up's rewarded video has loaded
    state(2).tokens_home = 4;
    state(2).tokens_left = 0;
    headless.seconds(2);
    EXPECT_EQ(count_events(Event::Kind::ad, "rewarded.show"), 1U);
    EXPECT_EQ(seat(2).win->ui_text()->text, "Red Player Won");
}

} // namespace
} // namespace ludo_testing
