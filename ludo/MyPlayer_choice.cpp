// A Ludo seat's choice of the token that moves by the value in play: a person's offer and touch,
// or the computer's ordered rules; and the token highlight that the offer uses.
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/dice.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"

#include <algorithm>
#include <array>
#include <string>

namespace varnolet {
namespace {

constexpr std::array<int, 8> safe_cells{1, 9, 14, 22, 27, 35, 40, 48};
// The key of the nearest-to-home rule subtracts 51 (not 52) for a token past the wrap.
constexpr int lap_discount = 51;

bool is_safe_cell(int index) {
    return std::find(safe_cells.begin(), safe_cells.end(), index) != safe_cells.end();
}

puck* token_of(engine::SceneObject* object) {
    return object != nullptr ? object->get<puck>() : nullptr;
}

} // namespace

void MyPlayer::thinking() {
    engine::SceneObject* container = myPuck1.get();
    if (diceNo.empty() || container == nullptr || plyer.get() == nullptr) {
        return;
    }
    const int value = diceNo.front();
    for (engine::SceneObject* child : container->children()) {
        if (puck* token = token_of(child)) {
            token->isAlive = token->previousCount + value <= endHome;
        }
    }
    if (isPlayer) {
        person_choice(value);
    } else {
        computer_choice(value);
    }
}

void MyPlayer::commit(engine::SceneObject& token) {
    selectedPuck = token.ref();
    setPuckValue();
    if (player_sc* turns = plyer.get()) {
        turns->playerProgress = playerHandle::movement;
    }
}

void MyPlayer::pass() {
    discard_values();
    if (player_sc* turns = plyer.get()) {
        turns->playerProgress = playerHandle::waiting;
    }
}

void MyPlayer::person_choice(int value) {
    engine::SceneObject* container = myPuck1.get();
    if (container == nullptr) {
        return;
    }
    if (!isWaitingTouch) {
        isAvailable = 0;
        for (engine::SceneObject* child : container->children()) {
            const puck* token = token_of(child);
            if (token != nullptr && token->isOpen && token->isAlive) {
                ++isAvailable;
            }
        }
        const auto first_movable = [](const engine::SceneObject& parent) -> engine::SceneObject* {
            for (engine::SceneObject* child : parent.children()) {
                const puck* token = token_of(child);
                if (token != nullptr && token->isOpen && token->isAlive) {
                    return child;
                }
            }
            return nullptr;
        };
        if (value == 6) {
            if (openPuckCount == totalpuck && isAvailable == 0) {
                pass();
                return;
            }
            if (openPuckCount == totalpuck && isAvailable == 1) {
                engine::SceneObject* only = first_movable(*container);
                isAvailable = 0;
                if (only != nullptr) {
                    commit(*only);
                }
                return;
            }
            startOpenAnimation();
            isWaitingTouch = true;
        } else {
            if (openPuckCount >= 1 && isAvailable == 0) {
                pass();
                return;
            }
            if (openPuckCount >= 1 && isAvailable == 1) {
                // This search walks the seat's own children; the scene makes them the tokens.
                engine::SceneObject* only = first_movable(game_object());
                if (only != nullptr) {
                    firstObj = only->ref();
                    commit(*only);
                }
                return;
            }
            startAnimation();
            isWaitingTouch = true;
        }
    }

    if (!engine().touch_began()) {
        return;
    }
    const engine::Vec3 point = engine::screen_to_world(engine(), engine().touch().position);
    engine::SceneObject* hit = engine::hit_test_2d(engine(), {point.x, point.y});
    if (hit == nullptr || hit->tag != tag) {
        return;
    }
    const puck* token = token_of(hit);
    if (value != 6 && (token == nullptr || !token->isOpen)) {
        return;
    }
    stopAnimation();
    commit(*hit);
}

void MyPlayer::computer_choice(int value) {
    engine::SceneObject* container = myPuck1.get();
    player_sc* turns = plyer.get();
    if (container == nullptr || turns == nullptr) {
        return;
    }
    const std::vector<engine::SceneObject*>& tokens = container->children();
    const auto movable = [](const puck* token) {
        return token != nullptr && token->isOpen && token->isAlive;
    };
    // The other three seats, in seat order after this one, whether or not they play.
    const auto opponent_tokens = [turns](int step) -> const std::vector<engine::SceneObject*>* {
        const int seat_index = ((turns->passindex + step) % 4 + 4) % 4;
        const MyPlayer* seat = turns->Players[static_cast<std::size_t>(seat_index)].get();
        const engine::SceneObject* seat_container = seat != nullptr ? seat->myPuck1.get() : nullptr;
        return seat_container != nullptr ? &seat_container->children() : nullptr;
    };

    engine::SceneObject* chosen = nullptr;
    bool ends_with_pass = false;

    // 1. Capture: an opponent token exactly the value ahead (plain sum, no wrap).
    for (engine::SceneObject* child : tokens) {
        const puck* token = token_of(child);
        if (!movable(token)) {
            continue;
        }
        for (int step = 1; step <= 3 && chosen == nullptr; ++step) {
            const auto* others = opponent_tokens(step);
            if (others == nullptr) {
                continue;
            }
            for (engine::SceneObject* other_object : *others) {
                const puck* other = token_of(other_object);
                if (other != nullptr && token->previousCount + value == other->previousCount) {
                    chosen = child;
                    beat = true;
                    break;
                }
            }
        }
        if (chosen != nullptr) {
            break;
        }
    }

    // 2. Home: exactly onto the home cell with this value, or with all two or three held.
    if (chosen == nullptr) {
        int held_sum = 0;
        for (const int held : diceNo) {
            held_sum += held;
        }
        const std::size_t chips_held = diceValues.size();
        for (engine::SceneObject* child : tokens) {
            const puck* token = token_of(child);
            if (token == nullptr) {
                continue;
            }
            const bool exact = token->previousCount + value == endHome;
            const bool with_all =
                (chips_held == 3 || chips_held == 2) && token->previousCount + held_sum == endHome;
            if (exact || with_all) {
                chosen = child;
                reachedhome = true;
                break;
            }
        }
    }

    // 3. Safe cell, when more than one token is out or none is left in the yard.
    if (chosen == nullptr && (openPuckCount > 1 || openPuckCount == totalpuck)) {
        for (engine::SceneObject* child : tokens) {
            const puck* token = token_of(child);
            if (token != nullptr && is_safe_cell(token->previousCount + value)) {
                chosen = child;
                reachedstop = true;
                break;
            }
        }
    }

    // 4. Opening: a six brings out the first closed token.
    if (chosen == nullptr && value == 6 && openPuckCount < totalpuck) {
        for (engine::SceneObject* child : tokens) {
            const puck* token = token_of(child);
            if (token != nullptr && !token->isOpen) {
                chosen = child;
                break;
            }
        }
    }

    if (chosen == nullptr && openPuckCount < 2) {
        // 5. Last movable token.
        // Reverse iterators rather than std::views::reverse, which clang 14 (the fuzz build)
        // cannot compile against libstdc++ 12.
        for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
            engine::SceneObject* child = *it;
            if (movable(token_of(child))) {
                chosen = child;
                break;
            }
        }
        ends_with_pass = chosen == nullptr;
    } else if (chosen == nullptr) {
        // 6.1 Chase: an opponent one to five cells ahead, further than the latest roll.
        for (engine::SceneObject* child : tokens) {
            const puck* token = token_of(child);
            if (!movable(token)) {
                continue;
            }
            bool marked = false;
            for (int step = 1; step <= 3; ++step) {
                const auto* others = opponent_tokens(step);
                if (others == nullptr) {
                    continue;
                }
                for (engine::SceneObject* other_object : *others) {
                    const puck* other = token_of(other_object);
                    if (other == nullptr) {
                        continue;
                    }
                    const int distance = other->previousCount - token->previousCount;
                    if (distance >= 1 && distance <= 5 && distance > count) {
                        engine().log("player front" + std::to_string(distance));
                        follow = true;
                        marked = true;
                        break; // on with the next seat for the same token
                    }
                }
            }
            if (marked) {
                chosen = child;
                break;
            }
        }
        // 6.2 Nearest to home; the earlier token wins a tie.
        if (chosen == nullptr) {
            for (engine::SceneObject* child : tokens) {
                const puck* token = token_of(child);
                if (!movable(token)) {
                    continue;
                }
                const int key =
                    endHome - token->previousCount - (token->player_start ? lap_discount : 0);
                if (firsttimedischeck) {
                    chosen = child;
                    mindis_temp = key;
                    firsttimedischeck = false;
                    continue;
                }
                mindis = key;
                if (mindis < mindis_temp) {
                    mindis_temp = mindis;
                    chosen = child;
                }
            }
        }
        ends_with_pass = chosen == nullptr;
    }

    if (chosen != nullptr) {
        commit(*chosen);
    } else if (ends_with_pass) {
        pass();
    }
    beat = false;
    reachedstop = false;
    reachedhome = false;
    firsttimedischeck = true;
    mindis_temp = 0;
    mindis = 0;
}

void MyPlayer::startAnimation() {
    offer_tokens(false);
}

void MyPlayer::startOpenAnimation() {
    offer_tokens(true);
}

void MyPlayer::offer_tokens(bool in_the_yard_too) {
    selectedPuck = {};
    if (!diceValues.empty() && !diceNo.empty()) {
        if (engine::SceneObject* chip = diceValues.front().get()) {
            if (varnolet::dice* chip_pulse = chip->get<varnolet::dice>()) {
                chip_pulse->isOpenState = true;
                chip_pulse->maxScale = 3;
            }
        }
    }
    engine::SceneObject* container = myPuck1.get();
    if (container == nullptr || diceNo.empty()) {
        return;
    }
    for (engine::SceneObject* child : container->children()) {
        if (puck* token = token_of(child)) {
            (in_the_yard_too ? token->isOpenState : token->isAnimated) = true;
            token->count = diceNo.front();
        }
    }
}

void MyPlayer::stopAnimation() {
    isWaitingTouch = false;
    engine::SceneObject* container = myPuck1.get();
    if (container == nullptr) {
        return;
    }
    for (engine::SceneObject* child : container->children()) {
        if (puck* token = token_of(child)) {
            token->isOpenState = false;
            token->isAnimated = false;
        }
    }
}

} // namespace varnolet
