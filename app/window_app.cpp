// The desktop window app: options, the game's scenes, art and sounds handed to the SDL backend.
// Built only with the desktop backend (VARNOLET_WINDOW); main() calls it only then.
#if VARNOLET_HAS_WINDOW

#include "app/window_app.h"

#include "app/desktop_assets.h"
#include "assets/sound.h"
#include "engine/sdl/desktop_app.h"
#include "game/app_config.h"
#include "scenes/scenes.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace varnolet {
namespace {

// Turns the command line into a WindowOptions, fills the backend's settings from it and passes
// them to run_desktop, whose result becomes the exit status. A bad option ends the run with status
// 2 before any settings are built. The preferences path has to be settled first, because the
// configuration file is found beside it, and that configuration has to be stored before the ads
// setting is read from it.
struct WindowOptions {
    int scene = ludo_scene.index;
    std::optional<std::uint64_t> seed;
    std::filesystem::path prefs;
    std::uint64_t frames = 0;
    bool stats = false;
};

// The whole text has to be a number: from_chars stops at the first character it cannot use, so
// "12x" yields 12 but fails the end check. Empty text and values too large for T fail through the
// error code.
template <class T> bool parse_number(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<WindowOptions> parse(int argc, char** argv, std::string& error) {
    WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        // Advances i past the value it returns, so it may be called only once per option. The next
        // argument is taken as it stands: "--prefs --stats" makes "--stats" the path.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (name == "--stats") {
            options.stats = true;
            continue;
        }
        // Runs before a value is taken, so an unknown last argument is reported as unknown, not as
        // lacking a value. It also leaves --frames as the only name that can reach the final else
        // below.
        if (name != "--scene" && name != "--seed" && name != "--prefs" && name != "--frames") {
            error = "unknown option " + std::string(name);
            return std::nullopt;
        }
        const std::optional<std::string_view> text = value();
        if (!text) {
            return std::nullopt;
        }
        bool ok = true;
        if (name == "--scene") {
            // A minus sign parses for an int, so -1 gets as far as the range check and is refused
            // there.
            ok = parse_number(*text, options.scene) && options.scene >= 0 &&
                 options.scene < scene_count;
        } else if (name == "--seed") {
            std::uint64_t seed = 0;
            ok = parse_number(*text, seed);
            // Being optional, the seed keeps an explicit 0 apart from no seed at all. After a
            // failed parse the 0 stored here is dropped with the options.
            options.seed = seed;
        } else if (name == "--prefs") {
            options.prefs = std::filesystem::path(std::string(*text));
            ok = !text->empty();
        } else {
            ok = parse_number(*text, options.frames);
        }
        if (!ok) {
            error = "bad value for " + std::string(name) + ": " + std::string(*text);
            return std::nullopt;
        }
    }
    return options;
}

// The Escape key does what the screen's back button does: a touch at the centre of the topmost
// active button bound to OnBackClick, so it takes the same path as a click.
void press_back(engine::Engine& engine) {
    if (const engine::SceneObject* back = engine.bound_button("OnBackClick")) {
        // With no such button, or no centre for it, the key press does nothing.
        if (const std::optional<engine::Vec2> centre = engine::Engine::ui_centre(*back)) {
            engine.begin_touch(*centre);
        }
    }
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

    engine::sdl::DesktopSettings settings;
    // An empty preferences path is passed on as an empty string, since joining it with the file
    // name would give a bare "config.txt" in the working directory.
    settings.preferences_file =
        options->prefs.empty()
            ? engine::sdl::desktop_preferences_file(settings.organisation, settings.application)
            : options->prefs;
    // The configuration file sits next to the preferences file.
    set_app_config(load_app_config(
        AppConfig{}, settings.preferences_file.empty()
                         ? std::string()
                         : (settings.preferences_file.parent_path() / "config.txt").string()));
    settings.seed = options->seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    settings.ads_enabled = app_config().ads_enabled;
    settings.sprites = art_rasterizer();
    settings.sounds = sound_synthesizer();
    // Short effects first, so they are ready long before the music.
    for (const std::string_view name : {"click", "dice_roll", "step", "ladder", "snake", "music"}) {
        settings.clips.emplace_back(name);
    }
    settings.max_frames = options->frames;
    settings.report_stats = options->stats;
    settings.on_back = press_back;

    const int scene = options->scene;
    // The scene index was checked against scene_count in parse.
    const int status = engine::sdl::run_desktop(settings, [scene](engine::Engine& engine) {
        register_scenes(engine);
        engine.load_scene(scene);
    });
    SDL_Quit();
    return status;
}

#endif
