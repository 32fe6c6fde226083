// A Ludo seat: construction, seat start, the victory check and the helpers its phases share.
#include "ludo/MyPlayer.h"

#include "ads/Loadads.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/translation.h"
#include "game/seat_words.h"
#include "ludo/player_sc.h"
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

MyPlayer::MyPlayer() {
    // A turn holds at most three values; reserving them keeps rolls from allocating.
    diceNo.reserve(3);
    diceValues.reserve(3);
}

void MyPlayer::start() {
    randomNO = engine().random().range(3, 6);
}

void MyPlayer::update() {
    if (!ludo::has_won(pottedCount)) {
        return;
    }
    if (!reward_video_asked_) {
        reward_video_asked_ = true;
        Loadads::Rewardvideoshow();
    }
    const SeatContext* ui = UI.get();
    engine::SceneObject* panel = winpanel.get();
    engine::SceneObject* text_object = win.get();
    if (ui == nullptr || panel == nullptr || text_object == nullptr ||
        text_object->ui_text() == nullptr) {
        return;
    }
    const bool against_computer = ui->against_computer();
    const std::size_t picture = ludo::victory_picture(against_computer, isPlayer);
    if (engine::SceneObject* image = panel->child(0);
        image != nullptr && image->ui_image() != nullptr && picture < winsprite.size()) {
        image->ui_image()->sprite = winsprite[picture];
    }
    // Written only when it changes: the victory check sets the panel again in every frame.
    engine::Message text = victory_text(against_computer, isPlayer, tag);
    if (text_object->ui_text()->message != text) {
        text_object->ui_text()->show(std::move(text));
    }
    panel->set_active(true);
    // Nothing plays on once the panel is up; the victory check keeps the panel as it is.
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

void MyPlayer::consume_value() {
    if (!diceNo.empty()) {
        diceNo.erase(diceNo.begin());
    }
    if (!diceValues.empty()) {
        if (engine::SceneObject* chip = diceValues.front().get()) {
            engine().destroy(*chip);
        }
        diceValues.erase(diceValues.begin());
    }
}

void MyPlayer::discard_values() {
    diceNo.clear();
    for (const engine::ObjectRef& chip_ref : diceValues) {
        if (engine::SceneObject* chip = chip_ref.get()) {
            engine().destroy(*chip);
        }
    }
    diceValues.clear();
}

} // namespace varnolet
