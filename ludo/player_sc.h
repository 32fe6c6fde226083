// The Ludo turn manager: whose turn it is and in which phase, one seat handler per frame, the
// pass of the turn to the next seat that plays, and the dice and avatar highlight of the current
// seat.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/types.h"

#include <array>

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

    // Read access for the driver and tests.
    playertype player_chance() const { return playerChance; }
    int previous_avatar() const { return prev; }

private:
    playertype playerChance = yellow;

public:
    playerHandle playerProgress = playerHandle::strike;
    engine::ObjectRef grid;
    std::array<engine::Ref<MyPlayer>, 4> Players;
    int passindex = 0;
    std::array<engine::Vec3, 4> dicePos{};
    std::array<engine::ObjectRef, 4> playersAvatar;
    engine::ObjectRef dice;

private:
    int MaxPlayer = 4;
    int prev = 1;

public:
    int startingPlayer = 0;

private:
    bool finished_ = false;

    friend struct LudoTestAccess;
};

} // namespace varnolet
