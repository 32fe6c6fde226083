// A Ludo seat's landing: the capture of a lone opponent on a cell that is not safe, the wait for
// the captured token's way back, arrival home, the turn into the home column, and the next phase.
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"

#include <algorithm>
#include <array>

namespace varnolet {
namespace {

constexpr std::array<int, 8> safe_cells{1, 9, 14, 22, 27, 35, 40, 48};

bool is_safe_cell(int index) {
    return std::find(safe_cells.begin(), safe_cells.end(), index) != safe_cells.end();
}

} // namespace

void MyPlayer::handleColliding() {
    player_sc* turns = plyer.get();
    if (turns == nullptr) {
        return;
    }
    engine::SceneObject* token_object = selectedPuck.get();
    puck* token = token_object != nullptr ? token_object->get<puck>() : nullptr;

    // 1. Capture, on the ring only.
    if (token != nullptr && token->remainingNo == 0) {
        engine::Vec2 min_corner;
        engine::Vec2 max_corner;
        if (engine::collider_bounds_2d(*token_object, min_corner, max_corner)) {
            overlapcount = 0;
            puck* counted = nullptr;
            const bool safe = is_safe_cell(token->previousCount);
            for (engine::SceneObject* other :
                 engine::overlap_area_2d(engine(), min_corner, max_corner)) {
                if (other == nullptr || other->tag == tag) {
                    continue;
                }
                puck* other_token = other->get<puck>();
                if (safe || (other_token != nullptr && other_token->isReset)) {
                    continue;
                }
                overlapcount += 1;
                counted = other_token;
            }
            if (overlapcount == 1 && counted != nullptr) {
                counted->isReset = true;
                onj = counted;
                counted->reset();
                counted->nextcount -= 1;
                isIN = true;
                overlapcount = 0;
            }
        }
    }

    // 2. Wait until the captured token is back in its yard.
    if (const puck* captured = onj.get(); captured != nullptr && captured->isReset) {
        return;
    }

    // 3. Home.
    if (token != nullptr && token->previousCount == startHome + 5) {
        if (pottedCount < 0 || static_cast<std::size_t>(pottedCount) >= pottedPuck.size()) {
            return;
        }
        engine::SceneObject* slot = pottedPuck[static_cast<std::size_t>(pottedCount)].get();
        if (slot == nullptr) {
            return;
        }
        openPuckCount -= 1;
        totalpuck -= 1;
        if (engine::SpriteRenderer* renderer = slot->sprite_renderer()) {
            renderer->sprite = sprite;
        }
        token->isIn = true;
        token->winPos = slot->position();
        pottedCount += 1;
        selectedPuck = {};
        firstObj = {};
        isIN = true;
    }

    // 4. Next phase.
    const bool unfinished =
        token != nullptr && token->roundcomplete && token->remainingNo >= 1 && !token->isHome;
    if (unfinished) {
        token->nextcount = startHome;
        token->previousCount = startHome + token->remainingNo - 1;
        token->isHome = true;
        turns->playerProgress = playerHandle::movement;
    } else if (!diceNo.empty()) {
        if (openPuckCount > 0) {
            turns->playerProgress = playerHandle::thinking;
        } else {
            discard_values();
            turns->playerProgress = playerHandle::strike;
        }
    } else if (isIN) {
        isIN = false;
        isAvailable = 0;
        turns->playerProgress = playerHandle::strike;
    } else {
        turns->playerProgress = playerHandle::waiting;
    }
    follow = false;
}

} // namespace varnolet
