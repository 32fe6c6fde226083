// A Snakes and Ladders seat: roll, spin and settle of the dice, the walk square by square, and the
// snake or ladder slide with the win test at the end of the move.
#include "snakes/S_MyPlayer.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/random.h"
#include "menus/S_UI_Manager.h"
#include "menus/prefrence_sc.h"
#include "snakes/Grid_generate.h"
#include "snakes/S_player_sc.h"

#include <cstddef>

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

engine::AudioSource* S_MyPlayer::effect_source(std::size_t slot) const {
    const S_UI_Manager* ui = UI.get();
    if (ui == nullptr || slot >= ui->impact.size() || ui->impact[slot] == nullptr) {
        return nullptr;
    }
    const engine::SceneObject* source = ui->audioSource.get();
    return source != nullptr ? source->audio_source() : nullptr;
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
    if (turns == nullptr || !UI || !dice) {
        return;
    }
    if (prefrence_sc::Getsound() == 0) {
        engine::AudioSource* source = effect_source(roll_slot);
        if (source == nullptr) {
            return;
        }
        if (source->is_playing()) {
            source->stop();
        }
        source->play_one_shot(UI->impact[roll_slot], roll_volume);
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
    if (!game.touch_began()) {
        return;
    }
    S_UI_Manager* ui = UI.get();
    if (ui == nullptr) {
        return;
    }
    // A touch anywhere closes the settings buttons, whether or not it hits a dice.
    if (engine::SceneObject* button = ui->musicbtn.get()) {
        button->set_active(false);
    }
    if (engine::SceneObject* button = ui->soundbtn.get()) {
        button->set_active(false);
    }
    for (const engine::SceneObject* hit : engine::raycast_3d(game, game.touch().position)) {
        if (hit != nullptr && hit->tag == "Dice") {
            roll_start();
            return;
        }
    }
}

void S_MyPlayer::newangle() {
    const int r = engine().random().range(1, 7);
    diceangle = snakes_face_angles[r - 1];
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
    if (previousCount > snakes_last_square) {
        // A roll past the last square is void: the piece stays and the turn passes.
        previousCount -= count;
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
        if (prefrence_sc::Getsound() == 0) {
            engine::AudioSource* source = effect_source(step_slot);
            if (source == nullptr) {
                return;
            }
            // The step clip repeats back to back while the piece travels.
            if (!source->is_playing()) {
                source->play_one_shot(UI->impact[step_slot], step_volume);
            }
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
    S_UI_Manager* ui = UI.get();
    const Grid_generate* board = Grid_sc.get();
    if (piece == nullptr || turns == nullptr || ui == nullptr || board == nullptr ||
        board->gridlist.size() < static_cast<std::size_t>(snakes_last_square)) {
        return;
    }
    const bool sound_on = prefrence_sc::Getsound() == 0;
    const engine::Vec3 at = piece->position();
    for (const assets::Jump& jump : assets::jumps()) {
        // Every jump starts on one of the board's squares, whose count was checked above.
        const engine::SceneObject* start_square =
            board->gridlist[static_cast<std::size_t>(jump.from - 1)].get();
        if (start_square == nullptr) {
            return;
        }
        if (!engine::positions_equal(at, start_square->position())) {
            continue;
        }
        if (sound_on) {
            const std::size_t slot = jump.ladder ? ladder_slot : snake_slot;
            engine::AudioSource* source = effect_source(slot);
            if (source == nullptr) {
                return;
            }
            source->play_one_shot(ui->impact[slot], jump_volume);
            if (jump.from == 4) {
                // The ladder on square 4 starts its clip twice at the same moment.
                source->play_one_shot(ui->impact[slot], jump_volume);
            }
        }
        previousCount = jump.to;
        nextcount = jump.to;
        break;
    }
    engine::Vec3 rest;
    if (!square_position(previousCount, rest)) {
        return;
    }
    piece->set_position(
        engine::move_towards(piece->position(), rest, snakes_piece_speed * engine().delta_time()));
    if (engine::positions_equal(piece->position(), rest)) {
        if (previousCount == snakes_last_square) {
            ui->winPlayer();
        }
        turns->playerProgress = playerHandle::waiting;
    }
}

} // namespace varnolet
