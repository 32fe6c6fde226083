// One seat of a Snakes and Ladders match as the scene shows it: the touch on the dice (at once for
// the computer), the spin and settled face, the walk of the seat's piece square by square, and
// the slide down a snake or up a ladder. The roll, the void roll, the jump and the end of the
// race are steps of the match (snakes/match.h), which this seat's handlers call.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "game/dice_roll.h"
#include "game/seat_context.h"
#include "snakes/match.h"

#include <memory>

namespace varnolet {

class Grid_generate;
class S_player_sc;

inline constexpr float snakes_piece_speed = 3; // units per second of scaled time

class S_MyPlayer : public engine::BehaviourOf<S_MyPlayer> {
public:
    S_MyPlayer() = default;

    void HandleTouch();
    void HandleStriking();
    void HandleMovement();
    void HandleColliding();

    // This seat in the match; nothing when the match is missing.
    snakes::Seat* state() const;

    engine::ObjectRef myPuck;
    engine::ObjectRef dice;
    engine::Ref<Grid_generate> Grid_sc;
    engine::Ref<S_player_sc> plyer;
    std::shared_ptr<snakes::Match> match; // the turn manager's
    int seat = 0;                         // this seat's index in the match
    SeatContextRef UI;                    // the scene's menu controller
    // The next square of the piece's walk.
    int nextcount = 1;
    bool move = true;

    // Whether the dice is spinning, for the driver and tests.
    bool spinning() const { return roll_.spinning(); }

private:
    engine::Sequence dicestop();
    engine::Sequence next();
    void roll_start();
    // The position of square n, or nothing when the board lacks it.
    bool square_position(int square, engine::Vec3& position) const;
    // Whether the touch hit a seat's dice.
    bool on_a_dice(const engine::SceneObject* hit) const;

    DiceRoll roll_;
};

} // namespace varnolet
