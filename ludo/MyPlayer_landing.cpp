// A Ludo seat's landing: the capture of a lone opponent on a cell that is not safe, the wait for
// the captured token's way back, arrival home, the turn into the home column, and the next phase.
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/translation.h"
#include "game/seat_words.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "ludo/rules.h"

namespace varnolet {

void MyPlayer::handleColliding() {
    player_sc* turns = plyer.get();
    if (turns == nullptr) {
        return;
    }
    engine::SceneObject* token_object = selectedPuck.get();
    puck* token = token_object != nullptr ? token_object->get<puck>() : nullptr;

    // 1. Capture, on the ring only.
    if (token != nullptr && token->remainingNo == 0) {
        engine::Vec2 min_corner;
        engine::Vec2 max_corner;
        if (engine::collider_bounds_2d(*token_object, min_corner, max_corner)) {
            overlapcount = 0;
            puck* counted = nullptr;
            for (engine::SceneObject* other :
                 engine::overlap_area_2d(engine(), min_corner, max_corner)) {
                if (other == nullptr || other->tag == tag) {
                    continue;
                }
                puck* other_token = other->get<puck>();
                if (!ludo::captures_on(token->previousCount) ||
                    (other_token != nullptr && other_token->isReset)) {
                    continue;
                }
                overlapcount += 1;
                counted = other_token;
            }
            if (overlapcount == 1 && counted != nullptr) {
                if (SeatContext* ui = UI.get()) {
                    const MyPlayer* captured_seat = counted->player.get();
                    const engine::Message captured = captured_seat != nullptr
                                                         ? seat_in_sentence(captured_seat->tag)
                                                         : engine::Message("a token");
                    ui->announce(
                        // TRANSLATORS: {0} and {1} are seat colours in a sentence, or {1} is
                        // "a token" when the captured token's seat is unknown.
                        engine::Message("{0} captured {1}", {seat_in_sentence(tag), captured}));
                }
                counted->isReset = true;
                onj = counted;
                counted->reset();
                counted->nextcount -= 1;
                isIN = true;
                overlapcount = 0;
            }
        }
    }

    // 2. Wait until the captured token is back in its yard.
    if (const puck* captured = onj.get(); captured != nullptr && captured->isReset) {
        return;
    }

    // 3. Home.
    if (token != nullptr && token->previousCount == ludo::home_cell(startHome)) {
        if (pottedCount < 0 || static_cast<std::size_t>(pottedCount) >= pottedPuck.size()) {
            return;
        }
        engine::SceneObject* slot = pottedPuck[static_cast<std::size_t>(pottedCount)].get();
        if (slot == nullptr) {
            return;
        }
        openPuckCount -= 1;
        totalpuck -= 1;
        if (engine::SpriteRenderer* renderer = slot->sprite_renderer()) {
            renderer->sprite = sprite;
        }
        token->isIn = true;
        token->winPos = slot->position();
        pottedCount += 1;
        selectedPuck = {};
        firstObj = {};
        isIN = true;
        if (SeatContext* ui = UI.get()) {
            ui->announce(engine::Message("{0} token home", {seat_in_sentence(tag)}));
        }
    }

    // 4. Next phase.
    if (token != nullptr && ludo::enters_home_column(token->track_state())) {
        ludo::Token state = token->track_state();
        token->nextcount = ludo::enter_home_column(state, startHome);
        token->set_track_state(state);
        turns->playerProgress = playerHandle::movement;
    } else {
        switch (ludo::after_landing(!diceNo.empty(), openPuckCount, isIN)) {
        case ludo::AfterLanding::choose:
            turns->playerProgress = playerHandle::thinking;
            break;
        case ludo::AfterLanding::discard_and_roll:
            discard_values();
            turns->playerProgress = playerHandle::strike;
            break;
        case ludo::AfterLanding::extra_roll:
            isIN = false;
            isAvailable = 0;
            turns->playerProgress = playerHandle::strike;
            break;
        case ludo::AfterLanding::pass:
            turns->playerProgress = playerHandle::waiting;
            break;
        }
    }
    follow = false;
}

} // namespace varnolet
