// A Ludo token: its place on the board track and lap state, which the seat's move steps read and
// write, and its own animation (pulse while offered, walk back to the yard when captured, flight
// to the home tray when it arrives home).
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ludo/rules.h"

#include <string>

namespace varnolet {

class MyPlayer;

class puck : public engine::BehaviourOf<puck> {
public:
    void start() override; // finds the colliders and remembers the yard place and lap flags
    // Exactly one of: flying home, sent home, pulse, resting. Most tokens rest in most frames;
    // that case reads no more than the flags.
    void update() override {
        if (!at_rest_ || isIn || isReset || pulsing_state()) {
            animate();
        }
    }

    // Puts the track state back to the yard (a capture).
    void reset();

    // Whether the token shows the offer pulse in this state (the test of the per-frame update).
    bool pulsing() const;

    // The place and lap state the rules read, and writing back what a rule changed.
    ludo::Token track_state() const {
        ludo::Token state;
        state.cell = previousCount;
        state.steps_into_home = remainingNo;
        state.open = isOpen;
        state.in_home_column = isHome;
        state.lap_wrapped = player_start;
        state.lap_complete = roundcomplete;
        return state;
    }
    void set_track_state(const ludo::Token& state) {
        previousCount = state.cell;
        remainingNo = state.steps_into_home;
        isOpen = state.open;
        isHome = state.in_home_column;
        player_start = state.lap_wrapped;
        roundcomplete = state.lap_complete;
    }

    bool isOpen = false;
    bool isAnimated = false;
    bool isOpenState = false;
    bool isAlive = true;
    int previousCount = 0;
    int startIndex = 0;
    int endHome = 0;
    int nextcount = 0;
    int remainingNo = 0;
    bool isHome = false;
    bool player_start = false;
    bool roundcomplete = false;
    float maxScale = 1;

private:
    // Components of this token's own object, found when it starts.
    engine::BoxCollider2D* boxCollider = nullptr;

public:
    engine::CircleCollider2D* circleCollider = nullptr;
    bool checkOverlap = false;

private:
    engine::Vec3 previousPos;

public:
    bool isReset = false;
    engine::Ref<MyPlayer> player;

private:
    bool tempIshome = false;
    bool tempisPlayerSTart = false;
    bool tempRoundcomplete = false;

public:
    bool isIn = false;
    engine::Vec3 winPos;
    int count = 0;
    // The picture while the token is offered to the person (a ring and its number around it);
    // none keeps the token's own.
    engine::Sprite offer_sprite = nullptr;

private:
    void animate();

    // Shows the offered picture or the token's own.
    void show_offered(bool offered);

    float angle = 0;
    bool movetrue = true;
    engine::Sprite rest_sprite_ = nullptr;
    // The resting display has been applied and nothing has moved the token off it since: resting
    // again would change nothing, so the per-frame update can skip it.
    bool at_rest_ = false;
    // Offered for a move whose count still fits before the end of the home column.
    bool pulsing_state() const {
        return ((isOpen && isAnimated) || isOpenState) && previousCount + count <= endHome;
    }

    friend struct LudoTestAccess;
};

} // namespace varnolet
