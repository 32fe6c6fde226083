// A Snakes and Ladders seat: roll, spin and settle of the dice, the walk square by square, and the
// snake or ladder slide with the win test at the end of the move.
#include "snakes/S_MyPlayer.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/random.h"
#include "engine/translation.h"
#include "game/dice_faces.h"
#include "game/play_keys.h"
#include "game/seat_words.h"
#include "snakes/Grid_generate.h"
#include "snakes/S_player_sc.h"
#include "snakes/rules.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace varnolet {

namespace {

constexpr std::size_t roll_slot = 1;
constexpr std::size_t step_slot = 2;
constexpr std::size_t ladder_slot = 3;
constexpr std::size_t snake_slot = 4;
constexpr float roll_volume = 0.5F;
constexpr float step_volume = 1.0F;
constexpr float jump_volume = 0.5F;

} // namespace

bool S_MyPlayer::square_position(int square, engine::Vec3& position) const {
    const Grid_generate* board = Grid_sc.get();
    if (board == nullptr || square < 1 ||
        static_cast<std::size_t>(square) > board->gridlist.size()) {
        return false;
    }
    const engine::SceneObject* cell = board->gridlist[static_cast<std::size_t>(square - 1)].get();
    if (cell == nullptr) {
        return false;
    }
    position = cell->position();
    return true;
}

void S_MyPlayer::roll_start() {
    S_player_sc* turns = plyer.get();
    SeatContext* ui = UI.get();
    if (turns == nullptr || ui == nullptr || !dice) {
        return;
    }
    if (!ui->play_effect(roll_slot, roll_volume, EffectStart::cutting_off)) {
        return;
    }
    rotate = true;
    newangle();
    turns->playerProgress = playerHandle::striking;
    start_sequence(dicestop());
}

void S_MyPlayer::HandleTouch() {
    if (!isPlayer) {
        roll_start();
        return;
    }
    engine::Engine& game = engine();
    if (roll_key_pressed(game)) {
        roll_start();
        return;
    }
    if (!game.touch_began()) {
        return;
    }
    SeatContext* ui = UI.get();
    if (ui == nullptr) {
        return;
    }
    // A touch anywhere closes the settings buttons, whether or not it hits a dice.
    ui->close_settings();
    for (const engine::SceneObject* hit : engine::raycast_3d(game, game.touch().position)) {
        if (hit != nullptr && hit->tag == "Dice") {
            roll_start();
            return;
        }
    }
}

void S_MyPlayer::newangle() {
    const int r = engine().random().range(1, 7);
    diceangle = dice_face_angles(r);
    count = r;
    previousCount += count;
}

void S_MyPlayer::HandleStriking() {
    if (!rotate) {
        return;
    }
    if (engine::SceneObject* cube = dice.get()) {
        cube->set_euler_angles(engine().random().rotation());
    }
}

engine::Sequence S_MyPlayer::dicestop() {
    co_await engine::wait(1.0);
    rotate = false;
    if (engine::SceneObject* cube = dice.get()) {
        cube->set_euler_angles(diceangle);
    }
    co_await engine::wait(0.7);
    S_player_sc* turns = plyer.get();
    if (turns == nullptr) {
        co_return;
    }
    if (snakes::roll_is_void(previousCount)) {
        previousCount -= count;
        // The roll would go past 100: the piece stays and the turn passes.
        if (SeatContext* ui = UI.get()) {
            // TRANSLATORS: {0} is a seat colour in a sentence, {1} the number rolled.
            ui->announce(engine::Message("{0} rolled {1}: too far for 100",
                                         {seat_in_sentence(game_object().tag),
                                          engine::Message::verbatim(std::to_string(count))}));
        }
        turns->playerProgress = playerHandle::waiting;
    } else {
        turns->playerProgress = playerHandle::movement;
    }
}

void S_MyPlayer::HandleMovement() {
    engine::SceneObject* piece = myPuck.get();
    S_player_sc* turns = plyer.get();
    engine::Vec3 target;
    if (piece == nullptr || turns == nullptr || !square_position(previousCount, target)) {
        return;
    }
    if (!engine::positions_equal(piece->position(), target) && move) {
        engine::Vec3 step;
        if (!square_position(nextcount, step)) {
            return;
        }
        // The step clip repeats back to back while the piece travels.
        SeatContext* ui = UI.get();
        if (ui == nullptr || !ui->play_effect(step_slot, step_volume, EffectStart::when_silent)) {
            return;
        }
        piece->set_position(engine::move_towards(piece->position(), step,
                                                 snakes_piece_speed * engine().delta_time()));
        if (engine::positions_equal(piece->position(), step)) {
            move = false;
            start_sequence(next());
        }
    }
    if (engine::positions_equal(piece->position(), target)) {
        turns->playerProgress = playerHandle::colliding;
    }
}

engine::Sequence S_MyPlayer::next() {
    co_await engine::wait(0.1);
    move = true;
    nextcount += 1;
}

void S_MyPlayer::HandleColliding() {
    engine::SceneObject* piece = myPuck.get();
    S_player_sc* turns = plyer.get();
    SeatContext* ui = UI.get();
    const Grid_generate* board = Grid_sc.get();
    if (piece == nullptr || turns == nullptr || ui == nullptr || board == nullptr ||
        board->gridlist.size() < static_cast<std::size_t>(snakes::last_square)) {
        return;
    }
    const engine::Vec3 at = piece->position();
    for (const snakes::Jump& jump : snakes::jumps()) {
        // Every jump starts on one of the board's squares, whose count was checked above.
        const engine::SceneObject* start_square =
            board->gridlist[static_cast<std::size_t>(jump.from - 1)].get();
        if (start_square == nullptr) {
            return;
        }
        if (!engine::positions_equal(at, start_square->position())) {
            continue;
        }
        const std::size_t slot = jump.ladder ? ladder_slot : snake_slot;
        for (int play = 0; play < snakes::jump_sound_plays(jump); ++play) {
            if (!ui->play_effect(slot, jump_volume, EffectStart::over_others)) {
                return;
            }
        }
        previousCount = jump.to;
        nextcount = jump.to;
        const engine::Message from = engine::Message::verbatim(std::to_string(jump.from));
        const engine::Message to = engine::Message::verbatim(std::to_string(jump.to));
        ui->announce(jump.ladder ? engine::Message("Ladder {0} to {1}", {from, to})
                                 : engine::Message("Snake {0} to {1}", {from, to}));
        break;
    }
    engine::Vec3 rest;
    if (!square_position(previousCount, rest)) {
        return;
    }
    piece->set_position(
        engine::move_towards(piece->position(), rest, snakes_piece_speed * engine().delta_time()));
    if (engine::positions_equal(piece->position(), rest)) {
        if (snakes::finishes(previousCount)) {
            ui->winPlayer();
        }
        turns->playerProgress = playerHandle::waiting;
    }
}

} // namespace varnolet
