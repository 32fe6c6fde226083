// The Snakes and Ladders match as the headless driver reports it, and where `tap dice` touches.
#include "app/match_state.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "menus/S_UI_Manager.h"
#include "snakes/Grid_generate.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "snakes/match.h"

#include <cstddef>
#include <string>

namespace varnolet {

namespace {

// Describes the running Snakes and Ladders match as JSON and finds the screen point of the current
// seat's dice. Both entry points start from the component on the "GM" object and reach pieces,
// board, dice and panel through it and its seats. They only read the scene. A missing match gives
// null or no point, while a missing part inside a match leaves its own field null, empty or false.
// The JSON sets the state of the rules beside what the scene shows, and the two can differ while a
// piece is moving.
S_player_sc* find_match(engine::Engine& engine) {
    const engine::SceneObject* gm = engine.find("GM");
    return gm != nullptr ? gm->get<S_player_sc>() : nullptr;
}

// The square the piece stands on exactly, or null.
nlohmann::json standing_square(const S_MyPlayer& seat) {
    const engine::SceneObject* piece = seat.myPuck.get();
    const Grid_generate* board = seat.Grid_sc.get();
    if (piece == nullptr || board == nullptr) {
        return nullptr;
    }
    const snakes::Seat* state = seat.state();
    // Zero stands for no known square; the range check in the lambda refuses it.
    const int square_now = state != nullptr ? state->square : 0;
    const engine::Vec3 at = piece->position();
    const auto on = [&](int square) {
        // Squares count from 1 and gridlist from 0, so square 1 is gridlist[0]. Zero must be
        // refused before the subtraction, which would otherwise give an index far out of range.
        if (square < 1 || static_cast<std::size_t>(square) > board->gridlist.size()) {
            return false;
        }
        const engine::SceneObject* cell =
            board->gridlist[static_cast<std::size_t>(square - 1)].get();
        return cell != nullptr && engine::positions_equal(at, cell->position());
    };
    // The square in the rules is tried first, which spares the scan when the piece has arrived
    // there.
    if (on(square_now)) {
        return square_now;
    }
    // Finds a piece that stands on another square than the rules say, such as one still on its
    // way.
    for (int square = 1; static_cast<std::size_t>(square) <= board->gridlist.size(); ++square) {
        if (on(square)) {
            return square;
        }
    }
    // Between two squares, or off the board, the piece matches no cell.
    return nullptr;
}

// A negative player_chance turns into a huge index in the cast, so the one comparison covers both
// ends of the range.
S_MyPlayer* current_seat(const S_player_sc& turns) {
    const auto index = static_cast<std::size_t>(turns.player_chance());
    return index < turns.Players.size() ? turns.Players[index].get() : nullptr;
}

// Prefers the object with the manager's name, then falls back on the first seat that has a UI. If
// that UI is of another type the result is null, and later seats are not tried.
S_UI_Manager* find_ui(engine::Engine& engine, const S_player_sc& turns) {
    if (const engine::SceneObject* object = engine.find("S_UI_Manager")) {
        if (auto* ui = object->get<S_UI_Manager>()) {
            return ui;
        }
    }
    for (const auto& seat : turns.Players) {
        if (seat && seat->UI) {
            return dynamic_cast<S_UI_Manager*>(seat->UI.get());
        }
    }
    return nullptr;
}

// A missing object and an object without text both give an empty string, so the field in the JSON
// is a string either way.
std::string ui_text_of(const engine::SceneObject* object) {
    return object != nullptr && object->ui_text() != nullptr ? object->ui_text()->text
                                                             : std::string();
}

} // namespace

nlohmann::json snakes_match_state(engine::Engine& engine) {
    const S_player_sc* turns = find_match(engine);
    if (turns == nullptr) {
        return nullptr;
    }
    nlohmann::json match = {
        {"playerChance", static_cast<int>(turns->player_chance())},
        {"playerProgress", phase_name(turns->phase())},
        {"startingPlayer", turns->startingPlayer},
        {"passindex", turns->passindex},
    };
    std::string caption;
    // Hidden once the match is over.
    if (const engine::SceneObject* text = turns->caption.get();
        text != nullptr && text->text_mesh() != nullptr && text->active_self()) {
        caption = text->text_mesh()->text;
    }
    match["caption"] = caption;

    bool panel_shown = false;
    std::string win_text;
    nlohmann::json rows = nlohmann::json::array();
    if (const S_UI_Manager* ui = find_ui(engine, *turns)) {
        if (const engine::SceneObject* panel = ui->winpanel.get()) {
            panel_shown = panel->active_in_hierarchy();
            // The text is found by position, as the first child of the panel's second child, so
            // reordering those children changes what is reported. It is read even while the panel
            // is hidden.
            const engine::SceneObject* holder = panel->child(1);
            win_text = ui_text_of(holder != nullptr ? holder->child(0) : nullptr);
        }
        for (const engine::ObjectRef& row : ui->win) {
            rows.push_back(ui_text_of(row.get()));
        }
    }
    match["winpanel"] = panel_shown;
    match["win"] = win_text;
    match["winRows"] = rows;

    nlohmann::json dice = nullptr;
    if (const S_MyPlayer* seat = current_seat(*turns)) {
        if (const engine::SceneObject* cube = seat->dice.get()) {
            const engine::Vec3 euler = cube->euler_angles();
            dice = {{"euler", {euler.x, euler.y, euler.z}}};
        }
    }
    match["dice"] = dice;

    nlohmann::json seats = nlohmann::json::array();
    for (const auto& ref : turns->Players) {
        const S_MyPlayer* seat = ref.get();
        const snakes::Seat* state = seat != nullptr ? seat->state() : nullptr;
        if (state == nullptr) {
            // The null keeps the later seats in place, so that playerChance can be used as an
            // index into "seats".
            seats.push_back(nullptr);
            continue;
        }
        // "previousCount" is the square in the rules and "square" the one measured from the
        // piece's position, null while it is between cells.
        seats.push_back({
            {"isPlayable", state->plays},
            {"isPlayer", state->person},
            {"count", state->last_roll},
            {"previousCount", state->square},
            {"nextcount", seat->nextcount},
            {"square", standing_square(*seat)},
        });
    }
    match["seats"] = seats;
    return match;
}

// Each step passes a null on to the next, so one test at the end covers a missing match, seat or
// dice.
std::optional<engine::Vec2> snakes_dice_point(engine::Engine& engine) {
    const S_player_sc* turns = find_match(engine);
    const S_MyPlayer* seat = turns != nullptr ? current_seat(*turns) : nullptr;
    const engine::SceneObject* cube = seat != nullptr ? seat->dice.get() : nullptr;
    if (cube == nullptr) {
        return std::nullopt;
    }
    return engine::world_to_screen(engine, cube->position());
}

} // namespace varnolet
