// A Ludo seat's choice of the token that moves by the value in play: a person's offer and touch,
// or the computer's ordered rules; and the token highlight that the offer uses.
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/translation.h"
#include "game/play_keys.h"
#include "game/seat_words.h"
#include "ludo/MyPlayer.h"
#include "ludo/dice.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "ludo/rules.h"

#include <array>
#include <string>
#include <vector>

namespace varnolet {
namespace {

puck* token_of(engine::SceneObject* object) {
    return object != nullptr ? object->get<puck>() : nullptr;
}

// A seat's tokens as the rules read them, in token order; places of tokens that have left the
// board are filled with tokens that reached home, which every rule skips.
ludo::SeatTokens seat_tokens(const engine::SceneObject& container,
                             std::array<engine::SceneObject*, ludo::tokens_per_seat>* objects) {
    ludo::Token gone;
    gone.open = true;
    gone.home = true;
    ludo::SeatTokens tokens;
    tokens.fill(gone);
    std::size_t next = 0;
    for (engine::SceneObject* child : container.children()) {
        if (const puck* token = token_of(child); token != nullptr && next < tokens.size()) {
            if (objects != nullptr) {
                (*objects)[next] = child;
            }
            tokens[next++] = token->track_state();
        }
    }
    return tokens;
}

// Open and able to use the value in play.
bool movable(const puck* token) {
    return token != nullptr && token->isOpen && token->isAlive;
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
            token->isAlive = ludo::can_move(token->previousCount, value, endHome);
        }
    }
    if (isPlayer) {
        person_choice(value);
    } else {
        computer_choice();
    }
}

void MyPlayer::commit(engine::SceneObject& token) {
    // A token is chosen: a prompt to pick one has been followed.
    if (SeatContext* ui = UI.get()) {
        ui->prompt_followed();
    }
    selectedPuck = token.ref();
    setPuckValue();
    if (player_sc* turns = plyer.get()) {
        turns->playerProgress = playerHandle::movement;
    }
}

engine::Message MyPlayer::no_move_notice(int value) const {
    // TRANSLATORS: {0} is a seat colour in a sentence, {1} the number rolled.
    return engine::Message(
        "{0} rolled {1}: no move",
        {seat_in_sentence(tag), engine::Message::verbatim(std::to_string(value))});
}

void MyPlayer::pass() {
    // No token can use the value in play: the turn is lost.
    if (SeatContext* ui = UI.get()) {
        ui->announce(no_move_notice(diceNo.empty() ? count : diceNo.front()));
    }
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
            if (movable(token_of(child))) {
                ++isAvailable;
            }
        }
        const auto first_movable = [](const engine::SceneObject& parent) -> engine::SceneObject* {
            for (engine::SceneObject* child : parent.children()) {
                if (movable(token_of(child))) {
                    return child;
                }
            }
            return nullptr;
        };
        switch (ludo::person_offer(value, openPuckCount, totalpuck, isAvailable)) {
        case ludo::PersonOffer::pass:
            pass();
            return;
        case ludo::PersonOffer::move_the_only_one:
            if (value == 6) {
                engine::SceneObject* only = first_movable(*container);
                isAvailable = 0;
                if (only != nullptr) {
                    commit(*only);
                }
            } else {
                // This search walks the seat's own children; the scene makes them the tokens.
                engine::SceneObject* only = first_movable(game_object());
                if (only != nullptr) {
                    firstObj = only->ref();
                    commit(*only);
                }
            }
            return;
        case ludo::PersonOffer::offer_all:
            startOpenAnimation();
            isWaitingTouch = true;
            break;
        case ludo::PersonOffer::offer_open:
            startAnimation();
            isWaitingTouch = true;
            break;
        }
        // The tokens are offered: the person is told to pick one.
        if (SeatContext* ui = UI.get(); ui != nullptr && isWaitingTouch) {
            // TRANSLATORS: the person playing seat colour {0} is told to pick a token to move by
            // the value {1}.
            ui->prompt(engine::Message(
                "{0}, pick a token to move {1}",
                {seat_in_sentence(tag), engine::Message::verbatim(std::to_string(value))}));
        }
    }

    // A number key picks the token of that number when it is offered; a touch, any token the
    // touch rules accept.
    if (const int number = token_key_pressed(engine()); number != 0) {
        // The scene names a seat's tokens by its tag and their number.
        engine::SceneObject* picked = container->find_child(tag + std::to_string(number));
        if (const puck* token = token_of(picked); token != nullptr && token->pulsing()) {
            stopAnimation();
            commit(*picked);
        }
        return;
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
    if (!ludo::may_choose_by_touch(value, token != nullptr && token->isOpen)) {
        return;
    }
    stopAnimation();
    commit(*hit);
}

void MyPlayer::computer_choice() {
    engine::SceneObject* container = myPuck1.get();
    player_sc* turns = plyer.get();
    if (container == nullptr || turns == nullptr) {
        return;
    }
    // The rules read plain token states; the choice is mapped back to the token's object.
    std::array<engine::SceneObject*, ludo::tokens_per_seat> token_objects{};
    const ludo::SeatTokens own = seat_tokens(*container, &token_objects);
    std::array<ludo::SeatTokens, 3> opponents{};
    for (int step = 1; step <= 3; ++step) {
        const int seat_index = ludo::seat_after(turns->passindex, step);
        const MyPlayer* seat = turns->Players[static_cast<std::size_t>(seat_index)].get();
        const engine::SceneObject* seat_container = seat != nullptr ? seat->myPuck1.get() : nullptr;
        ludo::SeatTokens& states = opponents[static_cast<std::size_t>(step - 1)];
        if (seat_container != nullptr) {
            states = seat_tokens(*seat_container, nullptr);
        } else {
            ludo::Token gone;
            gone.home = true;
            states.fill(gone);
        }
    }
    ludo::ComputerTurn turn;
    turn.tokens = &own;
    for (std::size_t seat = 0; seat < opponents.size(); ++seat) {
        turn.opponents[seat] = &opponents[seat];
    }
    turn.held = diceNo;
    turn.chips = diceValues.size();
    turn.count = count;
    turn.openPuckCount = openPuckCount;
    turn.totalpuck = totalpuck;
    turn.endHome = endHome;
    const ludo::ComputerChoice choice = ludo::computer_choice(turn);

    for (const int distance : choice.chase_distances) {
        engine().log("player front" + std::to_string(distance));
    }
    if (choice.rule == ludo::ComputerRule::chase) {
        follow = true;
    }
    // The rule flags name the rule that chose while the move is committed; like the
    // nearest-to-home search's state they are back to their defaults when the call returns.
    beat = choice.rule == ludo::ComputerRule::capture;
    reachedhome = choice.rule == ludo::ComputerRule::home;
    reachedstop = choice.rule == ludo::ComputerRule::safe_cell;
    engine::SceneObject* chosen =
        choice.token >= 0 ? token_objects[static_cast<std::size_t>(choice.token)] : nullptr;
    if (chosen != nullptr) {
        commit(*chosen);
    } else {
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
