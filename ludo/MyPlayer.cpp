// A Ludo seat: the victory check and the helpers its phases share.
#include "ludo/MyPlayer.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "ludo/rules.h"

#include <string_view>

namespace varnolet {
namespace {

// Writes a text only when it changes, so that a victory panel set again in every frame builds no
// new string.
void set_win_text(engine::UiText& text, std::string_view first, std::string_view second) {
    const std::string_view current = text.text;
    if (current.size() == first.size() + second.size() && current.starts_with(first) &&
        current.ends_with(second)) {
        return;
    }
    text.text.assign(first);
    text.text.append(second);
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
    const ludo::VictoryText text = ludo::victory_text(against_computer, me->person, tag);
    set_win_text(*text_object->ui_text(), text.first, text.second);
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
