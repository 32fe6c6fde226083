// The driver's command and option readers, and the protocol run in-process over small test
// scenes: touch coordinates, press (topmost, covered, argument), rand rejections, time commands,
// event shapes and the login token kept out of the output.
#include "app/driver.h"
#include "effects/dicemove_sc.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/services.h"
#include "game/prefrence_sc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using varnolet::driver::Command;
using varnolet::driver::Options;
using varnolet::driver::parse_command;
using varnolet::driver::parse_options;

TEST(ParseCommand, ReadsEveryCommand) {
    std::string error;
    auto frames = parse_command("frames 12", error);
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->kind, Command::Kind::frames);
    EXPECT_EQ(frames->count, 12);
    // Tabs separate words as spaces do, and blanks at either end are ignored.
    auto seconds = parse_command("  seconds\t2.5 ", error);
    ASSERT_TRUE(seconds);
    EXPECT_DOUBLE_EQ(seconds->seconds, 2.5);
    auto touch = parse_command("touch 10.5 1279", error);
    ASSERT_TRUE(touch);
    EXPECT_DOUBLE_EQ(touch->x, 10.5);
    EXPECT_DOUBLE_EQ(touch->y, 1279);
    auto press = parse_command("press onPlayerNo 3", error);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->handler, "onPlayerNo");
    EXPECT_EQ(press->argument, 3);
    auto plain = parse_command("press OnBackClick", error);
    ASSERT_TRUE(plain);
    // A press without an argument is kept apart from a press with the argument 0.
    EXPECT_EQ(plain->argument, std::nullopt);
    auto token = parse_command("tap token 2 3", error);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->kind, Command::Kind::tap_token);
    EXPECT_EQ(token->seat, 2);
    EXPECT_EQ(token->token, 3);
    EXPECT_EQ(parse_command("tap dice", error)->kind, Command::Kind::tap_dice);
    auto key = parse_command("key Return", error);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->kind, Command::Kind::key);
    EXPECT_EQ(key->handler, "return"); // SDL's names, in lower case
    EXPECT_EQ(parse_command("key 3", error)->handler, "3");
    EXPECT_FALSE(parse_command("focus lost", error)->focused);
    EXPECT_EQ(parse_command("focus back", error)->kind, Command::Kind::focus);
    EXPECT_TRUE(parse_command("focus back", error)->focused);
    auto rand = parse_command("rand 6 6 -1 0", error);
    ASSERT_TRUE(rand);
    // The parser takes negative and large values alike, as it cannot know which range the next
    // draw will have. That is judged when the value is drawn.
    EXPECT_EQ(rand->values, (std::vector<int>{6, 6, -1, 0}));
    EXPECT_EQ(parse_command("state", error)->kind, Command::Kind::state);
    EXPECT_EQ(parse_command("quit\r", error), std::nullopt); // the loop strips \r, not the parser
    EXPECT_EQ(parse_command("quit", error)->kind, Command::Kind::quit);
    // A good command leaves no message behind, even straight after the refused one with the
    // carriage return.
    EXPECT_TRUE(error.empty());
}

TEST(ParseCommand, IgnoresBlankLinesAndComments) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented", "#frames 3"}) {
        // The stale text shows that the parser clears the message itself. An empty result with an
        // empty message means "skip this line", while an empty result with a message means a bad
        // command, so the caller needs both.
        std::string error = "stale";
        EXPECT_EQ(parse_command(line, error), std::nullopt) << line;
        EXPECT_TRUE(error.empty()) << line;
    }
}

TEST(ParseCommand, RejectsMalformedLinesWithAMessage) {
    // Covers wrong case, missing and surplus words, numbers that are too large, not whole or not
    // finite, a seat beyond the last one (seats run from 0 to 3), and a control character inside a
    // word.
    for (const char* line : {"jump",
                             "Frames 3",
                             "frames",
                             "frames -1",
                             "frames 1.5",
                             "frames 3 4",
                             "frames 99999999999",
                             "frames 0x10",
                             "seconds",
                             "seconds -1",
                             "seconds nan",
                             "seconds inf",
                             "seconds 1e9",
                             "touch 1",
                             "touch a b",
                             "touch 1 2 3",
                             "touch inf 2",
                             "press",
                             "press a 1 2",
                             "press a b",
                             "tap",
                             "tap dice 1",
                             "tap token 1",
                             "tap token 4 0",
                             "tap token -1 0",
                             "tap token 0 -1",
                             "tap card",
                             "key",
                             "key space return",
                             "key f-1",
                             "key averyveryverylongname",
                             "focus",
                             "focus up",
                             "focus lost now",
                             "Focus back",
                             "rand",
                             "rand x",
                             "rand 1 2.5",
                             "rand 99999999999",
                             "state now",
                             "quit now",
                             "frames\x01 3"}) {
        std::string error;
        EXPECT_EQ(parse_command(line, error), std::nullopt) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

std::optional<Options> options_of(std::vector<std::string_view> arguments, std::string& error) {
    return parse_options(arguments, error);
}

TEST(ParseOptions, ReadsEveryOptionInBothForms) {
    std::string error;
    // Values are given both as the next argument and behind an equals sign, mixed in one call.
    auto options =
        options_of({"--headless", "--scene", "1", "--seed=42", "--prefs", "/tmp/p.json", "--dt",
                    "0.05", "--screen=1081x1920", "--ad-latency", "-1", "--lang", "pt_BR"},
                   error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scene, 1);
    EXPECT_EQ(options->seed, 42U);
    EXPECT_EQ(options->prefs, fs::path("/tmp/p.json"));
    EXPECT_DOUBLE_EQ(options->dt, 0.05);
    EXPECT_EQ(options->screen_width, 1081);
    EXPECT_EQ(options->screen_height, 1920);
    EXPECT_DOUBLE_EQ(options->ad_latency, -1);
    // The underscore form is accepted but stored with a hyphen, so later code has one spelling to
    // compare.
    EXPECT_EQ(options->lang, "pt-BR");
    auto defaults = options_of({"--headless"}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->scene, 0);
    // With no --seed the field is empty and not 0, so a caller can tell a missing seed from the
    // seed 0.
    EXPECT_EQ(defaults->seed, std::nullopt);
    EXPECT_EQ(defaults->prefs, std::nullopt);
    EXPECT_DOUBLE_EQ(defaults->dt, 1.0 / 60);
    EXPECT_EQ(defaults->screen_width, 720);
    EXPECT_EQ(defaults->screen_height, 1280);
    EXPECT_DOUBLE_EQ(defaults->ad_latency, 1);
    EXPECT_EQ(defaults->lang, "en");
}

TEST(ParseOptions, RejectsBadOptionsWithOneLine) {
    // Each row holds one fault. The long seed is one above the largest 64-bit value, "720X1280"
    // fails on its capital X, and "scene" is a word without hyphens.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--scene", "2"},
        {"--scene", "-1"},
        {"--scene", "x"},
        {"--scene"},
        {"--seed", "-3"},
        {"--seed", "1.5"},
        {"--seed", "18446744073709551616"},
        {"--prefs", ""},
        {"--dt", "0"},
        {"--dt", "-0.1"},
        {"--dt", "nan"},
        {"--dt", "1e9"},
        {"--screen", "720"},
        {"--screen", "0x1280"},
        {"--screen", "720x"},
        {"--screen", "x1280"},
        {"--screen", "99999x2"},
        {"--screen", "720X1280"},
        {"--ad-latency", "soon"},
        {"--ad-latency", "inf"},
        {"--lang", "xx"},
        {"--lang", ""},
        {"--lang"},
        {"--fast"},
        {"-h"},
        {"scene"},
    };
    for (const auto& arguments : bad) {
        std::string error;
        EXPECT_EQ(options_of(arguments, error), std::nullopt) << arguments.front();
        EXPECT_FALSE(error.empty());
        // The message carries no line break of its own, so that it can be printed as a single
        // line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The host has to choose its mode before the options are fully read, and this check must not be
// misled by a value.
TEST(WantsHeadless, OnlyAsAnOption) {
    const auto check = [](std::vector<std::string> words) {
        std::vector<char*> argv;
        argv.reserve(words.size());
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        // The list has no closing null, so wants_headless has to go by the count it is given.
        return varnolet::driver::wants_headless(static_cast<int>(argv.size()), argv.data());
    };
    EXPECT_TRUE(check({"varnolet", "--headless"}));
    EXPECT_TRUE(check({"varnolet", "--seed", "3", "--headless"}));
    EXPECT_FALSE(check({"varnolet"}));
    // Here "--headless" is the value of --prefs, a file name, and so does not ask for the mode.
    EXPECT_FALSE(check({"varnolet", "--prefs", "--headless"}));
}

// A test scene: a behaviour that on every touch records where it landed, draws a die face and
// uses each platform service once, and buttons to press.
class TouchProbe : public engine::BehaviourOf<TouchProbe> {
public:
    void update() override {
        // The update runs in each frame, so without this check the lines below would be logged in
        // frames without a new touch too.
        if (!engine().touch_began()) {
            return;
        }
        const engine::Vec2 at = engine().touch().position;
        engine().log("touch " + std::to_string(static_cast<int>(at.x)) + " " +
                     std::to_string(static_cast<int>(at.y)));
        // The draw comes before the early return below, so each touch makes exactly one. The rand
        // test relies on that to match the values it feeds to the touches.
        engine().log("face " + std::to_string(engine().random().range(1, 7)));
        if (services_used) {
            return;
        }
        // The services run on the first touch alone. Later touches log just their position and
        // face.
        services_used = true;
        engine::SceneObject& object = game_object();
        // The calls from here on stand in the order in which the touch test expects their events,
        // so moving one means changing that list too.
        object.audio_source()->play_one_shot(engine::clip_asset("click", 0.2F, 0), 0.5F);
        object.audio_source()->clip = engine::clip_asset("music", 30, -1, true);
        object.audio_source()->play();
        object.audio_source()->stop();
        engine().platform().open_url("https://example.org/a?b=1", {});
        engine().platform().share_text("Subject", "Line \"one\"\nline two");
        // The token is logged in plain text on purpose: the driver has to mask it, and the test
        // expects "[...]" in its place.
        engine().log("token " + varnolet::prefrence_sc::getfbtoken());
        engine().platform().quit();
    }
    bool services_used = false;
};

// The scene is built by a plain function that does not know the fixture, so the button callbacks
// reach the running test's list through this pointer. It is null between tests.
std::vector<std::string>* clicks = nullptr;

engine::SceneObject& make_button(engine::Engine& engine, engine::SceneObject& canvas,
                                 const std::string& name, engine::Vec3 at, const char* handler,
                                 std::optional<int> argument) {
    engine::SceneObject& object = engine.create_object(name, &canvas);
    object.set_position(at);
    object.add_ui_rect({100, 50});
    engine::Button& button = object.add_button();
    button.handler = handler;
    button.argument = argument;
    // The name is captured by copy, because the callback outlives this call and the caller's
    // string may be gone by the time of a click.
    button.on_click = [name] {
        if (clicks != nullptr) {
            clicks->push_back(name);
        }
    };
    return object;
}

void build_test_scene(engine::Engine& engine) {
    engine::SceneObject& root = engine.create_object("probe");
    root.add_audio_source();
    root.add<TouchProbe>();
    engine::SceneObject& canvas = engine.create_object("Canvas");
    // This button and the next are 100 by 50 and lie 20 and 10 apart, so they overlap and share a
    // handler. That makes the choice of the topmost one visible.
    make_button(engine, canvas, "low", {100, 100, 0}, "Go", std::nullopt);
    make_button(engine, canvas, "high", {120, 110, 0}, "Go", std::nullopt); // later: on top
    // Created after "high" with the same handler, so it would win the press if inactive buttons
    // were not skipped.
    make_button(engine, canvas, "hidden", {500, 500, 0}, "Go", std::nullopt).set_active(false);
    // The next two share a handler and differ in their argument, which tests the choice by
    // argument.
    make_button(engine, canvas, "two", {300, 300, 0}, "Pick", 2);
    make_button(engine, canvas, "three", {300, 600, 0}, "Pick", 3);
    make_button(engine, canvas, "covered", {600, 900, 0}, "Under", std::nullopt);
    // Created later at the same place and larger, the cover lies over the button. It has an image
    // but no button, so it takes the touch and records no click.
    engine::SceneObject& cover = engine.create_object("cover", &canvas);
    cover.set_position({600, 900, 0});
    cover.add_ui_rect({200, 200});
    cover.add_ui_image();
    // The sole button with this handler is inactive, so a press for it finds nothing.
    make_button(engine, canvas, "only hidden", {50, 1200, 0}, "Gone", std::nullopt)
        .set_active(false);
}

// Runs the driver inside this process with string streams, over a scene chosen in `options`. A
// test may change the options before its first run.
class DriverRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        clicks = &clicked;
        std::string pattern = (fs::temp_directory_path() / "varnolet-driver-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        options.prefs = root / "prefs.json";
        options.seed = 5;
        // Registers the small test scene in place of the game's own, so the driver opens that one.
        options.scenes = [](engine::Engine& engine) {
            engine.register_scene("test", build_test_scene);
        };
    }
    void TearDown() override {
        // The list belongs to the fixture, which is about to go, so no later click may reach it.
        clicks = nullptr;
        std::error_code error;
        fs::remove_all(root, error);
    }
    std::vector<json> run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(varnolet::driver::run(options, in, out), 0);
        std::vector<json> lines;
        std::istringstream reader(out.str());
        for (std::string line; std::getline(reader, line);) {
            // A line that is not JSON makes parse throw, which fails the test.
            lines.push_back(json::parse(line)); // every line is one JSON object
        }
        return lines;
    }
    // Gathers the events with this key from the states in output order. Error lines have no event
    // list and are passed over.
    static std::vector<json> events_of(const std::vector<json>& lines, const std::string& key) {
        std::vector<json> found;
        for (const json& line : lines) {
            if (line.contains("events")) {
                for (const json& event : line["events"]) {
                    if (event.contains(key)) {
                        found.push_back(event);
                    }
                }
            }
        }
        return found;
    }

    fs::path root;
    Options options;
    std::vector<std::string> clicked;
};

TEST_F(DriverRunTest, TouchTurnsTopLeftIntoBottomLeftAndEventsComeOnceInOrder) {
    std::ofstream(root / "prefs.json") << R"({"strings": {"fbtoken": "SECRET-77"}})";
    const auto lines = run("state\ntouch 100 200\nstate\nstate\n");
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0]["events"], json::parse(R"([{"scene": "test"}])"));
    EXPECT_EQ(lines[0]["frame"], 0);
    EXPECT_EQ(lines[0]["screen"], nullptr);
    EXPECT_EQ(lines[0]["match"], nullptr);
    EXPECT_EQ(lines[1]["frame"], 1);
    // The screen is 1280 high by default, and the script counts y from the top while the engine
    // counts it from the bottom: 1280 - 200 = 1080.
    const json expected = json::parse(R"([
        {"log": "touch 100 1080"}, {"log": "face 3"}, {"audio": 0, "volume": 0.5},
        {"music": "start"}, {"music": "stop"},
        {"open": "https://example.org/a?b=1"},
        {"share": {"subject": "Subject", "text": "Line \"one\"\nline two"}},
        {"log": "token [...]"}, {"quit": true}])");
    json events = lines[1]["events"];
    events[1] = json{{"log", "face 3"}}; // the face is random; checked below
    EXPECT_EQ(events, expected);
    // The state before this one has already reported the events, and no frame ran in between.
    EXPECT_TRUE(lines[2]["events"].empty());
    for (const json& line : lines) {
        EXPECT_EQ(line.dump().find("SECRET-77"), std::string::npos);
    }
}

TEST_F(DriverRunTest, RandFeedsDrawsAndReportsValuesOutOfRange) {
    const auto lines = run("rand 4 9 2\ntouch 1 1\ntouch 1 1\nstate\ntouch 1 1\nstate\n");
    // 4 is taken; 9 is refused when the second touch draws (an error line), that draw is random.
    ASSERT_EQ(lines.size(), 3U);
    // The complaint about 9 is printed when the second touch draws it, not when the rand command
    // is read. It still comes first in the output, because the first state follows that touch.
    ASSERT_TRUE(lines[0].contains("error"));
    EXPECT_NE(lines[0]["error"].get<std::string>().find('9'), std::string::npos);
    const auto logs = events_of(lines, "log");
    std::vector<std::string> faces;
    for (const json& event : logs) {
        const std::string text = event["log"];
        if (text.starts_with("face ")) {
            faces.push_back(text);
        }
    }
    ASSERT_EQ(faces.size(), 3U);
    EXPECT_EQ(faces[0], "face 4");
    // The refused 9 is used up by its draw, so the third touch gets the 2. The second face comes
    // from the generator and is left unchecked.
    EXPECT_EQ(faces[2], "face 2");
}

TEST_F(DriverRunTest, PressTouchesTheTopmostActiveButtonThroughTheTouchPath) {
    const auto lines = run("press Go\npress Pick 3\npress Pick 2\npress Pick\npress Pick 4\n"
                           "press Under\npress Gone\npress Nothing\nstate\n");
    // "Go" finds "high" above "low". "Pick" without an argument matches both of its buttons and
    // takes "three", the one created later, so "three" appears twice.
    EXPECT_EQ(clicked, (std::vector<std::string>{"high", "three", "two", "three"}));
    // Pick 4, Gone (only an inactive button) and Nothing have no button; Under is covered, so the
    // cover takes the touch without an error.
    ASSERT_EQ(lines.size(), 4U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[static_cast<std::size_t>(i)].contains("error"));
    }
    // The five are Go, the three presses of Pick that found a button, and Under. The three refused
    // presses ran no frame.
    EXPECT_EQ(lines[3]["frame"], 5); // one frame per carried-out press
}

TEST_F(DriverRunTest, TimeCommandsAndBadCommandsGoOn) {
    options.dt = 0.1;
    const auto lines = run("frames 3\nstate\nseconds 1\nstate\nseconds 0.05\nstate\n"
                           "bogus\nframes x\ntouch 721 0\ntap dice\ntap token 0 0\n\n# note\n"
                           "frames 2\nstate\nquit\nframes 100\nstate\n");
    // Three states, five errors and one final state. The blank line, the note and everything after
    // quit add nothing.
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_NEAR(lines[0]["time"].get<double>(), 0.3, 1e-9);
    EXPECT_EQ(lines[1]["frame"], 13); // at least one second: 10 frames of 0.1 s
    EXPECT_EQ(lines[2]["frame"], 14); // a part of a frame still runs one
    // The errors are for the unknown word, the bad count, a touch one past the default width of
    // 720, and two taps in a scene that has no match.
    for (std::size_t i = 3; i < 8; ++i) {
        EXPECT_TRUE(lines[i].contains("error")) << lines[i];
    }
    // 14 + 2 = 16, so none of the five refused commands moved the frame count.
    EXPECT_EQ(lines[8]["frame"], 16); // nothing after quit runs
    EXPECT_EQ(lines[8]["timeScale"], 1);
}

TEST_F(DriverRunTest, DecorativeDiceFaceCanBeForced) {
    options.scenes = [](engine::Engine& engine) {
        engine.register_scene("dice", [](engine::Engine& e) {
            e.create_object("menu dice").add<varnolet::dicemove_sc>();
        });
    };
    const auto lines = run("rand 0\ntouch 5 5\nrand 5\ntouch 5 5\nseconds 1\nstate\n");
    ASSERT_EQ(lines.size(), 2U);
    // The 0 parses as a number but is outside the range of this draw, so the error comes with the
    // first touch.
    EXPECT_TRUE(lines[0].contains("error"));
    // The last log is the one to check, because the touch with the refused 0 draws a face of its
    // own before it. The fed 5 has to give this rotation.
    EXPECT_EQ(events_of(lines, "log").back(), (json{{"log", "(90.0, 0.0, 0.0)"}}));
}

} // namespace
