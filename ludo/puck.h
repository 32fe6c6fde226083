// A Ludo token as the scene shows it: where it stands and its lap are the match's (ludo/match.h);
// the token walks there, pulses while it is offered, walks back to its yard cell by cell when it
// is captured, and flies to the home tray when it arrives home.
#pragma once

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ludo/match.h"

#include <memory>

namespace varnolet {

class MyPlayer;

class puck : public engine::BehaviourOf<puck> {
public:
    void start() override; // finds the colliders and remembers the yard place
    // Exactly one of: flying home, sent home, pulse, resting. Most tokens rest in most frames;
    // that case reads no more than the flags.
    void update() override {
        if (!at_rest_ || isIn || isReset || pulsing_state()) {
            animate();
        }
    }

    // The token was captured: it walks back to its yard from the cell it stands on.
    void send_home();

    // Whether the token shows the offer pulse in this state (the test of the per-frame update).
    bool pulsing() const;

    // Its place in the match; nothing when the match is missing.
    const ludo::Token* state() const {
        if (match == nullptr || seat < 0 || seat >= ludo::seat_count || index < 0 ||
            index >= ludo::tokens_per_seat) {
            return nullptr;
        }
        return &match->seats[static_cast<std::size_t>(seat)]
                    .tokens[static_cast<std::size_t>(index)];
    }

    bool isAnimated = false;
    bool isOpenState = false;
    // The next cell of its walk: forward during a move, backward while it is sent home.
    int nextcount = 0;
    float maxScale = 1;

private:
    // Components of this token's own object, found when it starts.
    engine::BoxCollider2D* boxCollider = nullptr;

public:
    engine::CircleCollider2D* circleCollider = nullptr;

private:
    engine::Vec3 previousPos;

public:
    bool isReset = false; // walking back to its yard
    engine::Ref<MyPlayer> player;
    std::shared_ptr<const ludo::Match> match; // the turn manager's
    int seat = 0;                             // its seat in the match
    int index = 0;                            // its place in the seat's token order at the start
    bool isIn = false;                        // flying to its tray slot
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
        const ludo::Token* place = state();
        return place != nullptr && ((place->open && isAnimated) || isOpenState) &&
               place->cell + count <= ludo::home_cell_of(seat);
    }

    friend struct LudoTestAccess;
};

} // namespace varnolet
