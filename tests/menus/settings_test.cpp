// The settings buttons through the real buttons in both scenes: opening the pair with each switch
// shown as it stands, sound and music turned off and on (and a stored 2 counting as off), the
// click rules, and both switches surviving a restart over the same preferences store.
#include "effects/toast.h"
#include "engine/assets.h"
#include "engine/components.h"
#include "engine/headless/recorder.h"
#include "engine/notice_look.h"
#include "engine/scene_object.h"
#include "engine/translation.h"
#include "game/languages.h"
#include "game/prefrence_sc.h"
#include "tests/menus/menu_scene.h"

#include <memory>
#include <string>

namespace {

using menus_test::Event;
using menus_test::MenuApp;

std::string image_of(MenuApp& app, const char* name) {
    const engine::UiImage* picture = app.object(name).ui_image();
    return picture != nullptr && picture->sprite != nullptr ? picture->sprite->name : "";
}

std::shared_ptr<engine::headless::MemoryPreferences> store_with(int sound, int music) {
    auto store = std::make_shared<engine::headless::MemoryPreferences>();
    store->set_int("soundtoken", sound);
    store->set_int("musictoken", music);
    return store;
}

class SettingsTest : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Scenes, SettingsTest, ::testing::Values(0, 1),
                         [](const auto& test) { return test.param == 0 ? "Ludo" : "Snakes"; });

TEST_P(SettingsTest, SettingsButtonOpensAndClosesThePairShowingTheSwitches) {
    MenuApp app({.scene = GetParam(), .preferences = store_with(0, 1)});
    app.press("OnClicksetting");
    EXPECT_TRUE(app.visible("soundbtn"));
    EXPECT_TRUE(app.visible("musicbtn"));
    EXPECT_EQ(image_of(app, "soundbtn"), "icon_sound_on");
    EXPECT_EQ(image_of(app, "musicbtn"), "icon_music_off");
    app.press("OnClicksetting");
    EXPECT_FALSE(app.visible("soundbtn"));
    EXPECT_FALSE(app.visible("musicbtn"));
    EXPECT_EQ(app.clicks(), 2U);

    // Moving on to the mode screen closes the pair.
    app.press("OnClicksetting");
    app.press("PlayClick");
    app.press("playWithAI");
    EXPECT_FALSE(app.visible("soundbtn"));
    EXPECT_FALSE(app.visible("musicbtn"));
}

TEST_P(SettingsTest, SoundOffClicksOnceAndSilencesEveryLaterClick) {
    MenuApp app({.scene = GetParam()});
    app.press("OnClicksetting");
    app.press("OnClickSound");
    EXPECT_EQ(app.clicks(), 2U); // the settings click and the last one before the silence
    EXPECT_EQ(varnolet::prefrence_sc::Getsound(), 1);
    EXPECT_EQ(image_of(app, "soundbtn"), "icon_sound_off");

    app.press("OnClickmusic");
    app.press("OnClicksetting");
    app.press("PlayClick");
    app.press("playOffline");
    app.press("onPlayerNo", 2);
    app.press("OnBackClick");
    EXPECT_EQ(app.clicks(), 2U);

    app.press("OnClicksetting");
    EXPECT_EQ(image_of(app, "soundbtn"), "icon_sound_off");
    app.press("OnClickSound"); // turning on plays no click
    EXPECT_EQ(varnolet::prefrence_sc::Getsound(), 0);
    EXPECT_EQ(image_of(app, "soundbtn"), "icon_sound_on");
    EXPECT_EQ(app.clicks(), 2U);
    app.press("OnClicksetting");
    EXPECT_EQ(app.clicks(), 3U);
}

TEST_P(SettingsTest, MusicButtonStopsAndStartsTheMusic) {
    MenuApp app({.scene = GetParam()});
    EXPECT_EQ(app.count(Event::Kind::music_start), 1U);
    app.press("OnClicksetting");
    app.press("OnClickmusic");
    EXPECT_EQ(app.count(Event::Kind::music_stop), 1U);
    EXPECT_EQ(varnolet::prefrence_sc::GetMusic(), 1);
    EXPECT_EQ(image_of(app, "musicbtn"), "icon_music_off");
    app.press("OnClickmusic");
    EXPECT_EQ(app.count(Event::Kind::music_start), 2U);
    EXPECT_EQ(varnolet::prefrence_sc::GetMusic(), 0);
    EXPECT_EQ(image_of(app, "musicbtn"), "icon_music_on");
    EXPECT_EQ(app.clicks(), 3U); // the music button clicks both ways
}

TEST_P(SettingsTest, StoredTwoCountsAsOffAndAPressTurnsItOn) {
    MenuApp app({.scene = GetParam(), .preferences = store_with(2, 2)});
    EXPECT_EQ(app.count(Event::Kind::music_start), 0U);
    app.press("OnClicksetting");
    EXPECT_EQ(app.clicks(), 0U);
    EXPECT_EQ(image_of(app, "soundbtn"), "icon_sound_off");
    EXPECT_EQ(image_of(app, "musicbtn"), "icon_music_off");
    app.press("OnClickSound");
    EXPECT_EQ(varnolet::prefrence_sc::Getsound(), 0);
    app.press("OnClickmusic");
    EXPECT_EQ(varnolet::prefrence_sc::GetMusic(), 0);
    EXPECT_EQ(app.count(Event::Kind::music_start), 1U);
    EXPECT_EQ(app.clicks(), 1U); // sound is on again by the music press
}

// A switch whose save fails still changes for the session, and the player is told once a run,
// whichever switch and scene.
TEST_P(SettingsTest, AFailedSaveKeepsTheSwitchAndTellsThePlayerOnce) {
    auto store = store_with(0, 0);
    store->saves_fail = true;
    MenuApp app({.scene = GetParam(), .preferences = store});
    const auto notice = [&app] {
        return app.visible("toast") ? app.object("toast").get<varnolet::Toast>()->text()
                                    : std::string();
    };
    app.press("OnClicksetting");
    EXPECT_EQ(notice(), "");
    app.press("OnClickSound");
    EXPECT_EQ(varnolet::prefrence_sc::Getsound(), 1);
    EXPECT_EQ(image_of(app, "soundbtn"), "icon_sound_off");
    EXPECT_EQ(notice(), varnolet::settings_unsaved_notice);
    // The notice goes by itself once it has been up long enough to read.
    app.seconds(engine::notice_reading_seconds(varnolet::settings_unsaved_notice));
    EXPECT_EQ(notice(), "");
    app.press("OnClickmusic");
    app.press("OnClickSound");
    EXPECT_EQ(varnolet::prefrence_sc::GetMusic(), 1);
    EXPECT_EQ(varnolet::prefrence_sc::Getsound(), 0);
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(store->saves, 3);
}

TEST(SettingsPersistence, BothSwitchesSurviveARestart) {
    auto store = std::make_shared<engine::headless::MemoryPreferences>();
    {
        MenuApp first({.scene = 0, .preferences = store});
        first.press("OnClicksetting");
        first.press("OnClickSound");
        first.press("OnClickmusic");
    }
    EXPECT_EQ(store->get_int("soundtoken"), 1);
    EXPECT_EQ(store->get_int("musictoken"), 1);
    for (int scene : {0, 1}) {
        MenuApp again({.scene = scene, .preferences = store});
        EXPECT_EQ(again.count(Event::Kind::music_start), 0U);
        again.press("OnClicksetting");
        again.press("PlayClick");
        EXPECT_EQ(again.clicks(), 0U);
    }
    {
        MenuApp last({.scene = 1, .preferences = store});
        last.press("OnClicksetting");
        EXPECT_EQ(image_of(last, "soundbtn"), "icon_sound_off");
        EXPECT_EQ(image_of(last, "musicbtn"), "icon_music_off");
        last.press("OnClickSound");
        last.press("OnClickmusic");
    }
    MenuApp restarted({.scene = 0, .preferences = store});
    EXPECT_EQ(restarted.count(Event::Kind::music_start), 1U);
    restarted.press("PlayClick");
    EXPECT_EQ(restarted.clicks(), 1U);
}

} // namespace

namespace {

// A person's seat closes the settings pair on any touch while it waits for the dice; the
// settings button's own click comes after that, so it still opens the pair.
TEST(SettingsDuringAMatch, SettingsButtonOpensThePairDuringAPersonsSnakesTurn) {
    MenuApp app({.scene = 1});
    app.press("PlayClick");
    app.press("playOffline");
    app.press("onPlayerNo", 2);
    app.press("onSelectColor", 0);
    app.frames(2);
    app.press("OnClicksetting");
    EXPECT_TRUE(app.visible("soundbtn"));
    EXPECT_TRUE(app.visible("musicbtn"));
}

} // namespace

// The language choice opens with the switches, marks the language in force, and a language's
// button shows every text again in it at once (a match's texts too) and remembers it; Escape and
// the close button leave the language as it was.
class LanguageChoiceTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { varnolet::use_language(varnolet::app_languages.front()); }
};

INSTANTIATE_TEST_SUITE_P(Scenes, LanguageChoiceTest, ::testing::Values(0, 1),
                         [](const auto& test) { return test.param == 0 ? "Ludo" : "Snakes"; });

TEST_P(LanguageChoiceTest, ChoosingALanguageShowsEveryTextInItAndRemembersIt) {
    MenuApp app({.scene = GetParam()});
    const auto text_of = [&app](const char* name) {
        return app.object(name).child(0) != nullptr &&
                       app.object(name).child(0)->ui_text() != nullptr
                   ? app.object(name).child(0)->ui_text()->text
                   : std::string();
    };
    app.press("PlayClick");
    EXPECT_EQ(text_of("howtoplaybtn"), "How to play");
    EXPECT_FALSE(app.can_press("OnClicklanguage"));
    app.press("OnClicksetting");
    ASSERT_TRUE(app.visible("languagebtn"));
    app.press("OnClicklanguage");
    EXPECT_TRUE(app.visible("languages"));
    EXPECT_FALSE(app.visible("soundbtn"));
    EXPECT_TRUE(app.visible("current0"));
    EXPECT_FALSE(app.visible("current2"));
    EXPECT_EQ(text_of("language1"), "\u0939\u093f\u0902\u0926\u0940");

    // Escape closes the choice and changes nothing.
    app.engine.press_key("escape");
    app.frames(1);
    EXPECT_FALSE(app.visible("languages"));
    EXPECT_EQ(engine::language().code, "en");

    app.press("OnClicksetting");
    app.press("OnClicklanguage");
    app.press("onSelectLanguage", 2);
    EXPECT_FALSE(app.visible("languages"));
    EXPECT_EQ(engine::language().code, "es");
    EXPECT_EQ(text_of("howtoplaybtn"), "Cómo jugar");
    EXPECT_EQ(app.preferences->get_string(varnolet::prefrence_sc::language_key), "es");
    app.press("playOffline");
    app.press("onPlayerNo", 2);
    EXPECT_EQ(app.object("colorText").ui_text()->text, "Jugador 1, elige tu color");

    // The mark follows the language in force; closing leaves it.
    app.press("OnClicksetting");
    app.press("OnClicklanguage");
    EXPECT_TRUE(app.visible("current2"));
    EXPECT_FALSE(app.visible("current0"));
    app.press("LanguageClose");
    EXPECT_FALSE(app.visible("languages"));
    EXPECT_EQ(engine::language().code, "es");
}
