// Every sentence and name the app says to assistive technology, as whole sentences in one place,
// each a message shown in the language in force: what a watcher of the screen would see (whose
// turn it is, a roll, the tokens that may move and where each would land, a move, a capture, a
// ladder or a snake, a win), the names of the game's own controls and of the buttons that show a
// picture only, and the name of what the screen shows.
#pragma once

#include "engine/translation.h"

#include <span>
#include <string_view>

namespace varnolet::spoken {

using engine::Message;

// Where a Ludo token stands, as a person counts along its own lap: the yard, squares 1 (its start
// cell) to 56, or home (square 57, its home cell).
struct Place {
    enum class Kind { yard, square, home };
    Kind kind = Kind::yard;
    int square = 0;
};

// Names of what the screen shows, for the page's canvas.
Message ludo_board();
Message snakes_board();
Message menus();
Message advertisement();

// Names of controls.
Message roll_the_dice();
// "Token 2, square 14 to 20"; without a landing, the token cannot move by the value in play.
Message token_option(int token, Place from, const Place* to);
Message close_the_ad();
Message back();
Message rate();
Message share();
Message more_games();
Message settings();
Message sound_effects();
Message music();
Message language();

// A match begins; each seat is a colour (a seat's tag) and who plays it.
struct SeatPlayer {
    std::string_view colour;
    Message who;
};
Message match_begins(std::span<const SeatPlayer> seats);
Message person();
Message computer();

// A person's turn, in both games; `seat` is a seat's tag.
Message your_turn(std::string_view seat);
Message roll_again(std::string_view seat);
Message rolled(std::string_view seat, int value);
Message rolled_and_rolls_again(std::string_view seat, int value);
// Ludo's second six in a row: a third would lose the turn.
Message second_six(std::string_view seat);
Message rolled_no_move(std::string_view seat, int value);
Message third_six(std::string_view seat);

// Ludo.
// The offer for the value in play: "Choose a token for 4: token 1, square 3 to 7; ...".
Message choose_token(int value, std::span<const Message> offered);
Message no_token_moves(std::string_view seat, int value);
Message brings_out(std::string_view seat, int token);
Message moves_token(std::string_view seat, int token, Place from, Place to);
Message captures(std::string_view seat, std::string_view captured);

// Snakes and Ladders.
Message moves_piece(std::string_view seat, int value, int from, int to);
Message climbs(std::string_view seat, int from, int to);
Message slides(std::string_view seat, int from, int to);
Message finishes(std::string_view seat, int place);

// A computer's turn as one sentence: its rolls and, in order, what came of them.
Message computer_turn(std::string_view seat, std::span<const int> rolls,
                      std::span<const Message> results);
// What comes of a computer's roll, for computer_turn.
Message result_out(int token);
Message result_token_to(int token, Place to);
Message result_captures(std::string_view captured);
Message result_no_move();
Message result_turn_lost();
Message result_piece_to(int square);
Message result_ladder_to(int square);
Message result_snake_to(int square);

// Two sentences said as one: a roll, then what follows it.
Message then(const Message& first, const Message& second);
// A text of a screen or a dialog as a sentence: with a full stop unless it ends as one.
Message as_sentence(std::string_view text);

} // namespace varnolet::spoken
