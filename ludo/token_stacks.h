// Tokens that rest on one cell are drawn side by side, smaller, so that each can be seen. Only the
// drawing moves: every token keeps its position, its colliders and its place in the rules, so a
// touch on the stack and every rule work as they would without it. A match played with no screen
// goes without.
#pragma once

#include "engine/behaviour.h"
#include "engine/scene_object.h"

namespace varnolet {

class player_sc;

class TokenStacks : public engine::BehaviourOf<TokenStacks> {
public:
    // Lays the stacks out anew from where the tokens rest in this frame.
    void update() override;

    engine::Ref<player_sc> turns; // its seats' tokens are laid out
};

} // namespace varnolet
