// The Snakes and Ladders match as a watcher sees it, what it says of it, and its dice.
#include "access/snakes_watch.h"

#include "access/spoken.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "snakes/match.h"
#include "snakes/rules.h"

#include <cstddef>
#include <utility>

namespace varnolet {

// Reads the Snakes and Ladders match into plain values, offers the dice to a person whose turn it
// is, and tells the match by comparing each view with the one before. The view is filled by
// watch_snakes and then handed to observe, which keeps a copy for its next call. A person's events
// are said at once, while a computer's are gathered and said as one sentence when its turn ends.
// Finishing places are counted across turns and start afresh when no match is shown.
void watch_snakes(const S_player_sc& turns, SnakesView& view) {
    // Until its first frame the turn manager has not yet taken the starting seat.
    view.shown = turns.game_object().active_in_hierarchy() && turns.started() && turns.match;
    // The rest of the view keeps its earlier values here, so readers have to check shown first.
    if (!turns.match) {
        return;
    }
    const snakes::Match& match = *turns.match;
    view.over = match.over;
    view.turn = match.current;
    view.phase = match.phase;
    view.seats.resize(turns.Players.size());
    for (std::size_t i = 0; i < turns.Players.size(); ++i) {
        SnakesSeatView& seat = view.seats[i];
        const S_MyPlayer* player = turns.Players[i].get();
        const snakes::Seat* state = player != nullptr ? player->state() : nullptr;
        if (state == nullptr) {
            // Resizing keeps old entries, so a seat without a player or state has to be emptied by
            // hand.
            seat = {};
            continue;
        }
        seat.playing = state->plays;
        seat.person = state->person;
        seat.colour = player->game_object().tag;
        seat.face = state->last_roll;
        seat.target = state->square;
    }
}

void add_snakes_controls(const engine::Engine& engine, const S_player_sc& turns,
                         std::vector<engine::Control>& controls) {
    // The dice can be used only while the match runs, time moves and the turn waits for a roll.
    if (!turns.match || !turns.game_object().active_in_hierarchy() || engine.time_scale() <= 0 ||
        turns.phase() != playerHandle::strike) {
        return;
    }
    const auto index = static_cast<std::size_t>(turns.player_chance());
    // A turn number outside the seats leads to a null seat, and so to no control.
    const S_MyPlayer* seat = index < turns.Players.size() ? turns.Players[index].get() : nullptr;
    const snakes::Seat* state = seat != nullptr ? seat->state() : nullptr;
    if (state == nullptr || !state->person) {
        return;
    }
    const engine::SceneObject* dice = seat->dice.get();
    if (dice == nullptr || !dice->active_in_hierarchy()) {
        return;
    }
    const engine::ScreenMapping mapping(engine);
    const engine::CubeModel* cube = dice->cube_model();
    // Half the cube's scaled edge, measured each way from its centre: size 2 at scale 0.5 gives
    // 0.5. Without a cube model the edge counts as 1 before scaling.
    const float half = (cube != nullptr ? cube->size : 1) * dice->lossy_scale().x / 2;
    const engine::Vec3 at = dice->position();
    engine::Control control;
    control.id = "dice";
    control.name = spoken::roll_the_dice().shown();
    control.key = "space";
    control.min_corner = mapping.world_to_screen({at.x - half, at.y - half, 0});
    control.max_corner = mapping.world_to_screen({at.x + half, at.y + half, 0});
    controls.push_back(std::move(control));
}

// Says the gathered rolls and results under the seat's colour, then drops them so that a second
// call is silent. The index is checked because the view passed in may hold fewer seats.
void SnakesNarration::end_computer_turn(const SnakesView& now, const Say& say) {
    if (!computer_) {
        return;
    }
    const auto seat = static_cast<std::size_t>(computer_->seat);
    if (!computer_->rolls.empty() && seat < now.seats.size()) {
        say(spoken::computer_turn(now.seats[seat].colour, computer_->rolls, computer_->results));
    }
    computer_.reset();
}

void SnakesNarration::observe(const SnakesView& now, const Say& say) {
    covered_ = false;
    const auto turn = static_cast<std::size_t>(now.turn);
    // A turn that points outside the seats is treated like a hidden match, since the seat is read
    // by that index just below.
    if (!now.shown || turn >= now.seats.size()) {
        previous_.reset();
        computer_.reset();
        finished_ = 0;
        return;
    }
    const SnakesSeatView& seat = now.seats[turn];
    const SnakesView* before = previous_ ? &*previous_ : nullptr;
    if (before == nullptr) {
        std::vector<spoken::SeatPlayer> seats;
        for (const SnakesSeatView& each : now.seats) {
            if (each.playing) {
                seats.push_back({each.colour, each.person ? spoken::person() : spoken::computer()});
            }
        }
        say(spoken::match_begins(seats));
    }
    // A finisher leaves the race before the turn passes on.
    if (before != nullptr) {
        for (std::size_t i = 0; i < now.seats.size() && i < before->seats.size(); ++i) {
            // Leaving the race is not enough to count as a finish: the seat's square must also be
            // one that finishes.
            if (before->seats[i].playing && !now.seats[i].playing &&
                snakes::finishes(now.seats[i].target)) {
                // The running count is the place taken, so the first to finish is given 1 and the
                // next 2.
                ++finished_;
                covered_ = true;
                if (computer_ && computer_->seat == static_cast<int>(i)) {
                    // The computer's own sentence comes first, so its rolls are heard before the
                    // place they earned.
                    end_computer_turn(*before, say);
                }
                // The last place taken ends the race: the win panel then says the ranking.
                if (!now.over) {
                    say(spoken::finishes(now.seats[i].colour, finished_));
                }
            }
        }
    }
    // A seat that plays twice running keeps its turn number, so leaving the waiting phase also
    // marks a new turn.
    const bool same_turn =
        before != nullptr && before->turn == now.turn &&
        !(before->phase == playerHandle::waiting && now.phase != playerHandle::waiting);
    if (!same_turn) {
        // Does nothing if the turn was already closed on finishing or on reaching the waiting
        // phase.
        if (before != nullptr) {
            end_computer_turn(*before, say);
        }
        if (seat.person) {
            say(spoken::your_turn(seat.colour));
        } else {
            computer_ = ComputerTurn{now.turn, {}, {}};
        }
        // This replaces the view that before points to, so it comes after the last use of before.
        previous_ = now;
        return;
    }
    const SnakesSeatView& was = before->seats[turn];
    // Sends an event one of two ways: into the results while a computer's turn is being gathered,
    // or straight to the listener. Either way the frame counts as covered.
    const auto event = [&](const spoken::Message& sentence, const spoken::Message& result) {
        covered_ = true;
        if (computer_) {
            computer_->results.push_back(result);
        } else {
            say(sentence);
        }
    };
    if (before->phase == playerHandle::striking && now.phase != playerHandle::striking) {
        const int value = seat.face;
        if (computer_) {
            computer_->rolls.push_back(value);
        }
        if (now.phase == playerHandle::waiting) {
            event(spoken::rolled_no_move(seat.colour, value), spoken::result_no_move());
        } else {
            // The starting square is worked back from the target: a roll of 5 with target 17 means
            // the piece left square 12.
            event(spoken::moves_piece(seat.colour, value, seat.target - value, seat.target),
                  spoken::result_piece_to(seat.target));
        }
    }
    // A snake or a ladder moves the piece on once it has come to rest.
    if (before->phase == playerHandle::colliding && seat.target != was.target) {
        // The direction tells which it was: from 4 to 14 is a ladder, from 17 to 7 a snake.
        if (seat.target > was.target) {
            event(spoken::climbs(seat.colour, was.target, seat.target),
                  spoken::result_ladder_to(seat.target));
        } else {
            event(spoken::slides(seat.colour, was.target, seat.target),
                  spoken::result_snake_to(seat.target));
        }
    }
    // Checked last, so that what happened in this frame is part of the sentence.
    if (now.phase == playerHandle::waiting) {
        end_computer_turn(now, say);
    }
    previous_ = now;
}

} // namespace varnolet
