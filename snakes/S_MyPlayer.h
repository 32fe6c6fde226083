// One seat of a Snakes and Ladders match: the roll (a touch on the dice for a person, at once for
// the computer), the dice spin and settle, the square-by-square walk of the seat's single piece,
// and the snake or ladder at the end of the move.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "game/seat_context.h"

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

    engine::ObjectRef myPuck;
    engine::ObjectRef dice;
    engine::Ref<Grid_generate> Grid_sc;
    engine::Ref<S_player_sc> plyer;

private:
    bool rotate = false;
    engine::Vec3 diceangle;

public:
    int count = 0;
    int previousCount = 0;
    bool isPlayer = false;
    bool isPlayable = false;
    SeatContextRef UI; // the scene's menu controller
    int nextcount = 1;
    bool move = true;

    // Whether the dice is spinning, for the driver and tests.
    bool spinning() const { return rotate; }

private:
    void newangle();
    engine::Sequence dicestop();
    engine::Sequence next();
    void roll_start();
    // The position of square n, or nothing when the board lacks it.
    bool square_position(int square, engine::Vec3& position) const;
};

} // namespace varnolet
