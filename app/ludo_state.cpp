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
#include "ludo/player_sc.h"
#include "ludo/puck.h"

#include <cstddef>

namespace varnolet {
namespace {

player_sc* find_match(engine::Engine& engine) {
    const engine::SceneObject* gm = engine.find("GM");
    return gm != nullptr ? gm->get<player_sc>() : nullptr;
}

nlohmann::json token_state(const puck& token) {
    return {{"previousCount", token.previousCount},
            {"nextcount", token.nextcount},
            {"isOpen", token.isOpen},
            {"isHome", token.isHome},
            {"player_start", token.player_start},
            {"roundcomplete", token.roundcomplete},
            {"remainingNo", token.remainingNo},
            {"isReset", token.isReset},
            {"isIn", token.isIn},
            {"pulsing", token.pulsing()}};
}

nlohmann::json seat_state(const MyPlayer& seat) {
    nlohmann::json tokens = nlohmann::json::array();
    if (const engine::SceneObject* container = seat.myPuck1.get()) {
        for (const engine::SceneObject* child : container->children()) {
            if (const puck* token = child->get<puck>(); token != nullptr && !child->destroyed()) {
                tokens.push_back(token_state(*token));
            }
        }
    }
    std::string name;
    if (const engine::SceneObject* label = seat.name.get();
        label != nullptr && label->text_mesh() != nullptr) {
        name = label->text_mesh()->text;
    }
    return {{"isPlayable", seat.isPlayable},
            {"isPlayer", seat.isPlayer},
            {"name", name},
            {"count", seat.count},
            {"diceNo", seat.diceNo},
            {"openPuckCount", seat.openPuckCount},
            {"totalpuck", seat.totalpuck},
            {"pottedCount", seat.potted_count()},
            {"isIN", seat.isIN},
            {"tokens", tokens},
            {"level", seat.isPlayer ? nlohmann::json(nullptr)
                                    : nlohmann::json(ludo::level_name(seat.level))}};
}

// The screen point of an object's position, when it is on screen in the match.
std::optional<engine::Vec2> point_of(engine::Engine& engine, const engine::SceneObject* object) {
    if (object == nullptr || !object->active_in_hierarchy()) {
        return std::nullopt;
    }
    return engine::world_to_screen(engine, object->position());
}

} // namespace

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
        if (seat == nullptr) {
            seats.push_back(nullptr);
            continue;
        }
        seats.push_back(seat_state(*seat));
        if (const engine::SceneObject* winpanel = seat->winpanel.get()) {
            panel = winpanel->active_self();
        }
        if (const engine::SceneObject* win = seat->win.get();
            win != nullptr && win->ui_text() != nullptr) {
            win_text = win->ui_text()->text;
        }
    }
    nlohmann::json euler = nullptr;
    if (const engine::SceneObject* dice = turns->dice.get()) {
        const engine::Vec3 angles = dice->euler_angles();
        euler = {angles.x, angles.y, angles.z};
    }
    return {{"playerChance", static_cast<int>(turns->player_chance())},
            {"playerProgress", phase_name(turns->playerProgress)},
            {"startingPlayer", turns->startingPlayer},
            {"passindex", turns->passindex},
            {"winpanel", panel},
            {"win", win_text},
            {"winRows", nlohmann::json::array()},
            {"dice", {{"euler", euler}}},
            {"seats", seats}};
}

std::optional<engine::Vec2> ludo_dice_point(engine::Engine& engine) {
    const player_sc* turns = find_match(engine);
    return turns != nullptr ? point_of(engine, turns->dice.get()) : std::nullopt;
}

std::optional<engine::Vec2> ludo_token_point(engine::Engine& engine, int seat, int token) {
    const player_sc* turns = find_match(engine);
    if (turns == nullptr || seat < 0 || seat > 3 || token < 0) {
        return std::nullopt;
    }
    const MyPlayer* player = turns->Players[static_cast<std::size_t>(seat)].get();
    const engine::SceneObject* container = player != nullptr ? player->myPuck1.get() : nullptr;
    if (container == nullptr) {
        return std::nullopt;
    }
    return point_of(engine, container->child(static_cast<std::size_t>(token)));
}

} // namespace varnolet
