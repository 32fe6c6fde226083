// Every text fits its box in every language: each screen, dialog and notice of both scenes is
// drawn by the real renderer at the design resolution and on a phone's screen, in each of the
// app's languages, and any text wider or taller than its box, with a word broken, or cut by the
// screen's edge fails the test. The ad stand-in and the desktop's notices are drawn as well.
#include "ads/sdl/desktop_ads.h"
#include "app/window/desktop_assets.h"
#include "engine/components.h"
#include "engine/sdl/desktop_overlay.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/translation.h"
#include "engine/ui_lookup.h"
#include "game/languages.h"
#include "game/seat_words.h"
#include "menus/menu_controller.h"
#include "scenes/scenes.h"
#include "tests/support/headless_engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace {

using engine::Message;

// Every use goes through seat_in_sentence() or seat_colour(); no tag is put into a message as it
// stands.
constexpr std::array<const char*, 4> tags{"Yellow", "Blue", "Red", "Green"};

// The name ends up in the test's own name, so it must be unique among the outputs and hold only
// letters, digits and underscores.
struct Output {
    const char* name;
    int width;
    int height;
};
// The design resolution, and a phone's screen in device pixels (412 x 892 at 2.625).
constexpr std::array<Output, 2> outputs{{{"design", 720, 1280}, {"phone", 1081, 2341}}};

// Each case pairs an index into app_languages with an output. SetUp() builds the renderer for that
// pair, load() makes the game, press() walks it from screen to screen, and check() draws the
// current state and turns the renderer's text faults into test failures.
class TextFitTest : public ::testing::TestWithParam<std::tuple<std::size_t, Output>> {
protected:
    // A failed assertion here skips the test body, but TearDown() still runs, so it may find the
    // surface or the renderer null.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const auto [language, output] = GetParam();
        varnolet::use_language(varnolet::app_languages[language]);
        // The software renderer draws into this surface in memory, so no window is opened.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, output.width, output.height, 32,
                                                  SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        scene_ = std::make_unique<engine::sdl::SceneRenderer>(renderer_, varnolet::art_rasterizer(),
                                                              varnolet::font_files());
        scene_->set_helper_threads(0);
        scene_->check_text_fit(true);
        // Design units map one to one onto the design output. On the phone the width is the
        // tighter side: 1081 / 720 is about 1.50, 2341 / 1280 about 1.83.
        box_ = engine::sdl::Letterbox::fit(output.width, output.height, 720, 1280);
    }
    // Releases in reverse order of creation: the scene renderer uses renderer_, which draws into
    // surface_. The language outlives the fixture, so the first one is put back for whatever test
    // runs next.
    void TearDown() override {
        scene_.reset();
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (surface_ != nullptr) {
            SDL_FreeSurface(surface_);
        }
        varnolet::use_language(varnolet::app_languages.front());
    }

    // Each call replaces the whole game, so objects and references taken from the one before must
    // not be used afterwards.
    void load(int scene) {
        game_ = std::make_unique<testing_support::HeadlessEngine>(7);
        varnolet::register_scenes(game_->engine);
        game_->engine.load_scene(scene);
        game_->frames(1);
    }
    // The button is looked up at the moment of the press, so it must be active on the screen the
    // earlier presses left. The assertion leaves only this helper: the caller's walk goes on, and
    // later steps may fail in turn. The 1.2 seconds of game time let a screen settle before it is
    // measured.
    void press(std::string_view handler, std::optional<int> argument = std::nullopt) {
        const engine::SceneObject* button = engine::bound_button(game_->engine, handler, argument);
        ASSERT_NE(button, nullptr) << "no active button for " << handler;
        game_->touch(*engine::ui_centre(*button));
        game_->seconds(1.2);
    }
    // The object that holds the controller goes by one of two names, so both are tried; a scene
    // with one of them must be loaded.
    varnolet::MenuController& controller() {
        engine::SceneObject* holder = game_->engine.find("UI_Manager");
        if (holder == nullptr) {
            holder = game_->engine.find("S_UI_Manager");
        }
        return *holder->get<varnolet::MenuController>();
    }

    // Draws the screen as it stands (with the ad stand-in and a notice over it) and reports
    // every text that does not fit, once.
    void check(const std::string& what, const engine::sdl::DesktopOverlay* overlay = nullptr) {
        // The overlay draws after the scene is recorded, so it lies on top, and before
        // render_all(), so its texts are measured in the same frame. The faults are taken once the
        // frame has ended.
        scene_->record(game_->engine, box_);
        if (overlay != nullptr) {
            overlay->draw(*scene_, box_);
        }
        scene_->render_all();
        scene_->end_frame();
        // The key is text plus problem: a text repeated on the screen is reported once, but one
        // with two different problems twice. The set lasts for one call, so the same fault is
        // named again for each screen it appears on. The failures don't stop the test, so one run
        // lists them all.
        std::set<std::pair<std::string, std::string>> seen;
        for (const auto& fault : scene_->take_text_faults()) {
            if (seen.insert({fault.text, fault.problem}).second) {
                ADD_FAILURE() << what << ": \"" << fault.text << "\" " << fault.problem;
            }
        }
    }

    // Every notice the match can show, on the notice over the board.
    void check_notices() {
        // A list kept by hand: a notice added to the game is covered only once it is added here.
        // It comes to 26: 4 fixed, 4 tokens home, 16 captures (each seat with each, itself
        // included) and 2 for ladder and snake.
        std::vector<Message> notices{Message("No move"), Message("Third six: turn lost"),
                                     Message("No browser could be opened"),
                                     Message("No more games to show")};
        for (const char* tag : tags) {
            notices.push_back(Message("{0} token home", {varnolet::seat_in_sentence(tag)}));
            for (const char* other : tags) {
                notices.push_back(Message("{0} captured {1}", {varnolet::seat_in_sentence(tag),
                                                               varnolet::seat_in_sentence(other)}));
            }
        }
        const Message high = Message::verbatim("100");
        const Message low = Message::verbatim("88");
        notices.push_back(Message("Ladder {0} to {1}", {low, high}));
        notices.push_back(Message("Snake {0} to {1}", {high, low}));
        for (const Message& notice : notices) {
            controller().announce(notice);
            game_->frames(1);
            check("notice");
        }
    }

    // The menus from the game choice to a match of four, and the dialogs on the way.
    void check_menus(bool with_computer) {
        // Needs a fresh load(). Every dialog is closed again before the walk moves on, and the
        // last press returns to the match, where the callers go on to check notices and the win
        // panel.
        check("game choice");
        press("OnClicksetting");
        check("settings");
        press("OnClicklanguage");
        check("language choice");
        press("LanguageClose");
        press("OnBackClick");
        check("exit question");
        press("Exit_no");
        press("PlayClick");
        check("mode");
        press("HowToPlayClick");
        check("rules");
        press("HowToPlayClose");
        press(with_computer ? "playWithAI" : "playOffline");
        check("player count");
        press("onPlayerNo", 4);
        check("colour choice");
        press("onSelectColor", 0);
        // Among persons this is the second of four picks. Against the computer the single pick
        // above has already led on to the match, so this draws what follows it.
        check("colour choice, second player");
        if (!with_computer) {
            press("onSelectColor", 1);
            press("onSelectColor", 2);
            press("onSelectColor", 3);
        }
        game_->seconds(1);
        check("match of four");
        press("OnBackClick");
        check("leave question");
        press("GameleftNo");
    }

    // Sets the text of `object` to each message and draws it with its panel shown.
    void check_texts(engine::SceneObject& shown, engine::SceneObject& text,
                     const std::vector<Message>& messages, const std::string& what) {
        // Only the panel and its ancestors are switched on; anything between the panel and the
        // text keeps its state. They stay on afterwards, and the text keeps the last message.
        for (engine::SceneObject* up = &shown; up != nullptr; up = up->parent()) {
            up->set_active(true);
        }
        for (const Message& message : messages) {
            text.ui_text()->show(message);
            game_->frames(1);
            check(what);
        }
    }

    // Null until the first load().
    std::unique_ptr<testing_support::HeadlessEngine> game_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Reset by hand in TearDown(), because the members' own destructors would run only after the
    // renderer is gone.
    std::unique_ptr<engine::sdl::SceneRenderer> scene_;
    engine::sdl::Letterbox box_;
};

TEST_P(TextFitTest, LudoScreensDialogsAndNotices) {
    // The second pass replaces the first one's game, so the notices and the win panel below are
    // checked over the match against the computer.
    for (const bool with_computer : {false, true}) {
        load(0);
        check_menus(with_computer);
    }
    check_notices();
    std::vector<Message> victories{Message("You Won")};
    for (const char* tag : tags) {
        victories.push_back(Message("{0} Player Won", {varnolet::seat_in_sentence(tag)}));
    }
    engine::SceneObject* panel = game_->engine.find("winpanel");
    ASSERT_NE(panel, nullptr);
    check_texts(*panel, *panel->find_child("win"), victories, "win panel");
}

TEST_P(TextFitTest, SnakesScreensDialogsAndNotices) {
    for (const bool with_computer : {false, true}) {
        load(1);
        check_menus(with_computer);
    }
    check_notices();
    std::vector<Message> wins;
    std::vector<Message> rows;
    for (const char* tag : tags) {
        wins.push_back(Message("{0} Player won", {varnolet::seat_in_sentence(tag)}));
        wins.push_back(Message("{0} Com Won", {varnolet::seat_in_sentence(tag)}));
        rows.push_back(
            Message("{0} {1} Player", {Message::verbatim("3"), varnolet::seat_colour(tag)}));
    }
    engine::SceneObject* panel = game_->engine.find("winpanel");
    ASSERT_NE(panel, nullptr);
    // The headline is reached by position, so reordering the panel's children in the scene breaks
    // this.
    check_texts(*panel, *panel->child(1)->child(0), wins, "win panel");
    // Otherwise the last headline would stay on the panel and its faults would be reported again
    // as the ranking's.
    panel->child(1)->child(0)->ui_text()->show(Message());
    // Rows already done keep their last text, the green seat's, while the next row is tried.
    for (int row = 0; row < 3; ++row) {
        check_texts(*panel, *panel->find_child("win" + std::to_string(row)), rows, "ranking");
    }
}

TEST_P(TextFitTest, TheAdStandInAndTheDesktopNotices) {
    load(0);
    engine::sdl::DesktopOverlay overlay;
    // Shared with the overlay, which draws the same object that the test opens and closes ads on.
    auto ads = std::make_shared<varnolet::AdStandIn>();
    overlay.add_layer(ads);
    ads->set_banner_visible(true);
    check("banner", &overlay);
    for (const auto kind : {varnolet::AdStandIn::FullScreenAd::interstitial,
                            varnolet::AdStandIn::FullScreenAd::rewarded}) {
        ads->open_ad(kind, 0);
        check("full-screen ad", &overlay);
        // Puts this ad away before the next kind is opened.
        ads->handle_key("escape");
    }
    for (const char* notice :
         {"Copied to the clipboard, ready to share", "Could not copy to the clipboard",
          "Close the tab to leave the game"}) {
        overlay.show_notice(notice, 0);
        check("desktop notice", &overlay);
    }
}

// The range runs over the size of app_languages, so a new language is tested at both outputs
// without a change here.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextFitTest,
    ::testing::Combine(::testing::Range<std::size_t>(0, varnolet::app_languages.size()),
                       ::testing::ValuesIn(outputs)),
    [](const auto& test) {
        // Test names may not contain hyphens: a code such as "pt-BR" on the phone gives
        // "ptBR_phone". Codes must still differ without their hyphens.
        std::string code(varnolet::app_languages[std::get<0>(test.param)].code);
        std::erase(code, '-');
        return code + "_" + std::get<1>(test.param).name;
    });

} // namespace
