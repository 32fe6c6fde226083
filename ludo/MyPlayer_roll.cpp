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
#include "ludo/MyPlayer.h"
#include "ludo/dice.h"
#include "ludo/player_sc.h"

#include <algorithm>
#include <array>

namespace varnolet {
namespace {

struct Face {
    engine::Vec3 euler;
    int value;
};

// Drawn face (1 to 6) -> the dice's Euler angles that show it and the value recorded.
constexpr std::array<Face, 6> face_table{{
    {{180, 0, 0}, 1},
    {{0, 0, 0}, 2},
    {{90, 90, 0}, 3},
    {{90, 0, 0}, 4},
    {{0, 270, 0}, 5},
    {{270, 0, 0}, 6},
}};

constexpr float chip_spacing = 2.5F;
constexpr float chip_scale = 3;
constexpr int roll_effect_slot = 1;

} // namespace

void MyPlayer::HandleTouch() {
    if (isPlayer) {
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
    play_effect(roll_effect_slot, 0.5F, true, false);
    rotate = true;
    newangle();
    turns->playerProgress = playerHandle::striking;
    start_sequence(dicestop());
    isWaitingTouch = false;
}

void MyPlayer::newangle() {
    const int drawn = engine().random().range(1, 7);
    if (countNo > randomNO && randomNO != 0 && openPuckCount == 0) {
        randomNO = 0;
        diceangle = {270, 0, 0};
        count = 6;
        return;
    }
    if (openPuckCount == 0) {
        countNo = countNo + 1;
    }
    const Face& face = face_table[static_cast<std::size_t>(std::clamp(drawn, 1, 6) - 1)];
    diceangle = {face.euler.x, face.euler.y, 0};
    count = face.value;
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

    if (count == 6 && diceNo.size() < 3) {
        turns->playerProgress = playerHandle::strike;
    } else if (count == 6) {
        discard_values();
        turns->playerProgress = playerHandle::waiting;
    } else if (openPuckCount != 0 || diceNo.size() > 1) {
        turns->playerProgress = playerHandle::thinking;
    } else {
        discard_values();
        turns->playerProgress = playerHandle::waiting;
    }
}

} // namespace varnolet
