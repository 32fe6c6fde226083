// A Ludo seat's roll: the touch on the dice (or the computer's roll at once), the face with the
// one forced six per match, the spin, the settled face, the value chip and what follows.
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "engine/translation.h"
#include "game/dice_faces.h"
#include "game/play_keys.h"
#include "game/seat_words.h"
#include "ludo/MyPlayer.h"
#include "ludo/dice.h"
#include "ludo/player_sc.h"
#include "ludo/rules.h"

#include <algorithm>

namespace varnolet {
namespace {

constexpr float chip_spacing = 2.5F;
constexpr float chip_scale = 3;
constexpr std::size_t roll_effect_slot = 1;

} // namespace

void MyPlayer::HandleTouch() {
    if (isPlayer && !roll_key_pressed(engine())) {
        if (!engine().touch_began()) {
            isWaitingTouch = false;
            return;
        }
        const auto hits = engine::raycast_3d(engine(), engine().touch().position);
        const bool on_dice = std::any_of(hits.begin(), hits.end(), [](const auto* hit) {
            return hit != nullptr && hit->tag == "Dice";
        });
        if (!on_dice) {
            isWaitingTouch = false;
            return;
        }
    }
    player_sc* turns = plyer.get();
    if (turns == nullptr) {
        return;
    }
    if (SeatContext* ui = UI.get()) {
        ui->play_effect(roll_effect_slot, 0.5F, EffectStart::cutting_off);
        // The roll begins: a prompt to roll again has been followed.
        ui->prompt_followed();
    }
    rotate = true;
    newangle();
    turns->playerProgress = playerHandle::striking;
    start_sequence(dicestop());
    isWaitingTouch = false;
}

void MyPlayer::newangle() {
    const int drawn = engine().random().range(1, 7);
    if (ludo::forces_six(countNo, randomNO, openPuckCount)) {
        randomNO = 0;
        diceangle = dice_face_angles(6);
        count = 6;
        return;
    }
    if (openPuckCount == 0) {
        countNo = countNo + 1;
    }
    const int face = std::clamp(drawn, 1, 6);
    diceangle = dice_face_angles(face);
    count = face;
}

void MyPlayer::HandleStriking() {
    if (!rotate) {
        return;
    }
    if (engine::SceneObject* dice_object = dice.get()) {
        dice_object->set_euler_angles(engine().random().rotation());
    }
}

engine::Sequence MyPlayer::dicestop() {
    co_await engine::wait(1.3);
    rotate = false;
    if (engine::SceneObject* dice_object = dice.get()) {
        dice_object->set_euler_angles(diceangle);
    }
    co_await engine::wait(0.7);

    player_sc* turns = plyer.get();
    const engine::SceneObject* chip_template = prefab.get();
    if (turns == nullptr || chip_template == nullptr) {
        co_return;
    }
    const engine::Vec3 origin = chip_template->position();
    const float offset = chip_spacing * static_cast<float>(diceNo.size());
    engine::SceneObject& chip =
        engine().instantiate(*chip_template, {origin.x + offset, origin.y, origin.z});
    chip.set_active(true);
    if (engine::SpriteRenderer* renderer = chip.sprite_renderer();
        renderer != nullptr && count >= 1 && static_cast<std::size_t>(count) <= cubeValue.size()) {
        renderer->sprite = cubeValue[static_cast<std::size_t>(count - 1)];
    }
    diceValues.push_back(chip.ref());
    if (varnolet::dice* chip_pulse = chip.get<varnolet::dice>()) {
        chip_pulse->maxScale = chip_scale;
    }
    diceNo.push_back(count);
    firstObj = {};

    switch (ludo::after_roll(count, diceNo.size(), openPuckCount)) {
    case ludo::AfterRoll::roll_again:
        // The computer rolls on by itself; a person is told to.
        if (SeatContext* ui = UI.get(); ui != nullptr && isPlayer) {
            // TRANSLATORS: {0} is a seat colour in a sentence; the person is told to roll again.
            ui->prompt(engine::Message("{0} rolled a six: roll again", {seat_in_sentence(tag)}));
        }
        turns->playerProgress = playerHandle::strike;
        break;
    case ludo::AfterRoll::choose:
        turns->playerProgress = playerHandle::thinking;
        break;
    case ludo::AfterRoll::pass:
        // The turn is lost: the notice names the seat and its roll, which the dice shows on
        // into the next seat's turn.
        if (SeatContext* ui = UI.get()) {
            ui->announce(
                count == 6
                    // TRANSLATORS: {0} is a seat colour in a sentence.
                    ? engine::Message("{0} rolled a third six: turn lost", {seat_in_sentence(tag)})
                    : no_move_notice(count));
        }
        discard_values();
        turns->playerProgress = playerHandle::waiting;
        break;
    }
}

} // namespace varnolet
