// A Ludo seat's landing as the scene shows it: a captured token walks back to its yard while the
// seat waits, a token home flies to its tray slot, a token turning into its home column walks on.
// The match decides the capture (by cells), the arrival home and the next phase.
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/translation.h"
#include "game/seat_words.h"
#include "ludo/MyPlayer.h"
#include "ludo/match.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "ludo/rules.h"

namespace varnolet {

void MyPlayer::handleColliding() {
    player_sc* turns = plyer.get();
    const ludo::Seat* me = state();
    if (turns == nullptr || me == nullptr) {
        return;
    }
    puck* token = selected_token();
    capture_on_landing(*turns);
    // The landing waits until the captured token is back in its yard.
    if (const puck* captured = onj.get(); captured != nullptr && captured->isReset) {
        return;
    }
    engine::SceneObject* slot = nullptr;
    if (!home_slot(*me, token, slot)) {
        return;
    }
    show_landing(token, slot);
}

// A capture, on the ring only: the captured token is in its yard in the match at once; in the
// scene it walks back from the cell it was taken on.
void MyPlayer::capture_on_landing(player_sc& turns) {
    const ludo::Capture captured = ludo::capture(*match);
    if (captured.seat < 0) {
        return;
    }
    const MyPlayer* captured_seat = turns.Players[static_cast<std::size_t>(captured.seat)].get();
    puck* victim = captured_seat != nullptr
                       ? captured_seat->tokens[static_cast<std::size_t>(captured.token)].get()
                       : nullptr;
    if (SeatContext* ui = UI.get()) {
        const engine::Message taken = captured_seat != nullptr
                                          ? seat_in_sentence(captured_seat->tag)
                                          : engine::Message("a token");
        ui->announce(
            // TRANSLATORS: {0} and {1} are seat colours in a sentence, or {1} is
            // "a token" when the captured token's seat is unknown.
            engine::Message("{0} captured {1}", {seat_in_sentence(tag), taken}));
    }
    if (victim != nullptr) {
        victim->send_home();
        onj = victim;
    }
}

// A token arriving home takes the next tray slot, which must be there.
bool MyPlayer::home_slot(const ludo::Seat& me, const puck* token,
                         engine::SceneObject*& slot) const {
    const ludo::Token* place = token != nullptr ? token->state() : nullptr;
    if (place == nullptr || place->home || place->cell != ludo::home_cell_of(seat)) {
        return true;
    }
    if (me.tokens_home < 0 || static_cast<std::size_t>(me.tokens_home) >= pottedPuck.size()) {
        return false;
    }
    slot = pottedPuck[static_cast<std::size_t>(me.tokens_home)].get();
    return slot != nullptr;
}

// The match's end of the landing, then what the scene shows of it.
void MyPlayer::show_landing(puck* token, engine::SceneObject* slot) {
    const ludo::LandingEnd end = ludo::finish_landing(*match);
    if (end.arrived_home && slot != nullptr && token != nullptr) {
        if (engine::SpriteRenderer* renderer = slot->sprite_renderer()) {
            renderer->sprite = sprite;
        }
        token->isIn = true;
        token->winPos = slot->position();
        firstObj = {};
        if (SeatContext* ui = UI.get()) {
            ui->announce(engine::Message("{0} token home", {seat_in_sentence(tag)}));
        }
    }
    if (end.into_home_column && token != nullptr) {
        token->nextcount = end.walk_from;
        return;
    }
    switch (end.after) {
    case ludo::AfterLanding::discard_and_roll:
        discard_chips();
        break;
    case ludo::AfterLanding::extra_roll:
        isAvailable = 0;
        break;
    case ludo::AfterLanding::choose:
    case ludo::AfterLanding::pass:
        break;
    }
}

} // namespace varnolet
