// The Snakes and Ladders turn manager: holds the match (snakes/match.h), calls the current seat's
// handler for the phase in every frame, passes the turn by the match's step, and shows the
// current seat: its avatar and the turn caption.
#pragma once

#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "game/types.h"
#include "snakes/match.h"

#include <memory>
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

    // Whose turn it is (`playerChance`) and its phase (`playerProgress`), from the match.
    playertype player_chance() const { return static_cast<playertype>(match->current); }
    playerHandle phase() const { return match->phase; }
    // Whether the turn goes on in the next frame without a touch or a timed step.
    bool moves_on_by_itself() const;

    // The match: every seat's square, whose turn it is and its phase. The scene hands the same
    // match to the seats, which show it; only its steps change it.
    std::shared_ptr<snakes::Match> match = std::make_shared<snakes::Match>();
    engine::ObjectRef grid;
    engine::ObjectRef caption; // carries the turn caption's text mesh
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
    engine::TextMesh* caption_text() const;

    bool running_ = false; // the start step completed
};

} // namespace varnolet
