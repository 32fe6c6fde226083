// The headless driver's session: the command loop, and the state object built from the loaded
// scene's menu controller, the settings, the match and the recorded events. The options and the
// commands are read in driver_parse.cpp.
#include "app/driver.h"

#include "ads/Loadads.h"
#include "ads/headless/recording_ads.h"
#include "app/access_state.h"
#include "app/command_line.h"
#include "app/match_state.h"
#include "app/screenshot.h"
#include "effects/toast.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/file_preferences.h"
#include "engine/headless/recorder.h"
#include "engine/host_iteration.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/services.h"
#include "engine/ui_lookup.h"
#include "game/app_config.h"
#include "game/languages.h"
#include "game/prefrence_sc.h"
#include "menus/S_UI_Manager.h"
#include "menus/UI_Manager.h"
#include "scenes/scenes.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <iostream>

namespace varnolet::driver {
namespace {

using nlohmann::json;
using Kind = engine::headless::Event::Kind;

// Runs a game session without a window: text commands come in line by line, and answers go out as
// one JSON object a line. driver_main reads the options and configuration, then run builds a
// Session and feeds it each parsed command. The Session owns the recorder, the engine and the host
// iteration, and its CommandRunner carries out commands on them. Services and hooks put what
// happens into the shared recorder, and a state command takes those events out and adds them to
// the description of the scene, settings and match.
nlohmann::ordered_json event_json(const engine::headless::Event& event) {
    switch (event.kind) {
    case Kind::audio:
        // Volumes are products of floats (0.8 × 0.5 reads 0.4000000059604645); six decimals say it.
        return {{"audio", event.clip_id},
                {"volume", std::round(static_cast<double>(event.volume) * 1e6) / 1e6}};
    case Kind::music_start:
        // A braced pair whose first member is a string becomes a JSON object, so this yields
        // {"music":"start"}.
        return {{"music", "start"}};
    case Kind::music_stop:
        return {{"music", "stop"}};
    case Kind::ad:
        return {{"ad", event.text}};
    case Kind::log:
        return {{"log", event.text}};
    case Kind::open:
        return {{"open", event.text}};
    case Kind::share:
        return {{"share", {{"subject", event.text}, {"text", event.text2}}}};
    case Kind::scene:
        return {{"scene", event.text}};
    case Kind::quit:
        return {{"quit", true}};
    }
    // Reached just for a kind the switch does not list, which then shows as null in the events. A
    // new kind needs its own case above.
    return nullptr;
}

// Shared by the startup messages and the preferences file's messages. The line is copied into the
// event, so the caller's text may go away afterwards.
void record_log(engine::headless::EventRecorder& recorder, std::string_view line) {
    recorder.record(engine::headless::Event{Kind::log, std::string(line)});
}

// Removes every occurrence of the stored login token from a text bound for the output.
void redact(std::string& text, const std::string& token) {
    // An empty token would be found at every position, and the loop below would keep inserting the
    // marker without end.
    if (token.empty()) {
        return;
    }
    // The search resumes 5 characters on, the length of "[...]", so the marker itself is not
    // searched again. With token "abc", "x abc y abc" becomes "x [...] y [...]". A marker of
    // another length needs another step here.
    for (std::size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + 5)) {
        text.replace(at, token.size(), "[...]");
    }
}

// An object counts as shown when the reference still resolves, it and its parents are active, and
// it is not marked destroyed. The null test must come first, as the others use the pointer.
bool shown(const engine::ObjectRef& object) {
    const engine::SceneObject* found = object.get();
    return found != nullptr && found->active_in_hierarchy() && !found->destroyed();
}

// The menu controller's part of the state: current screen, visible named objects (the scene's
// win panel among them), colour text, music.
void describe_menus(const MenuController& manager, const engine::ObjectRef& winpanel,
                    nlohmann::ordered_json& state) {
    // Without a current state the screen is null rather than a missing key, so readers can rely on
    // the key.
    const engine::SceneObject* current = manager.currentState.get();
    state["screen"] = current != nullptr ? json(current->name()) : json(nullptr);

    // The order of this table is the order of names in the visible list. The names are part of the
    // output, so renaming one changes what scripts reading the state see.
    const std::pair<const char*, const engine::ObjectRef*> named[] = {
        {"selectgame", &manager.selectgame},
        {"MainScreen", &manager.MainScreen},
        {"playerChoose", &manager.playerChoose},
        {"colorChoose", &manager.colorChoose},
        {"playScreen", &manager.playScreen},
        {"GM", &manager.GM},
        {"exit_popup", &manager.exit_popup},
        {"quitpanel", &manager.quitpanel},
        {"winpanel", &winpanel},
        {"soundbtn", &manager.soundbtn},
        {"musicbtn", &manager.musicbtn},
        {"p2btn", &manager.p2btn},
        {"p3btn", &manager.p3btn},
        {"p4btn", &manager.p4btn},
        {"aibtn", &manager.aibtn},
        {"offlinebtn", &manager.offlinebtn},
        {"howtoplay", &manager.howtoplay},
    };
    nlohmann::ordered_json visible = nlohmann::ordered_json::array();
    for (const auto& [name, object] : named) {
        if (shown(*object)) {
            visible.push_back(name);
        }
    }
    // Bounded by both the list's size and four, so the names run from colors0 to colors3 at most,
    // and a shorter list is not overrun.
    for (std::size_t i = 0; i < manager.colors.size() && i < 4; ++i) {
        if (shown(manager.colors[i])) {
            visible.push_back("colors" + std::to_string(i));
        }
    }
    state["visible"] = std::move(visible);

    // The text is given just while the notice is on show. A toast object that is missing, lacks
    // the Toast component or is hidden gives null, so old text is not reported as current.
    const engine::SceneObject* toast = manager.toast.get();
    const Toast* notice = toast != nullptr ? toast->get<Toast>() : nullptr;
    state["toast"] =
        notice != nullptr && shown(manager.toast) ? json(notice->text()) : json(nullptr);

    // The label may be a UI text or a text mesh. The UI text wins if both exist, and null means
    // there is neither.
    const engine::SceneObject* color_text = manager.colorText.get();
    if (color_text != nullptr && color_text->ui_text() != nullptr) {
        state["colorText"] = color_text->ui_text()->text;
    } else if (color_text != nullptr && color_text->text_mesh() != nullptr) {
        state["colorText"] = color_text->text_mesh()->text;
    } else {
        state["colorText"] = nullptr;
    }
    // True requires the object, its audio source and actual playback, so this tells what is
    // playing, not the music setting, which game_state reports under sound.
    const engine::SceneObject* music = manager.bgmusic.get();
    state["music"] =
        music != nullptr && music->audio_source() != nullptr && music->audio_source()->is_playing();
}

// Gives null both when no object has the name and when the object lacks the component, so callers
// can use the result itself to tell which scene is loaded.
template <class Manager> const Manager* find_manager(engine::Engine& engine, const char* name) {
    const engine::SceneObject* object = engine.find(name);
    return object != nullptr ? object->get<Manager>() : nullptr;
}

// The driver's own run: the engine with recording services, its host iteration, and the
// commands carried out on them.
class Session {
public:
    // The members are built in the order they are declared: the recorder, the engine whose
    // services hold it, the host iteration, then the runner that refers to all three. By the time
    // the body runs, the runner has set its hooks on the engine, so they are in place for the
    // first scene load.
    Session(const Options& options, std::ostream& out)
        : recorder_(std::make_shared<engine::headless::EventRecorder>()),
          engine_(make_services(options, recorder_), engine_options(options)),
          commands_(engine_, host_, recorder_, options.dt, out) {
        // Recorded before anything else in this body, so configuration complaints come ahead of
        // the events of loading the scene.
        for (const std::string& line : options.startup_log) {
            record_log(*recorder_, line);
        }
        // An unknown code leaves the current language alone. The choice is made before the scene
        // loads, so that code run by the load already finds it.
        if (const AppLanguage* language = find_app_language(options.lang)) {
            use_language(*language);
        }
        // A caller may supply its own scene registration, which replaces the standard one instead
        // of adding to it. Either way registration must come before load_scene.
        if (options.scenes) {
            options.scenes(engine_);
        } else {
            register_scenes(engine_);
        }
        engine_.load_scene(options.scene);
    }
    // A destructor's body runs before its members are destroyed, so the ads are released while the
    // engine and its services still exist.
    ~Session() {
        // The ad objects live in static fields; they must not outlast this run's SDK.
        Loadads::reset();
    }
    // The runner refers to this session's engine and host, and the engine's hooks point back at
    // the runner. A copy would refer to the members of the original.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool execute(const Command& command) { return commands_.execute(command); }
    void error(std::string_view message) { commands_.error(message); }

private:
    static engine::Services
    make_services(const Options& options,
                  const std::shared_ptr<engine::headless::EventRecorder>& recorder) {
        // The lambda holds its own share of the recorder, so preferences can log for as long as
        // they exist. The ad wrapper gets the same recorder, which puts ads, logs and the other
        // services' events into one sequence.
        engine::headless::HeadlessOptions headless;
        headless.preferences = std::make_unique<engine::FilePreferences>(
            options.prefs ? *options.prefs : engine::FilePreferences::default_path(),
            [recorder](std::string_view line) { record_log(*recorder, line); });
        return with_recording_ads(engine::headless::make_services(recorder, std::move(headless)),
                                  recorder, options.ad_latency);
    }
    static engine::EngineOptions engine_options(const Options& options) {
        std::uint64_t seed = 0;
        // Tests whether a seed was given, not its value, so a seed of 0 is honoured. Without one
        // the clock's tick count is used, and runs differ.
        if (options.seed) {
            seed = *options.seed;
        } else {
            seed = static_cast<std::uint64_t>(
                std::chrono::system_clock::now().time_since_epoch().count());
        }
        return {seed, options.screen_width, options.screen_height};
    }

    // The order of these members matters: each is built from those above it, and destruction goes
    // the other way, so the runner and host go before the engine they refer to.
    std::shared_ptr<engine::headless::EventRecorder> recorder_;
    engine::Engine engine_;
    engine::HostIteration host_{engine_};
    CommandRunner commands_;
};

} // namespace

// Both hooks capture this, so the runner must stay at one address while the engine can call them.
// Rejected random values become error lines at once, while scene loads become events that wait for
// the next state command.
CommandRunner::CommandRunner(engine::Engine& engine, engine::HostIteration& host,
                             std::shared_ptr<engine::headless::EventRecorder> recorder, double dt,
                             std::ostream& out)
    : engine_(engine), host_(host), recorder_(std::move(recorder)), dt_(dt), out_(out) {
    engine_.random().on_rejected = [this](const std::string& message) {
        error(message);
    };
    engine_.scene_loaded = [this](const std::string& name) {
        recorder_->record(engine::headless::Event{Kind::scene, name});
    };
}

// The text may quote input that is not valid UTF-8, for which dump would throw by default. The
// replace handler substitutes the bad bytes instead. The flush lets a program waiting on a pipe
// see the answer immediately.
void CommandRunner::error(std::string_view message) {
    out_ << json{{"error", std::string(message)}}.dump(-1, ' ', false,
                                                       json::error_handler_t::replace)
         << '\n';
    out_.flush();
}

// Touch, press and both tap commands end here, so they share one input path. The point is in
// pixels with the origin at the bottom left.
void CommandRunner::touch_at(engine::Vec2 bottom_left) {
    host_.touch(bottom_left, dt_);
}

// Returns false for quit alone. A command that fails writes an error line and still returns true,
// so one bad step does not end the session.
bool CommandRunner::execute(const Command& command) {
    switch (command.kind) {
    case Command::Kind::frames:
        host_.run_frames(static_cast<std::uint64_t>(command.count), dt_);
        break;
    case Command::Kind::seconds:
        // The length is checked against this session's frame time before any frame runs, so a
        // refused command leaves the game where it was.
        if (const std::optional<std::string> refusal = seconds_refusal(command.seconds, dt_)) {
            error(*refusal);
            break;
        }
        host_.run_seconds(command.seconds, dt_);
        break;
    case Command::Kind::touch: {
        const auto width = static_cast<double>(engine_.screen_width());
        const auto height = static_cast<double>(engine_.screen_height());
        // The edges count as inside: on a 720x1280 screen, x = 720 is accepted and 720.5 is
        // refused.
        if (command.x < 0 || command.x > width || command.y < 0 || command.y > height) {
            error("touch: the point is outside the screen (" +
                  std::to_string(engine_.screen_width()) + "x" +
                  std::to_string(engine_.screen_height()) + ")");
            break;
        }
        // Commands measure y from the top and the engine from the bottom, so y is flipped. At
        // height 1280, a touch at y = 100 reaches the engine at 1180.
        touch_at({static_cast<float>(command.x), static_cast<float>(height - command.y)});
        break;
    }
    case Command::Kind::press:
        press(command);
        break;
    case Command::Kind::tap_dice: {
        // Any scene other than Snakes and Ladders is asked for a Ludo dice. Having no point is an
        // ordinary outcome and ends in the error below, with no touch made.
        const std::optional<engine::Vec2> point = engine_.scene_index() == snakes_scene.index
                                                      ? snakes_dice_point(engine_)
                                                      : ludo_dice_point(engine_);
        if (!point) {
            error("tap dice: there is no dice of a match in this scene");
            break;
        }
        touch_at(*point);
        break;
    }
    case Command::Kind::tap_token: {
        // Tokens can be tapped in the Ludo scene alone. Elsewhere the point stays empty, which
        // leads to the same error as a seat or token that is not there.
        const std::optional<engine::Vec2> point =
            engine_.scene_index() == ludo_scene.index
                ? ludo_token_point(engine_, command.seat, command.token)
                : std::nullopt;
        if (!point) {
            error("tap token: seat " + std::to_string(command.seat) + " has no token " +
                  std::to_string(command.token) + " in a Ludo match here");
            break;
        }
        touch_at(*point);
        break;
    }
    case Command::Kind::key:
        // As the window hands a key over: it is read in the next frame, which runs now.
        engine_.press_key(command.handler);
        host_.run(dt_);
        break;
    case Command::Kind::focus:
        // As the window hears of it: between frames, then one frame runs.
        engine_.set_focus(command.focused);
        host_.run(dt_);
        break;
    case Command::Kind::rand:
        // Values are queued in the order given and no frame runs here, so they are meant for draws
        // made by later commands.
        for (const int value : command.values) {
            engine_.random().force_next(value);
        }
        break;
    case Command::Kind::state:
        // Building the state also takes the recorded events and moves the count of sentences read,
        // so two state commands in a row do not repeat them. Dumped without indentation, the
        // object stays on one line.
        out_ << state().dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        out_.flush();
        break;
    case Command::Kind::screenshot:
        // The reason is added in brackets if the renderer gave one, otherwise the message ends
        // after the path.
        if (std::string reason; !render_to_png(engine_, command.path, &reason)) {
            error("screenshot: could not draw or write " + command.path +
                  (reason.empty() ? std::string() : " (" + reason + ")"));
        }
        break;
    case Command::Kind::quit:
        return false;
    }
    return true;
}

// Finds the button by its bound handler and optional argument, then touches its centre instead of
// calling the handler, so the press goes through the same input as a player's touch.
bool CommandRunner::press(const Command& command) {
    const engine::SceneObject* chosen =
        engine::bound_button(engine_, command.handler, command.argument);
    const std::optional<engine::Vec2> centre =
        chosen != nullptr ? engine::ui_centre(*chosen) : std::nullopt;
    // A missing button and a button without a usable centre end in the same message. The error is
    // written here, which is why execute can ignore the result.
    if (!centre) {
        std::string what = command.handler;
        if (command.argument) {
            what += " " + std::to_string(*command.argument);
        }
        error("press: no active button is bound to " + what);
        return false;
    }
    touch_at(*centre);
    return true;
}

// Keys in the documented order, so that people reading the output find them where expected.
nlohmann::ordered_json game_state(engine::Engine& engine) {
    nlohmann::ordered_json state;
    state["frame"] = engine.frame_count();
    // Rounded to a nanosecond: the sum of frame times carries rounding noise in the last digits.
    state["time"] = std::round(engine.unscaled_time() * 1e9) / 1e9;
    state["timeScale"] = engine.time_scale();
    state["scene"] = engine.scene_name();
    // These four keys are set early to fix their place, since ordered JSON keeps the order of
    // first insertion and a later assignment just replaces the value. So colorText comes before
    // toast although describe_menus writes them the other way round. With no menu controller they
    // keep these empty values.
    state["screen"] = nullptr;
    state["visible"] = json::array();
    state["colorText"] = nullptr;
    state["toast"] = nullptr;
    // Which controller exists decides the branch. The Ludo win panel is looked up by name in the
    // scene, while the Snakes and Ladders controller holds its own reference. The last branch sets
    // music, the one key of describe_menus without a preset above.
    if (const auto* ludo = find_manager<UI_Manager>(engine, "UI_Manager")) {
        describe_menus(*ludo, engine.find("winpanel"), state);
    } else if (const auto* snakes = find_manager<S_UI_Manager>(engine, "S_UI_Manager")) {
        describe_menus(*snakes, snakes->winpanel, state);
    } else {
        state["music"] = false;
    }
    // These are the stored settings. They can differ from the music key above, which tells whether
    // the source is playing.
    state["sound"] = {{"soundtoken", prefrence_sc::Getsound()},
                      {"musictoken", prefrence_sc::GetMusic()}};
    state["language"] = current_language().code;
    // The level the Ludo set-up gives the computer seats; Snakes and Ladders has none.
    if (const auto* ludo = find_manager<UI_Manager>(engine, "UI_Manager")) {
        state["level"] = ludo::level_name(ludo->level);
    } else {
        state["level"] = nullptr;
    }
    state["match"] = engine.scene_index() == snakes_scene.index ? snakes_match_state(engine)
                                                                : ludo_match_state(engine);
    return state;
}

// Extends game_state with what belongs to this one reader: the events since they were last taken
// and the sentences not yet read. Calling it has an effect, so call it just when the result is
// going to be output.
nlohmann::ordered_json CommandRunner::state() {
    nlohmann::ordered_json state = game_state(engine_);
    const std::string token = prefrence_sc::getfbtoken();
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    // Both text fields are redacted before the event becomes JSON, as a share event carries text
    // in each. The token is read once, before the loop, and applies to the whole batch.
    for (engine::headless::Event& event : recorder_->take()) {
        redact(event.text, token);
        redact(event.text2, token);
        events.push_back(event_json(event));
    }
    state["events"] = std::move(events);
    // Asked for without ids, so focus is given as the control's name.
    state["access"] = access_state(engine_, said_, false);
    return state;
}

// Reads until quit or the end of the input, and both end with status 0. Bad commands are answered
// with error lines and do not change the status.
int run(const Options& options, std::istream& in, std::ostream& out) {
    Session session(options, out);
    std::string line;
    std::string error;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF line end in place, and it would otherwise
        // become part of the last word of the command.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::optional<Command> command = parse_command(line, error);
        if (!command) {
            // No command and no error means the line held nothing to do, so it is passed over
            // without an answer.
            if (!error.empty()) {
                session.error(error);
            }
            continue;
        }
        if (!session.execute(*command)) {
            break;
        }
    }
    return 0;
}

int driver_main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options =
        parse_options(command_line::arguments_from(argc, argv, 1), error);
    // Bad options are reported as plain text on standard error, with status 2, so standard output
    // carries nothing that could be taken for a JSON answer.
    if (!options) {
        std::cerr << "varnolet: " << error << '\n';
        return 2;
    }
    // Answered before the configuration is read or an engine exists, so asking for help or the
    // version touches no preferences.
    if (options->about) {
        return about::answer(*options->about);
    }
    // The configuration file sits next to the preferences file, as for the window app.
    const std::filesystem::path preferences =
        options->prefs ? *options->prefs : engine::FilePreferences::default_path();
    // Its complaints wait for the engine, and then show as log events like any other line.
    Options session = *options;
    // Set before run, so the engine and scenes start with the final configuration. Preferences at
    // data/prefs give data/config.txt, and an empty preferences path gives an empty configuration
    // path. The callback fills the copy of the options, whose messages the Session then records.
    set_app_config(load_app_config(
        AppConfig{},
        preferences.empty() ? std::string() : (preferences.parent_path() / "config.txt").string(),
        [&session](std::string_view line) { session.startup_log.emplace_back(line); }));
    // Must come before the first use of the standard streams. From here on, C stdio and iostream
    // output are no longer kept in order with each other, so the session's answers should all go
    // through the stream passed to run.
    std::ios::sync_with_stdio(false);
    return run(session, std::cin, std::cout);
}

} // namespace varnolet::driver
