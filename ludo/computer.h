// The computer's choice of the token that moves by the value in play, by the level of the seat
// whose turn it is: Easy, Classic (the ordered rules) or Hard (hard_search.h). Only Easy and Hard
// draw random numbers, from the level's own stream; none reads or draws the game's dice.
#pragma once

#include "game/turn.h"
#include "ludo/level.h"
#include "ludo/match.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace varnolet::ludo {

// Easy: a legal move a beginner makes, taken at random from the tokens that can move; -1 to pass.
int easy_choice(const Match& match, LevelStream& stream);

// The current seat's token, -1 to pass, as its level chooses.
int computer_move(const Match& match, LevelStream& stream);

// The level streams of a match's four seats, seeded from the match's seed.
using LevelStreams = std::array<LevelStream, seat_count>;
inline LevelStreams level_streams(std::uint64_t match_seed) {
    return {LevelStream(match_seed, 0), LevelStream(match_seed, 1), LevelStream(match_seed, 2),
            LevelStream(match_seed, 3)};
}

// One step of a match the computer plays for every seat: what the phase asks for, the seat's
// level choosing in `thinking`. Returns the seat that won with this step, or -1.
template <DrawSource Source> int computer_step(Match& match, Source& draws, LevelStreams& streams) {
    switch (match.phase) {
    case playerHandle::strike:
        roll(match, draws);
        break;
    case playerHandle::striking:
        settle_roll(match);
        break;
    case playerHandle::thinking:
        if (const int token =
                computer_move(match, streams[static_cast<std::size_t>(match.current)]);
            token >= 0) {
            commit(match, token);
        } else {
            no_move(match);
        }
        break;
    case playerHandle::movement:
        end_walk(match);
        break;
    case playerHandle::colliding:
        capture(match);
        if (finish_landing(match).arrived_home) {
            return winner(match);
        }
        break;
    case playerHandle::waiting:
        pass(match);
        break;
    }
    return -1;
}

} // namespace varnolet::ludo
