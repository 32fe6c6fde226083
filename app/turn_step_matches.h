// Simulated matches on the games' turn steps alone (ludo/match.h, snakes/match.h), with no
// scene: the same draws, decisions, winner and turns as the scene's frames, and the frames the
// scene would take at the default step, counted from what each step decided.
#pragma once

#include "app/simulate.h"

namespace varnolet::simulate {

MatchResult play_ludo_turn_steps(const MatchOptions& options);
MatchResult play_snakes_turn_steps(const MatchOptions& options);

} // namespace varnolet::simulate
