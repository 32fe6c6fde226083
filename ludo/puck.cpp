// A Ludo token's start, reset and per-frame animation.
#include "ludo/puck.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "game/pulse.h"
#include "ludo/MyPlayer.h"

#include <cmath>

namespace varnolet {
namespace {

constexpr float home_speed = 30;   // the way back to the yard and the flight to the tray
constexpr float shrink_speed = 10; // scale per second on the flight to the tray

// The position of cell `index` of the board's cell list, if there is such a cell.
bool cell_position(const MyPlayer* seat, int index, engine::Vec3& position) {
    if (seat == nullptr || index < 0) {
        return false;
    }
    const engine::SceneObject* board = seat->grid.get();
    const engine::SceneObject* cells = board != nullptr ? board->child(0) : nullptr;
    const engine::SceneObject* cell =
        cells != nullptr ? cells->child(static_cast<std::size_t>(index)) : nullptr;
    if (cell == nullptr) {
        return false;
    }
    position = cell->position();
    return true;
}

} // namespace

void puck::start() {
    engine::SceneObject& self = game_object();
    boxCollider = self.box_collider_2d();
    circleCollider = self.circle_collider_2d();
    if (boxCollider != nullptr) {
        boxCollider->enabled = false;
        if (circleCollider != nullptr) {
            circleCollider->enabled = true;
        }
    }
    previousCount = startIndex;
    nextcount = startIndex;
    previousPos = self.position();
    if (const engine::SpriteRenderer* look = self.sprite_renderer()) {
        rest_sprite_ = look->sprite;
    }
    tempIshome = isHome;
    tempisPlayerSTart = player_start;
    tempRoundcomplete = roundcomplete;
}

void puck::reset() {
    if (boxCollider != nullptr) {
        boxCollider->enabled = false;
        if (circleCollider != nullptr) {
            circleCollider->enabled = true;
        }
    }
    if (MyPlayer* seat = player.get()) {
        seat->openPuckCount -= 1;
    }
    remainingNo = 0;
    previousCount = startIndex;
    isHome = tempIshome;
    player_start = tempisPlayerSTart;
    roundcomplete = tempRoundcomplete;
    movetrue = true;
}

void puck::show_offered(bool offered) {
    engine::SpriteRenderer* look = game_object().sprite_renderer();
    if (look == nullptr || offer_sprite == nullptr) {
        return;
    }
    engine::Sprite wanted = offered ? offer_sprite : rest_sprite_;
    if (look->sprite != wanted) {
        look->sprite = wanted;
    }
}

bool puck::pulsing() const {
    return !isIn && !isReset && pulsing_state();
}

void puck::animate() {
    engine::SceneObject& self = game_object();
    const float delta = engine().delta_time();

    if (isIn) {
        at_rest_ = false;
        self.set_position(engine::move_towards(self.position(), winPos, home_speed * delta));
        self.set_local_scale(
            engine::move_towards(self.local_scale(), {0.5F, 0.5F, 0.5F}, shrink_speed * delta));
        if (engine::positions_equal(self.position(), winPos)) {
            engine().destroy(self);
        }
        return;
    }

    if (isReset) {
        at_rest_ = false;
        const MyPlayer* seat = player.get();
        if (nextcount == startIndex) {
            self.set_position(
                engine::move_towards(self.position(), previousPos, home_speed * delta));
            movetrue = false;
        }
        engine::Vec3 start_cell;
        engine::Vec3 next_cell;
        if (movetrue && cell_position(seat, startIndex, start_cell) &&
            !engine::positions_equal(self.position(), start_cell) &&
            cell_position(seat, nextcount, next_cell)) {
            self.set_position(engine::move_towards(self.position(), next_cell, home_speed * delta));
            if (engine::positions_equal(self.position(), next_cell)) {
                nextcount = ludo::ring_cell_before(nextcount);
            }
        }
        isOpen = false;
        if (engine::positions_equal(self.position(), previousPos)) {
            isReset = false;
        }
        return;
    }

    if (pulsing_state()) {
        at_rest_ = false;
        if (boxCollider != nullptr) {
            if (!boxCollider->enabled) {
                boxCollider->enabled = true;
            }
            if (circleCollider != nullptr && circleCollider->enabled) {
                circleCollider->enabled = false;
            }
        }
        // Unlike the chip's and the avatar's, the token's phase folds on reaching 180, to 0.
        angle = std::fmod(angle + pulse_step, 180.0F);
        engine::Vec3 position = self.position();
        position.z = -0.2F;
        self.set_position(position);
        show_pulse(self, angle, maxScale);
        show_offered(true);
        return;
    }

    if (at_rest_) {
        return;
    }
    angle = 0;
    engine::Vec3 position = self.position();
    if (position.z != 0) {
        position.z = 0;
        self.set_position(position);
    }
    self.set_local_scale({maxScale, maxScale, maxScale});
    show_offered(false);
    if (boxCollider != nullptr) {
        if (boxCollider->enabled) {
            boxCollider->enabled = false;
        }
        if (circleCollider != nullptr && !circleCollider->enabled) {
            circleCollider->enabled = true;
        }
    }
    at_rest_ = true;
}

} // namespace varnolet
