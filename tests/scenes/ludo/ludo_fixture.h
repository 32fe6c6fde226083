// A headless Ludo match for tests: the menu controller as a bare object with its effect and music
// sources and clips, a canvas, and the match content; seats configured the way the menus write
// them; and access to the private state the checks need.
#pragma once

#include "ads/Loadads.h"
#include "engine/engine.h"
#include "ludo/MyPlayer.h"
#include "ludo/dice.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "menus/UI_Manager.h"
#include "scenes/ludo_match_scene.h"
#include "tests/support/headless_engine.h"
#include "tests/support/notice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace varnolet {

struct LudoTestAccess {
    static bool& isWaitingTouch(MyPlayer& seat) { return seat.isWaitingTouch; }
    static std::vector<engine::ObjectRef>& chips(MyPlayer& seat) { return seat.diceValues; }
    static engine::Vec3 yard(const puck& token) { return token.previousPos; }
};

} // namespace varnolet

namespace ludo_testing {

using varnolet::LudoTestAccess;
using varnolet::MyPlayer;
using varnolet::playerHandle;
using varnolet::puck;

struct SeatSetup {
    int seat;
    bool person;
    std::string name;
};

class LudoMatchTest : public ::testing::Test {
protected:
    explicit LudoMatchTest(std::uint64_t seed = 1) : headless(seed) {}

    void SetUp() override { build(); }
    void TearDown() override { varnolet::Loadads::reset(); }

    void build() {
        engine::Engine& e = headless.engine;
        e.register_scene("ludo-test", [this](engine::Engine& scene_engine) {
            engine::SceneObject& ui_object = scene_engine.create_object("UI_Manager");
            ui = &ui_object.add<varnolet::UI_Manager>();
            engine::SceneObject& effects = scene_engine.create_object("effects", &ui_object);
            effects.add_audio_source();
            engine::SceneObject& music = scene_engine.create_object("music", &ui_object);
            music.add_audio_source().clip = engine::clip_asset("music", 8, -1, true);
            ui->audioSource = effects.ref();
            ui->bgmusic = music.ref();
            const char* names[5] = {"click", "dice_roll", "step", "ladder", "snake"};
            const float lengths[5] = {0.08F, 0.6F, 0.12F, 0.5F, 0.5F};
            for (int slot = 0; slot < 5; ++slot) {
                ui->impact.push_back(engine::clip_asset(names[slot], lengths[slot], slot));
            }
            scene_engine.create_object("Loadads").add<varnolet::Loadads>();
            engine::SceneObject& canvas = scene_engine.create_object("Canvas");
            canvas.add_ui_rect({720, 1280});
            canvas.set_position({360, 640, 0});
            match = varnolet::build_ludo_match(scene_engine, *ui, canvas);
            ui->toast = testing_support::add_notice(scene_engine, canvas);
        });
        e.load_scene(0);
        headless.frames(1); // the menu controller's first frame (time scale 2)
    }

    // What the menus write for a match, then the game-manager object shown.
    void configure(const std::vector<SeatSetup>& seats, int starting, bool with_ai) {
        ui->isWithAI = with_ai;
        for (const SeatSetup& setup : seats) {
            MyPlayer& player = seat(setup.seat);
            state(setup.seat).person = setup.person;
            state(setup.seat).plays = true;
            player.game_object().set_active(true);
            match.avatars[static_cast<std::size_t>(setup.seat)]->set_active(true);
            player.name->text_mesh()->text = setup.name;
        }
        turns().startingPlayer = starting;
        match.GM->set_active(true);
        headless.engine.set_time_scale(1);
    }

    MyPlayer& seat(int index) { return *match.seats[static_cast<std::size_t>(index)].get(); }
    varnolet::player_sc& turns() { return *match.turns.get(); }
    // The match as the seats and tokens show it.
    varnolet::ludo::Match& game() { return *turns().match; }
    varnolet::ludo::Seat& state(int index) { return game().seats[static_cast<std::size_t>(index)]; }
    varnolet::ludo::Token& place_of(int seat_index, int token_index) {
        return state(seat_index)
            .tokens[static_cast<std::size_t>(token(seat_index, token_index).index)];
    }
    std::vector<int> held(int index) {
        const varnolet::ludo::HeldValues& values = state(index).held;
        return {values.begin(), values.end()};
    }
    // Seat `seat_index` has the turn, in `phase`, with its token `token_index` in play.
    void select(int seat_index, int token_index) {
        game().current = seat_index;
        game().moving = token(seat_index, token_index).index;
    }
    puck& token(int seat_index, int token_index) {
        return *seat(seat_index).myPuck1->child(static_cast<std::size_t>(token_index))->get<puck>();
    }
    engine::SceneObject& token_object(int seat_index, int token_index) {
        return *seat(seat_index).myPuck1->child(static_cast<std::size_t>(token_index));
    }
    engine::Vec3 cell(int index) {
        return match.turns->cells[static_cast<std::size_t>(index)]->position();
    }
    // Puts an opened token on a cell, as a finished move leaves it.
    void place(int seat_index, int token_index, int cell_index, bool home_column = false) {
        varnolet::ludo::Token& piece = place_of(seat_index, token_index);
        if (!piece.open) {
            state(seat_index).tokens_out += 1;
        }
        piece.open = true;
        piece.cell = cell_index;
        token(seat_index, token_index).nextcount = cell_index + 1;
        piece.in_home_column = home_column;
        if (home_column) {
            piece.lap_complete = true;
            piece.steps_into_home = 1;
            piece.lap_wrapped = true;
        }
        token_object(seat_index, token_index).set_position(cell(cell_index));
    }
    // The token is captured, as a landing does it: back in its yard in the match at once, and on
    // its way there in the scene, from the cell it stands on.
    void capture(int seat_index, int token_index) {
        place_of(seat_index, token_index) =
            varnolet::ludo::token_in_yard(varnolet::ludo::track(seat_index));
        state(seat_index).tokens_out -= 1;
        token(seat_index, token_index).send_home();
    }
    // Gives a seat held values with their chips, as rolls would.
    void give_values(int seat_index, const std::vector<int>& values) {
        MyPlayer& player = seat(seat_index);
        for (const int value : values) {
            const engine::Vec3 origin = player.prefab->position();
            engine::SceneObject& chip = headless.engine.instantiate(
                *player.prefab.get(),
                {origin.x + 2.5F * static_cast<float>(state(seat_index).held.size()), origin.y,
                 origin.z});
            chip.set_active(true);
            LudoTestAccess::chips(player).push_back(chip.ref());
            state(seat_index).held.push_back(value);
        }
    }
    // Runs frames until the condition holds (checked after each frame); false after `limit`.
    bool run_until(const std::function<bool()>& done, int limit = 5000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) {
                return true;
            }
            headless.frames(1);
        }
        return done();
    }
    bool run_until_phase(playerHandle phase, int limit = 5000) {
        return run_until([&] { return game().phase == phase; }, limit);
    }
    std::size_t count_events(engine::headless::Event::Kind kind, std::string_view text = {}) {
        return headless.recorder->count(kind, text);
    }
    std::string notice() const { return testing_support::notice_text(ui->toast); }
    void tap_world(engine::Vec3 world) { headless.touch_world(world); }
    void tap_dice() { tap_world(match.dice->position()); }

    testing_support::HeadlessEngine headless;
    varnolet::UI_Manager* ui = nullptr;
    varnolet::LudoMatch match;
};

} // namespace ludo_testing
