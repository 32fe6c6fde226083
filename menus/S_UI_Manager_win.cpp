// The win announcement of a Snakes and Ladders match: the win panel against the computer, the
// ranking among people, as the race's rules give them.
#include "ads/Loadads.h"
#include "engine/assets.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/translation.h"
#include "game/seat_words.h"
#include "menus/S_UI_Manager.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "snakes/match.h"
#include "snakes/rules.h"

#include <cstddef>
#include <string>

namespace varnolet {

namespace {

// Sets the sprite of the UI image on `holder`; false when there is none.
bool set_image(engine::SceneObject* holder, engine::Sprite sprite) {
    if (holder == nullptr || holder->ui_image() == nullptr) {
        return false;
    }
    holder->ui_image()->sprite = sprite;
    return true;
}

} // namespace

void S_UI_Manager::end_match(S_player_sc& turns) {
    turns.end_match();
    match_over();
}

void S_UI_Manager::winPlayer() {
    Loadads::Rewardvideoshow();
    S_player_sc* turns = gmplayersc.get();
    if (turns == nullptr || turns->passindex < 0 ||
        static_cast<std::size_t>(turns->passindex) >= turns->Players.size()) {
        return;
    }
    const auto s = static_cast<std::size_t>(turns->passindex);
    S_MyPlayer* winner = turns->Players[s].get();
    snakes::Match& race = *turns->match;
    if (winner == nullptr || race.current != turns->passindex || !snakes::at_finish(race)) {
        return;
    }
    const bool person = race.seats[s].person;
    engine::SceneObject& seat = winner->game_object();
    const std::string& seat_name = seat.tag;
    engine::SceneObject* panel = winpanel.get();

    if (isWithAI) {
        if (panel == nullptr) {
            return;
        }
        panel->set_active(true);
        snakes::finish_race(race, true);
        end_match(*turns);
        const std::size_t picture = snakes::win_picture(person);
        if (picture >= winimg.size()) {
            return;
        }
        if (!set_image(panel->child(0), winimg[picture])) {
            return;
        }
        engine::SceneObject* holder = panel->child(1);
        engine::SceneObject* text = holder != nullptr ? holder->child(0) : nullptr;
        if (text == nullptr || text->ui_text() == nullptr) {
            return;
        }
        text->ui_text()->show(person
                                  ? engine::Message("{0} Player won", {seat_in_sentence(seat_name)})
                                  : engine::Message("{0} Com Won", {seat_in_sentence(seat_name)}));
        if (engine::SceneObject* cube = winner->dice.get()) {
            cube->set_active(false);
        }
        engine().set_time_scale(0);
        return;
    }

    const int place = race.finishers;
    if (place < 0 || static_cast<std::size_t>(place) >= win.size()) {
        return;
    }
    engine::SceneObject* row = win[static_cast<std::size_t>(place)].get();
    if (row == nullptr || row->ui_text() == nullptr) {
        return;
    }
    const engine::Message place_text = engine::Message::verbatim(std::to_string(place + 1));
    // TRANSLATORS: a row of the ranking among people: {0} is the place (1, 2, 3), {1} the seat
    // colour on its own.
    row->ui_text()->show(engine::Message("{0} {1} Player", {place_text, seat_colour(seat_name)}));
    // The finisher leaves the turn order; the turn manager skips the seat from now on.
    snakes::finish_race(race, false);
    seat.set_active(false);
    // The avatar is only a picture: a missing one must not keep the finisher uncounted.
    if (s < turns->playersAvatar.size()) {
        if (engine::SceneObject* avatar = turns->playersAvatar[s].get()) {
            avatar->set_active(false);
        }
    }
    if (!race.over) {
        // The others race on: the seat that left the board is named with its place (with four
        // players at most, the third to finish ends the race).
        const engine::Message who = seat_in_sentence(seat_name);
        // TRANSLATORS: {0} is a seat colour in a sentence: that seat reached square 100 and left
        // the board, while the others race on for the places.
        announce(race.finishers == 1 ? engine::Message("{0} finished first", {who})
                                     : engine::Message("{0} finished second", {who}));
        return;
    }
    if (engine::SceneObject* cube = winner->dice.get()) {
        cube->set_active(false);
    }
    if (panel == nullptr || winimg.size() <= snakes::ranking_picture) {
        return;
    }
    if (!set_image(panel->child(0), winimg[snakes::ranking_picture])) {
        return;
    }
    panel->set_active(true);
    end_match(*turns);
    engine().set_time_scale(0);
}

} // namespace varnolet
