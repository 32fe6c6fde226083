// Coloured pictures: the win panels' trophy, crowned robot and podium, the app emblem and the two
// game-choice pictures.
#include "assets/sprite_parts.h"

#include <array>

namespace varnolet::assets::sprites {

using raster::LinearGradient;
using raster::shade;

namespace {

// The full canvas as a box, for fills whose shape has no tighter bounds worked out.
Box whole(const Canvas& canvas) {
    return {0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())};
}

// A metal look: light on the left, a bright streak, darker on the right.
struct Metal {
    // Both ends are x positions on the canvas, not view fractions, and must differ because their
    // difference is a divisor.
    float left;
    float right;
    Rgba colour;
    // Called as a paint for a point being filled. Only x matters, so the colour is constant down
    // each vertical line.
    Rgba operator()(Vec2 p) const {
        const float t = raster::clamp01((p.x - left) / (right - left));
        // The streak peaks at 0.3 of the way across and fades to nothing 0.125 to either side. At
        // t = 0.35 it is 1 - 0.05 * 8 = 0.6, which lightens the base colour by 0.27.
        const float streak = std::max(0.0f, 1 - std::abs(t - 0.3f) * 8);
        return shade(raster::mix(shade(colour, 0.2f), shade(colour, -0.22f), t), streak * 0.45f);
    }
};

// Scatters small turned boxes at fixed places, so the picture is the same on every call. Both
// callers run it before their main figure, which therefore covers any piece it overlaps.
void confetti(Canvas& canvas, const View& v) {
    const struct {
        Vec2 at;
        int seat;
        float angle;
    } pieces[]{{{0.13f, 0.2f}, 1, 0.5f},  {{0.86f, 0.16f}, 2, -0.4f}, {{0.1f, 0.55f}, 3, 1.1f},
               {{0.9f, 0.5f}, 0, 0.2f},   {{0.2f, 0.08f}, 0, -0.9f},  {{0.8f, 0.7f}, 1, 0.8f},
               {{0.18f, 0.76f}, 2, -0.2f}};
    for (const auto& piece : pieces) {
        const Vec2 c = v.p(piece.at);
        // Half the diagonal of a piece is about 0.031, so the 0.05 box holds it at any angle.
        canvas.fill(
            raster::around(c, v.l(0.05f)),
            [&](Vec2 p) {
                return sd_turned_box(p, c, {v.l(0.028f), v.l(0.014f)}, v.l(0.008f), piece.angle);
            },
            seat(piece.seat));
    }
}

// Paints from back to front: handles, cup, collar, wooden base, plate and star. Later fills cover
// the joints of earlier ones, so the order matters.
void trophy(Canvas& canvas, const View& v) {
    const Metal metal{v.p(0.22f, 0).x, v.p(0.78f, 0).x, gold};
    const Rgba edge = gold_dark;
    // Handles behind the cup.
    for (const float s : {-1.0f, 1.0f}) {
        const Vec2 c = v.p(0.5f + s * 0.25f, 0.3f);
        // Each handle is a half circle facing outwards: the left one starts at a quarter turn and
        // the right one at minus a quarter, and both sweep pi from there.
        const float start = s < 0 ? raster::pi * 0.5f : -raster::pi * 0.5f;
        canvas.fill(
            whole(canvas),
            [&](Vec2 p) {
                return raster::sd_arc(p, c, v.l(0.09f), start, start + raster::pi, v.l(0.03f));
            },
            edge);
    }
    // The cup's outline as one distance function, so that the dark edge and the metal face are cut
    // from the same shape.
    const auto cup = [&](Vec2 p) {
        // The maximum of two distances is an intersection: the disc, and the half plane below y =
        // 0.2. A point 0.1 above the disc's centre gives max(-0.17, 0.1) = 0.1 and is outside,
        // which leaves only the lower half as the bowl.
        const float bowl =
            std::max(raster::sd_circle(p, v.p(0.5f, 0.2f), v.l(0.27f)), v.p(0, 0.2f).y - p.y);
        float d = std::min(
            bowl, raster::sd_round_box(p, v.p(0.5f, 0.2f), {v.l(0.29f), v.l(0.035f)}, v.l(0.03f)));
        // The stem starts at 0.45, a little above the bowl's lowest point at 0.47, so no gap shows
        // between them.
        const std::array<Vec2, 4> stem{v.p(0.46f, 0.45f), v.p(0.54f, 0.45f), v.p(0.565f, 0.68f),
                                       v.p(0.435f, 0.68f)};
        d = std::min(d, raster::sd_polygon(p, stem));
        d = std::min(d, raster::sd_circle(p, v.p(0.5f, 0.53f), v.l(0.045f)));
        return d;
    };
    canvas.fill(whole(canvas), cup, edge);
    // Adding to the distance shrinks the shape. The metal therefore stops 0.018 short of the
    // outline all round and leaves the dark fill below showing as a rim.
    canvas.fill(
        whole(canvas), [&](Vec2 p) { return cup(p) + v.l(0.018f); }, metal);
    // Base: a plinth in dark wood with a gold plate.
    canvas.fill(
        whole(canvas),
        [&](Vec2 p) {
            return raster::sd_round_box(p, v.p(0.5f, 0.71f), {v.l(0.15f), v.l(0.035f)}, v.l(0.02f));
        },
        Metal{v.p(0.35f, 0).x, v.p(0.65f, 0).x, gold});
    // The block's top edge, 0.81 - 0.065 = 0.745, is exactly the collar's bottom edge, 0.71 +
    // 0.035. Moving one means moving the other.
    canvas.fill(
        whole(canvas),
        [&](Vec2 p) {
            return raster::sd_round_box(p, v.p(0.5f, 0.81f), {v.l(0.21f), v.l(0.065f)}, v.l(0.03f));
        },
        LinearGradient{v.p(0.5f, 0.75f), v.p(0.5f, 0.88f), raster::rgb(0x7A4B2A),
                       raster::rgb(0x5A3520)});
    canvas.fill(
        whole(canvas),
        [&](Vec2 p) {
            return raster::sd_round_box(p, v.p(0.5f, 0.81f), {v.l(0.11f), v.l(0.025f)}, v.l(0.01f));
        },
        gold);
    const auto star = raster::star_points(v.p(0.5f, 0.31f), v.l(0.09f), v.l(0.04f));
    canvas.fill(
        raster::bounds(star, 2), [&](Vec2 p) { return raster::sd_polygon(p, star) - v.l(0.008f); },
        raster::rgb(0xFFF3C4));
}

} // namespace

// The glow goes down first, then the confetti, then the trophy on top. The shadow comes last, when
// all the parts are on the canvas.
void draw_win_person(Canvas& canvas) {
    const View v(canvas);
    const Vec2 glow = v.p(0.5f, 0.4f);
    // The last argument, 0.2 against a radius of 0.22, spreads the disc's edge so widely that it
    // reads as a glow.
    canvas.fill([&](Vec2 p) { return raster::sd_circle(p, glow, v.l(0.22f)); },
                raster::with_alpha(gold, 0.35f), v.l(0.2f));
    confetti(canvas, v);
    trophy(canvas, v);
    canvas.add_shadow(v.l(0.03f), {0, v.l(0.02f)}, raster::grey(0, 0.25f));
}

namespace {

// Draws a robot head around a canvas position. The head point is already in canvas coordinates,
// while size is a factor on the view's scale; the parts hang off both, so the whole head moves and
// scales together.
void robot(Canvas& canvas, const View& v, Vec2 head, float size) {
    // Turns an offset from the head's centre, in head units with y down, into a canvas position.
    const auto at = [&](float x, float y) {
        return head + Vec2{x, y} * (v.scale * size);
    };
    const float unit = v.scale * size;
    // Spans the head only. The ears reach out to 0.39, where the metal's clamping gives them the
    // end colours.
    const Metal metal{at(-0.3f, 0).x, at(0.3f, 0).x, steel};
    const Rgba edge = raster::rgb(0x4A5870);
    // Ears, antenna, head.
    const auto shape = [&](Vec2 p) {
        float d = raster::sd_round_box(p, head, {0.3f * unit, 0.24f * unit}, 0.09f * unit);
        d = std::min(
            d, raster::sd_round_box(p, at(-0.34f, 0), {0.05f * unit, 0.09f * unit}, 0.03f * unit));
        d = std::min(
            d, raster::sd_round_box(p, at(0.34f, 0), {0.05f * unit, 0.09f * unit}, 0.03f * unit));
        d = std::min(d, raster::sd_capsule(p, at(0, -0.24f), at(0, -0.34f), 0.025f * unit));
        return d;
    };
    // Room for every part below: the highest is the antenna ball, which reaches 0.36 + 0.055 =
    // 0.415 above the centre.
    const Box box = raster::around(head, unit * 0.6f);
    canvas.fill(box, shape, edge);
    // The same outline drawn in by 0.02, which leaves the darker fill as a border.
    canvas.fill(
        box, [&](Vec2 p) { return shape(p) + 0.02f * unit; }, metal);
    // A separate fill after the metal, so the ball sits over the antenna's end at 0.34 and keeps
    // its own colour.
    canvas.fill(
        box, [&](Vec2 p) { return raster::sd_circle(p, at(0, -0.36f), 0.055f * unit); },
        raster::rgb(0xE5484D));
    // Face plate with glowing eyes and a grille mouth.
    canvas.fill(
        box,
        [&](Vec2 p) {
            return raster::sd_round_box(p, at(0, 0.01f), {0.22f * unit, 0.16f * unit},
                                        0.06f * unit);
        },
        raster::rgb(0x26304A));
    for (const float s : {-1.0f, 1.0f}) {
        const Vec2 eye = at(s * 0.1f, -0.03f);
        // The soft halo goes down before the crisp eye, which would otherwise be tinted by it.
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_circle(p, eye, 0.05f * unit); },
            raster::rgb(0x7CF2FF, 0.45f), 0.04f * unit);
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_circle(p, eye, 0.045f * unit); },
            raster::rgb(0x8AF5FF));
    }
    // Five bars centred on zero, at -0.09, -0.045, 0, 0.045 and 0.09. Each is 0.024 wide, so 0.021
    // of the face plate shows between neighbours.
    for (int i = -2; i <= 2; ++i) {
        const Vec2 c = at(static_cast<float>(i) * 0.045f, 0.09f);
        canvas.fill(
            box,
            [&](Vec2 p) {
                return raster::sd_round_box(p, c, {0.012f * unit, 0.025f * unit}, 0.01f * unit);
            },
            raster::rgb(0x8AF5FF, 0.8f));
    }
}

// Draws the crown at fixed places in the view, not relative to the robot. If the head's position
// or size changes in draw_win_computer, these points have to be moved to suit.
void crown(Canvas& canvas, const View& v) {
    // In order from the bottom left, over the three peaks, to the bottom right. The odd places 1,
    // 3 and 5 are the peaks, and the loop below relies on that.
    const std::array<Vec2, 7> points{v.p(0.31f, 0.3f), v.p(0.29f, 0.12f), v.p(0.4f, 0.2f),
                                     v.p(0.5f, 0.07f), v.p(0.6f, 0.2f),   v.p(0.71f, 0.12f),
                                     v.p(0.69f, 0.3f)};
    const Metal metal{v.p(0.29f, 0).x, v.p(0.71f, 0).x, gold};
    const float round = v.l(0.012f);
    canvas.fill(
        raster::bounds(points, v.l(0.04f)),
        [&](Vec2 p) { return raster::sd_polygon(p, points) - round; }, gold_dark);
    // The rounding and the inset combine to -0.012 + 0.015 = 0.003, so the metal ends just inside
    // the bare polygon and shows a 0.015 rim of dark gold.
    canvas.fill(
        raster::bounds(points, v.l(0.04f)),
        [&](Vec2 p) { return raster::sd_polygon(p, points) - round + v.l(0.015f); }, metal);
    // A dark disc with a smaller pale one over it puts an edged bead on each peak. They come after
    // the metal so that they cover the points.
    for (const Vec2 tip : {points[1], points[3], points[5]}) {
        canvas.fill(
            raster::around(tip, v.l(0.05f)),
            [&](Vec2 p) { return raster::sd_circle(p, tip, v.l(0.03f)); }, gold_dark);
        canvas.fill(
            raster::around(tip, v.l(0.05f)),
            [&](Vec2 p) { return raster::sd_circle(p, tip, v.l(0.018f)); }, raster::rgb(0xFFF3C4));
    }
    canvas.fill(
        raster::around(v.p(0.5f, 0.25f), v.l(0.05f)),
        [&](Vec2 p) { return raster::sd_circle(p, v.p(0.5f, 0.25f), v.l(0.028f)); }, seat(2));
}

} // namespace

// Layered like the trophy picture, with the crown after the robot. The crown's lower edge at about
// 0.31 ends just above the head's top at 0.34, and it covers the antenna ball.
void draw_win_computer(Canvas& canvas) {
    const View v(canvas);
    const Vec2 glow = v.p(0.5f, 0.45f);
    canvas.fill([&](Vec2 p) { return raster::sd_circle(p, glow, v.l(0.22f)); },
                raster::with_alpha(seat(1), 0.3f), v.l(0.2f));
    confetti(canvas, v);
    robot(canvas, v, v.p(0.5f, 0.58f), 1.0f);
    crown(canvas, v);
    canvas.add_shadow(v.l(0.03f), {0, v.l(0.02f)}, raster::grey(0, 0.25f));
}

// Draws three steps side by side, each with its number, then the stars and last the shadow. Left
// to right the places are 2, 1, 3, so the tallest step stands in the middle.
void draw_win_ranking(Canvas& canvas) {
    const View v(canvas);
    const struct {
        // The left edge as a fraction of the view. Every step is 0.28 wide, so the values rise by
        // 0.28 to make the steps touch.
        float left;
        float top;
        Rgba colour;
        // Goes to draw_digit, which draws only 1 to 4.
        int place;
    } steps[3]{{0.08f, 0.5f, silver, 2}, {0.36f, 0.34f, gold, 1}, {0.64f, 0.6f, bronze, 3}};
    const float bottom = 0.88f;
    for (const auto& step : steps) {
        // The middle of the step, halfway between its top and the shared bottom. The gold step
        // gives (0.34 + 0.88) / 2 = 0.61 with a half height of 0.27.
        const Vec2 c = v.p(step.left + 0.14f, (step.top + bottom) / 2);
        const Vec2 half{v.l(0.14f), v.l((bottom - step.top) / 2)};
        const Box box = raster::around(c, v.l(0.45f));
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_round_box(p, c, half, v.l(0.03f)); },
            Metal{c.x - half.x, c.x + half.x, step.colour});
        // The lit top face of the step.
        canvas.fill(
            box,
            [&](Vec2 p) {
                // This strip covers the top 0.05 of the step; its centre is lowered by its own
                // half height so that it does not rise above the step.
                return raster::sd_round_box(p, c - Vec2{0, half.y - v.l(0.025f)},
                                            {half.x, v.l(0.025f)}, v.l(0.025f));
            },
            shade(step.colour, 0.45f));
        // With its stroke the digit begins about 0.053 below the step's top, just clear of the lit
        // strip, and ends at about 0.227, inside even the lowest step's height of 0.28.
        draw_digit(canvas, step.place, v.p(step.left + 0.14f, step.top + 0.14f), v.l(0.13f),
                   v.l(0.022f), white);
    }
    // Stars over the winner.
    for (const auto& star :
         {std::pair{Vec2{0.5f, 0.18f}, 0.09f}, std::pair{Vec2{0.33f, 0.3f}, 0.05f},
          std::pair{Vec2{0.67f, 0.3f}, 0.05f}}) {
        // Each pair holds a centre and an outer radius; the inner radius follows as 0.45 of the
        // outer, so all the stars have the same proportions.
        const auto points =
            raster::star_points(v.p(star.first), v.l(star.second), v.l(star.second * 0.45f));
        canvas.fill(
            raster::bounds(points, 2),
            [&](Vec2 p) { return raster::sd_polygon(p, points) - v.l(0.006f); }, gold);
    }
    canvas.add_shadow(v.l(0.03f), {0, v.l(0.02f)}, raster::grey(0, 0.25f));
}

// Paints the disc and its ring straight onto the canvas, but builds the die and pawn on a layer of
// their own, so that those two can cast a shadow on the disc.
void draw_logo(Canvas& canvas) {
    const View v(canvas);
    const Vec2 c = v.p(0.5f, 0.5f);
    canvas.fill([&](Vec2 p) { return raster::sd_circle(p, c, v.l(0.44f)); },
                LinearGradient{v.p(0.5f, 0.06f), v.p(0.5f, 0.94f), raster::rgb(0x5B8DEF),
                               raster::rgb(0x7A5AD6)});
    // The absolute value turns the disc's distance into distance from its outline. Less 0.008,
    // that is a thin ring from radius 0.392 to 0.408.
    canvas.fill([&](Vec2 p) { return std::abs(raster::sd_circle(p, c, v.l(0.4f))) - v.l(0.008f); },
                raster::grey(1, 0.45f));
    // A die, turned a little.
    const Vec2 die = v.p(0.42f, 0.43f);
    const float angle = -0.28f;
    const Vec2 half{v.l(0.17f), v.l(0.17f)};
    // The same size as the canvas, so positions from the view hold on both.
    Canvas layer(canvas.width(), canvas.height());
    layer.fill([&](Vec2 p) { return sd_turned_box(p, die, half, v.l(0.05f), angle); },
               LinearGradient{die - Vec2{0, half.y}, die + Vec2{0, half.y}, white, ivory});
    for (const Vec2 u : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{0, 0}, Vec2{-1, 1}, Vec2{1, 1}}) {
        // The pips are turned by the same angle as the die, about its centre, so they stay in
        // place on the face. Their step of 0.085 is half the die's half width.
        const Vec2 pip = die + rotate(u * v.l(0.085f), angle);
        layer.fill(
            raster::around(pip, v.l(0.05f)),
            [&](Vec2 p) { return raster::sd_circle(p, pip, v.l(0.03f)); }, ink);
    }
    // A pawn in front of it, outlined in white so it stands off the die.
    const Vec2 base = v.p(0.63f, 0.72f);
    // Head, body and foot as one outline, measured up from the middle of the foot. The head's
    // lowest point at -0.165 dips into the body, whose rounded top reaches -0.18.
    const auto pawn = [&](Vec2 p) {
        float d = raster::sd_circle(p, base + Vec2{0, -v.l(0.24f)}, v.l(0.075f));
        const std::array<Vec2, 4> body{base + Vec2{-v.l(0.05f), -v.l(0.17f)},
                                       base + Vec2{v.l(0.05f), -v.l(0.17f)},
                                       base + Vec2{v.l(0.11f), 0}, base + Vec2{-v.l(0.11f), 0}};
        d = std::min(d, raster::sd_polygon(p, body) - v.l(0.01f));
        return std::min(d, raster::sd_round_box(p, base, {v.l(0.14f), v.l(0.035f)}, v.l(0.03f)));
    };
    // The same outline grown by 0.022. It must be filled before the coloured pawn, which then
    // leaves only the white border visible.
    layer.fill(
        whole(canvas), [&](Vec2 p) { return pawn(p) - v.l(0.022f); }, white);
    layer.fill(whole(canvas), pawn,
               LinearGradient{base - Vec2{v.l(0.12f), 0}, base + Vec2{v.l(0.12f), 0},
                              shade(seat(2), 0.25f), shade(seat(2), -0.15f)});
    // The layer's shadow has to be on the canvas before the layer itself, or it would darken the
    // die and pawn.
    canvas.drop_shadow(layer, v.l(0.03f), {v.l(0.01f), v.l(0.02f)}, raster::grey(0, 0.35f));
    canvas.draw(layer);
    canvas.add_shadow(v.l(0.03f), {0, v.l(0.02f)}, raster::grey(0, 0.22f));
}

namespace {

// A white rounded card with a soft shadow; returns the inner square the picture goes in.
Box picture_card(Canvas& canvas, const View& v) {
    // The centre sits a little high, so the card runs from 0.05 to 0.91 of the view and leaves
    // more room below than above. The shadow is added by the callers once their picture is
    // complete.
    const Vec2 c = v.p(0.5f, 0.48f);
    canvas.fill(
        [&](Vec2 p) {
            return raster::sd_round_box(p, c, {v.l(0.43f), v.l(0.43f)}, v.l(0.08f));
        },
        white);
    // These corners are 0.06 inside the card on every side and enclose a square of side 0.74.
    const Vec2 a = v.p(0.13f, 0.11f);
    const Vec2 b = v.p(0.87f, 0.85f);
    return {a.x, a.y, b.x, b.y};
}

} // namespace

// Lays the board out on a grid of 15 by 15 cells: a yard of 6, an arm of 3 and another yard of 6
// along each side.
void draw_dice_logo_ludo(Canvas& canvas) {
    const View v(canvas);
    const Box area = picture_card(canvas, v);
    const float unit = (area.x1 - area.x0) / 15;
    const auto at = [&](float column, float row) {
        return Vec2{area.x0 + column * unit, area.y0 + row * unit};
    };
    // Fills a rounded rectangle given by its top left cell and its size in cells. Fractions of a
    // cell are fine, but round is a canvas length, which is why callers multiply it by unit.
    const auto rect = [&](float column, float row, float columns, float rows, Rgba colour,
                          float round) {
        const Vec2 a = at(column, row);
        const Vec2 half{columns * unit / 2, rows * unit / 2};
        const Vec2 c = a + half;
        canvas.fill(
            raster::grow(Box{a.x, a.y, a.x + 2 * half.x, a.y + 2 * half.y}, 2),
            [&](Vec2 p) { return raster::sd_round_box(p, c, half, round); }, colour);
    };
    canvas.fill(
        raster::grow(area, 2),
        [&](Vec2 p) {
            return raster::sd_round_box(p, {(area.x0 + area.x1) / 2, (area.y0 + area.y1) / 2},
                                        {(area.x1 - area.x0) / 2, (area.y1 - area.y0) / 2},
                                        unit * 0.6f);
        },
        raster::grey(0.93f));
    // Yards in the corners, clockwise from the top left as on the board: yellow, blue, red, green;
    // each seat's home column runs along the arm after its yard.
    const struct {
        float column;
        float row;
        int seat;
    } yards[4]{{0, 0, 0}, {9, 0, 1}, {9, 9, 2}, {0, 9, 3}};
    for (const auto& yard : yards) {
        const Rgba colour = seat(yard.seat);
        // A yard takes 6 cells. The 0.3 inset leaves 5.4 for the colour, and the white square
        // inside it is centred too, as 1.2 + 3.6 + 1.2 = 6.
        rect(yard.column + 0.3f, yard.row + 0.3f, 5.4f, 5.4f, colour, unit * 0.8f);
        rect(yard.column + 1.2f, yard.row + 1.2f, 3.6f, 3.6f, white, unit * 0.5f);
        for (const Vec2 d : {Vec2{0, 0}, Vec2{1.8f, 0}, Vec2{0, 1.8f}, Vec2{1.8f, 1.8f}}) {
            // The discs fall at 2.1 and 3.9 cells, evenly about the yard's middle at 3.
            const Vec2 c = at(yard.column + 2.1f + d.x, yard.row + 2.1f + d.y);
            canvas.fill(
                raster::around(c, unit),
                [&](Vec2 p) { return raster::sd_circle(p, c, unit * 0.6f); }, colour);
        }
    }
    // Home columns.
    rect(1, 7, 5, 1, seat(0), unit * 0.15f);
    rect(7, 1, 1, 5, seat(1), unit * 0.15f);
    rect(9, 7, 5, 1, seat(2), unit * 0.15f);
    rect(7, 9, 1, 5, seat(3), unit * 0.15f);
    // Centre triangles.
    const Vec2 c = at(7.5f, 7.5f);
    const Vec2 corners[4]{at(6, 6), at(9, 6), at(9, 9), at(6, 9)};
    // Pairs of indices into corners, one per seat: left, top, right and bottom side. That matches
    // the home columns above, so each triangle continues the strip of its own colour.
    const int sides[4][2]{{3, 0}, {0, 1}, {1, 2}, {2, 3}};
    for (int s = 0; s < 4; ++s) {
        const std::array<Vec2, 3> triangle{corners[sides[s][0]], corners[sides[s][1]], c};
        // Growing each triangle by 0.4 makes neighbours overlap slightly, so the background does
        // not show through along their shared edges.
        canvas.fill(
            raster::bounds(triangle, 2),
            [&](Vec2 p) { return raster::sd_polygon(p, triangle) - 0.4f; }, seat(s));
    }
    canvas.add_shadow(v.l(0.03f), {0, v.l(0.02f)}, raster::grey(0, 0.25f));
}

// Draws a 5 by 5 chequered board, then a ladder and a snake on a separate layer, so that their
// shadow falls on the board's cells.
void draw_dice_logo_snakes(Canvas& canvas) {
    const View v(canvas);
    const Box area = picture_card(canvas, v);
    const float cell = (area.x1 - area.x0) / 5;
    // The canvas position of a cell's middle. Rows count from the top, so row 4 is the bottom one.
    const auto centre = [&](int column, int row) {
        return Vec2{area.x0 + (static_cast<float>(column) + 0.5f) * cell,
                    area.y0 + (static_cast<float>(row) + 0.5f) * cell};
    };
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Vec2 c = centre(column, row);
            // Neighbours in a row or column differ by one in the sum, so the two colours alternate
            // both ways.
            const Rgba colour =
                (row + column) % 2 == 0 ? raster::rgb(0xFFE58A) : raster::rgb(0xFFF7DA);
            const bool corner = (row == 0 || row == 4) && (column == 0 || column == 4);
            canvas.fill(
                raster::around(c, cell * 0.6f),
                [&](Vec2 p) {
                    // The extra 0.5 on each half size makes adjoining cells overlap by one pixel
                    // and closes the seams. Only the four outer corner cells are rounded.
                    return raster::sd_round_box(p, c, {cell * 0.5f + 0.5f, cell * 0.5f + 0.5f},
                                                corner ? cell * 0.3f : 0);
                },
                colour);
        }
    }
    Canvas layer(canvas.width(), canvas.height());
    // Later parts cover earlier ones: the snake crosses over the ladder, and the head goes on
    // last.
    draw_ladder(layer, centre(1, 4), centre(3, 1), cell);
    draw_snake(layer, centre(3, 0), centre(1, 3), cell * 1.1f, 0);
    // Takes the same ends, size and last argument as the body; change both calls together or the
    // head will not fit it.
    draw_snake_head(layer, centre(3, 0), centre(1, 3), cell * 1.1f, 0);
    // Added while the layer holds only the ladder and snake, before it is drawn onto the board.
    layer.add_shadow(cell * 0.08f, {cell * 0.03f, cell * 0.05f}, raster::grey(0, 0.3f));
    canvas.draw(layer);
    canvas.add_shadow(v.l(0.03f), {0, v.l(0.02f)}, raster::grey(0, 0.25f));
}

} // namespace varnolet::assets::sprites
