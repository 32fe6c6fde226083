// The Ludo match as the headless driver reports it, and where `tap dice` and `tap token` touch.
#include "app/match_state.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/level.h"
#include "ludo/match.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"

#include <cstddef>

namespace varnolet {
namespace {

// Null when there is no GM object or it carries no player_sc. The callers take that to mean no
// Ludo match is there to report or touch.
player_sc* find_match(engine::Engine& engine) {
    const engine::SceneObject* gm = engine.find("GM");
    return gm != nullptr ? gm->get<player_sc>() : nullptr;
}

// Joins two sources: `place` gives the token's position as the match holds it, and the puck gives
// what the scene adds, such as pulsing. Several keys differ from the fields behind them;
// previousCount, for instance, is the cell.
nlohmann::json token_state(const puck& token, const ludo::Token& place) {
    return {{"previousCount", place.cell},
            {"nextcount", token.nextcount},
            {"isOpen", place.open},
            {"isHome", place.in_home_column},
            {"player_start", place.lap_wrapped},
            {"roundcomplete", place.lap_complete},
            {"remainingNo", place.steps_into_home},
            {"isReset", token.isReset},
            {"isIn", token.isIn},
            {"pulsing", token.pulsing()}};
}

// A seat as the match holds it, with its name and its tokens still on the board as the scene
// shows them (token order as it stands now).
nlohmann::json seat_state(const MyPlayer& seat, const ludo::Seat& state) {
    nlohmann::json tokens = nlohmann::json::array();
    // A seat without a container still reports an empty token array.
    if (const engine::SceneObject* container = seat.myPuck1.get()) {
        for (const engine::SceneObject* child : container->children()) {
            const puck* token = child->get<puck>();
            const ludo::Token* place = token != nullptr ? token->state() : nullptr;
            // A child can be marked destroyed while the container still lists it; such a child is
            // left out, as is one with no puck or no token state.
            if (place != nullptr && !child->destroyed()) {
                tokens.push_back(token_state(*token, *place));
            }
        }
    }
    std::string name;
    if (const engine::SceneObject* label = seat.name.get();
        label != nullptr && label->text_mesh() != nullptr) {
        name = label->text_mesh()->text;
    }
    // Starts as an explicit array so that a seat holding no rolls reports [] and not null.
    nlohmann::json held = nlohmann::json::array();
    for (const int value : state.held) {
        held.push_back(value);
    }
    // The level applies only to a seat no person plays, so it is null for a person. Both arms of
    // that choice are wrapped as json because the conditional needs one common type.
    return {{"isPlayable", state.plays},
            {"isPlayer", state.person},
            {"name", name},
            {"count", state.last_roll},
            {"diceNo", held},
            {"openPuckCount", state.tokens_out},
            {"totalpuck", state.tokens_left},
            {"pottedCount", state.tokens_home},
            {"isIN", state.extra_roll},
            {"tokens", tokens},
            {"level", state.person ? nlohmann::json(nullptr)
                                   : nlohmann::json(ludo::level_name(state.level))}};
}

// The screen point of an object's position, when it is on screen in the match.
std::optional<engine::Vec2> point_of(engine::Engine& engine, const engine::SceneObject* object) {
    // An inactive object, or one under an inactive parent, gives no point, so a tap cannot aim at
    // something that is not shown.
    if (object == nullptr || !object->active_in_hierarchy()) {
        return std::nullopt;
    }
    return engine::world_to_screen(engine, object->position());
}

} // namespace

// Answers null when there is no match. Otherwise it gathers the seats first, picking up the win
// panel and text along the way, then the dice angles, and puts the object together at the end.
nlohmann::json ludo_match_state(engine::Engine& engine) {
    const player_sc* turns = find_match(engine);
    if (turns == nullptr) {
        return nullptr;
    }
    nlohmann::json seats = nlohmann::json::array();
    bool panel = false;
    std::string win_text;
    for (const engine::Ref<MyPlayer>& seat_ref : turns->Players) {
        const MyPlayer* seat = seat_ref.get();
        const ludo::Seat* state = seat != nullptr ? seat->state() : nullptr;
        if (state == nullptr) {
            // The null keeps the array aligned, so that an entry's index stays the seat's index in
            // Players.
            seats.push_back(nullptr);
            continue;
        }
        seats.push_back(seat_state(*seat, *state));
        // Panel and text are single values for the whole match: a seat that has the object
        // overwrites what an earlier seat gave, and a seat without it changes nothing.
        if (const engine::SceneObject* winpanel = seat->winpanel.get()) {
            panel = winpanel->active_self();
        }
        if (const engine::SceneObject* win = seat->win.get();
            win != nullptr && win->ui_text() != nullptr) {
            win_text = win->ui_text()->text;
        }
    }
    // Stays null when the match has no dice object; otherwise it becomes an array of the three
    // angles in x, y, z order.
    nlohmann::json euler = nullptr;
    if (const engine::SceneObject* dice = turns->dice.get()) {
        const engine::Vec3 angles = dice->euler_angles();
        euler = {angles.x, angles.y, angles.z};
    }
    // winRows is always an empty array here. The doubled braces around euler make dice an object
    // with one key; a single pair would make it a two-element array.
    return {{"playerChance", static_cast<int>(turns->player_chance())},
            {"playerProgress", phase_name(turns->phase())},
            {"startingPlayer", turns->startingPlayer},
            {"passindex", turns->passindex},
            {"winpanel", panel},
            {"win", win_text},
            {"winRows", nlohmann::json::array()},
            {"dice", {{"euler", euler}}},
            {"seats", seats}};
}

// Nothing when there is no match or the dice are missing or inactive, the last two decided by
// point_of.
std::optional<engine::Vec2> ludo_dice_point(engine::Engine& engine) {
    const player_sc* turns = find_match(engine);
    return turns != nullptr ? point_of(engine, turns->dice.get()) : std::nullopt;
}

std::optional<engine::Vec2> ludo_token_point(engine::Engine& engine, int seat, int token) {
    const player_sc* turns = find_match(engine);
    // The ranges are checked before the casts below, where a negative number would turn into a
    // huge index.
    if (turns == nullptr || seat < 0 || seat > 3 || token < 0) {
        return std::nullopt;
    }
    const MyPlayer* player = turns->Players[static_cast<std::size_t>(seat)].get();
    const engine::SceneObject* container = player != nullptr ? player->myPuck1.get() : nullptr;
    if (container == nullptr) {
        return std::nullopt;
    }
    // The index counts the container's children in their present order, so the same number can
    // mean another token once that order changes. A null child is left to point_of, which answers
    // nothing for it.
    return point_of(engine, container->child(static_cast<std::size_t>(token)));
}

} // namespace varnolet
