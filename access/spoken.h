// Every sentence and name the app says to assistive technology, as whole sentences in one place:
// what a watcher of the screen would see (whose turn it is, a roll, the tokens that may move and
// where each would land, a move, a capture, a ladder or a snake, a win), the names of the game's
// own controls, and the name of what the screen shows.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace varnolet::spoken {

// Where a Ludo token stands, as a person counts along its own lap: the yard, squares 1 (its start
// cell) to 56, or home (square 57, its home cell).
struct Place {
    enum class Kind { yard, square, home };
    Kind kind = Kind::yard;
    int square = 0;
};

// Names of what the screen shows, for the page's canvas.
std::string ludo_board();
std::string snakes_board();
std::string menus();
std::string advertisement();
std::string close_the_ad();

// The controls of a match.
std::string roll_the_dice();
// "Token 2, square 14 to 20"; without a landing, the token cannot move by the value in play.
std::string token_option(int token, Place from, const Place* to);
// Names of switches and icon buttons.
std::string back();
std::string rate();
std::string share();
std::string more_games();
std::string settings();
std::string sound_effects();
std::string music();

// A match begins; `seats` are "Yellow, User", "Green, BOT" (seat_of below).
std::string match_begins(std::span<const std::string> seats);
std::string seat_of(std::string_view colour, std::string_view who);
std::string person();
std::string computer();

// A person's turn, in both games.
std::string your_turn(std::string_view seat);
std::string roll_again(std::string_view seat);
std::string rolled(std::string_view seat, int value);
std::string rolled_and_rolls_again(std::string_view seat, int value);
// Ludo's second six in a row: a third would lose the turn.
std::string second_six(std::string_view seat);
std::string rolled_no_move(std::string_view seat, int value);
std::string third_six(std::string_view seat);

// Ludo.
// The offer for the value in play: "Choose a token for 4: token 1, square 3 to 7; ...".
std::string choose_token(int value, std::span<const std::string> options);
std::string no_token_moves(std::string_view seat, int value);
std::string brings_out(std::string_view seat, int token);
std::string moves_token(std::string_view seat, int token, Place from, Place to);
std::string captures(std::string_view seat, std::string_view captured);

// Snakes and Ladders.
std::string moves_piece(std::string_view seat, int value, int from, int to);
std::string climbs(std::string_view seat, int from, int to);
std::string slides(std::string_view seat, int from, int to);
std::string finishes(std::string_view seat, int place);

// A computer's turn as one sentence: its rolls and, in order, what came of them.
std::string computer_turn(std::string_view seat, std::span<const int> rolls,
                          std::span<const std::string> results);
// What comes of a computer's roll, for computer_turn.
std::string result_out(int token);
std::string result_token_to(int token, Place to);
std::string result_captures(std::string_view captured);
std::string result_no_move();
std::string result_turn_lost();
std::string result_piece_to(int square);
std::string result_ladder_to(int square);
std::string result_snake_to(int square);

// Texts of a screen or a dialog said one after the other: each ends as a sentence.
std::string as_sentences(std::span<const std::string> texts);

} // namespace varnolet::spoken
