// What a watcher of a Snakes and Ladders match sees, read from the scene once a frame as plain
// values; what it says as the match goes on; and the match's one control, the dice while a person
// may roll.
#pragma once

#include "access/spoken.h"
#include "engine/accessibility.h"
#include "game/types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

class S_player_sc;

struct SnakesSeatView {
    bool playing = false;
    bool person = false;
    std::string colour;
    int face = 0;   // of the latest roll
    int target = 0; // the square the piece goes to or stands on
};

struct SnakesView {
    bool shown = false;
    bool over = false; // the race has ended: the turn caption is gone
    int turn = 0;
    playerHandle phase = playerHandle::strike;
    std::vector<SnakesSeatView> seats;
};

// Reads the match into `view`, whose room is kept from call to call.
void watch_snakes(const S_player_sc& turns, SnakesView& view);

void add_snakes_controls(const engine::Engine& engine, const S_player_sc& turns,
                         std::vector<engine::Control>& controls);

class SnakesNarration {
public:
    using Say = std::function<void(const spoken::Message&)>;

    void observe(const SnakesView& now, const Say& say);
    bool covered() const { return covered_; }

private:
    struct ComputerTurn {
        int seat = 0;
        std::vector<int> rolls;
        std::vector<spoken::Message> results;
    };

    void end_computer_turn(const SnakesView& now, const Say& say);

    std::optional<SnakesView> previous_;
    std::optional<ComputerTurn> computer_;
    int finished_ = 0;
    bool covered_ = false;
};

} // namespace varnolet
