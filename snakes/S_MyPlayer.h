// One seat of a Snakes and Ladders match: the roll (a touch on the dice for a person, at once for
// the computer), the dice spin and settle, the square-by-square walk of the seat's single piece,
// and the snake or ladder at the end of the move.
#pragma once

#include "assets/jumps.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"

namespace varnolet {

class Grid_generate;
class S_player_sc;
class S_UI_Manager;

// Euler angles (degrees) that show each rolled value, for value 1 to 6.
inline constexpr engine::Vec3 snakes_face_angles[] = {
    {180, 0, 0}, {0, 0, 0}, {90, 90, 0}, {90, 0, 0}, {0, 270, 0}, {270, 0, 0},
};

inline constexpr int snakes_last_square = 100;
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
    bool player_start = false;
    bool isPlayable = false;
    engine::Ref<S_UI_Manager> UI;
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
    // The effect source when sound effects are on and it and the clip slot exist.
    engine::AudioSource* effect_source(std::size_t slot) const;
};

} // namespace varnolet
