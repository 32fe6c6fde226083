// The Hard computer: a search over the rest of its turn, played on copies of the match with the
// turn's own steps, and a position evaluation of its own. The search looks at every face the dice
// could show; it never draws from, reads or reorders the game's dice, and it does not know when a
// seat's forced six will come.
#pragma once

#include "ludo/level.h"
#include "ludo/match.h"

namespace varnolet::ludo {

// The token of the current seat that Hard moves with the value in play, -1 to pass. `stream` is
// Hard's own: it settles a tie between moves that the search values alike.
int hard_choice(const Match& match, LevelStream& stream);

// How good the position is for `seat`, as the search weighs its leaves: its tokens' progress,
// safety and danger against those of the seats it plays against. Higher is better.
double hard_evaluation(const Match& match, int seat);

} // namespace varnolet::ludo
