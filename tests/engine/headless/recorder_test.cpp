// The recording services the driver's output and the scene tests are made of: what each request
// records, in what order, and what it answers.
#include "engine/assets.h"
#include "engine/headless/recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::headless::Event;
using engine::headless::EventRecorder;

// Holds what the order checks need from an event; clip id and volume are read from the recorder
// itself.
struct Recorded {
    Event::Kind kind;
    std::string text;
};

// Copies kind and text in recording order, so the result stays as it was when later events are
// recorded.
std::vector<Recorded> recorded(const EventRecorder& recorder) {
    std::vector<Recorded> out;
    for (const Event& event : recorder.events()) {
        out.push_back({event.kind, event.text});
    }
    return out;
}

TEST(RecordingAudioTest, MusicStartsAndStopsOnItsSourceAndClipsAreEventsOfTheirOwn) {
    auto recorder = std::make_shared<EventRecorder>();
    engine::headless::RecordingAudio audio(recorder);
    const engine::AudioClip music{"theme", 30, 7, true};
    const engine::AudioClip roll{"roll", 0.5F, 3, false};

    audio.play(1, music, 0.8F);
    audio.play(2, roll, 0.5F);          // a plain clip played on a source is a clip
    audio.play_one_shot(2, roll, 1.0F); // so is a one-shot
    // Source 2 played plain clips, which leave no music to end, so this stop adds no event. Of the
    // six calls, four are recorded: music start, two clips, music stop.
    audio.stop(2);                      // no music there: nothing to record
    audio.stop(1);
    audio.stop(1); // stopped already

    const std::vector<Recorded> events = recorded(*recorder);
    // An assertion that ends the test here keeps the indexing below from reading past the end of a
    // shorter list.
    ASSERT_EQ(events.size(), 4U);
    EXPECT_EQ(events[0].kind, Event::Kind::music_start);
    EXPECT_EQ(events[1].kind, Event::Kind::audio);
    EXPECT_EQ(events[2].kind, Event::Kind::audio);
    EXPECT_EQ(events[3].kind, Event::Kind::music_stop);
    // Event 1 is the clip played on source 2, which carries that call's volume of 0.5, not the 1.0
    // of the one-shot after it.
    EXPECT_EQ(recorder->events()[1].clip_id, 3);
    EXPECT_FLOAT_EQ(recorder->events()[1].volume, 0.5F);
    EXPECT_EQ(recorder->count(Event::Kind::audio, "roll"), 2U);
    // Music is recorded under its own kind, so counting clips by the name of the theme finds none.
    EXPECT_EQ(recorder->count(Event::Kind::audio, "theme"), 0U);
}

TEST(RecordingPlatformTest, ABrowserThatGivesUpIsToldAtTheNextFrameOnce) {
    auto recorder = std::make_shared<EventRecorder>();
    engine::headless::RecordingPlatform platform(recorder);
    int failures = 0;
    platform.browser_fails_to_start = true;
    // The call answers true although the launch is set to fail, because the failure is delivered
    // through the callback in a later begin_frame.
    EXPECT_TRUE(platform.open_url("https://example.org/rate", [&] { ++failures; }));
    EXPECT_EQ(failures, 0) << "a launch fails later, not in the call";
    platform.begin_frame(0.1);
    // A second frame shows that the callback is dropped once it has run; otherwise the count would
    // be 2.
    platform.begin_frame(0.2);
    EXPECT_EQ(failures, 1);

    // Without a browser the call says so and nothing is called back.
    platform.browser_available = false;
    // browser_fails_to_start is still set here, yet a missing browser decides the answer: false at
    // once, with no callback left for the next frame.
    EXPECT_FALSE(platform.open_url("https://example.org/more", [&] { ++failures; }));
    platform.begin_frame(0.3);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(recorder->count(Event::Kind::open), 2U) << "both addresses are recorded";

    EXPECT_TRUE(platform.share_text("Varnolet", "Play with me"));
    EXPECT_FALSE(platform.quit_requested());
    platform.quit();
    EXPECT_TRUE(platform.quit_requested());
    // The two open requests hold places 0 and 1, so the share is event 2.
    const Event& share = recorder->events()[2];
    EXPECT_EQ(share.text, "Varnolet");
    EXPECT_EQ(share.text2, "Play with me");
    EXPECT_EQ(recorder->events().back().kind, Event::Kind::quit);
}

TEST(MemoryPreferencesTest, KeepsOneValuePerKeyAndSavesAsToldTo) {
    engine::headless::MemoryPreferences preferences;
    EXPECT_FALSE(preferences.get_int("sound"));
    preferences.set_int("sound", 1);
    preferences.set_int("sound", 0);
    // Integers and strings are kept apart under the same key: this write leaves the integer at 0,
    // the later of its two values.
    preferences.set_string("sound", "a string of the same name is another value");
    EXPECT_EQ(preferences.get_int("sound"), 0);
    EXPECT_EQ(preferences.get_string("sound"), "a string of the same name is another value");
    EXPECT_TRUE(preferences.save());
    preferences.saves_fail = true;
    EXPECT_FALSE(preferences.save());
    // The count covers attempts, the failed save included.
    EXPECT_EQ(preferences.saves, 2);
}

} // namespace
