// The scene renderer's change tracking: each frame's draw commands matched against the last
// frame's, the damaged areas drawn again, and the commands that stayed the same composed into a
// static layer.
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/scene_renderer_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::sdl {

using scene_parts::degrees_to_radians;
using scene_parts::part_overlay;

namespace {

// Marks a command whose key was not in the last frame. The largest 32-bit value stands apart from
// the indices that find_damage stores in matched_.
constexpr std::uint32_t unmatched = std::numeric_limits<std::uint32_t>::max();
// Frames a command must have stayed the same to be composed into the static layer.
constexpr std::uint64_t quiet_frames = 2;

// The whole pixels the software renderer fills for a rectangle: it truncates each value.
SDL_Rect truncated(const SDL_FRect& area) {
    // The size is truncated on its own, not the right edge: x 10.7 with width 20.9 gives 10 and
    // 20, so the fill ends at 30 although the sum is 31.6. A size under one pixel still fills one.
    return {static_cast<int>(area.x), static_cast<int>(area.y),
            std::max(static_cast<int>(area.w), 1), std::max(static_cast<int>(area.h), 1)};
}

// Every pixel a rectangle may touch, and every pixel it surely covers, whatever the renderer's
// rounding.
SDL_Rect outward(float left, float top, float right, float bottom) {
    // Rounded away from the middle, with a pixel more on each side: left 10.5 and right 20.2 give
    // x 9 and width 13.
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    return {x, y, static_cast<int>(std::ceil(right)) + 1 - x,
            static_cast<int>(std::ceil(bottom)) + 1 - y};
}
SDL_Rect outward(const SDL_FRect& area) {
    return outward(area.x, area.y, area.x + area.w, area.y + area.h);
}
// The opposite margin: x 10.5 with width 9.7 gives x 12 and width 7. An area two pixels wide or
// less comes out with a zero or negative width, so it surely covers nothing.
SDL_Rect inward(const SDL_FRect& area) {
    const int x = static_cast<int>(std::ceil(area.x)) + 1;
    const int y = static_cast<int>(std::ceil(area.y)) + 1;
    return {x, y, static_cast<int>(std::floor(area.x + area.w)) - 1 - x,
            static_cast<int>(std::floor(area.y + area.h)) - 1 - y};
}

bool same_colour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool same_area(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Whether two commands put the same pixels on the output.
bool same_drawing(const SceneRenderer::DrawCommand& a, const SceneRenderer::DrawCommand& b) {
    using Kind = SceneRenderer::DrawCommand::Kind;
    // Textures are compared by address: a command that names another texture counts as changed,
    // even if both hold the same picture.
    if (a.kind != b.kind || a.blend != b.blend || !same_colour(a.color, b.color) ||
        a.texture != b.texture) {
        return false;
    }
    switch (a.kind) {
    case Kind::copy:
        // The unrounded place too: something that moves by less than a pixel a frame still
        // moves, and keeps the frames coming until it stops.
        return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
               a.rect.h == b.rect.h && same_area(a.area, b.area);
    case Kind::fill:
    case Kind::copy_scaled:
        return same_area(a.area, b.area);
    case Kind::copy_turned:
        return same_area(a.area, b.area) && a.angle == b.angle && a.flip == b.flip;
    case Kind::quad:
        // Corners are compared in order, so the same shape started from another corner counts as
        // changed. That costs a redraw but never leaves old pixels standing.
        for (std::size_t k = 0; k < a.quad.size(); ++k) {
            const SDL_Vertex& p = a.quad[k];
            const SDL_Vertex& q = b.quad[k];
            if (p.position.x != q.position.x || p.position.y != q.position.y ||
                p.tex_coord.x != q.tex_coord.x || p.tex_coord.y != q.tex_coord.y ||
                !same_colour(p.color, q.color)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

} // namespace

// Completes a command with what the later steps rely on: the key to find it again next frame, the
// bounds it may touch and the area it surely covers. The order of calls is the drawing order,
// bottom first.
void SceneRenderer::emit(DrawCommand command) {
    using Kind = DrawCommand::Kind;
    // Overlay commands have no object to name them, so they are numbered as they come: the first
    // gets 1 << 4 | 15 = 31, the second 47. One added early shifts the keys of those after it,
    // which are then compared with other commands.
    command.key = in_scene_ ? key_base_ | static_cast<std::uint64_t>(key_part_)
                            : (++overlay_count_) << 4 | part_overlay;
    // Only a command that replaces every pixel under it may hide others. Turned pictures and quads
    // get no covers even when opaque, since their bounds also hold pixels they leave alone.
    const bool opaque = command.blend == SDL_BLENDMODE_NONE && command.color.a == 255;
    switch (command.kind) {
    case Kind::fill:
        draw_blend_ = command.blend;
        // Exact means that damage may cut through the command: drawn clipped, it gives the same
        // pixels as drawn whole, so cover_inexact_commands need not grow the area.
        command.exact = true;
        command.bounds = software_ ? truncated(command.area) : outward(command.area);
        if (opaque) {
            command.covers = software_ ? truncated(command.area) : inward(command.area);
        }
        break;
    case Kind::copy:
        command.exact = true;
        command.bounds = command.rect;
        if (opaque) {
            command.covers = command.rect;
        }
        break;
    case Kind::copy_scaled:
        command.bounds = software_ ? truncated(command.area) : outward(command.area);
        if (opaque) {
            command.covers = software_ ? truncated(command.area) : inward(command.area);
        }
        break;
    case Kind::copy_turned: {
        // Half the size of the upright box around the turned picture, plus a pixel. A 100 by 20
        // picture turned by 90 degrees reaches 11 sideways and 51 up and down from its centre, the
        // point execute turns it about.
        const float turn = command.angle * degrees_to_radians;
        const float half_w = command.area.w / 2;
        const float half_h = command.area.h / 2;
        const float reach_x =
            std::abs(half_w * std::cos(turn)) + std::abs(half_h * std::sin(turn)) + 1;
        const float reach_y =
            std::abs(half_w * std::sin(turn)) + std::abs(half_h * std::cos(turn)) + 1;
        const float centre_x = command.area.x + half_w;
        const float centre_y = command.area.y + half_h;
        command.bounds =
            outward(centre_x - reach_x, centre_y - reach_y, centre_x + reach_x, centre_y + reach_y);
        break;
    }
    case Kind::quad: {
        float left = command.quad[0].position.x;
        float right = left;
        float top = command.quad[0].position.y;
        float bottom = top;
        for (const SDL_Vertex& vertex : command.quad) {
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
            top = std::min(top, vertex.position.y);
            bottom = std::max(bottom, vertex.position.y);
        }
        command.bounds = outward(left, top, right, bottom);
        break;
    }
    }
    const SDL_Rect output{0, 0, output_width_, output_height_};
    // Cut to the output, so that only what can show is compared: a picture hanging over the left
    // edge can still be hidden by a backdrop that ends there.
    command.bounds = clipped(command.bounds, output);
    command.covers = clipped(command.covers, output);
    commands_.push_back(command);
}

// Draws one command under the clip and the render target its caller has set. It sets all the
// colour and blend state it needs, so commands can be skipped without affecting the next.
void SceneRenderer::execute(const DrawCommand& command) {
    using Kind = DrawCommand::Kind;
    const SDL_Color c = command.color;
    if (command.kind == Kind::fill) {
        SDL_SetRenderDrawBlendMode(renderer_, command.blend);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &command.area);
        return;
    }
    SDL_Texture* texture = command.texture;
    // Colour, alpha and blend mode stay with the texture, and several commands may share one, so
    // they are set before each draw.
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_SetTextureBlendMode(texture, command.blend);
    }
    switch (command.kind) {
    case Kind::copy:
        SDL_RenderCopy(renderer_, texture, nullptr, &command.rect);
        break;
    case Kind::copy_scaled:
        SDL_RenderCopyF(renderer_, texture, nullptr, &command.area);
        break;
    case Kind::copy_turned:
        SDL_RenderCopyExF(renderer_, texture, nullptr, &command.area, command.angle, nullptr,
                          static_cast<SDL_RendererFlip>(command.flip));
        break;
    case Kind::quad: {
        // Two triangles that share the diagonal from corner 0 to corner 2, so the corners must go
        // round the shape in order.
        static constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        // Geometry without a texture blends by the renderer's draw mode, which an earlier fill may
        // have left different.
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(renderer_, command.blend);
        }
        SDL_RenderGeometry(renderer_, texture, command.quad.data(), 4, indices.data(), 6);
        break;
    }
    case Kind::fill:
        break;
    }
}

// Marks the commands in the range that lie wholly under a single opaque one above them. Several
// coverers that hide a command only together are not noticed, which costs a needless draw but no
// wrong pixel.
void SceneRenderer::find_hidden(std::size_t first, std::size_t last,
                                std::vector<char>& hidden) const {
    hidden.assign(commands_.size(), 0);
    // Opaque areas seen so far from the top down; few commands cover anything (the backdrop,
    // the board, the frame's base).
    std::array<SDL_Rect, 16> coverers{};
    std::size_t count = 0;
    // The test comes before the decrement, so the unsigned index stops at first without wrapping,
    // for an empty range too.
    for (std::size_t i = last; i-- > first;) {
        const DrawCommand& command = commands_[i];
        const bool under =
            std::any_of(coverers.begin(), coverers.begin() + count,
                        [&](const SDL_Rect& c) { return contains(c, command.bounds); });
        if (under) {
            // A hidden command is not kept as a coverer: whatever it would hide already lies under
            // the one that hides it.
            hidden[i] = 1;
        } else if (!empty(command.covers) && count < coverers.size()) {
            coverers[count++] = command.covers;
        }
    }
}

void SceneRenderer::render_all() {
    find_hidden(0, commands_.size(), hidden_);
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (hidden_[i] == 0) {
            execute(commands_[i]);
        }
    }
}

// Besides the damage, this sets matched_ and changed_at, which update_static_layer reads. They are
// therefore worked out even when everything is to be drawn again.
void SceneRenderer::find_damage(bool everything) {
    const SDL_Rect output{0, 0, output_width_, output_height_};
    damage_.clear();
    previous_index_.clear();
    for (std::size_t j = 0; j < previous_.size(); ++j) {
        // With a repeated key the first command keeps the entry. The others are never seen, so
        // their areas are damaged below.
        previous_index_.emplace(previous_[j].key, static_cast<std::uint32_t>(j));
    }
    matched_.assign(commands_.size(), unmatched);
    seen_.assign(previous_.size(), 0);
    // A command that comes before one it followed last time has moved in the drawing order:
    // where it overlaps others, what shows on top may differ.
    long long last = -1;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        DrawCommand& command = commands_[i];
        const auto found = previous_index_.find(command.key);
        if (found == previous_index_.end()) {
            command.changed_at = frame_;
            damage_.add(command.bounds, output);
            continue;
        }
        const std::uint32_t j = found->second;
        const DrawCommand& before = previous_[j];
        seen_[j] = 1;
        matched_[i] = j;
        // If A, B, C were drawn last time and now C, A, B, then C matches index 2 and counts as
        // unchanged, while A and B, at 0 and 1, count as changed. A second command with the same
        // key fails the test too, since its index equals last.
        if (same_drawing(before, command) && static_cast<long long>(j) > last) {
            command.changed_at = before.changed_at;
        } else {
            command.changed_at = frame_;
            // The old place must show again what lay beneath, and the new place must show the
            // command.
            damage_.add(before.bounds, output);
            damage_.add(command.bounds, output);
        }
        last = std::max(last, static_cast<long long>(j));
    }
    // Commands that are gone leave their old area to be drawn again.
    for (std::size_t j = 0; j < previous_.size(); ++j) {
        if (seen_[j] == 0) {
            damage_.add(previous_[j].bounds, output);
        }
    }
    if (everything) {
        damage_.clear();
        damage_.add(output, output);
    }
}

void SceneRenderer::cover_inexact_commands() {
    // A stretched or turned picture drawn clipped to part of itself gives other pixels there
    // than drawn whole: an area that touches one grows to hold all of it.
    for (int round = 0; round < 8; ++round) {
        damage_.merge();
        bool grew = false;
        for (std::size_t r = 0; r < damage_.rects().size(); ++r) {
            // Commands in the static layer are left out: they are copied from it pixel for pixel
            // and can be cut anywhere. So static_count_ must be settled before this runs.
            for (std::size_t i = static_count_; i < commands_.size(); ++i) {
                const DrawCommand& command = commands_[i];
                // Fetched anew for each command, since growing the area for one may make it touch
                // the next.
                const SDL_Rect& area = damage_.rects()[r];
                if (hidden_[i] == 0 && !command.exact && overlaps(command.bounds, area) &&
                    !contains(area, command.bounds)) {
                    damage_.grow(r, command.bounds);
                    grew = true;
                }
            }
        }
        if (!grew) {
            return;
        }
    }
    damage_.merge();
}

// Composing pays if the range has a visible stretched, turned or quad command, or if its plain
// ones add up to a quarter of the output: 120000 pixels at 800 by 600. Overlapping commands count
// in full each.
bool SceneRenderer::worth_composing(std::size_t first, std::size_t last) const {
    long long area = 0;
    for (std::size_t i = first; i < last; ++i) {
        const DrawCommand& command = commands_[i];
        if (hidden_[i] != 0) {
            continue;
        }
        if (!command.exact) {
            return true;
        }
        area += static_cast<long long>(command.bounds.w) * command.bounds.h;
    }
    return area * 4 >= static_cast<long long>(output_width_) * output_height_;
}

void SceneRenderer::update_static_layer() {
    // The layer holds the first static_count_ commands as they were when it was composed; it
    // still does while each of them is found in its place, unchanged.
    bool valid = static_count_ > 0 && static_count_ <= commands_.size() &&
                 static_width_ == output_width_ && static_height_ == output_height_;
    for (std::size_t i = 0; valid && i < static_count_; ++i) {
        // The index must match as well: a command inserted or removed below would shift the rest,
        // and the layer would stand for the wrong ones.
        valid = matched_[i] == i && commands_[i].changed_at < frame_;
    }
    std::size_t quiet = 0;
    // Only an unbroken run from the bottom can go into the layer, because everything else is drawn
    // over it. In frame 10 a command last changed in frame 8 is quiet, one changed in frame 9 ends
    // the run.
    while (quiet < commands_.size() && commands_[quiet].changed_at + quiet_frames <= frame_) {
        ++quiet;
    }
    std::size_t wanted = static_count_;
    if (!valid) {
        wanted = worth_composing(0, quiet) ? quiet : 0;
    } else if (quiet > static_count_ && worth_composing(static_count_, quiet)) {
        wanted = quiet;
    }
    if (valid && wanted == static_count_) {
        return;
    }
    // Cleared first: if building fails, the count stays zero and render_changes draws every
    // command itself.
    static_count_ = 0;
    if (wanted > 0) {
        build_static_layer(wanted);
    }
}

void SceneRenderer::build_static_layer(std::size_t count) {
    if (static_layer_ == nullptr || static_width_ != output_width_ ||
        static_height_ != output_height_) {
        if (static_layer_ != nullptr) {
            SDL_DestroyTexture(static_layer_);
        }
        static_layer_ = SDL_CreateTexture(renderer_, output_format_, SDL_TEXTUREACCESS_TARGET,
                                          output_width_, output_height_);
        if (static_layer_ == nullptr) {
            static_layer_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  output_width_, output_height_);
        }
        // Zero without a texture, so that texture_bytes counts no memory for it.
        static_width_ = static_layer_ != nullptr ? output_width_ : 0;
        static_height_ = static_layer_ != nullptr ? output_height_ : 0;
    }
    if (static_layer_ == nullptr) {
        return;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, static_layer_) != 0) {
        return;
    }
    // The whole layer has to be filled, whichever area is damaged now, since later frames copy
    // other parts of it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Hidden only by what lies in the layer too: what covers it from above may move away.
    find_hidden(0, count, static_hidden_);
    for (std::size_t i = 0; i < count; ++i) {
        if (static_hidden_[i] == 0) {
            execute(commands_[i]);
        }
    }
    SDL_SetRenderTarget(renderer_, target);
    // The copy must replace the pixels in the damaged area, not blend with what the last frame
    // left there.
    SDL_SetTextureBlendMode(static_layer_, SDL_BLENDMODE_NONE);
    // Set last, once the layer holds these commands.
    static_count_ = count;
}

// Relies on the target still holding the last frame, as only the damaged areas are drawn. The
// returned areas are empty if nothing changed, and are overwritten by the next call.
const std::vector<SDL_Rect>& SceneRenderer::render_changes() {
    const bool everything =
        !retained_ || retained_width_ != output_width_ || retained_height_ != output_height_;
    // The order matters: hidden_ and the damage feed the choice of the static layer, and the layer
    // decides which commands may make the damage grow.
    find_hidden(0, commands_.size(), hidden_);
    find_damage(everything);
    if (!damage_.none()) {
        update_static_layer();
        cover_inexact_commands();
        for (const SDL_Rect& area : damage_.rects()) {
            SDL_RenderSetClipRect(renderer_, &area);
            std::size_t first = 0;
            if (static_count_ > 0) {
                SDL_RenderCopy(renderer_, static_layer_, &area, &area);
                first = static_count_;
            }
            // Runs in recorded order within the clip, so overlapping commands stack as they would
            // in a full drawing.
            for (std::size_t i = first; i < commands_.size(); ++i) {
                if (hidden_[i] == 0 && overlaps(commands_[i].bounds, area)) {
                    execute(commands_[i]);
                }
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // The copy carries changed_at into the next frame, which is how a command's quiet time adds
    // up.
    previous_ = commands_;
    retained_ = true;
    retained_width_ = output_width_;
    retained_height_ = output_height_;
    return damage_.rects();
}

} // namespace engine::sdl
