// The sentences, each written whole with placeholders {0}, {1}... for what it names, so that a
// translation reads as one sentence wherever its parts go.
#include "access/spoken.h"

#include "game/seat_words.h"

#include <cstddef>
#include <string>

namespace varnolet::spoken {
namespace {

Message number(int value) {
    return Message::verbatim(std::to_string(value));
}

Message seat_of(std::string_view tag) {
    return seat_in_sentence(tag);
}

Message place(Place where) {
    switch (where.kind) {
    case Place::Kind::yard:
        // TRANSLATORS: where a Ludo token waits before it comes out, as "from the yard".
        return Message("the yard");
    case Place::Kind::home:
        // TRANSLATORS: a Ludo token's last cell, as "to home".
        return Message("home");
    case Place::Kind::square:
        break;
    }
    return Message("square {0}", {number(where.square)});
}

// "square 14 to 20", "square 53 to home": the second square's word is not said again.
Message route(Place from, Place to) {
    if (from.kind == Place::Kind::square && to.kind == Place::Kind::square) {
        return Message("square {0} to {1}", {number(from.square), number(to.square)});
    }
    return Message("{0} to {1}", {place(from), place(to)});
}

// "a", "a and b", "a, b and c".
template <class Item, class Words> Message listed(std::span<const Item> items, const Words& words) {
    if (items.empty()) {
        return Message::verbatim("");
    }
    Message list = words(items[0]);
    for (std::size_t i = 1; i < items.size(); ++i) {
        list = i + 1 == items.size()
                   // TRANSLATORS: the last two of a list of rolls, "6 and 3".
                   ? Message("{0} and {1}", {list, words(items[i])})
                   // TRANSLATORS: the items of a list before its last two, "6, 6".
                   : Message("{0}, {1}", {list, words(items[i])});
    }
    return list;
}

// "a; b; c": a list of options or of seats.
Message options(std::span<const Message> items) {
    if (items.empty()) {
        return Message::verbatim("");
    }
    Message list = items[0];
    for (std::size_t i = 1; i < items.size(); ++i) {
        // TRANSLATORS: two items of a list of options ("token 1, square 3 to 7; token 2, ...").
        list = Message("{0}; {1}", {list, items[i]});
    }
    return list;
}

} // namespace

Message ludo_board() {
    return Message("Ludo board");
}
Message snakes_board() {
    return Message("Snakes and Ladders board");
}
Message menus() {
    return Message("Varnolet, Ludo and Snakes and Ladders");
}
Message advertisement() {
    return Message("Advertisement");
}

Message roll_the_dice() {
    return Message("Roll the dice");
}

Message token_option(int token, Place from, const Place* to) {
    if (to == nullptr) {
        // TRANSLATORS: a Ludo token offered to a person that cannot use the value in play.
        return Message("Token {0}, {1}, cannot move", {number(token), place(from)});
    }
    if (from.kind == Place::Kind::yard) {
        return Message("Token {0}, out of the yard to {1}", {number(token), place(*to)});
    }
    // TRANSLATORS: a Ludo token offered to a person, where it stands and where it would land:
    // "Token 2, square 14 to 20".
    return Message("Token {0}, {1}", {number(token), route(from, *to)});
}

Message close_the_ad() {
    return Message("Close the ad");
}
Message back() {
    return Message("Back");
}
Message rate() {
    return Message("Rate the app");
}
Message share() {
    return Message("Share the app");
}
Message more_games() {
    return Message("More games");
}
Message settings() {
    return Message("Settings");
}
Message sound_effects() {
    return Message("Sound effects");
}
Message music() {
    return Message("Music");
}
Message language() {
    return Message("Language");
}

Message match_begins(std::span<const SeatPlayer> seats) {
    std::vector<Message> players;
    for (const SeatPlayer& seat : seats) {
        // TRANSLATORS: a seat of a match beginning and who plays it: "Yellow, User".
        players.push_back(Message("{0}, {1}", {seat_colour(seat.colour), seat.who}));
    }
    return Message("The match begins: {0}.", {options(players)});
}
Message person() {
    // TRANSLATORS: who plays a seat: a person (not the computer).
    return Message("person");
}
Message computer() {
    // TRANSLATORS: who plays a seat: the computer.
    return Message("computer");
}

Message your_turn(std::string_view seat) {
    return Message("{0}'s turn: roll the dice.", {seat_of(seat)});
}
Message roll_again(std::string_view seat) {
    return Message("{0}, roll again.", {seat_of(seat)});
}
Message rolled(std::string_view seat, int value) {
    return Message("{0} rolled {1}.", {seat_of(seat), number(value)});
}
Message rolled_and_rolls_again(std::string_view seat, int value) {
    return Message("{0} rolled {1}: roll again.", {seat_of(seat), number(value)});
}
Message second_six(std::string_view seat) {
    return Message("{0} rolled a second 6: roll again; a third loses the turn.", {seat_of(seat)});
}
Message rolled_no_move(std::string_view seat, int value) {
    return Message("{0} rolled {1}: no move.", {seat_of(seat), number(value)});
}
Message third_six(std::string_view seat) {
    return Message("{0} rolled a third 6: the turn is lost.", {seat_of(seat)});
}

Message choose_token(int value, std::span<const Message> offered) {
    return Message("Choose a token for {0}: {1}.", {number(value), options(offered)});
}
Message no_token_moves(std::string_view seat, int value) {
    return Message("{0} has no token that can move {1}.", {seat_of(seat), number(value)});
}
Message brings_out(std::string_view seat, int token) {
    return Message("{0} brings token {1} out to square 1.", {seat_of(seat), number(token)});
}
Message moves_token(std::string_view seat, int token, Place from, Place to) {
    return Message("{0} moves token {1} from {2}.",
                   {seat_of(seat), number(token), route(from, to)});
}
Message captures(std::string_view seat, std::string_view captured) {
    return Message("{0} captured {1}: back to the yard.", {seat_of(seat), seat_of(captured)});
}

Message moves_piece(std::string_view seat, int value, int from, int to) {
    if (from < 1) {
        return Message("{0} rolled {1} and moves to square {2}.",
                       {seat_of(seat), number(value), number(to)});
    }
    return Message("{0} rolled {1} and moves from square {2} to {3}.",
                   {seat_of(seat), number(value), number(from), number(to)});
}
Message climbs(std::string_view seat, int from, int to) {
    return Message("{0} climbs a ladder from square {1} to {2}.",
                   {seat_of(seat), number(from), number(to)});
}
Message slides(std::string_view seat, int from, int to) {
    return Message("{0} slides down a snake from square {1} to {2}.",
                   {seat_of(seat), number(from), number(to)});
}
Message finishes(std::string_view seat, int place) {
    return Message("{0} reaches square 100 in place {1}.", {seat_of(seat), number(place)});
}

Message computer_turn(std::string_view seat, std::span<const int> rolls,
                      std::span<const Message> results) {
    const Message thrown = listed(rolls, [](int value) { return number(value); });
    if (results.empty()) {
        return Message("{0} rolled {1}.", {seat_of(seat), thrown});
    }
    Message outcome = results[0];
    for (std::size_t i = 1; i < results.size(); ++i) {
        // TRANSLATORS: what came of a computer's rolls, one after the other: "token 1 out, token
        // 1 to square 4".
        outcome = Message("{0}, {1}", {outcome, results[i]});
    }
    // TRANSLATORS: a computer's whole turn: "Blue rolled 6 and 3: token 1 out, token 1 to
    // square 4."
    return Message("{0} rolled {1}: {2}.", {seat_of(seat), thrown, outcome});
}
Message result_out(int token) {
    return Message("token {0} out", {number(token)});
}
Message result_token_to(int token, Place to) {
    if (to.kind == Place::Kind::home) {
        return Message("token {0} home", {number(token)});
    }
    return Message("token {0} to {1}", {number(token), place(to)});
}
Message result_captures(std::string_view captured) {
    return Message("captures {0}", {seat_of(captured)});
}
Message result_no_move() {
    return Message("no move");
}
Message result_turn_lost() {
    return Message("the turn is lost");
}
Message result_piece_to(int square) {
    return Message("to square {0}", {number(square)});
}
Message result_ladder_to(int square) {
    return Message("up a ladder to {0}", {number(square)});
}
Message result_snake_to(int square) {
    return Message("down a snake to {0}", {number(square)});
}

Message then(const Message& first, const Message& second) {
    return Message::verbatim(first.shown() + " " + second.shown());
}

Message as_sentence(std::string_view text) {
    std::string said(text);
    // The marks that end a sentence in the app's languages: Latin, Devanagari, Arabic.
    for (const std::string_view end : {".", "?", "!", ":", "\u0964", "\u061f"}) {
        if (said.ends_with(end)) {
            return Message::verbatim(said);
        }
    }
    if (!said.empty()) {
        said += '.';
    }
    return Message::verbatim(said);
}

} // namespace varnolet::spoken
