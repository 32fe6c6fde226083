// Board pieces: cells, tokens, pawns, yards, the home centre, chips, dice faces and markers.
#include "assets/sprite_parts.h"

#include <array>

namespace varnolet::assets::sprites {

using raster::LinearGradient;
using raster::shade;

namespace {

// A constant far below zero puts every point deep inside the shape, so a fill with this field
// reaches the canvas border at full strength, with no softened edge.
float full(Vec2) {
    return -1e6f;
}

Vec2 canvas_centre(const Canvas& canvas) {
    return {static_cast<float>(canvas.width()) / 2, static_cast<float>(canvas.height()) / 2};
}

// The canvas starts at (0, 0), so its centre coordinates are also its half width and half height.
// The second name keeps sizes apart from positions in the callers.
Vec2 canvas_half(const Canvas& canvas) {
    return canvas_centre(canvas);
}

// Smooth union: blends two shapes with a fillet of about `k` pixels.
float smooth_union(float a, float b, float k) {
    // h goes from 0, where b is smaller by k or more, to 1, where a is; at those ends the result
    // is the plain minimum. In between the surface is pushed out, most where a equals b: with k =
    // 8 and a = b = 0, h is 0.5 and the result is -2. k divides here, so it must not be zero.
    const float h = raster::clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1 - h);
}

} // namespace

void draw_square(Canvas& canvas) {
    canvas.fill(full, white);
}

void draw_cell(Canvas& canvas) {
    const Vec2 c = canvas_centre(canvas);
    const Vec2 half = canvas_half(canvas);
    const float border = std::max(1.0f, canvas.min_side() * 0.035f);
    // Distance inwards from the nearest edge.
    const auto inset = [&](Vec2 p) {
        return -raster::sd_round_box(p, c, half, 0);
    };
    canvas.fill(full, white);
    // Subtracting a width from the inset leaves negative values in a strip along the edge, so just
    // that strip is painted. The wide pale strip goes first, and the crisp grey line then covers
    // its outer part.
    canvas.fill([&](Vec2 p) { return inset(p) - border * 2; }, raster::grey(0.93f, 0.5f), border);
    canvas.fill([&](Vec2 p) { return inset(p) - border; }, raster::grey(0.78f));
}

void draw_circle(Canvas& canvas) {
    const Vec2 c = canvas_centre(canvas);
    // The outline stays half a pixel inside the canvas so that its soft edge is not cut off at the
    // four sides.
    const Vec2 radii = canvas_half(canvas) - Vec2{0.5f, 0.5f};
    canvas.fill([&](Vec2 p) { return sd_ellipse(p, c, radii); }, white);
}

void draw_ring(Canvas& canvas) {
    const Vec2 c = canvas_centre(canvas);
    const float thickness = std::max(1.5f, canvas.min_side() * 0.08f);
    // The radii run to the middle of the stroke, which reaches half its thickness to either side.
    // On a 100 pixel canvas the thickness is 8 and the radii are 45.5, so the outer edge lies at
    // 49.5.
    const Vec2 radii = canvas_half(canvas) - Vec2{0.5f + thickness / 2, 0.5f + thickness / 2};
    canvas.fill([&](Vec2 p) { return std::abs(sd_ellipse(p, c, radii)) - thickness / 2; }, white);
}

void draw_star(Canvas& canvas) {
    draw_rounded_star(canvas, View(canvas), {0.5f, 0.535f}, 0.47f, 0.2f, 0.035f);
}

void draw_arrow(Canvas& canvas) {
    const View v(canvas);
    const float round = v.l(0.04f);
    const std::array<Vec2, 7> points{v.p(0.12f, 0.4f), v.p(0.5f, 0.4f), v.p(0.5f, 0.2f),
                                     v.p(0.86f, 0.5f), v.p(0.5f, 0.8f), v.p(0.5f, 0.6f),
                                     v.p(0.12f, 0.6f)};
    // Subtracting `round` from the polygon's distance grows the outline and rounds its corners.
    // The box has to grow by the same amount, plus two pixels for the soft edge, or the arrow
    // would be clipped.
    canvas.fill(
        raster::bounds(points, round + 2),
        [&](Vec2 p) { return raster::sd_polygon(p, points) - round; }, white);
}

void draw_token(Canvas& canvas, int seat_index) {
    draw_token(canvas, View(canvas), seat_index);
}

// Paints from back to front inside the given view, so the same token can fill a canvas or part of
// one. The boxes and sizes all follow the view's scale.
void draw_token(Canvas& canvas, const View& v, int seat_index) {
    const Rgba colour = seat(seat_index);
    // The centre sits above the middle because the shadow falls downwards: the disc ends at 0.47 +
    // 0.43 = 0.90, which leaves a tenth of the view below it.
    const Vec2 c = v.p(0.5f, 0.47f);
    const Box box = raster::around(c, v.l(0.46f));
    // The radius is captured by value because the returned lambda is used after this call has
    // ended; a reference to `r` would dangle. The centre outlives the lambda, so a reference is
    // enough for it.
    const auto disc = [&](float r) {
        return [&, r](Vec2 p) {
            return raster::sd_circle(p, c, r);
        };
    };

    // A dark rim, a light ring and the coloured face. Drawn small (tokens that share a cell) the
    // light ring keeps two pixels, so that a token stands out on a cell of its own colour.
    const float rim = std::max(1.0f, v.l(0.018f));
    // At a scale of 100 the rim is 1.8, the ring 7.2 and the face 34. At a scale of 20 the rim is
    // held at 1 and the ring at 2, so the face gives way: 8.6 - 1 - 2 = 5.6 instead of 6.8.
    const float ring = std::max(2.0f, v.l(0.09f) - rim);
    const float face = std::min(v.l(0.34f), v.l(0.43f) - rim - ring);
    canvas.fill(box, disc(v.l(0.43f)), shade(colour, -0.5f));
    canvas.fill(box, disc(v.l(0.43f) - rim),
                LinearGradient{v.p(0.5f, 0.1f), v.p(0.5f, 0.85f), white, raster::grey(0.84f)});
    canvas.fill(box, disc(face), shade(colour, -0.3f));
    // The face is painted again at least one pixel smaller, which leaves the darker disc beneath
    // showing as a thin edge.
    canvas.fill(box, disc(face - std::max(1.0f, v.l(0.012f))),
                LinearGradient{v.p(0.5f, 0.15f), v.p(0.5f, 0.8f), shade(colour, 0.22f),
                               shade(colour, -0.12f)});
    // Gloss on the upper half of the face.
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sd_ellipse(p, v.p(0.5f, 0.29f), {v.l(0.22f), v.l(0.11f)});
        },
        LinearGradient{v.p(0.5f, 0.18f), v.p(0.5f, 0.4f), raster::grey(1, 0.4f),
                       raster::grey(1, 0)});
    const float mark = v.l(0.15f);
    // The mark is drawn twice, first dark and slightly lower, then white in place, so the dark
    // copy shows under it as an engraved edge.
    draw_seat_mark(canvas, seat_index, c + Vec2{0, v.l(0.014f)}, mark,
                   raster::with_alpha(shade(colour, -0.45f), 0.7f));
    draw_seat_mark(canvas, seat_index, c, mark, white);
    // The shadow call is given no shape of its own, so it has to follow the fills that make up the
    // token.
    canvas.add_shadow(v.l(0.04f), {0, v.l(0.025f)}, shadow);
}

// The token fills this share of the offered picture, which is larger by the ring around it.
constexpr float offered_token_share = 0.74f;

void draw_offered_token(Canvas& canvas, int seat_index, int number) {
    const View v(canvas);
    View inner = v;
    inner.scale = v.scale * offered_token_share;
    // Moves the origin so that the middle of the smaller view falls on the middle of the picture.
    // With a scale of 100 and an origin of 0 the inner scale is 74 and the origin 50 - 37 = 13, so
    // the token's view spans 13 to 87.
    inner.origin = v.p(0.5f, 0.5f) - Vec2{0.5f, 0.5f} * inner.scale;
    draw_token(canvas, inner, seat_index);
    const Vec2 c = v.p(0.5f, 0.49f);
    // A dark ring inside a white one: it shows on the white cells and on every yard.
    canvas.fill([&](Vec2 p) { return std::abs(raster::sd_circle(p, c, v.l(0.43f))) - v.l(0.05f); },
                white);
    // The absolute distance to a circle, less a half width, gives a ring. White covers radii 0.38
    // to 0.48 and this one 0.405 to 0.455, so a white edge remains on both sides of the dark line.
    canvas.fill([&](Vec2 p) { return std::abs(raster::sd_circle(p, c, v.l(0.43f))) - v.l(0.025f); },
                ink);
    // The number's badge in the top right corner. Drawn small (offered tokens that share a cell)
    // the digit keeps eight pixels of height, the badge growing round it, so that it can be read.
    const float digit = std::max(8.0f, v.l(0.17f));
    const float outer = digit * (0.19f / 0.17f);
    // The badge moves inwards when its minimum size would push it over the corner. At a scale of
    // 100 it stays at (80, 20); at 30 the digit is held at 8, the radius is about 8.9, and the
    // centre becomes about (21.1, 8.9).
    const Vec2 badge{std::min(v.p(0.8f, 0.2f).x, v.p(1, 0).x - outer),
                     std::max(v.p(0.8f, 0.2f).y, v.p(0, 0).y + outer)};
    canvas.fill([&](Vec2 p) { return raster::sd_circle(p, badge, outer); }, white);
    // Badge and stroke sizes are ratios to the 0.17 digit height, so the parts keep their
    // proportions when the digit is held at its minimum.
    canvas.fill([&](Vec2 p) { return raster::sd_circle(p, badge, digit * (0.155f / 0.17f)); }, ink);
    draw_digit(canvas, number, badge, digit, std::max(0.7f, digit * (0.022f / 0.17f)), white);
}

void draw_piece(Canvas& canvas, int seat_index) {
    const View v(canvas);
    const Rgba colour = seat(seat_index);
    const float k = v.l(0.05f);
    const std::array<Vec2, 4> body{v.p(0.42f, 0.42f), v.p(0.58f, 0.42f), v.p(0.7f, 0.8f),
                                   v.p(0.3f, 0.8f)};
    // One distance field for the entire pawn: head, collar, body and foot are joined in turn. As
    // it is a single shape, the outline and the coloured inside can both be made from it without
    // lines at the joints.
    const auto pawn = [&](Vec2 p) {
        float d = raster::sd_circle(p, v.p(0.5f, 0.24f), v.l(0.15f));
        // The collar gets half the fillet of the other joints, so the neck stays narrow and does
        // not melt into the head.
        d = smooth_union(
            d, raster::sd_round_box(p, v.p(0.5f, 0.41f), {v.l(0.15f), v.l(0.03f)}, v.l(0.03f)),
            k * 0.5f);
        d = smooth_union(d, raster::sd_polygon(p, body), k);
        d = smooth_union(
            d, raster::sd_round_box(p, v.p(0.5f, 0.82f), {v.l(0.3f), v.l(0.07f)}, v.l(0.065f)), k);
        return d;
    };
    // The box must hold the ground shadow as well as the pawn. The shadow ellipse reaches from
    // 0.16 to 0.84 across and down to 0.94, before its softening.
    const Box box{v.p(0.1f, 0.04f).x, v.p(0.1f, 0.04f).y, v.p(0.9f, 0.96f).x, v.p(0.9f, 0.96f).y};
    const float outline = std::max(1.0f, v.l(0.024f));
    // Ground shadow.
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sd_ellipse(p, v.p(0.5f, 0.89f), {v.l(0.34f), v.l(0.05f)});
        },
        raster::grey(0, 0.28f), v.l(0.03f));
    canvas.fill(box, pawn, shade(colour, -0.5f));
    // Adding the outline width to the distance shrinks the pawn evenly, so the dark pawn painted
    // before it remains visible as a rim of that width.
    canvas.fill(
        box, [&](Vec2 p) { return pawn(p) + outline; },
        LinearGradient{v.p(0.3f, 0.5f), v.p(0.72f, 0.5f), shade(colour, 0.28f),
                       shade(colour, -0.15f)});
    // Highlights on the head and down the left of the body.
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sd_ellipse(p, v.p(0.44f, 0.18f), {v.l(0.05f), v.l(0.035f)}, -0.6f);
        },
        raster::grey(1, 0.55f));
    canvas.fill(
        box,
        [&](Vec2 p) {
            return raster::sd_capsule(p, v.p(0.425f, 0.5f), v.p(0.37f, 0.74f), v.l(0.018f));
        },
        raster::grey(1, 0.35f));
    const float mark = v.l(0.1f);
    draw_seat_mark(canvas, seat_index, v.p(0.5f, 0.625f), mark, white);
}

void draw_yard(Canvas& canvas) {
    const View v(canvas);
    const Vec2 c = v.p(0.5f, 0.5f);
    canvas.fill(
        [&](Vec2 p) {
            return raster::sd_round_box(p, c, {v.l(0.48f), v.l(0.48f)}, v.l(0.1f));
        },
        white);
    // The grey panel has a half size of 0.39 against 0.48 for the white one, which leaves a white
    // frame 0.09 wide around it.
    canvas.fill(
        [&](Vec2 p) {
            return raster::sd_round_box(p, c, {v.l(0.39f), v.l(0.39f)}, v.l(0.07f));
        },
        raster::grey(0.9f));
    // The tokens wait 1.6 units from the centre of the 9.4-unit yard, one cell's spacing.
    constexpr float near = 0.5f - 1.6f / 9.4f;
    // 1.6 / 9.4 is about 0.17, so the sockets are centred at about 0.33 and 0.67. These must agree
    // with where tokens are placed in the yard, or a waiting token would sit beside its socket.
    constexpr float far = 0.5f + 1.6f / 9.4f;
    for (const Vec2 u : {Vec2{near, near}, Vec2{far, near}, Vec2{near, far}, Vec2{far, far}}) {
        const Vec2 s = v.p(u);
        const Box box = raster::around(s, v.l(0.17f));
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_circle(p, s, v.l(0.145f)); }, white);
        // The socket is a shallow hole: shaded at the top, lit at the bottom.
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_circle(p, s, v.l(0.115f)); },
            LinearGradient{s - Vec2{0, v.l(0.115f)}, s + Vec2{0, v.l(0.115f)}, raster::grey(0.62f),
                           raster::grey(0.82f)});
    }
}

void draw_home_centre(Canvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const Vec2 c{w / 2, h / 2};
    // The corners run clockwise from the top left, with y growing downwards. The table of sides
    // depends on this order.
    const Vec2 corners[4]{{0, 0}, {w, 0}, {w, h}, {0, h}};
    // Left yellow, top blue, right red, bottom green: each triangle joins two corners to the
    // centre.
    const struct {
        int seat;
        int first_corner;
    } sides[4]{{0, 3}, {1, 0}, {2, 1}, {3, 2}};
    for (const auto& side : sides) {
        const Vec2 a = corners[side.first_corner];
        // Wraps round for the left side: its first corner is 3, at the bottom left, and the next
        // is (3 + 1) % 4 = 0, at the top left.
        const Vec2 b = corners[(side.first_corner + 1) % 4];
        const std::array<Vec2, 3> triangle{a, b, c};
        const Vec2 edge_middle = (a + b) * 0.5f;
        const Rgba colour = seat(side.seat);
        // Each triangle is grown by half a pixel so that neighbours overlap along the diagonals;
        // otherwise two soft edges would meet there and let a faint seam through.
        canvas.fill(
            raster::bounds(triangle, 2),
            [&](Vec2 p) { return raster::sd_polygon(p, triangle) - 0.5f; },
            LinearGradient{edge_middle, c, colour, shade(colour, 0.25f)});
    }
    const float line = std::max(0.75f, canvas.min_side() * 0.01f);
    // Both diagonals go into one fill through their minimum. Two separate fills of this
    // translucent white would make the crossing brighter than the lines.
    canvas.fill(
        [&](Vec2 p) {
            return std::min(raster::sd_capsule(p, corners[0], corners[2], line),
                            raster::sd_capsule(p, corners[1], corners[3], line));
        },
        raster::grey(1, 0.85f));
}

void draw_chip(Canvas& canvas, int value) {
    const View v(canvas);
    const Vec2 c = v.p(0.5f, 0.48f);
    const Vec2 half{v.l(0.39f), v.l(0.39f)};
    const float radius = v.l(0.12f);
    const Box box = raster::around(c, v.l(0.46f));
    // The same shape, set lower and grey, is painted first. Once the face covers it, a strip 0.035
    // high remains at the bottom as the chip's thickness.
    canvas.fill(
        box,
        [&](Vec2 p) {
            return raster::sd_round_box(p, c + Vec2{0, v.l(0.035f)}, half, radius);
        },
        raster::grey(0.74f));
    canvas.fill(
        box, [&](Vec2 p) { return raster::sd_round_box(p, c, half, radius); },
        LinearGradient{c - Vec2{0, half.y}, c + Vec2{0, half.y}, white, raster::grey(0.92f)});
    // A single pip has no spread from the centre and is drawn larger, so that a one does not look
    // weak beside the other values.
    draw_pips(canvas, value, c, v.l(value == 1 ? 0 : 0.21f), v.l(value == 1 ? 0.1f : 0.075f), ink);
    canvas.add_shadow(v.l(0.035f), {0, v.l(0.02f)}, raster::grey(0, 0.28f));
}

void draw_die_face(Canvas& canvas, int value) {
    const View v(canvas);
    const Vec2 c = canvas_centre(canvas);
    const Vec2 half = canvas_half(canvas);
    canvas.fill(full, ivory);
    // Shading towards the edges, where the rounded cube edge turns away from the light.
    const float edge = v.l(0.07f);
    // The negated box distance is the depth inside the edge, so this paints a band along the
    // border. It is softened by its own width and therefore fades towards the middle without a
    // visible line.
    canvas.fill([&](Vec2 p) { return -raster::sd_round_box(p, c, half, 0) - edge; },
                raster::with_alpha(shade(ivory, -0.14f), 0.55f), edge);
    draw_pips(canvas, value, v.p(0.5f, 0.5f), v.l(0.25f), v.l(value == 1 ? 0.12f : 0.085f), ink);
}

void draw_tray_slot(Canvas& canvas) {
    const View v(canvas);
    const Vec2 c = canvas_centre(canvas);
    const Vec2 half = canvas_half(canvas) - Vec2{v.l(0.05f), v.l(0.05f)};
    // The corner radius is taken from the shorter half side, so it stays below both half sides on
    // a wide or a tall slot.
    const float radius = std::min(half.x, half.y) * 0.55f;
    canvas.fill([&](Vec2 p) { return raster::sd_round_box(p, c, half, radius); }, white);
    const Vec2 inner = half - Vec2{v.l(0.07f), v.l(0.07f)};
    // Dark at the top and lighter below, like the yard's sockets, so that the inside reads as a
    // recess within the white rim.
    canvas.fill([&](Vec2 p) { return raster::sd_round_box(p, c, inner, radius * 0.8f); },
                LinearGradient{c - Vec2{0, inner.y}, c + Vec2{0, inner.y}, raster::grey(0.66f),
                               raster::grey(0.86f)});
}

void draw_marker(Canvas& canvas) {
    const View v(canvas);
    const Vec2 c = v.p(0.5f, 0.5f);
    const float r = v.l(0.38f);
    // The soft ring goes first as a glow, and the crisp, narrower ring then lies on top of it.
    // Radius, half width and softening add up to 0.38 + 0.03 + 0.07 = 0.48, just under half the
    // picture.
    canvas.fill([&](Vec2 p) { return std::abs(raster::sd_circle(p, c, r)) - v.l(0.03f); },
                raster::grey(1, 0.6f), v.l(0.07f));
    canvas.fill([&](Vec2 p) { return std::abs(raster::sd_circle(p, c, r)) - v.l(0.022f); }, white);
}

} // namespace varnolet::assets::sprites
