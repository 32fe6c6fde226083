// A Ludo token's start, its walk back when captured, and its per-frame animation.
#include "ludo/puck.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "game/pulse.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"

#include <cmath>

namespace varnolet {
namespace {

// Scene units per second: each is multiplied by the frame's delta time, so a frame of 0.02 s moves
// the token at most 0.6.
constexpr float home_speed = 30;   // the way back to the yard and the flight to the tray
constexpr float shrink_speed = 10; // scale per second on the flight to the tray

// The position of cell `index` of the board's cell list, if there is such a cell.
bool cell_position(const MyPlayer* seat, int index, engine::Vec3& position) {
    // Without a seat or its turn manager the answer is false and `position` stays untouched, so
    // the caller's walk waits where it is.
    const player_sc* turns = seat != nullptr ? seat->plyer.get() : nullptr;
    return turns != nullptr && turns->cell_position(index, position);
}

} // namespace

// Has to run while the token stands in its yard, because the position read here is where every
// later walk back ends. At rest the circle collider is on and the box off; a token without a box
// keeps its circle as it is.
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
    nextcount = ludo::track(seat).startIndex;
    previousPos = self.position();
    if (const engine::SpriteRenderer* look = self.sprite_renderer()) {
        rest_sprite_ = look->sprite;
    }
}

// Only sets up the walk; `animate` carries it out over the following frames. `movetrue` is set
// again because the last leg of an earlier walk back cleared it.
void puck::send_home() {
    if (boxCollider != nullptr) {
        boxCollider->enabled = false;
        if (circleCollider != nullptr) {
            circleCollider->enabled = true;
        }
    }
    isReset = true;
    movetrue = true;
    // The walk back starts from the cell it stands on: its walk ended one past it.
    nextcount -= 1;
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

// Flight and walk back come first here in the same order as in `animate`, so a token that meets
// the offer test during either does not count as pulsing.
bool puck::pulsing() const {
    return !isIn && !isReset && pulsing_state();
}

void puck::animate() {
    engine::SceneObject& self = game_object();
    const float delta = engine().delta_time();

    // Reaching the tray slot alone ends the flight and destroys the object, whatever scale it has
    // by then.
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
        const MyPlayer* owner = player.get();
        const int startIndex = ludo::track(seat).startIndex;
        // The last leg goes straight to the yard place. Captured three cells past its start, a
        // token walks over the second and the first, then heads for the yard without stepping on
        // the start cell. Clearing `movetrue` keeps the cell walk below from pulling it back.
        if (nextcount == startIndex) {
            self.set_position(
                engine::move_towards(self.position(), previousPos, home_speed * delta));
            movetrue = false;
        }
        engine::Vec3 start_cell;
        engine::Vec3 next_cell;
        if (movetrue && cell_position(owner, startIndex, start_cell) &&
            !engine::positions_equal(self.position(), start_cell) &&
            cell_position(owner, nextcount, next_cell)) {
            self.set_position(engine::move_towards(self.position(), next_cell, home_speed * delta));
            if (engine::positions_equal(self.position(), next_cell)) {
                nextcount = ludo::ring_cell_before(nextcount);
            }
        }
        if (engine::positions_equal(self.position(), previousPos)) {
            isReset = false;
        }
        return;
    }

    // The box collider replaces the circle while the token is offered. The phase grows by a fixed
    // step per call, not by delta time.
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
    // The next offer then begins its pulse from phase 0.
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
    // Set last, once scale, depth, picture and colliders are back. The other branches clear it, so
    // leaving any of them runs this block once more.
    at_rest_ = true;
}

} // namespace varnolet
