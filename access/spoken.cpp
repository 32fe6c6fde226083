// The sentences, each written whole with placeholders {0}, {1}... for what it names, so that a
// sentence reads as one text wherever its parts go.
#include "access/spoken.h"

#include <cstddef>
#include <initializer_list>
#include <string>

namespace varnolet::spoken {
namespace {

// Puts the arguments into the placeholders {0} to {9} of `pattern`.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (index < arguments.size()) {
                text += *(arguments.begin() + static_cast<std::ptrdiff_t>(index));
                i += 2;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

std::string number(int value) {
    return std::to_string(value);
}

std::string place(Place where) {
    switch (where.kind) {
    case Place::Kind::yard:
        return "the yard";
    case Place::Kind::home:
        return "home";
    case Place::Kind::square:
        break;
    }
    return fill("square {0}", {number(where.square)});
}

// "square 14 to 20", "square 53 to home": the second square's word is not said again.
std::string route(Place from, Place to) {
    if (from.kind == Place::Kind::square && to.kind == Place::Kind::square) {
        return fill("square {0} to {1}", {number(from.square), number(to.square)});
    }
    return fill("{0} to {1}", {place(from), place(to)});
}

// "a", "a and b", "a, b and c".
template <class Item, class Words>
std::string listed(std::span<const Item> items, const Words& words) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text += i + 1 == items.size() ? " and " : ", ";
        }
        text += words(items[i]);
    }
    return text;
}

} // namespace

std::string ludo_board() {
    return "Ludo board";
}
std::string snakes_board() {
    return "Snakes and Ladders board";
}
std::string menus() {
    return "Varnolet, Ludo and Snakes and Ladders";
}

std::string advertisement() {
    return "Advertisement";
}
std::string close_the_ad() {
    return "Close the ad";
}

std::string roll_the_dice() {
    return "Roll the dice";
}

std::string token_option(int token, Place from, const Place* to) {
    if (to == nullptr) {
        return fill("Token {0}, {1}, cannot move", {number(token), place(from)});
    }
    if (from.kind == Place::Kind::yard) {
        return fill("Token {0}, out of the yard to {1}", {number(token), place(*to)});
    }
    return fill("Token {0}, {1}", {number(token), route(from, *to)});
}

std::string back() {
    return "Back";
}
std::string rate() {
    return "Rate the app";
}
std::string share() {
    return "Share the app";
}
std::string more_games() {
    return "More games";
}
std::string settings() {
    return "Settings";
}
std::string sound_effects() {
    return "Sound effects";
}
std::string music() {
    return "Music";
}

std::string match_begins(std::span<const std::string> seats) {
    std::string list;
    for (const std::string& seat : seats) {
        if (!list.empty()) {
            list += "; ";
        }
        list += seat;
    }
    return fill("The match begins: {0}.", {list});
}
std::string seat_of(std::string_view colour, std::string_view who) {
    return fill("{0}, {1}", {colour, who});
}
std::string person() {
    return "person";
}
std::string computer() {
    return "computer";
}

std::string your_turn(std::string_view seat) {
    return fill("{0}'s turn: roll the dice.", {seat});
}
std::string roll_again(std::string_view seat) {
    return fill("{0}, roll again.", {seat});
}
std::string rolled(std::string_view seat, int value) {
    return fill("{0} rolled {1}.", {seat, number(value)});
}
std::string rolled_and_rolls_again(std::string_view seat, int value) {
    return fill("{0} rolled {1}: roll again.", {seat, number(value)});
}
std::string second_six(std::string_view seat) {
    return fill("{0} rolled a second 6: roll again; a third loses the turn.", {seat});
}
std::string rolled_no_move(std::string_view seat, int value) {
    return fill("{0} rolled {1}: no move.", {seat, number(value)});
}
std::string third_six(std::string_view seat) {
    return fill("{0} rolled a third 6: the turn is lost.", {seat});
}

std::string choose_token(int value, std::span<const std::string> options) {
    std::string list;
    for (const std::string& option : options) {
        if (!list.empty()) {
            list += "; ";
        }
        list += option;
    }
    return fill("Choose a token for {0}: {1}.", {number(value), list});
}
std::string no_token_moves(std::string_view seat, int value) {
    return fill("{0} has no token that can move {1}.", {seat, number(value)});
}
std::string brings_out(std::string_view seat, int token) {
    return fill("{0} brings token {1} out to square 1.", {seat, number(token)});
}
std::string moves_token(std::string_view seat, int token, Place from, Place to) {
    return fill("{0} moves token {1} from {2}.", {seat, number(token), route(from, to)});
}
std::string captures(std::string_view seat, std::string_view captured) {
    return fill("{0} captured {1}: back to the yard.", {seat, captured});
}

std::string moves_piece(std::string_view seat, int value, int from, int to) {
    if (from < 1) {
        return fill("{0} rolled {1} and moves to square {2}.", {seat, number(value), number(to)});
    }
    return fill("{0} rolled {1} and moves from square {2} to {3}.",
                {seat, number(value), number(from), number(to)});
}
std::string climbs(std::string_view seat, int from, int to) {
    return fill("{0} climbs a ladder from square {1} to {2}.", {seat, number(from), number(to)});
}
std::string slides(std::string_view seat, int from, int to) {
    return fill("{0} slides down a snake from square {1} to {2}.",
                {seat, number(from), number(to)});
}
std::string finishes(std::string_view seat, int place) {
    return fill("{0} reaches square 100 in place {1}.", {seat, number(place)});
}

std::string computer_turn(std::string_view seat, std::span<const int> rolls,
                          std::span<const std::string> results) {
    const std::string thrown = listed(rolls, [](int value) { return number(value); });
    std::string outcome;
    for (const std::string& result : results) {
        if (!outcome.empty()) {
            outcome += ", ";
        }
        outcome += result;
    }
    if (outcome.empty()) {
        return fill("{0} rolled {1}.", {seat, thrown});
    }
    return fill("{0} rolled {1}: {2}.", {seat, thrown, outcome});
}
std::string result_out(int token) {
    return fill("token {0} out", {number(token)});
}
std::string result_token_to(int token, Place to) {
    if (to.kind == Place::Kind::home) {
        return fill("token {0} home", {number(token)});
    }
    return fill("token {0} to {1}", {number(token), place(to)});
}
std::string result_captures(std::string_view captured) {
    return fill("captures {0}", {captured});
}
std::string result_no_move() {
    return "no move";
}
std::string result_turn_lost() {
    return "the turn is lost";
}
std::string result_piece_to(int square) {
    return fill("to square {0}", {number(square)});
}
std::string result_ladder_to(int square) {
    return fill("up a ladder to {0}", {number(square)});
}
std::string result_snake_to(int square) {
    return fill("down a snake to {0}", {number(square)});
}

std::string as_sentences(std::span<const std::string> texts) {
    std::string said;
    for (const std::string& text : texts) {
        if (text.empty()) {
            continue;
        }
        if (!said.empty()) {
            said += ' ';
        }
        said += text;
        const char last = text.back();
        if (last != '.' && last != '?' && last != '!' && last != ':') {
            said += '.';
        }
    }
    return said;
}

} // namespace varnolet::spoken
