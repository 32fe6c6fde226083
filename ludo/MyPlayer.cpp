// A Ludo seat: the victory check and the helpers its phases share.
#include "ludo/MyPlayer.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/translation.h"
#include "game/seat_words.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "ludo/rules.h"

#include <string_view>
#include <utility>

namespace varnolet {
namespace {

// The victory text: "You Won" for a person who beat the computer, otherwise the seat's colour
// followed by " Player Won".
engine::Message victory_text(bool against_computer, bool person, std::string_view tag) {
    if (against_computer && person) {
        return engine::Message("You Won");
    }
    return engine::Message("{0} Player Won", {seat_in_sentence(tag)});
}

} // namespace

ludo::Seat* MyPlayer::state() const {
    if (match == nullptr || seat < 0 || seat >= ludo::seat_count) {
        return nullptr;
    }
    return &match->seats[static_cast<std::size_t>(seat)];
}

puck* MyPlayer::selected_token() const {
    if (match == nullptr || match->current != seat || match->moving < 0 ||
        match->moving >= ludo::tokens_per_seat) {
        return nullptr;
    }
    return tokens[static_cast<std::size_t>(match->moving)].get();
}

void MyPlayer::update() {
    const ludo::Seat* me = state();
    if (me == nullptr || !ludo::has_won(me->tokens_home)) {
        return;
    }
    const SeatContext* ui = UI.get();
    engine::SceneObject* panel = winpanel.get();
    engine::SceneObject* text_object = win.get();
    if (ui == nullptr || panel == nullptr || text_object == nullptr ||
        text_object->ui_text() == nullptr) {
        return;
    }
    const bool against_computer = ui->against_computer();
    const std::size_t picture = ludo::victory_picture(against_computer, me->person);
    if (engine::SceneObject* image = winimg.get();
        image != nullptr && image->ui_image() != nullptr && picture < winsprite.size()) {
        image->ui_image()->sprite = winsprite[picture];
    }
    // Written only when it changes: the victory check sets the panel again in every frame.
    engine::Message text = victory_text(against_computer, me->person, tag);
    if (text_object->ui_text()->message != text) {
        text_object->ui_text()->show(std::move(text));
    }
    panel->set_active(true);
    // Nothing plays on once the panel is up; the victory check keeps the panel as it is. The
    // controller asks for the rewarded video once.
    if (player_sc* turns = plyer.get()) {
        turns->end_match();
    }
    if (SeatContext* context = UI.get()) {
        context->match_over();
    }
    if (engine::SceneObject* dice_object = dice.get()) {
        dice_object->set_active(false);
    }
    engine().set_time_scale(0);
}

void MyPlayer::consume_chip() {
    if (!diceValues.empty()) {
        if (engine::SceneObject* chip = diceValues.front().get()) {
            engine().destroy(*chip);
        }
        diceValues.erase(diceValues.begin());
    }
}

void MyPlayer::discard_chips() {
    for (const engine::ObjectRef& chip_ref : diceValues) {
        if (engine::SceneObject* chip = chip_ref.get()) {
            engine().destroy(*chip);
        }
    }
    diceValues.clear();
}

} // namespace varnolet
