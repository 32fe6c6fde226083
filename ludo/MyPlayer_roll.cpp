// A Ludo seat's roll as the scene shows it: the touch on the dice (or the computer's roll at
// once), the spin, the settled face, the value chip, and the notice when the roll gives up the
// turn. The match draws the face and decides what follows.
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "engine/translation.h"
#include "game/dice_roll.h"
#include "game/play_keys.h"
#include "game/seat_words.h"
#include "ludo/MyPlayer.h"
#include "ludo/dice.h"
#include "ludo/match.h"
#include "ludo/player_sc.h"

#include <algorithm>

namespace varnolet {
namespace {

constexpr float chip_spacing = 2.5F;
constexpr float chip_scale = 3;
constexpr std::size_t roll_effect_slot = 1;
constexpr double spin_seconds = 1.3;

} // namespace

void MyPlayer::HandleTouch() {
    ludo::Seat* me = state();
    if (me == nullptr) {
        return;
    }
    if (me->person && !roll_key_pressed(engine())) {
        if (!engine().touch_began()) {
            isWaitingTouch = false;
            return;
        }
        const auto hits = engine::raycast_3d(engine(), engine().touch().position);
        const engine::SceneObject* rolled = dice.get();
        const bool on_dice = std::any_of(hits.begin(), hits.end(), [rolled](const auto* hit) {
            return hit != nullptr && hit == rolled;
        });
        if (!on_dice) {
            isWaitingTouch = false;
            return;
        }
    }
    if (plyer.get() == nullptr) {
        return;
    }
    if (SeatContext* ui = UI.get()) {
        ui->play_effect(roll_effect_slot, 0.5F, EffectStart::cutting_off);
        // The roll begins: a prompt to roll again has been followed.
        ui->prompt_followed();
    }
    roll_.start(ludo::roll(*match, engine().random()));
    start_sequence(dicestop());
    isWaitingTouch = false;
}

void MyPlayer::HandleStriking() {
    roll_.spin(engine(), dice.get());
}

engine::Sequence MyPlayer::dicestop() {
    co_await engine::wait(spin_seconds);
    roll_.settle(dice.get());
    co_await engine::wait(settled_face_seconds);

    const ludo::Seat* me = state();
    const engine::SceneObject* chip_template = prefab.get();
    if (plyer.get() == nullptr || me == nullptr || chip_template == nullptr) {
        co_return;
    }
    const int value = me->last_roll;
    const engine::Vec3 origin = chip_template->position();
    const float offset = chip_spacing * static_cast<float>(me->held.size());
    engine::SceneObject& chip =
        engine().instantiate(*chip_template, {origin.x + offset, origin.y, origin.z});
    chip.set_active(true);
    if (engine::SpriteRenderer* renderer = chip.sprite_renderer();
        renderer != nullptr && value >= 1 && static_cast<std::size_t>(value) <= cubeValue.size()) {
        renderer->sprite = cubeValue[static_cast<std::size_t>(value - 1)];
    }
    diceValues.push_back(chip.ref());
    if (varnolet::dice* chip_pulse = chip.get<varnolet::dice>()) {
        chip_pulse->maxScale = chip_scale;
    }
    firstObj = {};

    switch (ludo::settle_roll(*match)) {
    case ludo::RollEnd::roll_again:
        // The computer rolls on by itself; a person is told to.
        if (SeatContext* ui = UI.get(); ui != nullptr && me->person) {
            // TRANSLATORS: {0} is a seat colour in a sentence; the person is told to roll again.
            ui->prompt(engine::Message("{0} rolled a six: roll again", {seat_in_sentence(tag)}));
        }
        break;
    case ludo::RollEnd::choose:
        break;
    case ludo::RollEnd::third_six:
    case ludo::RollEnd::no_move:
        // The turn is lost: the notice names the seat and its roll, which the dice shows on
        // into the next seat's turn.
        if (SeatContext* ui = UI.get()) {
            ui->announce(
                value == 6
                    // TRANSLATORS: {0} is a seat colour in a sentence.
                    ? engine::Message("{0} rolled a third six: turn lost", {seat_in_sentence(tag)})
                    : no_move_notice(value));
        }
        discard_chips();
        break;
    }
}

} // namespace varnolet
