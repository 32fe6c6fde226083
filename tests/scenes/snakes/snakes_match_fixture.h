// A headless Snakes and Ladders match for tests: the menu controller with its audio sources and
// clips, the canvas, the match from the scene builder, and the seat set-up the menus would write.
#pragma once

#include "ads/Loadads.h"
#include "assets/sound.h"
#include "engine/engine.h"
#include "menus/S_UI_Manager.h"
#include "scenes/snakes_match_scene.h"
#include "snakes/Grid_generate.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "snakes/rules.h"
#include "tests/support/headless_engine.h"
#include "tests/support/notice.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace snakes_testing {

using engine::SceneObject;
using engine::Vec3;
using varnolet::playerHandle;
using varnolet::S_MyPlayer;
using varnolet::S_player_sc;
using varnolet::S_UI_Manager;

struct SeatSetup {
    int seat;
    bool person;
};

class SnakesMatchTest : public ::testing::Test {
protected:
    explicit SnakesMatchTest(std::uint64_t seed = 1) : headless(seed) {}

    void SetUp() override { build(); }
    // The ad objects belong to this engine; the next test's engine must not find them.
    void TearDown() override { varnolet::Loadads::reset(); }

    void build() {
        SceneObject& manager = engine.create_object("S_UI_Manager");
        ui = &manager.add<S_UI_Manager>();
        SceneObject& effects = engine.create_object("audioSource", &manager);
        effects.add_audio_source();
        SceneObject& music = engine.create_object("bgmusic", &manager);
        music.add_audio_source().clip = engine::clip_asset("music", length_of("music"), -1, true);
        ui->audioSource = effects.ref();
        ui->bgmusic = music.ref();
        const char* const clips[] = {"click", "dice_roll", "step", "ladder", "snake"};
        for (int slot = 0; slot < 5; ++slot) {
            ui->impact.push_back(engine::clip_asset(clips[slot], length_of(clips[slot]), slot));
        }
        engine.create_object("Loadads").add<varnolet::Loadads>();
        SceneObject& canvas = engine.create_object("Canvas");
        canvas.set_position({360, 640, 0});
        canvas.add_ui_rect({720, 1280});
        match = varnolet::build_snakes_match(engine, *ui, canvas);
        ui->toast = testing_support::add_notice(engine, canvas);
        ui->GM = match.GM;
        SceneObject& music_button = engine.create_object("musicbtn", &canvas);
        SceneObject& sound_button = engine.create_object("soundbtn", &canvas);
        ui->musicbtn = music_button.ref();
        ui->soundbtn = sound_button.ref();
        headless.frames(1); // the menu controller's first frame: time scale 0, match hidden
    }

    static float length_of(const char* clip) {
        return static_cast<float>(varnolet::assets::clip_length(clip));
    }

    // The set-up as the menus write it, then the match's first frame.
    void configure(std::initializer_list<SeatSetup> seats, int starting, bool with_ai,
                   int max_player) {
        for (const SeatSetup& setup : seats) {
            S_MyPlayer& player = seat(setup.seat);
            state(setup.seat).plays = true;
            state(setup.seat).person = setup.person;
            player.game_object().set_active(true);
        }
        ui->isWithAI = with_ai;
        ui->MaxPlayer = max_player;
        turns().startingPlayer = starting;
        match.GM->set_active(true);
        engine.set_time_scale(1);
    }

    S_MyPlayer& seat(int index) { return *match.seats[static_cast<std::size_t>(index)].get(); }
    std::string notice() const { return testing_support::notice_text(ui->toast); }
    S_player_sc& turns() { return *match.player_sc.get(); }
    // The match as the seats show it.
    varnolet::snakes::Match& game() { return *turns().match; }
    varnolet::snakes::Seat& state(int index) {
        return game().seats[static_cast<std::size_t>(index)];
    }
    varnolet::Grid_generate& grid() { return *match.board->get<varnolet::Grid_generate>(); }
    SceneObject& piece(int index) { return *seat(index).myPuck.get(); }
    SceneObject& dice(int index) { return *seat(index).dice.get(); }

    // Where square n stands. Before the board's first frame builds the squares, from the
    // template and the spacing (whole units, so the sums are exact either way).
    Vec3 square(int n) {
        const auto& squares = grid().gridlist;
        if (squares.size() == 100) {
            return squares[static_cast<std::size_t>(n - 1)]->position();
        }
        const auto cell = varnolet::snakes::board_cell(n);
        const float spacing = grid().XDiff;
        return grid().Cell->position() + Vec3{static_cast<float>(cell.column) * spacing,
                                              static_cast<float>(cell.row) * spacing, 0};
    }
    bool on_square(int index, int n) {
        return engine::positions_equal(piece(index).position(), square(n));
    }
    std::string caption() { return match.board->find_child("turntext")->text_mesh()->text; }

    // A piece at rest on square n, as a finished move leaves it.
    void place(int index, int n) {
        state(index).square = n;
        seat(index).nextcount = n + 1;
        piece(index).set_position(square(n));
    }

    // Frames until the phase is `phase` (at most `limit`); the number of frames run.
    int frames_until(playerHandle phase, int limit = 10000) {
        int frames = 0;
        while (game().phase != phase && frames < limit) {
            headless.frames(1);
            ++frames;
        }
        return frames;
    }

    // The effect clips (by slot) played since the last call, with their volumes.
    std::vector<std::pair<int, float>> take_effects() {
        std::vector<std::pair<int, float>> effects;
        for (const auto& event : headless.recorder->take()) {
            if (event.kind == engine::headless::Event::Kind::audio) {
                effects.emplace_back(event.clip_id, event.volume);
            }
        }
        return effects;
    }
    // Rewarded videos shown or asked for.
    std::size_t rewarded_requests() {
        return headless.recorder->count(engine::headless::Event::Kind::ad, "rewarded.load") +
               headless.recorder->count(engine::headless::Event::Kind::ad, "rewarded.show");
    }

    testing_support::HeadlessEngine headless;
    engine::Engine& engine = headless.engine;
    S_UI_Manager* ui = nullptr;
    varnolet::SnakesMatch match;
};

} // namespace snakes_testing
