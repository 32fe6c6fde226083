// A Ludo seat's commit of a chosen move: where the walk starts and stops, opening a token, using
// up the value in play, the wrap past cell 51 and the split at the turn into the home column.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/puck.h"

#include <string>

namespace varnolet {
namespace {
constexpr int ring_length = 52;
}

void MyPlayer::setPuckValue() {
    engine::SceneObject* token_object = selectedPuck.get();
    puck* token = token_object != nullptr ? token_object->get<puck>() : nullptr;
    if (token == nullptr || diceNo.empty()) {
        return;
    }
    const int value = diceNo.front();

    token->nextcount = token->previousCount;
    if (token->isOpen) {
        if (token->previousCount + value > startHome + 5) {
            // Refused: it would pass the home cell. With two or more tokens out every value
            // stays for another choice; otherwise they are all given up.
            engine().log(std::to_string(openPuckCount));
            if (openPuckCount < 2) {
                discard_values();
            }
        } else {
            token->previousCount = token->previousCount + value;
            consume_value();
        }
    } else {
        // Opening puts the token on its start cell whatever the value.
        openPuckCount += 1;
        token->isOpen = true;
        consume_value();
    }
    if (token->isHome) {
        return;
    }

    int cell = token->previousCount;
    if (startIndex != 1 && cell >= ring_length) {
        cell -= ring_length;
        token->previousCount = cell;
        token->nextcount = token->nextcount % ring_length;
    }
    if (token->nextcount > cell && !token->player_start) {
        token->player_start = true;
    }
    if (cell > endIndex && token->player_start && endIndex > 0) {
        const int laps = cell / endIndex;
        token->previousCount = laps * endIndex;
        token->remainingNo = cell - laps * endIndex;
        token->roundcomplete = true;
    }
}

} // namespace varnolet
