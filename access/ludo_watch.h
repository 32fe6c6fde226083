// What a watcher of a Ludo match sees, read from the scene once a frame as plain values; what it
// says as the match goes on, found by comparing what it saw with what it sees now; and the match's
// own controls (the dice while a person may roll, the tokens a person may move), where each token
// would land.
#pragma once

#include "access/spoken.h"
#include "engine/accessibility.h"
#include "game/types.h"
#include "ludo/rules.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

class player_sc;

struct LudoTokenView {
    int number = 0; // the number it wears, 1 to 4
    ludo::Token state;
    bool walking_back = false; // captured, on its way back to the yard
    bool offered = false;      // offered to a person for the value in play
};

struct LudoSeatView {
    bool playing = false;
    bool person = false;
    std::string colour; // "Yellow"
    std::string name;   // beside the board: "User", "BOT", "Player 1"
    ludo::SeatTrack track;
    bool rolling = false;
    int face = 0;          // of the latest roll
    std::vector<int> held; // values not yet used, the value in play first
    int home = 0;          // tokens home
    std::vector<LudoTokenView> tokens;
};

struct LudoView {
    bool shown = false; // a match is on the board
    int turn = 0;
    playerHandle phase = playerHandle::strike;
    std::array<LudoSeatView, ludo::seat_count> seats;
};

// Reads the match into `view`, whose room is kept from call to call.
void watch_ludo(const player_sc& turns, LudoView& view);

// Where a token stands along its seat's lap (track).
spoken::Place lap_place(const ludo::Token& token, const ludo::SeatTrack& track);
// Where a token would come to rest if moved by `value`; nothing when it cannot move by it.
std::optional<spoken::Place> landing(ludo::Token token, const ludo::SeatTrack& track, int value);

// Adds the dice while a person may roll and the tokens a person may move now.
void add_ludo_controls(const engine::Engine& engine, const player_sc& turns,
                       std::vector<engine::Control>& controls);

// Says what changed between the views it is shown, frame after frame: a person's turn step by
// step, a computer's turn as one sentence once it ends.
class LudoNarration {
public:
    using Say = std::function<void(const spoken::Message&)>;

    void observe(const LudoView& now, const Say& say);
    // Whether the last frame observed had an event that this says in its own words, so that the
    // notice shown for it in that frame is not said again.
    bool covered() const { return covered_; }

private:
    struct ComputerTurn {
        int seat = 0;
        std::vector<int> rolls;
        std::vector<spoken::Message> results;
    };

    // An event of the turn: said to a person's watcher, kept for a computer's sentence.
    void say_event(const LudoSeatView& seat, const spoken::Message& sentence,
                   const spoken::Message& result, const Say& say);
    void end_computer_turn(const LudoView& now, const Say& say);
    // The sentence after the roll decided, when the roll waits to be said with what follows it.
    spoken::Message with_roll(const LudoSeatView& seat, const spoken::Message& sentence);

    std::optional<LudoView> previous_;
    std::optional<int> pending_roll_;
    std::optional<ComputerTurn> computer_;
    bool covered_ = false;
};

} // namespace varnolet
