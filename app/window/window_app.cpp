// The desktop window app: options, the game's scenes, art and sounds handed to the SDL backend.
// Built with the desktop backend; app/windowless/ stands in for it otherwise.
#include "app/window_app.h"

#include "ads/ad_sdk.h"
#include "ads/sdl/desktop_ads.h"
#include "app/about.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "app/window/desktop_assets.h"
#include "assets/sound.h"
#include "engine/engine.h"
#include "engine/sdl/desktop_app.h"
#include "engine/sdl/desktop_services.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/services.h"
#include "game/app_config.h"
#include "game/languages.h"
#include "scenes/scenes.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnolet {
namespace {

// The fastest pace the window may be asked for.
constexpr int max_pace = 50;

struct WindowOptions {
    int scene = ludo_scene.index;
    std::optional<std::uint64_t> seed;
    std::filesystem::path prefs;
    std::string lang; // empty: the remembered choice, else the system's
    std::uint64_t frames = 0;
    bool stats = false;
    int pace = 1;
    std::filesystem::path idle_report; // empty: none
    // --help or --version: answer it and start nothing.
    std::optional<about::Request> about;
};

std::optional<WindowOptions> parse(int argc, char** argv, std::string& error) {
    using command_line::read_number;
    WindowOptions options;
    const std::vector<std::string_view> arguments = command_line::arguments_from(argc, argv, 1);
    command_line::OptionReader reader(arguments, {window_flag_options, window_value_options});
    while (const std::optional<command_line::Option> option = reader.next()) {
        const std::string_view name = option->name;
        const std::string_view text = option->value;
        bool ok = true;
        options.about = about::request_for(name);
        if (options.about) {
            return options;
        }
        if (name == "--stats") {
            options.stats = true;
        } else if (name == "--scene") {
            ok = read_number(text, options.scene) && options.scene >= 0 &&
                 options.scene < scene_count;
        } else if (name == "--seed") {
            std::uint64_t seed = 0;
            ok = read_number(text, seed);
            options.seed = seed;
        } else if (name == "--prefs") {
            options.prefs = std::filesystem::path(std::string(text));
            ok = !text.empty();
        } else if (name == "--lang") {
            options.lang = text;
            ok = find_app_language(text) != nullptr;
        } else if (name == "--pace") {
            ok = read_number(text, options.pace) && options.pace >= 1 && options.pace <= max_pace;
        } else if (name == "--idle-report") {
            options.idle_report = std::filesystem::path(std::string(text));
            ok = !text.empty();
        } else {
            ok = read_number(text, options.frames);
        }
        if (!ok) {
            error = "bad value for " + std::string(name) + ": " + std::string(text);
            return std::nullopt;
        }
    }
    if (reader.fault() == command_line::OptionReader::Fault::none) {
        return options;
    }
    error = reader.fault_message();
    return std::nullopt;
}

// The desktop's languages, most wanted first, as language tags ("pt-BR").
std::vector<std::string> system_languages() {
    std::vector<std::string> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    for (const SDL_Locale* locale = locales; locale != nullptr && locale->language != nullptr;
         ++locale) {
        std::string tag = locale->language;
        if (locale->country != nullptr) {
            tag += '-';
            tag += locale->country;
        }
        tags.push_back(std::move(tag));
    }
    SDL_free(locales);
    return tags;
}

} // namespace
} // namespace varnolet

int run_window_app(int argc, char** argv) {
    using namespace varnolet;
    std::string error;
    const std::optional<WindowOptions> options = parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "varnolet: %s\n", error.c_str());
        return 2;
    }
    if (options->about) {
        return about::answer(*options->about);
    }

    engine::sdl::DesktopSettings settings;
    settings.preferences_file =
        options->prefs.empty()
            ? engine::sdl::desktop_preferences_file(settings.organisation, settings.application)
            : options->prefs;
    // The configuration file sits next to the preferences file. Its complaints go to standard
    // error, where the window's log goes.
    set_app_config(
        load_app_config(AppConfig{},
                        settings.preferences_file.empty()
                            ? std::string()
                            : (settings.preferences_file.parent_path() / "config.txt").string(),
                        [](std::string_view line) { engine::sdl::StderrLog().write(line); }));
    settings.seed = options->seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    settings.add_extensions = [](engine::Services& services, engine::sdl::DesktopOverlay& overlay) {
        services.extensions.push_back(
            std::make_unique<DesktopAds>(overlay, app_config().ads_enabled));
    };
    settings.sprites = art_rasterizer();
    settings.sounds = sound_synthesizer();
    settings.fonts = font_files();
    // Short effects first, so they are ready long before the music.
    for (const std::string_view name : {"click", "dice_roll", "step", "ladder", "snake", "music"}) {
        settings.clips.emplace_back(name);
    }
    settings.max_frames = options->frames;
    settings.report_stats = options->stats;
    settings.pace = options->pace;
    if (!options->idle_report.empty()) {
        // One line each time the game comes to wait for a player: the driver's state object
        // and, last, whether the picture stands still too and how many key presses and touches
        // the window has had.
        auto report = std::make_shared<std::ofstream>(options->idle_report, std::ios::app);
        if (!*report) {
            std::fprintf(stderr, "varnolet: cannot write the idle report %s\n",
                         options->idle_report.c_str());
            return 2;
        }
        settings.on_waiting_for_input = [report](engine::Engine& engine, bool still,
                                                 std::uint64_t presses) {
            nlohmann::ordered_json line = driver::game_state(engine);
            line["still"] = still;
            line["presses"] = presses;
            *report << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'
                    << std::flush;
        };
    }

    const int scene = options->scene;
    const std::string lang = options->lang;
    const int status = engine::sdl::run_desktop(settings, [scene, lang](engine::Engine& engine) {
        start_language(engine, lang, system_languages());
        register_scenes(engine);
        engine.load_scene(scene);
    });
    SDL_Quit();
    return status;
}
