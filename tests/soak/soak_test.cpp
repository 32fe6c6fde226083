// Soak test: long seeded random streams of touches, button presses, dice and token taps and idle
// frames through the real scenes (menus, both games, scene switches, leave and exit popups), with
// the match invariants checked after every frame and the app brought back to the game-choice
// screen after every stream. Streams differ in frame step, ad latency and how often they press
// buttons. Each action is logged as a headless-driver command: a failing stream is written out
// as a script that `varnolet --headless` replays exactly (the failure gives the command line).
#include "ads/Loadads.h"
#include "app/match_state.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/host_iteration.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/ui_lookup.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "menus/S_UI_Manager.h"
#include "menus/UI_Manager.h"
#include "scenes/scenes.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using varnolet::MyPlayer;
using varnolet::player_sc;
using varnolet::puck;
using varnolet::S_MyPlayer;
using varnolet::S_player_sc;
using varnolet::S_UI_Manager;
using varnolet::UI_Manager;

constexpr int cases_per_scene = 8;

// A positive whole number from the environment, else the fallback.
int setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    int value = 0;
    if (text == nullptr ||
        std::from_chars(text, text + std::strlen(text), value).ec != std::errc() || value <= 0) {
        return fallback;
    }
    return value;
}

// A longer soak on demand: VARNOLET_SOAK_SEEDS seeds per test case (default 4) and
// VARNOLET_SOAK_FRAMES frames per stream (default 10,000; the streams that mostly play run twice
// as long).
int seeds_per_case() {
    static const int seeds = setting("VARNOLET_SOAK_SEEDS", 4);
    return seeds;
}
std::uint64_t frames_per_stream() {
    static const auto frames = static_cast<std::uint64_t>(setting("VARNOLET_SOAK_FRAMES", 10000));
    return frames;
}
// Enough for the deepest way back: a popup to close, four screens to walk back, a leave.
constexpr int max_recovery_presses = 12;

// The parts of a menu controller that say where the app stands; both controllers share them.
struct MenuView {
    const engine::SceneObject* current = nullptr;
    const engine::SceneObject* selectgame = nullptr;
    const engine::SceneObject* exit_popup = nullptr;
    const engine::SceneObject* quitpanel = nullptr;
    const engine::SceneObject* howtoplay = nullptr;
    const engine::SceneObject* win_shade = nullptr;
};

template <class Manager> MenuView view_of(const Manager& manager) {
    return {manager.currentState.get(), manager.selectgame.get(), manager.exit_popup.get(),
            manager.quitpanel.get(),    manager.howtoplay.get(),  manager.win_shade.get()};
}

bool shown(const engine::SceneObject* object) {
    return object != nullptr && object->active_in_hierarchy() && !object->destroyed();
}

std::optional<MenuView> menu_view(engine::Engine& engine) {
    if (const engine::SceneObject* object = engine.find("UI_Manager")) {
        if (const auto* manager = object->get<UI_Manager>()) {
            return view_of(*manager);
        }
    }
    if (const engine::SceneObject* object = engine.find("S_UI_Manager")) {
        if (const auto* manager = object->get<S_UI_Manager>()) {
            return view_of(*manager);
        }
    }
    return std::nullopt;
}

// The game-choice screen is current, shown and free of popups.
bool at_game_choice(const MenuView& view) {
    return view.current != nullptr && view.current == view.selectgame && shown(view.selectgame) &&
           !shown(view.exit_popup) && !shown(view.quitpanel);
}

// The first broken Ludo invariant, or empty. Tokens still walking back to their yard (isReset) or
// flying to the home tray (isIn) do not count as open.
std::string ludo_fault(engine::Engine& engine) {
    const engine::SceneObject* gm = engine.find("GM");
    const player_sc* turns = gm != nullptr ? gm->get<player_sc>() : nullptr;
    if (turns == nullptr) {
        return {};
    }
    std::ostringstream fault;
    for (std::size_t s = 0; s < turns->Players.size(); ++s) {
        const MyPlayer* player = turns->Players[s].get();
        if (player == nullptr) {
            continue;
        }
        const varnolet::ludo::Seat* state = player->state();
        if (state == nullptr) {
            continue;
        }
        if (state->held.size() != player->chips().size()) {
            fault << "seat " << s << ": " << state->held.size() << " values, "
                  << player->chips().size() << " chips";
            return fault.str();
        }
        if (state->tokens_home + state->tokens_left != 4) {
            fault << "seat " << s << ": potted " << state->tokens_home << " + total "
                  << state->tokens_left << " != 4";
            return fault.str();
        }
        const engine::SceneObject* container = player->myPuck1.get();
        if (container == nullptr) {
            continue;
        }
        const int seat = static_cast<int>(s);
        const int start_home = varnolet::ludo::track(seat).startHome;
        const int end_home = varnolet::ludo::home_cell_of(seat);
        int open = 0;
        for (const engine::SceneObject* child : container->children()) {
            const puck* token = child->get<puck>();
            const varnolet::ludo::Token* place = token != nullptr ? token->state() : nullptr;
            if (place == nullptr || child->destroyed()) {
                continue;
            }
            if (place->open && !token->isReset && !token->isIn) {
                ++open;
            }
            const bool on_ring = place->cell >= 0 && place->cell <= 51;
            const bool in_column = place->cell >= start_home && place->cell <= end_home;
            if (!on_ring && !in_column) {
                fault << "seat " << s << ": token on cell " << place->cell;
                return fault.str();
            }
            if (token->nextcount < 0 || token->nextcount > end_home + 1) {
                fault << "seat " << s << ": token heading for cell " << token->nextcount;
                return fault.str();
            }
        }
        if (open != state->tokens_out) {
            fault << "seat " << s << ": openPuckCount " << state->tokens_out << ", open " << open;
            return fault.str();
        }
    }
    return {};
}

// The first broken Snakes and Ladders invariant, or empty. From the roll until it settles,
// previousCount names the target, which a roll that cannot be used may put past 100 meanwhile.
std::string snakes_fault(engine::Engine& engine) {
    const engine::SceneObject* gm = engine.find("GM");
    const S_player_sc* turns = gm != nullptr ? gm->get<S_player_sc>() : nullptr;
    if (turns == nullptr) {
        return {};
    }
    std::ostringstream fault;
    for (std::size_t s = 0; s < turns->Players.size(); ++s) {
        const S_MyPlayer* player = turns->Players[s].get();
        if (player == nullptr) {
            continue;
        }
        const bool rolling = static_cast<std::size_t>(turns->player_chance()) == s &&
                             turns->phase() == varnolet::playerHandle::striking;
        const int square = player->state() != nullptr ? player->state()->square : 0;
        if (square < 0 || square > (rolling ? 106 : 100)) {
            fault << "seat " << s << ": square " << square;
            return fault.str();
        }
        if (player->nextcount < 1 || player->nextcount > 101) {
            fault << "seat " << s << ": heading for square " << player->nextcount;
            return fault.str();
        }
    }
    return {};
}

// Buttons that stop or freeze a match (the outward actions leave the app at time scale 0 until it
// is shown again); streams that mostly play press them rarely.
bool disrupts_play(std::string_view handler) {
    return handler == "OnBackClick" || handler == "GameleftYes" || handler == "Exit_yes" ||
           handler == "OnRateButtonClick" || handler == "OnShareClick" ||
           handler == "OnMoreGameClick" || handler == "LudoClick" || handler == "Snakeclick";
}

// One app run over the game's scenes, played by a seeded random stream.
class SoakRun {
public:
    SoakRun(int scene, std::uint64_t seed)
        : scene_(scene), seed_(seed), headless_(seed, ad_latency(seed)),
          random_(seed * 0x9E3779B97F4A7C15ULL + 1) {
        // Half the seeds press buttons often (menus); the others mostly play the match, at one,
        // two or four times the usual frame step, which covers more game time.
        menu_heavy_ = seed % 2 == 0;
        press_weight_ = menu_heavy_ ? 18 : 4;
        constexpr double steps[] = {1.0 / 60, 1.0 / 30, 1.0 / 15};
        dt_ = menu_heavy_ ? steps[0] : steps[(seed / 2) % 3];
        varnolet::register_scenes(headless_.engine);
        headless_.engine.load_scene(scene);
    }
    ~SoakRun() { varnolet::Loadads::reset(); }

    // Ads that load after the usual second, at once, or never.
    static double ad_latency(std::uint64_t seed) {
        constexpr double latencies[] = {1, 0, -1};
        return latencies[(seed / 3) % 3];
    }
    SoakRun(const SoakRun&) = delete;
    SoakRun& operator=(const SoakRun&) = delete;

    // Plays the stream; the first fault found, or empty.
    std::string play(std::uint64_t frames) {
        frame(); // the scene's first frame, as the driver's first command would run it
        for (int actions = 1; failure_.empty() && headless_.engine.frame_count() < frames;
             ++actions) {
            act();
            if (actions % 64 == 0) {
                headless_.recorder->take(); // keeps the event log bounded
            }
        }
        return failure_;
    }

    // Presses the way back until the game-choice screen shows; the fault, or empty.
    std::string recover() {
        for (int presses = 0; presses <= max_recovery_presses && failure_.empty(); ++presses) {
            const std::optional<MenuView> view = menu_view(headless_.engine);
            if (!view) {
                return fail("no menu controller in the scene");
            }
            if (at_game_choice(*view)) {
                return {};
            }
            if (presses == max_recovery_presses) {
                break;
            }
            // A dialog takes every touch: each is answered by its own button.
            const char* handler = shown(view->exit_popup)  ? "Exit_no"
                                  : shown(view->quitpanel) ? "GameleftYes"
                                  : shown(view->howtoplay) ? "HowToPlayClose"
                                  : shown(view->win_shade) ? "HomeClick"
                                                           : "OnBackClick";
            if (!press(handler)) {
                return fail(std::string("recovery: no active button bound to ") + handler);
            }
        }
        if (failure_.empty()) {
            fail("the game-choice screen did not come back within " +
                 std::to_string(max_recovery_presses) + " presses");
        }
        return failure_;
    }

private:
    // After every frame: the invariants of the match in the loaded scene.
    void check(engine::Engine& engine) {
        const bool snakes = engine.scene_index() == varnolet::snakes_scene.index;
        const std::string fault = snakes ? snakes_fault(engine) : ludo_fault(engine);
        if (!fault.empty() && failure_.empty()) {
            fail(fault);
        }
    }
    void frame() { host_.run(dt_); }
    void touch_at(engine::Vec2 bottom_left) { host_.touch(bottom_left, dt_); }
    int uniform(int low, int high) { // both included
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    void log(std::string command) { script_.push_back(std::move(command)); }

    // One random action: a dice or token tap, a touch anywhere, a press of an active button, or
    // a run of idle frames.
    void act() {
        engine::Engine& engine = headless_.engine;
        const int pick = uniform(0, 99);
        const int tap_weight = 35;
        const int token_weight = 15;
        const int touch_weight = 12;
        const int key_weight = 6;
        if (pick < tap_weight) {
            const std::optional<engine::Vec2> point =
                engine.scene_index() == varnolet::snakes_scene.index
                    ? varnolet::snakes_dice_point(engine)
                    : varnolet::ludo_dice_point(engine);
            if (point) {
                log("tap dice");
                touch_at(*point);
                return;
            }
        } else if (pick < tap_weight + token_weight) {
            if (engine.scene_index() == varnolet::ludo_scene.index) {
                // Mostly the seat whose turn it is, whose tokens a touch may move.
                int seat = uniform(0, 3);
                const engine::SceneObject* gm = engine.find("GM");
                if (const player_sc* turns = gm != nullptr ? gm->get<player_sc>() : nullptr;
                    turns != nullptr && uniform(0, 3) != 0) {
                    seat = static_cast<int>(turns->player_chance());
                }
                const int token = uniform(0, 3);
                if (const auto point = varnolet::ludo_token_point(engine, seat, token)) {
                    log("tap token " + std::to_string(seat) + " " + std::to_string(token));
                    touch_at(*point);
                    return;
                }
            }
        } else if (pick < tap_weight + token_weight + touch_weight) {
            const int x = uniform(0, engine.screen_width());
            const int y = uniform(0, engine.screen_height());
            log("touch " + std::to_string(x) + " " + std::to_string(y));
            touch_at({static_cast<float>(x), static_cast<float>(engine.screen_height() - y)});
            return;
        } else if (pick < tap_weight + token_weight + touch_weight + press_weight_) {
            if (press_random()) {
                return;
            }
        } else if (pick < tap_weight + token_weight + touch_weight + press_weight_ + key_weight) {
            // The desktop's keys: a roll, a token pick, and Escape for dialogs and back.
            constexpr std::array<const char*, 7> keys = {"space", "return", "1",     "2",
                                                         "3",     "4",      "escape"};
            const char* key =
                keys.at(static_cast<std::size_t>(uniform(0, static_cast<int>(keys.size()) - 1)));
            log(std::string("key ") + key);
            headless_.engine.press_key(key);
            frame();
            return;
        }
        const int count = uniform(1, 90);
        log("frames " + std::to_string(count));
        for (int i = 0; i < count && failure_.empty(); ++i) {
            frame();
        }
    }

    // The active buttons a press can reach, in hierarchy order.
    std::vector<engine::SceneObject*> active_buttons() {
        std::vector<engine::SceneObject*> buttons;
        headless_.engine.for_each_object([&](engine::SceneObject& object) {
            if (object.button() != nullptr && object.ui_rect() != nullptr &&
                object.active_in_hierarchy() && !object.destroyed()) {
                buttons.push_back(&object);
            }
        });
        return buttons;
    }

    bool press_random() {
        std::vector<engine::SceneObject*> buttons = active_buttons();
        if (!menu_heavy_ && uniform(0, 9) != 0) {
            std::erase_if(buttons, [](const engine::SceneObject* object) {
                return disrupts_play(object->button()->handler);
            });
        }
        if (buttons.empty()) {
            return false;
        }
        const engine::Button& button =
            *buttons[static_cast<std::size_t>(uniform(0, static_cast<int>(buttons.size()) - 1))]
                 ->button();
        return press(button.handler, button.argument);
    }

    // The driver's press: the centre of the topmost active button bound to the handler.
    bool press(const std::string& handler, std::optional<int> argument = std::nullopt) {
        const engine::SceneObject* chosen =
            engine::bound_button(headless_.engine, handler, argument);
        const std::optional<engine::Vec2> centre =
            chosen != nullptr ? engine::ui_centre(*chosen) : std::nullopt;
        if (!centre) {
            return false;
        }
        log("press " + handler + (argument ? " " + std::to_string(*argument) : ""));
        touch_at(*centre);
        return true;
    }

    // Records the fault with the stream so far as a driver script, written to a file so that
    // the run can be replayed.
    std::string fail(const std::string& fault) {
        const std::filesystem::path script_path = std::filesystem::temp_directory_path() /
                                                  ("varnolet-soak-scene" + std::to_string(scene_) +
                                                   "-seed" + std::to_string(seed_) + ".txt");
        std::ofstream script(script_path);
        script << "frames 1\n";
        for (const std::string& command : script_) {
            script << command << '\n';
        }
        script << "state\n";
        std::ostringstream out;
        out << fault << "\n  at frame " << headless_.engine.frame_count() << " in scene "
            << headless_.engine.scene_name() << "; replay: varnolet --headless --scene " << scene_
            << " --seed " << seed_ << " --dt " << std::setprecision(17) << dt_ << " --ad-latency "
            << ad_latency(seed_) << " --prefs <new file> < " << script_path.string()
            << "\n  last commands:";
        const std::size_t shown_from = script_.size() > 30 ? script_.size() - 30 : 0;
        for (std::size_t i = shown_from; i < script_.size(); ++i) {
            out << " | " << script_[i];
        }
        failure_ = out.str();
        return failure_;
    }

    int scene_;
    std::uint64_t seed_;
    testing_support::HeadlessEngine headless_;
    std::mt19937_64 random_;
    double dt_ = 1.0 / 60;
    bool menu_heavy_ = false;
    int press_weight_ = 0;
    std::vector<std::string> script_;
    std::string failure_;
    engine::HostIteration host_{headless_.engine, [this](engine::Engine& engine) {
                                    check(engine);
                                }};
};

struct SoakCase {
    int scene;
    int block; // seeds block * seeds_per_case() + 1 onwards
};

// Keeps the test names ctest lists readable.
void PrintTo(const SoakCase& soak, std::ostream* out) {
    *out << "scene " << soak.scene << ", seeds from " << soak.block * seeds_per_case() + 1;
}

class SoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(SoakTest, RandomStreamsKeepInvariantsAndReturnToGameChoice) {
    const SoakCase soak = GetParam();
    for (int i = 0; i < seeds_per_case(); ++i) {
        const auto seed = static_cast<std::uint64_t>(soak.block) * seeds_per_case() + i + 1;
        SoakRun run(soak.scene, seed);
        const std::string played = run.play(frames_per_stream() * (seed % 2 == 0 ? 1 : 2));
        ASSERT_TRUE(played.empty()) << "seed " << seed << ": " << played;
        const std::string recovered = run.recover();
        ASSERT_TRUE(recovered.empty()) << "seed " << seed << ": " << recovered;
    }
}

std::vector<SoakCase> soak_cases() {
    std::vector<SoakCase> cases;
    for (int scene = 0; scene < 2; ++scene) {
        for (int block = 0; block < cases_per_scene; ++block) {
            cases.push_back({scene, block});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Streams, SoakTest, ::testing::ValuesIn(soak_cases()),
                         [](const ::testing::TestParamInfo<SoakCase>& soak_info) {
                             // By block: the seeds of a block depend on VARNOLET_SOAK_SEEDS.
                             return std::string(soak_info.param.scene == 0 ? "Ludo" : "Snakes") +
                                    "Block" + std::to_string(soak_info.param.block);
                         });

} // namespace
