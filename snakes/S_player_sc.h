// The Snakes and Ladders turn manager: whose turn it is, the phase of that turn, the seat handler
// that belongs to the phase, the turn caption and the current seat's avatar.
#pragma once

#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "game/types.h"

#include <vector>

namespace varnolet {

class S_MyPlayer;

class S_player_sc : public engine::BehaviourOf<S_player_sc> {
public:
    S_player_sc() = default;

    void start() override;
    void update() override;

    // Hides the avatar shown last and shows the seat's own.
    void setPlayerVisibility(int index);

    // The match is over: no seat is called any more, and the turn caption is hidden.
    void end_match();

    // The seat whose turn it is, for the driver and tests.
    playertype player_chance() const { return playerChance; }
    // Whether the turn goes on in the next frame without a touch or a timed step.
    bool moves_on_by_itself() const;

private:
    playertype playerChance = yellow;

public:
    playerHandle playerProgress = playerHandle::strike;
    engine::ObjectRef grid; // its child "turntext" carries the caption's text mesh
    std::vector<engine::Ref<S_MyPlayer>> Players;
    int passindex = 0;
    std::vector<engine::ObjectRef> playersAvatar;

private:
    int MaxPlayer = 4;
    int prev = 1;

public:
    int startingPlayer = 0;

private:
    void Handle_player(int index);
    void pass_turn(int index);
    // Whether setPlayerVisibility(index) has everything it touches.
    bool can_show_avatar(int index) const;
    engine::TextMesh* caption() const;

    bool running_ = false; // the start step completed
};

} // namespace varnolet
