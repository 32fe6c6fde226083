// The game in the browser: what main() runs in the page. The page's script turns the address's
// parameters into the options below (as a command line), runs the game in the page's animation
// frames with the desktop's ad stand-in, and offers the driver's commands to the script.
#include "app/window_app.h"

#include "ads/ad_sdk.h"
#include "ads/sdl/desktop_ads.h"
#include "app/about.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "app/web/access_bridge.h"
#include "app/web/command_bridge.h"
#include "app/web/page_assets.h"
#include "app/web/recorded_services.h"
#include "engine/engine.h"
#include "engine/host_iteration.h"
#include "engine/math.h"
#include "engine/sdl/text_layout.h"
#include "engine/services.h"
#include "engine/ui_lookup.h"
#include "engine/web/browser_app.h"
#include "engine/web/browser_services.h"
#include "game/app_config.h"
#include "game/languages.h"
#include "scenes/scenes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <emscripten.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// NOLINTBEGIN: the page's script, in the form emscripten takes it.
// clang-format off
// Tells the page that the game could not start, with the reason, for its error message.
EM_JS(void, web_start_failed, (const char* reason), {
    if (typeof Module["onStartFailed"] === "function") {
        Module["onStartFailed"](UTF8ToString(reason));
    }
});
// Hands the page the game's state (a JSON text) each time it comes to wait for a player.
EM_JS(void, web_waiting_for_input, (const char* state), {
    if (typeof Module["onWaitingForInput"] === "function") {
        Module["onWaitingForInput"](UTF8ToString(state));
    }
});
// Asks the page for the build of the game that shapes Devanagari and Arabic, which this one does not.
EM_JS(void, web_needs_shaper, (), {
    if (typeof Module["onNeedsShaper"] === "function") {
        Module["onNeedsShaper"]();
    }
});
// clang-format on
// NOLINTEND

namespace varnolet {
namespace {

// The page's options: those of the window that apply to a page, --commands-only, which leaves
// the game's frames to the page's commands (tests and bots that want the driver's exact frames;
// the page then draws after each batch of commands), --pace N, which runs the game N times as
// fast, and --report-waits, which hands the page the game's state each time it waits for a
// player (tests that play whole matches through the page's own input).
constexpr std::string_view page_flag_options[] = {"--commands-only", "--report-waits", "--help",
                                                  "--version"};
constexpr std::string_view page_value_options[] = {"--pace", "--scene", "--seed",
                                                   "--ads",  "--lang",  "--system-languages"};
// The fastest pace a page may ask for.
constexpr int max_pace = 50;

struct PageOptions {
    int scene = ludo_scene.index;
    std::optional<std::uint64_t> seed;
    bool commands_only = false;
    int pace = 1;
    bool report_waits = false; // the state to the page each time the game waits for a player
    // The address's ads value, applied over the configuration.
    std::optional<std::string> ads;
    // The address's language (a code the game does not speak is left out) and the browser's
    // languages, most wanted first.
    std::string lang;
    std::vector<std::string> system_languages;
    std::optional<about::Request> about;
};

// The page's options are its address's parameters (page.js passes seed=N as --seed N): a fault
// is told in the words of the address, the value left out (the page shows the message).
std::string address_fault(std::string_view option) {
    if (option == "--scene") {
        return "The address's scene is neither 0 (Ludo) nor 1 (Snakes and Ladders).";
    }
    if (option == "--pace") {
        return "The address's pace is not a whole number from 1 to " + std::to_string(max_pace) +
               ".";
    }
    return "The address's seed is not a whole number from 0 to " +
           std::to_string(std::numeric_limits<std::uint64_t>::max()) + ".";
}

// The address's ads switch over the configuration, like VARNOLET_ADS on the desktop; a value it
// does not take is ignored, with a line on the console.
void apply_ads(AppConfig& config, const std::string& value) {
    if (const std::optional<bool> enabled = read_switch(value)) {
        config.ads_enabled = *enabled;
        return;
    }
    engine::web::ConsoleLog().write(
        "varnolet: the address's ads value is none of 0, off, false, no, 1, on, true, yes; it is "
        "ignored");
}

std::optional<PageOptions> parse(int argc, char** argv, std::string& error) {
    using command_line::read_number;
    PageOptions options;
    const std::vector<std::string_view> arguments = command_line::arguments_from(argc, argv, 1);
    command_line::OptionReader reader(arguments, {page_flag_options, page_value_options});
    while (const std::optional<command_line::Option> option = reader.next()) {
        const std::string_view name = option->name;
        const std::string_view text = option->value;
        options.about = about::request_for(name);
        if (options.about) {
            return options;
        }
        bool ok = true;
        if (name == "--commands-only") {
            options.commands_only = true;
        } else if (name == "--report-waits") {
            options.report_waits = true;
        } else if (name == "--pace") {
            ok = read_number(text, options.pace) && options.pace >= 1 && options.pace <= max_pace;
        } else if (name == "--ads") {
            options.ads = std::string(text);
        } else if (name == "--scene") {
            ok = read_number(text, options.scene) && options.scene >= 0 &&
                 options.scene < scene_count;
        } else if (name == "--lang") {
            options.lang = text;
        } else if (name == "--system-languages") {
            for (std::size_t begin = 0; begin <= text.size();) {
                const std::size_t end = std::min(text.find(',', begin), text.size());
                if (end > begin) {
                    options.system_languages.emplace_back(text.substr(begin, end - begin));
                }
                begin = end + 1;
            }
        } else {
            std::uint64_t seed = 0;
            ok = read_number(text, seed);
            options.seed = seed;
        }
        if (!ok) {
            error = address_fault(name);
            return std::nullopt;
        }
    }
    if (reader.fault() == command_line::OptionReader::Fault::none) {
        return options;
    }
    error = reader.fault_message();
    return std::nullopt;
}

// A touch at the centre of the topmost active button bound to `handler`, so that a key or the
// host takes the same path as a click.
void press(engine::Engine& engine, std::string_view handler) {
    if (const engine::SceneObject* button = engine::bound_button(engine, handler)) {
        if (const std::optional<engine::Vec2> centre = engine::ui_centre(*button)) {
            engine.begin_touch(*centre);
        }
    }
}

} // namespace
} // namespace varnolet

int run_window_app(int argc, char** argv) {
    using namespace varnolet;
    std::string error;
    const std::optional<PageOptions> options = parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "varnolet: %s\n", error.c_str());
        web_start_failed(error.c_str());
        return 2;
    }
    if (options->about) {
        return about::answer(*options->about);
    }
    // The address's ads value is the page's one setting; there is no configuration file.
    AppConfig config = load_app_config(AppConfig{}, std::string());
    if (options->ads) {
        apply_ads(config, *options->ads);
    }
    set_app_config(std::move(config));

    engine::web::BrowserSettings settings;
    settings.seed = options->seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    auto recording = std::make_shared<PageRecording>();
    // Lives as long as the page, as the host does.
    auto* bridge = new CommandBridge(recording); // NOLINT(cppcoreguidelines-owning-memory)
    // Made with the ad stand-in, which lives as long as the page, as the bridge does.
    auto access = std::make_shared<std::unique_ptr<AccessBridge>>();
    settings.add_extensions = [recording, access](engine::Services& services,
                                                  engine::sdl::DesktopOverlay& overlay) {
        auto ads = std::make_unique<DesktopAds>(overlay, app_config().ads_enabled);
        *access = std::make_unique<AccessBridge>(ads.get(), &overlay);
        services.extensions.push_back(std::move(ads));
        record_services(services, recording);
    };
    settings.after_frame = [access](engine::Engine& engine) {
        if (*access) {
            (*access)->after_frame(engine);
        }
    };
    // A language whose script this build cannot shape (at start, or chosen on the settings
    // panel, which has saved it) is shown by the page's other build.
    settings.before_frame = [bridge, shapes = engine::sdl::shapes_text(), asked = false](
                                engine::Engine& engine, engine::HostIteration& iteration) mutable {
        if (!shapes && !asked && current_language().script != "Latn") {
            asked = true;
            web_needs_shaper();
        }
        return bridge->run_pending(engine, iteration);
    };
    settings.frames_by_commands_only = options->commands_only;
    settings.pace = options->pace;
    if (options->report_waits) {
        // The driver's state object, and last whether the picture stands still too.
        settings.on_waiting_for_input = [](engine::Engine& engine, bool still) {
            nlohmann::ordered_json state = driver::game_state(engine);
            state["still"] = still;
            web_waiting_for_input(
                state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        };
    }
    settings.sprites = art_rasterizer();
    settings.sounds = sound_synthesizer();
    settings.fonts = font_files();
    // Short effects first, so they are ready long before the music.
    for (const std::string_view name : {"click", "dice_roll", "step", "ladder", "snake", "music"}) {
        settings.clips.emplace_back(name);
    }
    // After the notice the exit question closes, as its No button would: the game stays on the
    // game-choice screen.
    settings.on_quit = [](engine::Engine& engine) {
        press(engine, "Exit_no");
    };

    const int scene = options->scene;
    const int status = engine::web::run_browser(
        settings, [scene, lang = options->lang,
                   languages = options->system_languages](engine::Engine& engine) {
            start_language(engine, lang, languages);
            register_scenes(engine);
            engine.load_scene(scene);
        });
    if (status != 0) {
        web_start_failed("This browser cannot draw the game (no canvas).");
    }
    return status;
}
