// The dialogs and the end of a match through the real buttons in both scenes: a touch behind the
// leave panel, the exit confirmation or the win panel reaches nothing but the dialog; once a match
// is won no seat rolls again, back leaves at once, play again sets the same match up afresh and
// home returns to the game choice.
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/math.h"
#include "engine/notice_look.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/ui_lookup.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "menus/S_UI_Manager.h"
#include "menus/UI_Manager.h"
#include "snakes/Grid_generate.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "tests/menus/menu_scene.h"
#include "tests/scenes/ludo/ludo_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using menus_test::Event;
using menus_test::MenuApp;
using varnolet::playerHandle;

constexpr int ludo = 0;
constexpr int snakes = 1;

// Through the menus into a match; the colours are touched in this order.
void start_match(MenuApp& app, bool with_ai, int players, const std::vector<int>& colours) {
    app.press("PlayClick");
    app.press(with_ai ? "playWithAI" : "playOffline");
    app.press("onPlayerNo", players);
    for (const int colour : colours) {
        app.press("onSelectColor", colour);
    }
    app.frames(2);
}

varnolet::player_sc& ludo_turns(MenuApp& app) {
    return *app.object("GM").get<varnolet::player_sc>();
}
varnolet::S_player_sc& snakes_turns(MenuApp& app) {
    return *app.object("GM").get<varnolet::S_player_sc>();
}

playerHandle phase(MenuApp& app) {
    return app.engine.scene_index() == ludo ? ludo_turns(app).phase() : snakes_turns(app).phase();
}

// The dice the current seat rolls, on screen.
engine::Vec2 dice_point(MenuApp& app) {
    const engine::SceneObject* dice = nullptr;
    if (app.engine.scene_index() == ludo) {
        dice = ludo_turns(app).dice.get();
    } else {
        varnolet::S_player_sc& turns = snakes_turns(app);
        dice = turns.Players[static_cast<std::size_t>(turns.player_chance())]->dice.get();
    }
    return engine::world_to_screen(app.engine, dice->position());
}

void tap_dice(MenuApp& app, int value) {
    app.engine.random().force_next(value);
    app.host.touch(dice_point(app), 1.0 / 60);
}

std::size_t rolls(MenuApp& app) {
    std::size_t count = 0;
    for (const Event& event : app.recorder->events()) {
        count += event.kind == Event::Kind::audio && event.clip_id == 1 ? 1 : 0;
    }
    return count;
}

class SceneTest : public ::testing::TestWithParam<int> {
protected:
    MenuApp app{{.scene = GetParam()}};
};

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTest, ::testing::Values(ludo, snakes),
                         [](const auto& test) { return test.param == ludo ? "Ludo" : "Snakes"; });

TEST_P(SceneTest, ATouchOnTheDiceBehindTheLeavePanelRollsNothing) {
    start_match(app, true, 2, {0});
    ASSERT_EQ(phase(app), playerHandle::strike);
    app.press("OnBackClick");
    ASSERT_TRUE(app.visible("quitpanel"));
    tap_dice(app, 6);
    app.press("GameleftNo");
    app.seconds(3);
    EXPECT_EQ(rolls(app), 0U);
    EXPECT_EQ(phase(app), playerHandle::strike);
    tap_dice(app, 6); // the panel is gone: the dice rolls again
    EXPECT_EQ(rolls(app), 1U);
}

TEST_P(SceneTest, TheTopBarIsOutOfReachBehindTheExitConfirmation) {
    app.press("OnBackClick");
    ASSERT_TRUE(app.visible("exit_popup"));
    const std::size_t clicks = app.clicks();
    app.press("OnClicksetting"); // its button lies under the confirmation's shade
    EXPECT_EQ(app.clicks(), clicks);
    EXPECT_FALSE(app.visible("soundbtn"));
    app.press("Exit_no");
    app.press("OnClicksetting");
    EXPECT_TRUE(app.visible("soundbtn"));
}

TEST(LudoDialogs, AnOfferedTokenBehindTheLeavePanelStaysWhereItIs) {
    MenuApp app({.scene = ludo});
    start_match(app, true, 2, {0});
    tap_dice(app, 6);
    app.seconds(2.2);
    tap_dice(app, 4);
    app.seconds(2.2);
    varnolet::MyPlayer& person = *ludo_turns(app).Players[0].get();
    ASSERT_TRUE(person.waiting_touch()) << "the six and the four are offered";
    const engine::SceneObject* token = person.myPuck1->child(0);
    app.press("OnBackClick");
    app.host.touch(engine::world_to_screen(app.engine, token->position()), 1.0 / 60);
    app.press("GameleftNo");
    app.seconds(2);
    EXPECT_EQ(phase(app), playerHandle::thinking);
    EXPECT_FALSE(token->get<varnolet::puck>()->state()->open);
    const varnolet::ludo::HeldValues& held = person.state()->held;
    EXPECT_EQ(std::vector<int>(held.begin(), held.end()), (std::vector<int>{6, 4}));
}

// A notice over the board lets a touch through to the token beneath it, and goes by itself once
// it has been up long enough to read, also while the match is held.
TEST(LudoNotice, LetsTouchesThroughAndGoesByItself) {
    MenuApp app({.scene = ludo});
    start_match(app, true, 2, {0});
    varnolet::MyPlayer& person = *ludo_turns(app).Players[0].get();
    engine::SceneObject& token = *person.myPuck1->child(0);
    varnolet::puck& piece = *token.get<varnolet::puck>();
    varnolet::ludo::Token& place = person.state()->tokens[0];
    place.open = true;
    place.cell = 3;
    piece.nextcount = 4;
    person.state()->tokens_out = 1;
    token.set_position(ludo_turns(app).cells[3]->position());
    tap_dice(app, 6);
    app.seconds(2.2);
    tap_dice(app, 2);
    app.seconds(2.2);
    ASSERT_TRUE(person.waiting_touch());
    varnolet::UI_Manager& ui = app.controller<varnolet::UI_Manager>("UI_Manager");
    ui.announce(engine::Message::verbatim("Yellow captured Blue"));
    app.frames(1);
    ASSERT_TRUE(app.visible("toast"));
    const engine::Vec2 under = engine::world_to_screen(app.engine, token.position());
    EXPECT_EQ(engine::ui_target_at(app.engine, under), nullptr);
    app.host.touch(under, 1.0 / 60);
    EXPECT_EQ(ludo_turns(app).phase(), playerHandle::movement);
    EXPECT_EQ(place.cell, 9);
    EXPECT_EQ(app.object("toast").child(0)->ui_text()->text, "Yellow captured Blue");

    app.engine.set_time_scale(0);
    ui.announce(engine::Message::verbatim("Yellow captured Blue"));
    const double stays = engine::notice_reading_seconds("Yellow captured Blue");
    EXPECT_GE(stays, 2.5);
    app.seconds(stays - 0.1);
    EXPECT_TRUE(app.visible("toast"));
    app.seconds(0.2);
    EXPECT_FALSE(app.visible("toast"));
}

// A computer's last token one step from home; the person passes first, then the computer rolls a
// one, brings it home and wins with the extra roll that follows.
void computer_wins_ludo(MenuApp& app) {
    start_match(app, true, 2, {0});
    varnolet::MyPlayer& computer = *ludo_turns(app).Players[2].get();
    varnolet::ludo::Seat& seat = *computer.state();
    seat.tokens_home = 3;
    seat.tokens_left = 1;
    seat.tokens_out = 1;
    varnolet::puck& last = *computer.myPuck1->child(0)->get<varnolet::puck>();
    const int cell = varnolet::ludo::home_cell_of(2) - 1;
    varnolet::ludo::Token& place = seat.tokens[0];
    place.open = true;
    place.in_home_column = true;
    place.lap_complete = true;
    place.lap_wrapped = true;
    place.steps_into_home = 1;
    place.cell = cell;
    last.nextcount = cell + 1;
    computer.myPuck1->child(0)->set_position(
        ludo_turns(app).cells[static_cast<std::size_t>(cell)]->position());
    tap_dice(app, 3); // no token out and no six: the person passes
    app.engine.random().force_next(1);
    app.seconds(8);
}

void computer_wins_snakes(MenuApp& app) {
    start_match(app, true, 2, {0});
    varnolet::S_MyPlayer& computer = *snakes_turns(app).Players[2].get();
    computer.state()->square = 97;
    computer.nextcount = 98;
    const varnolet::Grid_generate& board = *computer.Grid_sc.get();
    computer.myPuck->set_position(board.gridlist[96]->position());
    tap_dice(app, 1);
    app.engine.random().force_next(3);
    app.seconds(8);
}

void computer_wins(MenuApp& app) {
    if (app.engine.scene_index() == ludo) {
        computer_wins_ludo(app);
    } else {
        computer_wins_snakes(app);
    }
}

TEST_P(SceneTest, OnceTheWinPanelIsUpNoSeatRollsAndTheCaptionIsHidden) {
    computer_wins(app);
    ASSERT_TRUE(app.visible("winpanel"));
    EXPECT_TRUE(app.visible("win_shade"));
    const std::size_t after_win = rolls(app);
    const playerHandle held = phase(app);
    app.host.touch(dice_point(app), 1.0 / 60);
    app.seconds(5);
    EXPECT_EQ(rolls(app), after_win);
    EXPECT_EQ(phase(app), held);
    if (GetParam() == snakes) {
        EXPECT_FALSE(app.visible("turntext"));
    }
    // Nothing beside the panel takes a touch either.
    app.press("OnClicksetting");
    EXPECT_FALSE(app.visible("soundbtn"));
}

// Calls a handler from inside the next frame, as a button or key would.
class NextFrame : public engine::BehaviourOf<NextFrame> {
public:
    explicit NextFrame(std::function<void()> call = {}) : call_(std::move(call)) {}
    void update() override {
        if (call_) {
            std::exchange(call_, {})();
        }
    }

private:
    std::function<void()> call_;
};

TEST_P(SceneTest, BackAfterAWinLeavesAtOnce) {
    computer_wins(app);
    ASSERT_TRUE(app.visible("winpanel"));
    const std::size_t banners = app.count(Event::Kind::ad, "banner.load");
    app.press("OnBackClick"); // the back button lies under the win panel's shade
    EXPECT_FALSE(app.visible("quitpanel"));
    // The back action itself, as a phone's Back reaches it, leaves without asking.
    auto* controller = app.object(GetParam() == ludo ? "UI_Manager" : "S_UI_Manager")
                           .get<varnolet::MenuController>();
    ASSERT_NE(controller, nullptr);
    app.engine.create_object("caller").add<NextFrame>([controller] { controller->OnBackClick(); });
    app.frames(2);
    EXPECT_TRUE(app.visible("selectgame"));
    EXPECT_FALSE(app.visible("GM"));
    EXPECT_FALSE(app.visible("quitpanel"));
    EXPECT_EQ(app.count(Event::Kind::ad, "banner.load"), banners + 1); // the scene's start-up
}

TEST_P(SceneTest, HomeReturnsToTheGameChoiceAsLeavingDoes) {
    computer_wins(app);
    const std::size_t interstitials = app.count(Event::Kind::ad, "interstitial.load");
    const std::size_t clicks = app.clicks();
    app.press("HomeClick");
    app.frames(1);
    EXPECT_EQ(app.clicks(), clicks + 1);
    EXPECT_TRUE(app.visible("selectgame"));
    EXPECT_FALSE(app.visible("winpanel"));
    EXPECT_EQ(app.engine.time_scale(), GetParam() == ludo ? 2 : 0);
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.load"), interstitials + 1);
}

struct SeatLook {
    bool playable;
    bool person;
    std::string name;
};

std::vector<SeatLook> ludo_seats(MenuApp& app) {
    std::vector<SeatLook> seats;
    for (const auto& seat : ludo_turns(app).Players) {
        seats.push_back(
            {seat->state()->plays, seat->state()->person, seat->name->text_mesh()->text});
    }
    return seats;
}

bool operator==(const SeatLook& a, const SeatLook& b) {
    return a.playable == b.playable && a.person == b.person && a.name == b.name;
}

TEST(LudoPlayAgain, TheSameSeatsNamesAndFirstSeatInAFreshMatch) {
    MenuApp app({.scene = ludo});
    start_match(app, false, 3, {2, 0, 3});
    const std::vector<SeatLook> before = ludo_seats(app);
    ASSERT_EQ(ludo_turns(app).startingPlayer, 3);
    tap_dice(app, 6);
    app.seconds(3);
    varnolet::MyPlayer& winner = *ludo_turns(app).Players[3].get();
    winner.state()->tokens_home = 4;
    app.frames(1);
    ASSERT_TRUE(app.visible("winpanel"));
    const std::size_t interstitials = app.count(Event::Kind::ad, "interstitial.load") +
                                      app.count(Event::Kind::ad, "interstitial.show");

    app.press("PlayAgainClick");
    app.frames(2);
    EXPECT_EQ(ludo_seats(app), before);
    EXPECT_EQ(ludo_turns(app).startingPlayer, 3);
    EXPECT_EQ(static_cast<int>(ludo_turns(app).player_chance()), 3);
    EXPECT_EQ(ludo_turns(app).phase(), playerHandle::strike);
    for (const auto& seat : ludo_turns(app).Players) {
        EXPECT_EQ(seat->state()->tokens_home, 0);
        EXPECT_EQ(seat->state()->tokens_out, 0);
        EXPECT_TRUE(seat->state()->held.empty());
    }
    EXPECT_FALSE(app.visible("winpanel"));
    EXPECT_FALSE(app.visible("colorChoose"));
    EXPECT_TRUE(app.visible("GM"));
    EXPECT_EQ(app.engine.time_scale(), 1);
    EXPECT_EQ(app.count(Event::Kind::ad, "interstitial.load") +
                  app.count(Event::Kind::ad, "interstitial.show"),
              interstitials + 2)
        << "the reload's start-up and the match start each ask for one";
    // And the menus still lead back: back opens the leave panel of the new match.
    app.press("OnBackClick");
    EXPECT_TRUE(app.visible("quitpanel"));
}

TEST(SnakesPlayAgain, TheSameSeatsAndFirstSeatInAFreshMatch) {
    MenuApp app({.scene = snakes});
    start_match(app, true, 3, {1});
    varnolet::S_player_sc& turns = snakes_turns(app);
    varnolet::S_MyPlayer& person = *turns.Players[1].get();
    person.state()->square = 94;
    person.nextcount = 95;
    person.myPuck->set_position(person.Grid_sc->gridlist[93]->position());
    tap_dice(app, 6);
    app.seconds(6);
    ASSERT_TRUE(app.visible("winpanel"));

    app.press("PlayAgainClick");
    app.frames(2);
    varnolet::S_player_sc& again = snakes_turns(app);
    const bool playing[4] = {false, true, true, true};
    const bool people[4] = {false, true, false, false};
    for (std::size_t seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(again.Players[seat]->state()->plays, playing[seat]) << seat;
        EXPECT_EQ(again.Players[seat]->state()->person, people[seat]) << seat;
        EXPECT_EQ(again.Players[seat]->state()->square, 0) << seat;
    }
    EXPECT_EQ(again.startingPlayer, 1);
    EXPECT_EQ(static_cast<int>(again.player_chance()), 1);
    EXPECT_TRUE(app.visible("turntext"));
    EXPECT_FALSE(app.visible("winpanel"));
    EXPECT_EQ(app.engine.time_scale(), 1);
}

} // namespace

namespace {

// The rules card of the mode screen is a dialog: it takes every touch until its button or Escape
// closes it, and the mode screen then works as before.
TEST_P(SceneTest, TheRulesCardHoldsTheModeScreenUntilItIsClosed) {
    app.press("PlayClick");
    app.press("HowToPlayClick");
    ASSERT_TRUE(app.visible("howtoplay"));
    app.press("playWithAI"); // under the card's shade
    EXPECT_TRUE(app.visible("MainScreen"));
    EXPECT_FALSE(app.visible("playerChoose"));
    app.press("HowToPlayClose");
    EXPECT_FALSE(app.visible("howtoplay"));

    app.press("HowToPlayClick");
    app.engine.press_key("escape");
    app.frames(1);
    EXPECT_FALSE(app.visible("howtoplay"));
    EXPECT_TRUE(app.visible("MainScreen")) << "Escape closed the card, not the screen";
    app.press("playWithAI");
    EXPECT_TRUE(app.visible("playerChoose"));
}

// Every Snakes and Ladders seat shows a name under its dice: the person's against the computer,
// and each person's number in the order the colours were touched among people.
TEST(SnakesSeatNames, EachSeatInTheMatchShowsItsName) {
    const auto names = [](MenuApp& app) {
        std::vector<std::string> shown;
        for (const auto& seat : snakes_turns(app).Players) {
            const engine::SceneObject* label = seat->game_object().find_child("name");
            shown.push_back(seat->state()->plays ? label->text_mesh()->text : "");
        }
        return shown;
    };
    MenuApp computer({.scene = snakes});
    start_match(computer, true, 4, {2});
    EXPECT_EQ(names(computer),
              (std::vector<std::string>{"Computer 2", "Computer 3", "You", "Computer 1"}));

    MenuApp people({.scene = snakes});
    start_match(people, false, 3, {3, 0, 2});
    EXPECT_EQ(names(people), (std::vector<std::string>{"Player 2", "", "Player 3", "Player 1"}));
}

} // namespace

namespace {

float luminance(engine::Color colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045F ? channel / 12.92F : std::pow((channel + 0.055F) / 1.055F, 2.4F);
    };
    return 0.2126F * linear(colour.r) + 0.7152F * linear(colour.g) + 0.0722F * linear(colour.b);
}

float contrast(engine::Color a, engine::Color b) {
    const float one = luminance(a);
    const float other = luminance(b);
    return (std::max(one, other) + 0.05F) / (std::min(one, other) + 0.05F);
}

// What a label is drawn on: the last image before it among its siblings that holds its centre,
// or else its parent's image.
const engine::SceneObject* backing_of(const engine::SceneObject& label) {
    const engine::SceneObject* parent = label.parent();
    if (parent == nullptr) {
        return nullptr;
    }
    const engine::SceneObject* found = parent->ui_image() != nullptr ? parent : nullptr;
    for (const engine::SceneObject* sibling : parent->children()) {
        if (sibling == &label) {
            break;
        }
        const engine::UiRect* rect = sibling->ui_rect();
        const engine::Vec3 at = sibling->position();
        const engine::Vec3 centre = label.position();
        if (sibling->ui_image() != nullptr && rect != nullptr &&
            std::abs(centre.x - at.x) <= rect->size.x / 2 &&
            std::abs(centre.y - at.y) <= rect->size.y / 2) {
            found = sibling;
        }
    }
    return found;
}

void check_labels(const engine::SceneObject& object, int& checked) {
    const engine::UiText* text = object.ui_text();
    const engine::SceneObject* backing = text != nullptr ? backing_of(object) : nullptr;
    const engine::UiImage* image = backing != nullptr ? backing->ui_image() : nullptr;
    // The buttons' and cards' pictures are white, tinted by their colour.
    if (image != nullptr && image->sprite != nullptr && image->color.a > 0.9F &&
        (image->sprite->name == "button" || image->sprite->name == "panel")) {
        EXPECT_GE(contrast(text->color, image->color), 4.5F)
            << object.name() << " \"" << text->text << "\" on " << backing->name();
        ++checked;
    }
    for (const engine::SceneObject* child : object.children()) {
        check_labels(*child, checked);
    }
}

TEST_P(SceneTest, EveryLabelOnAButtonOrCardStandsOutAtFourAndAHalfToOne) {
    int checked = 0;
    check_labels(app.object("Canvas"), checked);
    EXPECT_GT(checked, 20) << "the walk found the menus' labels";
}

} // namespace
