// A Ludo seat's commit of a chosen move: the rules place the token (where its walk starts and
// stops, the wrap past cell 51, the split at the turn into the home column); the seat opens it,
// uses up the value in play or, for a refused move, logs and perhaps gives up every value.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/puck.h"
#include "ludo/rules.h"

#include <string>

namespace varnolet {

void MyPlayer::setPuckValue() {
    engine::SceneObject* token_object = selectedPuck.get();
    puck* token = token_object != nullptr ? token_object->get<puck>() : nullptr;
    if (token == nullptr || diceNo.empty()) {
        return;
    }
    ludo::Token state = token->track_state();
    const ludo::Commit commit =
        ludo::commit_move(state, {startIndex, endIndex, startHome}, diceNo.front());
    token->set_track_state(state);
    token->nextcount = commit.walk_from;
    switch (commit.result) {
    case ludo::CommitResult::refused:
        // It would pass the home cell. With two or more tokens out every value stays for
        // another choice; otherwise they are all given up.
        engine().log(std::to_string(openPuckCount));
        if (openPuckCount < 2) {
            discard_values();
        }
        break;
    case ludo::CommitResult::moved:
        consume_value();
        break;
    case ludo::CommitResult::opened:
        openPuckCount += 1;
        consume_value();
        break;
    }
}

} // namespace varnolet
