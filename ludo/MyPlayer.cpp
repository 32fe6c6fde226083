// A Ludo seat: construction, seat start, the victory check and the helpers its phases share.
#include "ludo/MyPlayer.h"

#include "ads/Loadads.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "ludo/player_sc.h"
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
    const ludo::VictoryText text = ludo::victory_text(against_computer, isPlayer, tag);
    set_win_text(*text_object->ui_text(), text.first, text.second);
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
