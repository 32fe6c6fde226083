// A computer's turn as a watcher hears it in either game: nothing while it plays, then one
// sentence once it ends, with its rolls and, in order, what came of them.
#pragma once

#include "access/spoken.h"

#include <functional>
#include <string_view>
#include <vector>

namespace varnolet {

// Where a narration says its sentences.
using SayMessage = std::function<void(const spoken::Message&)>;

class ComputerTurn {
public:
    void begin(int seat) {
        playing_ = true;
        seat_ = seat;
        rolls_.clear();
        results_.clear();
    }
    bool playing() const { return playing_; }
    int seat() const { return seat_; }
    void roll(int value) {
        if (playing_) {
            rolls_.push_back(value);
        }
    }
    void result(const spoken::Message& result) {
        if (playing_) {
            results_.push_back(result);
        }
    }
    // Says the turn of the seat of that colour, when it rolled at all, and ends it.
    void end(std::string_view colour, const SayMessage& say) {
        if (playing_ && !rolls_.empty()) {
            say(spoken::computer_turn(colour, rolls_, results_));
        }
        playing_ = false;
    }
    void drop() { playing_ = false; }

private:
    bool playing_ = false;
    int seat_ = 0;
    std::vector<int> rolls_;
    std::vector<spoken::Message> results_;
};

} // namespace varnolet
