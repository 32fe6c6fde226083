// The layout of tokens that share a cell: two side by side at more than half their size, three in
// a triangle, four in a square, more in a tighter grid.
#include "ludo/token_stacks.h"

#include "engine/components.h"
#include "engine/math.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "ludo/rules.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace varnolet {
namespace {

constexpr std::size_t most_tokens =
    static_cast<std::size_t>(ludo::seat_count) * static_cast<std::size_t>(ludo::tokens_per_seat);

struct Look {
    engine::Vec2 offset;
    float scale = 1;
};

// Where token `rank` of `count` on one cell is drawn, in world units from the cell's centre
// (cells are 1.6 apart, tokens 1.3 wide).
Look stacked(std::size_t count, std::size_t rank) {
    if (count <= 1) {
        return {};
    }
    // Tokens are drawn in rank order, each over the one before; an offered token's number sits at
    // its top right. The first ones go right and the later ones left of them, so that no token
    // covers the number of another.
    if (count == 2) {
        return {{rank == 0 ? 0.39F : -0.39F, 0}, 0.62F};
    }
    if (count == 3) {
        constexpr std::array<engine::Vec2, 3> places{{{0.4F, 0.3F}, {0, -0.36F}, {-0.4F, 0.3F}}};
        return {places[rank], 0.55F};
    }
    if (count == 4) {
        constexpr std::array<engine::Vec2, 4> places{
            {{0.4F, 0.4F}, {0.4F, -0.4F}, {-0.4F, 0.4F}, {-0.4F, -0.4F}}};
        return {places[rank], 0.55F};
    }
    // Three or four to a row.
    const std::size_t columns = count <= 9 ? 3 : 4;
    const float spacing = columns == 3 ? 0.48F : 0.37F;
    const float scale = columns == 3 ? 0.36F : 0.28F;
    const std::size_t whole_rows = rank / columns;
    const auto column = static_cast<float>(rank % columns);
    const auto row = static_cast<float>(whole_rows);
    const float middle = static_cast<float>(columns - 1) / 2;
    return {{(column - middle) * spacing, (middle - row) * spacing}, scale};
}

void show(engine::SceneObject& token, const Look& look) {
    engine::SpriteRenderer* renderer = token.sprite_renderer();
    if (renderer == nullptr) {
        return;
    }
    // Written only when it changes, so that a still board stays unchanged.
    if (renderer->draw_offset.x != look.offset.x || renderer->draw_offset.y != look.offset.y) {
        renderer->draw_offset = look.offset;
    }
    if (renderer->draw_scale != look.scale) {
        renderer->draw_scale = look.scale;
    }
}

} // namespace

void TokenStacks::update() {
    const player_sc* manager = turns.get();
    if (manager == nullptr) {
        return;
    }
    // Each token on the board, and the cell it rests on (-1 while it walks, flies or waits in its
    // yard).
    std::array<engine::SceneObject*, most_tokens> tokens{};
    std::array<int, most_tokens> cells{};
    std::size_t count = 0;
    for (const engine::Ref<MyPlayer>& seat_ref : manager->Players) {
        const MyPlayer* seat = seat_ref.get();
        engine::SceneObject* container = seat != nullptr ? seat->myPuck1.get() : nullptr;
        if (container == nullptr || !container->active_in_hierarchy()) {
            continue;
        }
        for (engine::SceneObject* child : container->children()) {
            const puck* token = child->get<puck>();
            if (token == nullptr || child->destroyed() || count == tokens.size()) {
                continue;
            }
            int cell = -1;
            const ludo::Token* place = token->state();
            engine::Vec3 cell_at;
            if (place != nullptr && place->open && !token->isReset && !token->isIn &&
                manager->cell_position(place->cell, cell_at)) {
                // On its cell in the plane; an offered token is lifted towards the camera.
                const engine::Vec3 at = child->position();
                if (engine::positions_equal({at.x, at.y, 0}, {cell_at.x, cell_at.y, 0})) {
                    cell = place->cell;
                }
            }
            tokens[count] = child;
            cells[count] = cell;
            ++count;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t sharing = 0;
        std::size_t rank = 0;
        if (cells[i] >= 0) {
            for (std::size_t k = 0; k < count; ++k) {
                if (cells[k] == cells[i]) {
                    rank += k < i ? 1 : 0;
                    ++sharing;
                }
            }
        }
        show(*tokens[i], stacked(sharing, rank));
    }
}

} // namespace varnolet
