// The notices that a match and the menus raise, and their words. Each notice is a whole sentence
// with blanks (a seat's name, a number) filled in one place, notice_text(), so that a sentence can
// be translated as a whole. Raising one costs nothing but the call: a controller that shows no
// notices (a match played with no screen) builds no text.
#pragma once

#include <string>
#include <string_view>

namespace varnolet {

enum class NoticeKind {
    no_move,          // Ludo: a lone non-six with no token out, or a held value no token can use
    third_six,        // Ludo: the third six in a row voids the turn
    roll_again,       // Ludo: a person rolled a six and rolls again
    pick_token,       // Ludo: a person is offered the tokens that can move the value in play
    capture,          // Ludo: a token sent a lone rival token back to its yard
    token_home,       // Ludo: a token reached the home cell
    overshoot,        // Snakes and Ladders: the roll would go past square 100
    ladder,           // Snakes and Ladders: the piece climbed a ladder
    snake,            // Snakes and Ladders: the piece slid down a snake
    finished,         // Snakes and Ladders among people: a seat reached 100 and left the board
    no_browser,       // rate: no browser could be opened
    no_more_games,    // more games: nothing to show
    settings_unsaved, // a setting could not be saved: it holds for this session only
};

// What happened, with the words that fill its sentence's blanks.
struct Notice {
    NoticeKind kind = NoticeKind::no_move;
    std::string_view seat = {};  // the seat it concerns, by the name the board shows (its tag)
    std::string_view other = {}; // a second seat: the one captured
    int value = 0;               // the rolled value, the square left, or the place won
    int to = 0;                  // the square reached
};

// Whether the notice asks the person to do something: it goes as soon as they have done it.
bool is_prompt(NoticeKind kind);

// The sentence the notice shows.
std::string notice_text(const Notice& notice);

} // namespace varnolet
