// The Ludo match as a watcher sees it, what it says of it, and its controls.
#include "access/ludo_watch.h"

#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace varnolet {
namespace {

// Copies the live Ludo match into plain values, works out squares along a seat's lap, offers a
// person's controls, and turns the differences between two successive views into sentences.
// watch_ludo has to fill the view before observe reads it; observe then keeps a copy to compare
// with on its next call. A person's events are said as they happen, with a roll held back until it
// can be joined to what follows, while a computer's rolls and results are collected and said
// together. The spoken choices and the names of the token controls both go through landing and
// lap_place, so they give the same squares.
void watch_seat(const MyPlayer& seat, LudoSeatView& view) {
    const ludo::Seat* state = seat.state();
    if (state == nullptr) {
        // The whole view is reset, so nothing from a frame in which the seat had a state lingers.
        view = {};
        return;
    }
    view.playing = state->plays;
    view.person = state->person;
    view.colour = seat.tag;
    // Cleared first, because a seat whose label or text is missing would otherwise keep the name
    // read in an earlier frame.
    view.name.clear();
    if (const engine::SceneObject* label = seat.name.get();
        label != nullptr && label->text_mesh() != nullptr) {
        view.name = label->text_mesh()->text;
    }
    view.track = ludo::track(seat.seat);
    view.rolling = seat.spinning();
    view.face = state->last_roll;
    view.held.assign(state->held.begin(), state->held.end());
    view.home = state->tokens_home;
    view.tokens.clear();
    // A token that reached home has left the board, and the scene, with it.
    for (const engine::Ref<puck>& token_ref : seat.tokens) {
        const puck* token = token_ref.get();
        const ludo::Token* place = token != nullptr ? token->state() : nullptr;
        if (place == nullptr || place->home) {
            continue;
        }
        // The index counts from 0 and the number worn from 1, so index 2 is token 3.
        view.tokens.push_back({token->index + 1, *place, token->isReset, token->pulsing()});
    }
}

// Matches by number and not by position, because watch_seat leaves out tokens that are home: once
// token 2 is home, token 3 moves up one entry. The pointer leads into the seat's own vector and
// lasts only until that vector changes; it is null for a token that is not listed.
const LudoTokenView* find_token(const LudoSeatView& seat, int number) {
    const auto found =
        std::find_if(seat.tokens.begin(), seat.tokens.end(),
                     [number](const LudoTokenView& token) { return token.number == number; });
    return found != seat.tokens.end() ? &*found : nullptr;
}

bool any_offered(const LudoSeatView& seat) {
    return std::any_of(seat.tokens.begin(), seat.tokens.end(),
                       [](const LudoTokenView& token) { return token.offered; });
}

// Where a committed move ends: a move that stops on the lap's last ring cell with steps left goes
// on into the home column.
spoken::Place move_end(ludo::Token token, const ludo::SeatTrack& track) {
    // The token came in by value, so moving it into the home column here leaves the caller's token
    // where it was.
    if (ludo::enters_home_column(token)) {
        ludo::enter_home_column(token, track.startHome);
    }
    return lap_place(token, track);
}

std::vector<spoken::Message> offer_names(const LudoSeatView& seat, int value) {
    std::vector<spoken::Message> names;
    for (const LudoTokenView& token : seat.tokens) {
        if (!token.offered) {
            continue;
        }
        // Kept in a named local because token_option takes its address; a token that cannot move
        // by the value is named with its present place and a null destination.
        const std::optional<spoken::Place> to = landing(token.state, seat.track, value);
        names.push_back(spoken::token_option(token.number, lap_place(token.state, seat.track),
                                             to ? &*to : nullptr));
    }
    return names;
}

// The control over a world object: the screen rectangle of its 2D collider, or a square of
// `size` world units around its position.
engine::Control world_control(const engine::ScreenMapping& mapping,
                              const engine::SceneObject& object, float size) {
    engine::Control control;
    engine::Vec2 low;
    engine::Vec2 high;
    // Without a collider the square is centred on the object: size 1 at (3, 2) runs from (2.5,
    // 1.5) to (3.5, 2.5).
    if (!engine::collider_bounds_2d(object, low, high)) {
        const engine::Vec3 at = object.position();
        low = {at.x - size / 2, at.y - size / 2};
        high = {at.x + size / 2, at.y + size / 2};
    }
    control.min_corner = mapping.world_to_screen({low.x, low.y, 0});
    control.max_corner = mapping.world_to_screen({high.x, high.y, 0});
    return control;
}

} // namespace

// Sets shown before anything else, so a caller learns that there is no match even on the early
// return. The other fields then still hold what an earlier call read, and shown has to be checked
// before they are used.
void watch_ludo(const player_sc& turns, LudoView& view) {
    // Until its first frame the turn manager has not yet taken the starting seat.
    view.shown = turns.game_object().active_in_hierarchy() && turns.started() && turns.match;
    if (!turns.match) {
        return;
    }
    view.turn = static_cast<int>(turns.player_chance());
    view.phase = turns.phase();
    for (std::size_t seat = 0; seat < view.seats.size(); ++seat) {
        if (const MyPlayer* player = turns.Players[seat].get()) {
            watch_seat(*player, view.seats[seat]);
        } else {
            // A slot without a player is emptied, so a seat read earlier does not stay in the
            // reused view.
            view.seats[seat] = {};
        }
    }
}

// Counts squares from the seat's own start, so the same ring cell has a different number for seats
// that start elsewhere. Yard, ring, home column and home are told apart by the open flag and the
// cell number alone.
spoken::Place lap_place(const ludo::Token& token, const ludo::SeatTrack& track) {
    using Kind = spoken::Place::Kind;
    if (!token.open) {
        return {Kind::yard, 0};
    }
    // A lap covers 51 ring cells, squares 1 to 51; the home column's cells follow, the last of
    // them (square 57) home.
    constexpr int lap_squares = ludo::ring_length - 1;
    const int cell = token.cell;
    if (cell >= ludo::ring_length) {
        if (cell >= ludo::home_cell(track.startHome)) {
            return {Kind::home, lap_squares + ludo::home_column_length};
        }
        // The column continues the lap's numbering: the cell at startHome is square 52 and the one
        // after it 53.
        return {Kind::square, lap_squares + 1 + (cell - track.startHome)};
    }
    // Adding the ring length before the remainder keeps the value from going negative when the lap
    // wraps past cell 0. With startIndex 13, cell 13 is square 1 and cell 5 is (5 - 13 + 52) % 52
    // + 1 = 45.
    return {Kind::square, (cell - track.startIndex + ludo::ring_length) % ludo::ring_length + 1};
}

// Tries the move with the rules' own commit_move on a copy of the token, so the answer follows the
// same refusals as those rules and the match itself is not touched. The copy then holds the
// committed state that move_end reads.
std::optional<spoken::Place> landing(ludo::Token token, const ludo::SeatTrack& track, int value) {
    if (ludo::commit_move(token, track, value).result == ludo::CommitResult::refused) {
        return std::nullopt;
    }
    return move_end(token, track);
}

void add_ludo_controls(const engine::Engine& engine, const player_sc& turns,
                       std::vector<engine::Control>& controls) {
    // Nothing is offered while the match is inactive or time stands still, as then a roll or a
    // move could not play out on the screen.
    if (!turns.game_object().active_in_hierarchy() || engine.time_scale() <= 0 || !turns.match) {
        return;
    }
    const auto index = static_cast<std::size_t>(turns.player_chance());
    // A turn number outside the seats gives a null seat, which ends in the same early return as a
    // computer's turn.
    const MyPlayer* seat = index < turns.Players.size() ? turns.Players[index].get() : nullptr;
    const ludo::Seat* state = seat != nullptr ? seat->state() : nullptr;
    if (state == nullptr || !state->person) {
        return;
    }
    const engine::ScreenMapping mapping(engine);
    if (turns.phase() == playerHandle::strike) {
        if (const engine::SceneObject* dice = turns.dice.get();
            dice != nullptr && dice->active_in_hierarchy()) {
            const engine::CubeModel* cube = dice->cube_model();
            // This size matters only when the dice has no collider bounds: the cube's edge, or 1
            // without a cube model, times the horizontal scale.
            const float size = (cube != nullptr ? cube->size : 1) * dice->lossy_scale().x;
            engine::Control control = world_control(mapping, *dice, size);
            control.id = "dice";
            control.name = spoken::roll_the_dice().shown();
            control.key = "space";
            controls.push_back(std::move(control));
        }
        // While the seat is to roll, no token is offered, even when the dice itself is hidden.
        return;
    }
    // The held values must not be empty past this point, since the first of them is the value each
    // token's landing is worked out for.
    if (turns.phase() != playerHandle::thinking || state->held.empty()) {
        return;
    }
    const ludo::SeatTrack& track = ludo::track(seat->seat);
    for (const engine::Ref<puck>& token_ref : seat->tokens) {
        const puck* token = token_ref.get();
        const ludo::Token* place = token != nullptr ? token->state() : nullptr;
        if (place == nullptr || place->home || !token->pulsing()) {
            continue;
        }
        const int number = token->index + 1;
        const std::optional<spoken::Place> to = landing(*place, track, state->held.front());
        engine::Control control = world_control(mapping, token->game_object(), 1);
        // Built from the turn's seat index and the token's number, as in "token2.3", so that the
        // ids of a seat's tokens differ.
        control.id = "token" + std::to_string(index) + "." + std::to_string(number);
        control.name =
            spoken::token_option(number, lap_place(*place, track), to ? &*to : nullptr).shown();
        // The keyboard's own key for the token of that number.
        control.key = std::to_string(number);
        controls.push_back(std::move(control));
    }
}

// Puts the waiting roll in front of the sentence and forgets it, so the roll is said once, with
// the first event that follows it. With no roll waiting the sentence comes back unchanged.
spoken::Message LudoNarration::with_roll(const LudoSeatView& seat,
                                         const spoken::Message& sentence) {
    if (!pending_roll_) {
        return sentence;
    }
    spoken::Message said = spoken::then(spoken::rolled(seat.colour, *pending_roll_), sentence);
    pending_roll_.reset();
    return said;
}

void LudoNarration::say_event(const LudoSeatView& seat, const spoken::Message& sentence,
                              const spoken::Message& result, const Say& say) {
    // Set for a computer's event too: it is not said yet, but its notice must stay quiet because
    // the turn's sentence will tell it.
    covered_ = true;
    if (seat.person) {
        say(with_roll(seat, sentence));
    } else if (computer_) {
        computer_->results.push_back(result);
    }
}

// The view passed in supplies the seat's colour, so it must be one that still describes that turn.
// A turn without rolls ends silently, and because the record is dropped, a second call does
// nothing.
void LudoNarration::end_computer_turn(const LudoView& now, const Say& say) {
    if (!computer_) {
        return;
    }
    const LudoSeatView& seat = now.seats[static_cast<std::size_t>(computer_->seat)];
    if (!computer_->rolls.empty()) {
        say(spoken::computer_turn(seat.colour, computer_->rolls, computer_->results));
    }
    computer_.reset();
}

void LudoNarration::observe(const LudoView& now, const Say& say) {
    covered_ = false;
    if (!now.shown) {
        // Everything remembered goes, so the next shown view counts as a new match and is
        // announced from its beginning.
        previous_.reset();
        pending_roll_.reset();
        computer_.reset();
        return;
    }
    const auto turn = static_cast<std::size_t>(now.turn);
    const LudoSeatView& seat = now.seats[turn];
    const LudoView* before = previous_ ? &*previous_ : nullptr;
    if (before == nullptr) {
        std::vector<spoken::SeatPlayer> seats;
        for (const LudoSeatView& each : now.seats) {
            if (each.playing) {
                seats.push_back({each.colour, spoken::Message::verbatim(each.name)});
            }
        }
        say(spoken::match_begins(seats));
    }
    // The turn number alone cannot tell a new turn when the same seat plays again. Leaving the
    // waiting phase therefore counts as a start too: seat 0 waiting, then seat 0 ready to strike,
    // is a new turn.
    const bool same_turn =
        before != nullptr && before->turn == now.turn &&
        !(before->phase == playerHandle::waiting && now.phase != playerHandle::waiting);
    if (!same_turn) {
        if (computer_ && before != nullptr) {
            end_computer_turn(*before, say);
        }
        // A roll left over from the turn that ended must not be joined to the next seat's first
        // sentence.
        pending_roll_.reset();
        if (seat.person) {
            say(spoken::your_turn(seat.colour));
        } else {
            computer_ = ComputerTurn{now.turn, {}, {}};
        }
    }
    if (before == nullptr || !same_turn) {
        // The first frame of a turn only sets the base for comparison. The assignment overwrites
        // the view that before points to, so nothing may read before after it.
        previous_ = now;
        return;
    }
    const LudoSeatView& was = before->seats[turn];

    // The roll is decided once its value is held, or given up with the turn.
    if (before->phase == playerHandle::striking && now.phase != playerHandle::striking) {
        const int value = seat.face;
        covered_ = true;
        if (computer_) {
            computer_->rolls.push_back(value);
        }
        // Going back to strike straight from the roll means the seat rolls again. Two values held
        // by then mark the second six; a computer's roll is already in its list, so nothing more
        // is kept here.
        if (now.phase == playerHandle::strike) {
            if (seat.person) {
                say(seat.held.size() == 2 ? spoken::second_six(seat.colour)
                                          : spoken::rolled_and_rolls_again(seat.colour, value));
            }
        } else if (now.phase == playerHandle::waiting) {
            // The turn passed on without a choice: a six here is told as the third one, which
            // loses the turn, and any other value as a roll no token could use.
            const bool third_six = value == 6;
            say_event(seat,
                      third_six ? spoken::third_six(seat.colour)
                                : spoken::rolled_no_move(seat.colour, value),
                      third_six ? spoken::result_turn_lost() : spoken::result_no_move(), say);
        } else if (seat.person) {
            // Held back so that the roll and what comes of it, a move or a choice of tokens, make
            // one message through with_roll.
            pending_roll_ = value;
        }
    }

    // Moves of the seat's own tokens, once committed: the walk then shows where they go.
    for (const LudoTokenView& token : seat.tokens) {
        const LudoTokenView* old = find_token(was, token.number);
        // A token walking back has also changed cells, but it is told as a capture further down
        // and not as a move.
        if (old == nullptr || !token.state.open || token.walking_back) {
            continue;
        }
        if (!old->state.open) {
            say_event(seat, spoken::brings_out(seat.colour, token.number),
                      spoken::result_out(token.number), say);
            continue;
        }
        // A move that ends past the lap's last ring cell stops there first, with the steps left.
        const bool went_on = old->state.cell != token.state.cell ||
                             old->state.steps_into_home != token.state.steps_into_home;
        // move_end already gave the square inside the column when the move was committed, so the
        // later step from the ring into the column is not told a second time.
        const bool into_home_column =
            ludo::enters_home_column(old->state) && token.state.in_home_column;
        if (!went_on || into_home_column) {
            continue;
        }
        const spoken::Place to = move_end(token.state, seat.track);
        say_event(
            seat,
            spoken::moves_token(seat.colour, token.number, lap_place(old->state, seat.track), to),
            spoken::result_token_to(token.number, to), say);
    }

    // Captures: an opponent token starts its way back.
    for (std::size_t other = 0; other < now.seats.size(); ++other) {
        if (other == turn) {
            continue;
        }
        for (const LudoTokenView& token : now.seats[other].tokens) {
            const LudoTokenView* old = find_token(before->seats[other], token.number);
            // Only the frame in which the walk back begins counts; the frames that follow would
            // otherwise repeat the capture.
            if (token.walking_back && old != nullptr && !old->walking_back) {
                const std::string_view captured = now.seats[other].colour;
                say_event(seat, spoken::captures(seat.colour, captured),
                          spoken::result_captures(captured), say);
            }
        }
    }
    // A token home was said with its move.
    if (seat.home > was.home) {
        covered_ = true;
    }

    // The choice is said when the offer appears, not again in each frame it stays open. The check
    // for held values guards the reads of the first one below.
    if (now.phase == playerHandle::thinking && seat.person && any_offered(seat) &&
        !(before->phase == playerHandle::thinking && any_offered(was)) && !seat.held.empty()) {
        covered_ = true;
        say(with_roll(
            seat, spoken::choose_token(seat.held.front(), offer_names(seat, seat.held.front()))));
    }
    if (before->phase == playerHandle::thinking && now.phase == playerHandle::waiting) {
        // The earlier view is asked first, because the value that could not be used may already be
        // gone from the current one.
        const int value = was.held.empty() ? seat.face : was.held.front();
        const spoken::Message sentence = pending_roll_
                                             ? spoken::rolled_no_move(seat.colour, *pending_roll_)
                                             : spoken::no_token_moves(seat.colour, value);
        // The chosen sentence already names the roll, so it is cleared before say_event, where
        // with_roll would put it in front again.
        pending_roll_.reset();
        say_event(seat, sentence, spoken::result_no_move(), say);
    }
    // Another roll after a capture or a token home.
    if (seat.person && now.phase == playerHandle::strike && before->phase != playerHandle::strike &&
        before->phase != playerHandle::striking) {
        // Coming from striking is left out of the condition, because the sentence for that roll
        // has already said that the seat rolls again.
        say(spoken::roll_again(seat.colour));
    }
    // A win closes the computer's sentence too, without waiting for the phase to reach waiting.
    const bool won = std::any_of(now.seats.begin(), now.seats.end(), [](const LudoSeatView& each) {
        return each.playing && ludo::has_won(each.home);
    });
    // Comes after the sections above so that this frame's moves and captures are among the results
    // before the sentence is said.
    if (now.phase == playerHandle::waiting || won) {
        end_computer_turn(now, say);
    }
    previous_ = now;
}

} // namespace varnolet
