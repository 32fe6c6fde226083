// A Snakes and Ladders seat as the scene shows it: roll, spin and settle of the dice, the walk
// square by square, and the snake or ladder slide with the end of the race; the match decides.
#include "snakes/S_MyPlayer.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/random.h"
#include "engine/translation.h"
#include "game/dice_roll.h"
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
constexpr double spin_seconds = 1.0;

} // namespace

snakes::Seat* S_MyPlayer::state() const {
    if (match == nullptr || seat < 0 || seat >= seats_per_match) {
        return nullptr;
    }
    return &match->seats[static_cast<std::size_t>(seat)];
}

bool S_MyPlayer::on_a_dice(const engine::SceneObject* hit) const {
    // Any seat's dice counts, not only this seat's.
    const S_player_sc* turns = plyer.get();
    if (hit == nullptr || turns == nullptr) {
        return false;
    }
    for (const engine::Ref<S_MyPlayer>& other : turns->Players) {
        if (const S_MyPlayer* player = other.get();
            player != nullptr && player->dice.get() == hit) {
            return true;
        }
    }
    return false;
}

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
    roll_.start(snakes::roll(*match, engine().random()));
    start_sequence(dicestop());
}

void S_MyPlayer::HandleTouch() {
    const snakes::Seat* me = state();
    if (me == nullptr) {
        return;
    }
    if (!me->person) {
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
        if (on_a_dice(hit)) {
            roll_start();
            return;
        }
    }
}

void S_MyPlayer::HandleStriking() {
    roll_.spin(engine(), dice.get());
}

engine::Sequence S_MyPlayer::dicestop() {
    co_await engine::wait(spin_seconds);
    roll_.settle(dice.get());
    co_await engine::wait(settled_face_seconds);
    if (plyer.get() == nullptr) {
        co_return;
    }
    // A roll past the last square is void: the piece stays and the turn passes.
    if (snakes::settle_roll(*match)) {
        if (SeatContext* ui = UI.get()) {
            const int rolled = state() != nullptr ? state()->last_roll : 0;
            // TRANSLATORS: {0} is a seat colour in a sentence, {1} the number rolled.
            ui->announce(engine::Message("{0} rolled {1}: too far for 100",
                                         {seat_in_sentence(game_object().tag),
                                          engine::Message::verbatim(std::to_string(rolled))}));
        }
    }
}

void S_MyPlayer::HandleMovement() {
    engine::SceneObject* piece = myPuck.get();
    const snakes::Seat* me = state();
    engine::Vec3 target;
    if (piece == nullptr || me == nullptr || plyer.get() == nullptr ||
        !square_position(me->square, target)) {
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
        snakes::end_walk(*match);
    }
}

engine::Sequence S_MyPlayer::next() {
    co_await engine::wait(0.1);
    move = true;
    nextcount += 1;
}

void S_MyPlayer::HandleColliding() {
    engine::SceneObject* piece = myPuck.get();
    SeatContext* ui = UI.get();
    const Grid_generate* board = Grid_sc.get();
    const snakes::Seat* me = state();
    if (piece == nullptr || plyer.get() == nullptr || ui == nullptr || board == nullptr ||
        me == nullptr || board->gridlist.size() < static_cast<std::size_t>(snakes::last_square)) {
        return;
    }
    // The jump test is made on where the piece stands, in every frame of the phase: the slide
    // takes it off the start square in the frame of the jump, unless time stands still.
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
        // The match moves the piece to the jump's end the first time; at time scale 0 the piece
        // still stands on the start square in the next frame, and only the sound comes again.
        snakes::jump(*match);
        nextcount = jump.to;
        const engine::Message from = engine::Message::verbatim(std::to_string(jump.from));
        const engine::Message to = engine::Message::verbatim(std::to_string(jump.to));
        ui->announce(jump.ladder ? engine::Message("Ladder {0} to {1}", {from, to})
                                 : engine::Message("Snake {0} to {1}", {from, to}));
        break;
    }
    engine::Vec3 rest;
    if (!square_position(me->square, rest)) {
        return;
    }
    piece->set_position(
        engine::move_towards(piece->position(), rest, snakes_piece_speed * engine().delta_time()));
    if (engine::positions_equal(piece->position(), rest)) {
        if (snakes::at_finish(*match)) {
            ui->winPlayer();
        }
        snakes::end_move(*match);
    }
}

} // namespace varnolet
