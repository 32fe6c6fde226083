// The levels' choices over the match.
#include "ludo/computer.h"

#include "ludo/hard_search.h"

namespace varnolet::ludo {

// Picks the token for the seat whose turn it is by that seat's own level: an even draw over the
// legal moves, the Hard search, or the ordered rules, which take no number from the stream.
int easy_choice(const Match& match, LevelStream& stream) {
    const MoveList moves = legal_moves(match);
    if (moves.size == 0) {
        return -1;
    }
    return moves.tokens[static_cast<std::size_t>(stream.range(0, static_cast<int>(moves.size)))];
}

int computer_move(const Match& match, LevelStream& stream) {
    switch (match.seats[static_cast<std::size_t>(match.current)].level) {
    case Level::easy:
        return easy_choice(match, stream);
    case Level::hard:
        return hard_choice(match, stream);
    case Level::classic:
        break;
    }
    return classic_choice(match).token;
}

} // namespace varnolet::ludo
