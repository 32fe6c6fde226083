// The Ludo turn manager: holds the match (ludo/match.h), calls the current seat's handler for the
// phase in every frame, passes the turn by the match's step, and shows the current seat: the dice
// at its place and its avatar lit.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/types.h"
#include "ludo/match.h"

#include <array>
#include <memory>
#include <vector>

namespace varnolet {

class MyPlayer;

class player_sc : public engine::BehaviourOf<player_sc> {
public:
    void start() override;  // match start
    void update() override; // the dispatch

    void Handle_player(int index);
    void setPlayerVisibility(int index);
    // Whether the turn goes on in the next frame without a touch or a timed step.
    bool moves_on_by_itself() const;

    // The match is won: no seat is called any more.
    void end_match() { finished_ = true; }

    // Whose turn it is (`playerChance`) and its phase (`playerProgress`), from the match.
    playertype player_chance() const { return static_cast<playertype>(match->current); }
    playerHandle phase() const { return match->phase; }
    int previous_avatar() const { return prev; }

    // The position of cell `index` of the board's cell list, when the board has it.
    bool cell_position(int index, engine::Vec3& position) const;

    // The match: every seat's tokens, values and counters, whose turn it is and its phase. The
    // scene hands the same match to the seats and their tokens, which show it; only its steps
    // change it.
    std::shared_ptr<ludo::Match> match = std::make_shared<ludo::Match>(ludo::new_match());
    engine::ObjectRef grid;
    // The board's cells in index order: the ring, then the home columns.
    std::vector<engine::ObjectRef> cells;
    std::array<engine::Ref<MyPlayer>, 4> Players;
    int passindex = 0;
    std::array<engine::Vec3, 4> dicePos{};
    std::array<engine::ObjectRef, 4> playersAvatar;
    // The parts of each avatar that show the current seat: the picture (which pulses, and is
    // white or gray) and the two markers shown only for the current seat.
    struct AvatarParts {
        engine::ObjectRef picture;
        engine::ObjectRef marker;
        engine::ObjectRef arrow;
    };
    std::array<AvatarParts, 4> avatarParts;
    engine::ObjectRef dice;

private:
    int prev = 1;

public:
    int startingPlayer = 0;

private:
    void pass_turn(MyPlayer& seat);

    bool finished_ = false;

    friend struct LudoTestAccess;
};

} // namespace varnolet
