// A Ludo seat's choice of the token that moves by the value in play: a person's offer and touch,
// or the computer's rules (the match's `classic_choice`); the commit; and the token highlight
// that the offer uses.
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
#include "ludo/computer.h"
#include "ludo/dice.h"
#include "ludo/match.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"

#include <string>

namespace varnolet {

void MyPlayer::thinking() {
    const ludo::Seat* me = state();
    if (me == nullptr || me->held.empty() || myPuck1.get() == nullptr || plyer.get() == nullptr) {
        return;
    }
    if (me->person) {
        person_choice(me->held.front());
    } else {
        computer_choice();
    }
}

void MyPlayer::commit(puck& token) {
    // A token is chosen: a prompt to pick one has been followed.
    if (SeatContext* ui = UI.get()) {
        ui->prompt_followed();
    }
    setPuckValue(token);
}

void MyPlayer::setPuckValue(puck& token) {
    const ludo::Seat* me = state();
    if (me == nullptr || me->held.empty()) {
        return;
    }
    const int tokens_out = me->tokens_out;
    const ludo::Move move = ludo::commit(*match, token.index);
    token.nextcount = move.walk_from;
    switch (move.result) {
    case ludo::CommitResult::refused:
        // It would pass the home cell: the token stays, and with fewer than two tokens out every
        // value is given up.
        engine().log(std::to_string(tokens_out));
        if (move.values_given_up) {
            discard_chips();
        }
        break;
    case ludo::CommitResult::moved:
    case ludo::CommitResult::opened:
        consume_chip();
        break;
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
        const ludo::Seat* me = state();
        ui->announce(no_move_notice(me == nullptr      ? 0
                                    : me->held.empty() ? me->last_roll
                                                       : me->held.front()));
    }
    ludo::no_move(*match);
    discard_chips();
}

void MyPlayer::person_choice(int value) {
    if (!isWaitingTouch) {
        const ludo::Offer offer = ludo::person_offer(*match);
        isAvailable = offer.available;
        switch (offer.kind) {
        case ludo::PersonOffer::pass:
            pass();
            return;
        case ludo::PersonOffer::move_the_only_one:
            if (puck* only = offer.only >= 0 ? tokens[static_cast<std::size_t>(offer.only)].get()
                                             : nullptr) {
                if (value == 6) {
                    isAvailable = 0;
                } else {
                    firstObj = only->game_object().ref();
                }
                commit(*only);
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

    // A number key picks the token of that number when it is offered; a touch, any token of the
    // seat that the touch rules accept.
    if (const int number = token_key_pressed(engine()); number != 0) {
        puck* picked = number <= ludo::tokens_per_seat
                           ? tokens[static_cast<std::size_t>(number - 1)].get()
                           : nullptr;
        if (picked != nullptr && picked->pulsing()) {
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
    puck* touched = hit != nullptr ? hit->get<puck>() : nullptr;
    const ludo::Token* place = touched != nullptr ? touched->state() : nullptr;
    if (place == nullptr || touched->player.get() != this ||
        !ludo::may_choose_by_touch(value, place->open)) {
        return;
    }
    stopAnimation();
    commit(*touched);
}

void MyPlayer::computer_choice() {
    const ludo::Seat* me = state();
    if (me == nullptr) {
        return;
    }
    int token = -1;
    if (me->level == ludo::Level::classic) {
        const ludo::ComputerChoice choice = ludo::classic_choice(*match);
        for (const int distance : choice.chase_distances) {
            engine().log("player front" + std::to_string(distance));
        }
        token = choice.token;
    } else {
        // Easy and Hard draw from the seat's own stream, never from the game's dice.
        if (!level_stream_) {
            level_stream_.emplace(engine().seed(), seat);
        }
        token = ludo::computer_move(*match, *level_stream_);
    }
    puck* chosen = token >= 0 && token < ludo::tokens_per_seat
                       ? tokens[static_cast<std::size_t>(token)].get()
                       : nullptr;
    if (chosen != nullptr) {
        commit(*chosen);
    } else {
        pass();
    }
}

void MyPlayer::startAnimation() {
    offer_tokens(false);
}

void MyPlayer::startOpenAnimation() {
    offer_tokens(true);
}

void MyPlayer::offer_tokens(bool in_the_yard_too) {
    const ludo::Seat* me = state();
    if (me == nullptr || me->held.empty()) {
        return;
    }
    if (!diceValues.empty()) {
        if (engine::SceneObject* chip = diceValues.front().get()) {
            if (varnolet::dice* chip_pulse = chip->get<varnolet::dice>()) {
                chip_pulse->isOpenState = true;
                chip_pulse->maxScale = 3;
            }
        }
    }
    for (const engine::Ref<puck>& token_ref : tokens) {
        if (puck* token = token_ref.get()) {
            (in_the_yard_too ? token->isOpenState : token->isAnimated) = true;
            token->count = me->held.front();
        }
    }
}

void MyPlayer::stopAnimation() {
    isWaitingTouch = false;
    for (const engine::Ref<puck>& token_ref : tokens) {
        if (puck* token = token_ref.get()) {
            token->isOpenState = false;
            token->isAnimated = false;
        }
    }
}

} // namespace varnolet
