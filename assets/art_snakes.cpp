// Snakes, ladders and the board overlay that shows the jump table on the 10 x 10 board.
#include "assets/sprite_parts.h"
#include "snakes/rules.h"

#include <algorithm>
#include <array>

namespace varnolet::assets::sprites {

using raster::LinearGradient;
using raster::shade;
using snakes::BoardCell;
using snakes::Jump;

namespace {

// One snake's colours: the body and its chevron bands. The band colour, darkened, also serves as
// the rim of the body and of the head, so the two parts join up.
struct SnakeColours {
    Rgba body;
    Rgba band;
};

constexpr std::array<SnakeColours, 8> snake_colours{{
    {raster::rgb(0x5CC25A), raster::rgb(0x2F7F3A)},
    {raster::rgb(0xF59A3C), raster::rgb(0xB4561A)},
    {raster::rgb(0x9A6BE0), raster::rgb(0x5C3A9E)},
    {raster::rgb(0x2FBFB2), raster::rgb(0x17776F)},
    {raster::rgb(0xEE6A84), raster::rgb(0xA83350)},
    {raster::rgb(0x4C9BE0), raster::rgb(0x245E98)},
    {raster::rgb(0xC5CF3A), raster::rgb(0x75801A)},
    {raster::rgb(0xE070C0), raster::rgb(0x93307A)},
}};

// The remainder makes the colours repeat: index 8 gets the first pair again. The conversion to an
// unsigned type comes first, so even a negative index stays within the array.
const SnakeColours& colours_of(int index) {
    return snake_colours[static_cast<std::size_t>(index) % snake_colours.size()];
}

// The body follows a chain of cubic beziers, one per half wave, whose control points sit
// alternately left and right of the straight line from head to tail. The tangents match at the
// joints, so the body is one smooth S-curve; its sideways swing stays below half a square.
std::vector<Vec2> snake_path(Vec2 head, Vec2 tail, float cell) {
    const Vec2 d = tail - head;
    const float length = raster::length(d);
    // One half wave for about every two squares of length, but at least two, so that a short snake
    // still bends both ways. With 50 pixel squares, a length of 320 gives 3 and a length of 120
    // gives 2.
    const int waves = std::max(2, static_cast<int>(std::lround(length / (cell * 2.0f))));
    // Both control points of a curve are moved sideways by this much, and such a cubic swings out
    // by three quarters of it: 0.55 * 0.75 is about 0.41 of a square.
    const Vec2 side = raster::perpendicular(raster::normalize(d)) * (cell * 0.55f);
    const Vec2 step = d * (1.0f / static_cast<float>(waves));
    std::vector<Vec2> points;
    for (int i = 0; i < waves; ++i) {
        const Vec2 a = head + step * static_cast<float>(i);
        const Vec2 swing = side * (i % 2 == 0 ? 1.0f : -1.0f);
        const auto part = raster::flatten_cubic(a, a + step * (1.0f / 3) + swing,
                                                a + step * (2.0f / 3) + swing, a + step, 24);
        // Later curves drop their first point because it repeats the last point of the curve
        // before. Keeping it would put a piece of zero length into the path, which has no
        // direction.
        points.insert(points.end(), part.begin() + (i == 0 ? 0 : 1), part.end());
    }
    return points;
}

// The direction the head looks: away from the body.
Vec2 snake_forward(Vec2 head, Vec2 tail, float cell) {
    const auto path = snake_path(head, tail, cell);
    // Measured over the first few steps rather than one, which evens out the direction. The path
    // is built again from the same arguments, so the head lines up with the body that draw_snake
    // paints.
    return raster::normalize(path[0] - path[std::min<std::size_t>(3, path.size() - 1)]);
}

} // namespace

// Works in two passes: the pieces of the path first fill per-pixel buffers, then each covered
// pixel is coloured and blended once. Blending piece by piece would let the soft edges overlap and
// show every joint.
void draw_snake(Canvas& canvas, Vec2 head, Vec2 tail, float cell, int colour_index) {
    const SnakeColours& colours = colours_of(colour_index);
    const auto path = snake_path(head, tail, cell);
    // Distance travelled from the head to each path point. Divided by the total it gives the 0 to
    // 1 position that sets the thickness and the bands.
    std::vector<float> along(path.size(), 0);
    for (std::size_t i = 1; i < path.size(); ++i) {
        along[i] = along[i - 1] + raster::length(path[i] - path[i - 1]);
    }
    // At least one, because it divides below.
    const float total = std::max(1.0f, along.back());
    const float thick = cell * 0.2f;
    const float thin = cell * 0.045f;
    // t is 0 at the head and 1 at the tail. The power keeps the front of the body thick: with 100
    // pixel squares the radius starts at 20, is still about 14.1 half way, and ends at 4.5.
    const auto radius_at = [&](float t) {
        return thin + (thick - thin) * (1 - std::pow(t, 1.4f));
    };

    // Distance field of the whole body: for each pixel the nearest piece of the body, how far
    // along the body it is, and on which side of its spine the pixel lies.
    const Box box = raster::bounds(path, thick + 2);
    // The work area is clipped to the canvas, since the buffers and the final blend use these
    // coordinates directly. One is added at the far ends because the conversion to int cuts off
    // the fraction.
    const int x0 = std::max(0, static_cast<int>(box.x0));
    const int y0 = std::max(0, static_cast<int>(box.y0));
    const int x1 = std::min(canvas.width(), static_cast<int>(box.x1) + 1);
    const int y1 = std::min(canvas.height(), static_cast<int>(box.y1) + 1);
    // This has to come before the buffer size is worked out: a negative width or height, converted
    // to an unsigned type, would ask for an enormous buffer.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const int w = x1 - x0;
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(y1 - y0);
    // Pixels that no piece reaches keep this huge distance, get zero coverage in the second pass
    // and are skipped.
    std::vector<float> distance(size, 1e9f);
    std::vector<float> position(size, 0);
    std::vector<float> lateral(size, 0);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 a = path[i];
        const Vec2 b = path[i + 1];
        const float ta = along[i] / total;
        const float tb = along[i + 1] / total;
        const float ra = radius_at(ta);
        const float rb = radius_at(tb);
        const Vec2 ba = b - a;
        const float denominator = std::max(1e-6f, raster::dot(ba, ba));
        // Each piece visits just the pixels near it. The margin takes the larger of its two end
        // radii plus two pixels, so the soft edge falls inside the box.
        const Box piece = raster::grow(raster::bounds(std::array{a, b}, std::max(ra, rb)), 2);
        const int px0 = std::max(x0, static_cast<int>(piece.x0));
        const int py0 = std::max(y0, static_cast<int>(piece.y0));
        const int px1 = std::min(x1, static_cast<int>(piece.x1) + 1);
        const int py1 = std::min(y1, static_cast<int>(piece.y1) + 1);
        for (int y = py0; y < py1; ++y) {
            for (int x = px0; x < px1; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Projects the pixel onto the piece, 0 at its start and 1 at its end. Clamping
                // rounds off the ends, so consecutive pieces leave no wedge-shaped gap on the
                // outside of a bend.
                const float h = raster::clamp01(raster::dot(p - a, ba) / denominator);
                const Vec2 nearest = a + ba * h;
                const float r = ra + (rb - ra) * h;
                const float d = raster::length(p - nearest) - r;
                const std::size_t index =
                    static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(x - x0);
                // The three buffers change together, so distance, position and side describe the
                // same piece. On a tie the piece nearer the head stays.
                if (d < distance[index]) {
                    distance[index] = d;
                    position[index] = ta + (tb - ta) * h;
                    // Signed offset from the spine as a share of the radius: 0 on the spine, 1 or
                    // -1 at the edges. A pixel 4 away from the spine where the radius is 10 gets
                    // 0.4 or -0.4. The radius is held at half a pixel or more for the division.
                    lateral[index] = std::clamp(raster::cross(raster::normalize(ba), p - nearest) /
                                                    std::max(r, 0.5f),
                                                -1.0f, 1.0f);
                }
            }
        }
    }

    const float outline = std::max(0.8f, cell * 0.025f);
    const float band_length = cell * 0.42f;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t index =
                static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) +
                static_cast<std::size_t>(x - x0);
            const float d = distance[index];
            // Softens the edge over one pixel: fully covered at a distance of -0.5, half at 0, and
            // nothing from 0.5 outwards.
            const float coverage = raster::clamp01(0.5f - d);
            if (coverage <= 0) {
                continue;
            }
            const float side = lateral[index];
            // Chevron bands: the band phase bends back towards the edges of the body.
            const float phase = position[index] * total / band_length + std::abs(side) * 0.35f;
            // The fraction of the phase places the pixel within one band period. With 100 pixel
            // squares a period is 42 pixels: on the spine, 42 pixels from the head gives 0 and the
            // band colour, while 63 pixels gives 0.5 and the body colour.
            const float band = phase - std::floor(phase);
            Rgba colour = band < 0.32f ? colours.band : colours.body;
            // Round body: lit from the upper left, darker on the far side, a light belly line.
            colour = shade(colour, side < 0 ? -side * 0.28f : -side * 0.3f);
            colour =
                raster::mix(colour, white, std::max(0.0f, 0.25f - std::abs(side + 0.35f)) * 0.9f);
            // A darker rim.
            colour = raster::mix(colour, shade(colours.band, -0.3f),
                                 raster::smoothstep(-outline * 1.2f, 0.0f, d));
            canvas.blend(x, y, colour, coverage);
        }
    }
}

// Must be given the same ends, square size and colour index as the matching draw_snake call,
// because direction and colours are worked out again here.
void draw_snake_head(Canvas& canvas, Vec2 head, Vec2 tail, float cell, int colour_index) {
    const SnakeColours& colours = colours_of(colour_index);
    const Vec2 forward = snake_forward(head, tail, cell);
    const Vec2 across = raster::perpendicular(forward);
    const float angle = std::atan2(forward.y, forward.x);
    // Large enough for the tongue, the part that reaches furthest: at most 0.5 + 0.1 of a square
    // plus the stroke.
    const Box box = raster::around(head, cell * 0.7f);
    const float lick = cell * 0.018f;

    // Forked tongue first, so it comes out from under the snout.
    const Vec2 root = head + forward * (cell * 0.3f);
    // The tongue starts 0.3 of a square ahead, while the head ellipse reaches 0.04 + 0.33 = 0.37,
    // so its root is covered when the head is painted over it.
    const Vec2 fork = head + forward * (cell * 0.5f);
    const Vec2 left_tip = fork + rotate(forward, -0.5f) * (cell * 0.1f);
    const Vec2 right_tip = fork + rotate(forward, 0.5f) * (cell * 0.1f);
    canvas.fill(
        box,
        [&](Vec2 p) {
            return std::min({raster::sd_capsule(p, root, fork, lick),
                             raster::sd_capsule(p, fork, left_tip, lick),
                             raster::sd_capsule(p, fork, right_tip, lick)});
        },
        raster::rgb(0xE23B4A));

    const Vec2 centre = head + forward * (cell * 0.04f);
    const Vec2 radii{cell * 0.33f, cell * 0.26f};
    const float outline = std::max(0.8f, cell * 0.025f);
    canvas.fill(
        box, [&](Vec2 p) { return sd_ellipse(p, centre, radii, angle); },
        shade(colours.band, -0.3f));
    // The ellipse is painted again with both radii reduced by the outline, leaving the dark one as
    // a rim. The gradient runs across the head, so its shading turns with the snake.
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sd_ellipse(p, centre, radii - Vec2{outline, outline}, angle);
        },
        LinearGradient{centre - across * radii.y, centre + across * radii.y,
                       shade(colours.body, 0.15f), shade(colours.body, -0.2f)});
    // The two signs place one eye on either side. The pupil is moved forward but stays in the
    // white, as 0.025 + 0.042 is less than 0.08.
    for (const float s : {-1.0f, 1.0f}) {
        const Vec2 eye = head + forward * (cell * 0.08f) + across * (s * cell * 0.13f);
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_circle(p, eye, cell * 0.08f); }, white);
        canvas.fill(
            box,
            [&](Vec2 p) {
                return raster::sd_circle(p, eye + forward * (cell * 0.025f), cell * 0.042f);
            },
            ink);
    }
}

// Foot and top must be two different points, because the direction and the spacing of the rungs
// come from the line between them.
void draw_ladder(Canvas& canvas, Vec2 foot, Vec2 top, float cell) {
    const Vec2 d = top - foot;
    const float length = raster::length(d);
    const Vec2 direction = raster::normalize(d);
    const Vec2 side = raster::perpendicular(direction) * (cell * 0.22f);
    // The rails run a little past both square centres, so that the first and last rungs do not sit
    // at their very ends.
    const Vec2 start = foot - direction * (cell * 0.14f);
    const Vec2 end = top + direction * (cell * 0.14f);
    const float outline = std::max(0.8f, cell * 0.022f);
    const Rgba dark = raster::rgb(0x6B4226);
    const Rgba rail = raster::rgb(0xC7884A);
    const Rgba rung = raster::rgb(0xDDA468);
    const Box box =
        raster::bounds(std::array{start + side, start - side, end + side, end - side}, cell * 0.1f);

    // Rungs evenly spaced, the first and last through the centres of the two squares.
    const int rungs = std::max(2, static_cast<int>(std::lround(length / (cell * 0.42f))) + 1);
    // Measures the nearest rung alone, so the cost does not grow with the ladder. With 100 pixel
    // squares and a length of 300 there are 8 rungs about 42.9 apart; a point 100 along rounds to
    // rung 2, at 85.7. The clamp ties points beyond the ends to the first or last rung.
    const auto rung_distance = [&](Vec2 p) {
        const float spacing = length / static_cast<float>(rungs - 1);
        const float along = raster::dot(p - foot, direction);
        const float nearest =
            std::clamp(std::round(along / spacing), 0.0f, static_cast<float>(rungs - 1)) * spacing;
        const Vec2 c = foot + direction * nearest;
        return raster::sd_capsule(p, c - side, c + side, cell * 0.035f);
    };
    // The rungs come before the rails, which then cover the rung ends.
    canvas.fill(box, rung_distance, dark);
    canvas.fill(
        box, [&](Vec2 p) { return rung_distance(p) + outline; }, rung);
    for (const float s : {-1.0f, 1.0f}) {
        const Vec2 a = start + side * s;
        const Vec2 b = end + side * s;
        const float half = cell * 0.05f;
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_capsule(p, a, b, half); }, dark);
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_capsule(p, a, b, half - outline); }, rail);
        // A highlight along the lit side of each rail.
        const Vec2 lit = raster::perpendicular(direction) * (half * 0.35f);
        // The offset does not depend on the side `s`, so both rails are lit from the same
        // direction instead of mirroring each other.
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_capsule(p, a + lit, b + lit, half * 0.25f); },
            raster::with_alpha(shade(rail, 0.4f), 0.8f));
    }
}

void draw_snl_board_overlay(Canvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float cell = std::min(w, h) / 10;
    // Rows count upwards from the bottom of the board while y grows downwards, so the row is
    // flipped: row 0 has its centre at 9.5 tenths of the height and row 9 at 0.5.
    const auto centre_of = [&](int square) {
        const BoardCell at = snakes::board_cell(square);
        return Vec2{(static_cast<float>(at.column) + 0.5f) * w / 10,
                    (9.0f - static_cast<float>(at.row) + 0.5f) * h / 10};
    };
    // Drawn, and the snakes coloured, in the order of the squares they start on.
    std::array<Jump, snakes::jump_table.size()> by_square = snakes::jump_table;
    // Sorts a local copy, as the rules' table is shared. Both snake passes below rely on this one
    // order.
    std::sort(by_square.begin(), by_square.end(),
              [](const Jump& a, const Jump& b) { return a.from < b.from; });
    // The ladders go first, so a snake that crosses one lies over it.
    for (const Jump& jump : by_square) {
        if (jump.ladder) {
            draw_ladder(canvas, centre_of(jump.from), centre_of(jump.to), cell);
        }
    }
    // Counts snakes, not jumps, so ladders in between use up no colours.
    int colour = 0;
    for (const Jump& jump : by_square) {
        if (!jump.ladder) {
            draw_snake(canvas, centre_of(jump.from), centre_of(jump.to), cell, colour++);
        }
    }
    // Heads last, so that no other body hides them.
    colour = 0;
    // Restarting the count over the same order gives each head the colour of its own body.
    // Changing the order or the filter in just one of the two loops would mix them up.
    for (const Jump& jump : by_square) {
        if (!jump.ladder) {
            draw_snake_head(canvas, centre_of(jump.from), centre_of(jump.to), cell, colour++);
        }
    }
    // One shadow for the finished overlay. Adding it after each part would drop shadows of later
    // parts onto the earlier ones.
    canvas.add_shadow(cell * 0.08f, {cell * 0.03f, cell * 0.05f}, raster::grey(0, 0.3f));
}

} // namespace varnolet::assets::sprites
