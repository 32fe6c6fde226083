// Interface art: panels, buttons, the backdrop, avatars and the white icons drawn on buttons.
#include "assets/art.h"
#include "assets/sprite_parts.h"

#include <array>

namespace varnolet::assets::sprites {

using raster::LinearGradient;

namespace {

// The entire canvas as a box, for the drawing calls that need their area stated.
Box whole(const Canvas& canvas) {
    return {0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())};
}

} // namespace

void draw_panel(Canvas& canvas) {
    const float side = canvas.min_side();
    const float margin = side * panel_margin;
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    // A strip of `side * panel_lift` is kept free at the bottom and the panel is centred in the
    // rest. Its top edge is then one margin below the canvas top, and its bottom edge one margin
    // above the strip.
    const Vec2 c{w / 2, (h - side * panel_lift) / 2};
    const Vec2 half{w / 2 - margin, (h - side * panel_lift) / 2 - margin};
    // At least two pixels, so that the corners of a very small panel still look rounded.
    const float radius = std::max(2.0f, side * 0.07f);
    canvas.fill([&](Vec2 p) { return raster::sd_round_box(p, c, half, radius); }, white);
    canvas.add_shadow(side * 0.035f, {0, side * 0.015f}, raster::grey(0, 0.26f));
}

void draw_button(Canvas& canvas) {
    const float side = canvas.min_side();
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float margin = side * 0.06f;
    const float lip = side * 0.07f;
    // The height is shared between two margins, the face and the lip below it. At 300 by 100 the
    // margin is 6 and the lip 7, so the face runs from 6 to 87 and its lower copy from 13 to 94,
    // one margin above the bottom.
    const Vec2 half{w / 2 - margin, (h - lip) / 2 - margin};
    const Vec2 c{w / 2, margin + half.y};
    // Taking the smaller half side as the radius makes the short ends full half circles.
    const float radius = std::min(half.x, half.y);
    // The grey copy set lower by the lip is painted first. The face then covers all but its bottom
    // strip, which makes the button look raised.
    canvas.fill(
        [&](Vec2 p) {
            return raster::sd_round_box(p, c + Vec2{0, lip}, half, radius);
        },
        raster::grey(0.72f));
    canvas.fill(
        [&](Vec2 p) { return raster::sd_round_box(p, c, half, radius); },
        LinearGradient{c - Vec2{0, half.y}, c + Vec2{0, half.y}, white, raster::grey(0.88f)});
    // A soft sheen along the top.
    canvas.fill(
        [&](Vec2 p) {
            // The sheen spans from 0.85 to 0.05 of the half height above the centre. Its gradient
            // reaches zero alpha at the centre, so the lower edge has already faded out and shows
            // no line.
            return raster::sd_round_box(p, c - Vec2{0, half.y * 0.45f},
                                        {half.x - radius * 0.5f, half.y * 0.4f}, radius * 0.5f);
        },
        LinearGradient{c - Vec2{0, half.y}, c, raster::grey(1, 0.5f), raster::grey(1, 0)});
    canvas.add_shadow(side * 0.03f, {0, side * 0.02f}, raster::grey(0, 0.22f));
}

void draw_background(Canvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float side = canvas.min_side();
    // The constant field counts every pixel as deep inside, so the gradient covers the entire
    // canvas, and the translucent layers after it have an opaque base.
    canvas.fill([](Vec2) { return -1e6f; },
                LinearGradient{{0, 0}, {0, h}, raster::rgb(0x5B8DEF), raster::rgb(0x8E6FD8)});
    // A soft glow in the upper half lightens the middle of the screen where panels sit.
    const Vec2 glow{w / 2, h * 0.35f};
    // The edge is softened over three times the circle's own radius, so it appears as a wide glow
    // rather than as a disc.
    canvas.fill([&](Vec2 p) { return raster::sd_circle(p, glow, side * 0.2f); },
                raster::grey(1, 0.16f), side * 0.6f);
    // A quiet pattern of dice pips and rings on a staggered grid.
    const float spacing = side * 0.16f;
    // The extra columns carry the pattern past the right edge. With a side and width of 100 the
    // spacing is 16, and 6 + 2 columns put the last one at 112.
    const int columns = static_cast<int>(w / spacing) + 2;
    const int rows = static_cast<int>(h / spacing) + 2;
    const Rgba pattern = raster::grey(1, 0.09f);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Odd rows move right by half a step, and the rows sit slightly closer together than
            // the columns, which gives the staggered look.
            const float x = (static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 0.5f)) * spacing;
            const float y = static_cast<float>(row) * spacing * 0.9f;
            const Vec2 c{x, y};
            // Each motif fills just its own small box, which keeps a screen-sized pattern
            // affordable. The widest motif, the turned square, reaches about 0.17 of the spacing
            // from its centre, within the 0.25 allowed.
            const Box box = raster::around(c, spacing * 0.25f);
            // The sum picks ring, square or dot in turn. Along a row the three alternate, and the
            // next row starts one step further, so equal motifs do not line up in columns.
            if ((row + column) % 3 == 0) {
                canvas.fill(
                    box,
                    [&](Vec2 p) {
                        return std::abs(raster::sd_circle(p, c, spacing * 0.13f)) -
                               spacing * 0.025f;
                    },
                    pattern);
            } else if ((row + column) % 3 == 1) {
                canvas.fill(
                    box,
                    [&](Vec2 p) {
                        return sd_turned_box(p, c, {spacing * 0.12f, spacing * 0.12f},
                                             spacing * 0.04f, 0.3f);
                    },
                    pattern);
            } else {
                canvas.fill(
                    box, [&](Vec2 p) { return raster::sd_circle(p, c, spacing * 0.05f); }, pattern);
            }
        }
    }
}

namespace {

// The round backdrop of an avatar: a grey disc with a white rim, so that a tint colours it.
void avatar_disc(Canvas& canvas, const View& v) {
    const Vec2 c = v.p(0.5f, 0.5f);
    // The white disc comes first; the smaller grey one on top leaves a rim 0.04 wide.
    canvas.fill([&](Vec2 p) { return raster::sd_circle(p, c, v.l(0.48f)); }, white);
    canvas.fill(
        [&](Vec2 p) { return raster::sd_circle(p, c, v.l(0.44f)); },
        LinearGradient{v.p(0.5f, 0.1f), v.p(0.5f, 0.9f), raster::grey(0.82f), raster::grey(0.64f)});
}

} // namespace

void draw_avatar_person(Canvas& canvas) {
    const View v(canvas);
    avatar_disc(canvas, v);
    const Vec2 c = v.p(0.5f, 0.5f);
    // Must equal the radius of the grey disc in avatar_disc, because the shoulders are cut off
    // along it.
    const float inside = v.l(0.44f);
    canvas.fill([&](Vec2 p) { return raster::sd_circle(p, v.p(0.5f, 0.4f), v.l(0.16f)); }, white);
    // The larger of two distances is the part common to both shapes. The shoulder ellipse reaches
    // down to 0.9 + 0.26 = 1.16, beyond the picture, and the disc trims it so that it ends at the
    // rim.
    canvas.fill(
        [&](Vec2 p) {
            return std::max(sd_ellipse(p, v.p(0.5f, 0.9f), {v.l(0.3f), v.l(0.26f)}),
                            raster::sd_circle(p, c, inside));
        },
        white);
}

void draw_avatar_computer(Canvas& canvas) {
    const View v(canvas);
    avatar_disc(canvas, v);
    const Vec2 head = v.p(0.5f, 0.56f);
    canvas.fill(
        [&](Vec2 p) {
            // Head, ears, antenna and its ball are joined by taking the smallest distance and
            // filled once. They overlap or touch: the head's left side is at 0.27, and the ear
            // beside it reaches from 0.205 to 0.275.
            float d = raster::sd_round_box(p, head, {v.l(0.23f), v.l(0.18f)}, v.l(0.07f));
            d = std::min(d, raster::sd_round_box(p, v.p(0.24f, 0.56f), {v.l(0.035f), v.l(0.07f)},
                                                 v.l(0.03f)));
            d = std::min(d, raster::sd_round_box(p, v.p(0.76f, 0.56f), {v.l(0.035f), v.l(0.07f)},
                                                 v.l(0.03f)));
            d = std::min(d, raster::sd_capsule(p, v.p(0.5f, 0.38f), v.p(0.5f, 0.27f), v.l(0.02f)));
            return std::min(d, raster::sd_circle(p, v.p(0.5f, 0.24f), v.l(0.045f)));
        },
        white);
    // The eyes lie 0.09 to either side of the middle. Each is grey with a small white glint up and
    // to the left, and has to be painted after the white head.
    for (const float x : {0.41f, 0.59f}) {
        const Vec2 eye = v.p(x, 0.53f);
        canvas.fill([&](Vec2 p) { return raster::sd_circle(p, eye, v.l(0.052f)); },
                    raster::grey(0.45f));
        canvas.fill(
            [&](Vec2 p) {
                return raster::sd_circle(p, eye - Vec2{v.l(0.016f), v.l(0.016f)}, v.l(0.015f));
            },
            white);
    }
    canvas.fill(
        [&](Vec2 p) {
            return raster::sd_round_box(p, v.p(0.5f, 0.65f), {v.l(0.09f), v.l(0.02f)}, v.l(0.02f));
        },
        raster::grey(0.6f));
}

void draw_icon_settings(Canvas& canvas) {
    const View v(canvas);
    const Vec2 c = v.p(0.5f, 0.5f);
    constexpr int teeth = 8;
    canvas.fill(
        raster::around(c, v.l(0.48f)),
        [&](Vec2 p) {
            float d = raster::sd_circle(p, c, v.l(0.29f));
            const Vec2 q = p - c;
            // Fold the point into the sector of its nearest tooth.
            const float step = 2 * raster::pi / teeth;
            // Rounds the angle to the nearest multiple of 45 degrees and turns the point back by
            // it, so one tooth on the x axis stands for all eight. A point at 100 degrees rounds
            // to 90 and is measured as if it were at 10.
            const float angle = std::round(std::atan2(q.y, q.x) / step) * step;
            const Vec2 local = rotate(q, -angle);
            // The tooth spans 0.24 to 0.44 from the centre. Its inner end lies inside the body's
            // radius of 0.29, so no gap opens between them.
            d = std::min(d, raster::sd_round_box(local, {v.l(0.34f), 0}, {v.l(0.1f), v.l(0.075f)},
                                                 v.l(0.03f)));
            // The hole is cut after the union, so nothing joined before it can fill it again.
            return raster::sd_subtract(d, raster::sd_circle(p, c, v.l(0.12f)));
        },
        white);
}

namespace {

void speaker(Canvas& canvas, const View& v) {
    const float round = v.l(0.035f);
    const std::array<Vec2, 6> points{v.p(0.15f, 0.4f),  v.p(0.29f, 0.4f), v.p(0.48f, 0.23f),
                                     v.p(0.48f, 0.77f), v.p(0.29f, 0.6f), v.p(0.15f, 0.6f)};
    // The polygon is grown by `round` for soft corners, and its box by that plus two pixels so
    // that the new outline is not clipped.
    canvas.fill(
        raster::bounds(points, round + 2),
        [&](Vec2 p) { return raster::sd_polygon(p, points) - round; }, white);
}

} // namespace

void draw_icon_sound(Canvas& canvas, bool on) {
    const View v(canvas);
    speaker(canvas, v);
    const float line = v.l(0.04f);
    if (on) {
        const Vec2 c = v.p(0.47f, 0.5f);
        // The arcs open to the right, about 49 degrees above and below the horizontal, centred
        // near the front edge of the speaker.
        const float spread = raster::pi * 0.27f;
        canvas.fill(
            [&](Vec2 p) {
                return std::min(raster::sd_arc(p, c, v.l(0.17f), -spread, spread, line),
                                raster::sd_arc(p, c, v.l(0.32f), -spread, spread, line));
            },
            white);
    } else {
        // The cross takes the place of the waves. With its stroke it starts at 0.74 - 0.12 - 0.04
        // = 0.58, clear of the speaker, which ends at about 0.515.
        const Vec2 c = v.p(0.74f, 0.5f);
        const float arm = v.l(0.12f);
        canvas.fill(
            [&](Vec2 p) {
                return std::min(
                    raster::sd_capsule(p, c - Vec2{arm, arm}, c + Vec2{arm, arm}, line),
                    raster::sd_capsule(p, c + Vec2{-arm, arm}, c + Vec2{arm, -arm}, line));
            },
            white);
    }
}

void draw_icon_music(Canvas& canvas, bool on) {
    const View v(canvas);
    // Two beamed eighth notes; heads tilted, stems on their right.
    const Vec2 head_a = v.p(0.33f, 0.72f);
    const Vec2 head_b = v.p(0.71f, 0.64f);
    const Vec2 radii{v.l(0.115f), v.l(0.085f)};
    const float stem = v.l(0.035f);
    const Vec2 stem_a_top = v.p(0.41f, 0.2f);
    const Vec2 stem_b_top = v.p(0.79f, 0.12f);
    const Vec2 stem_a_foot = v.p(0.41f, 0.7f);
    const Vec2 stem_b_foot = v.p(0.79f, 0.62f);
    // The beam is widened by the stem's half width on both sides, so its ends are flush with the
    // outer edges of the stems. It rises by 0.08 from left to right, as the note heads do, which
    // keeps both stems the same length.
    const std::array<Vec2, 4> beam{stem_a_top - Vec2{stem, 0}, stem_b_top + Vec2{stem, 0},
                                   stem_b_top + Vec2{stem, v.l(0.12f)},
                                   stem_a_top + Vec2{-stem, v.l(0.12f)}};
    canvas.fill(
        [&](Vec2 p) {
            float d =
                std::min(sd_ellipse(p, head_a, radii, -0.4f), sd_ellipse(p, head_b, radii, -0.4f));
            // The stems end inside the beam, so their round caps do not show above it.
            const Vec2 into_beam{0, v.l(0.06f)};
            d = std::min(d, raster::sd_capsule(p, stem_a_foot, stem_a_top + into_beam, stem));
            d = std::min(d, raster::sd_capsule(p, stem_b_foot, stem_b_top + into_beam, stem));
            return std::min(d, raster::sd_polygon(p, beam) - v.l(0.01f));
        },
        white);
    if (!on) {
        const Vec2 a = v.p(0.14f, 0.14f);
        const Vec2 b = v.p(0.86f, 0.86f);
        const Vec2 gap{v.l(0.035f), -v.l(0.035f)};
        // The erasing must come between the note and the slash: it removes what is already drawn,
        // and after the slash it would eat into that too. The band is moved up and to the right by
        // about 0.05, so it leaves a clear gap on that side of the slash.
        canvas.erase(whole(canvas),
                     [&](Vec2 p) { return raster::sd_capsule(p, a + gap, b + gap, v.l(0.05f)); });
        canvas.fill([&](Vec2 p) { return raster::sd_capsule(p, a, b, v.l(0.04f)); }, white);
    }
}

void draw_icon_back(Canvas& canvas) {
    const View v(canvas);
    const float line = v.l(0.055f);
    const Vec2 tip = v.p(0.22f, 0.5f);
    // The three strokes start at the same tip, so their round ends merge there into one smooth
    // point.
    canvas.fill(
        [&](Vec2 p) {
            return std::min({raster::sd_capsule(p, tip, v.p(0.8f, 0.5f), line),
                             raster::sd_capsule(p, tip, v.p(0.46f, 0.26f), line),
                             raster::sd_capsule(p, tip, v.p(0.46f, 0.74f), line)});
        },
        white);
}

void draw_icon_share(Canvas& canvas) {
    const View v(canvas);
    const Vec2 top = v.p(0.7f, 0.24f);
    const Vec2 left = v.p(0.3f, 0.5f);
    const Vec2 bottom = v.p(0.7f, 0.76f);
    const float r = v.l(0.11f);
    // The links run from centre to centre and disappear into the discs. With one fill for
    // everything, the joints show no soft edges.
    canvas.fill(
        [&](Vec2 p) {
            return std::min({raster::sd_circle(p, top, r), raster::sd_circle(p, left, r),
                             raster::sd_circle(p, bottom, r),
                             raster::sd_capsule(p, left, top, v.l(0.035f)),
                             raster::sd_capsule(p, left, bottom, v.l(0.035f))});
        },
        white);
}

void draw_icon_rate(Canvas& canvas) {
    draw_rounded_star(canvas, View(canvas), {0.5f, 0.53f}, 0.42f, 0.19f, 0.04f);
}

void draw_icon_more(Canvas& canvas) {
    const View v(canvas);
    // Four tiles, each 0.28 wide with centres 0.4 apart, which leaves a gap of 0.12 between them.
    for (const Vec2 u : {Vec2{0.3f, 0.3f}, Vec2{0.7f, 0.3f}, Vec2{0.3f, 0.7f}, Vec2{0.7f, 0.7f}}) {
        const Vec2 c = v.p(u);
        canvas.fill(
            raster::around(c, v.l(0.18f)),
            [&](Vec2 p) {
                return raster::sd_round_box(p, c, {v.l(0.14f), v.l(0.14f)}, v.l(0.05f));
            },
            white);
    }
}

// The language choice: a globe of a rim, its axis, a meridian and three parallels.
void draw_icon_language(Canvas& canvas) {
    const View v(canvas);
    const Vec2 c = v.p(0.5f, 0.5f);
    const float radius = v.l(0.37f);
    const float line = v.l(0.035f);
    // A parallel at `height` from the centre, as a chord of the rim.
    const auto parallel = [&](Vec2 p, float height) {
        // Half the chord follows from Pythagoras. The height must not exceed the radius, or the
        // root would be taken of a negative number. At 0.55 of the radius the half chord is about
        // 0.835 of it, so the line ends on the rim.
        const float half = std::sqrt(radius * radius - height * height);
        return raster::sd_capsule(p, c + Vec2{-half, height}, c + Vec2{half, height}, line);
    };
    canvas.fill(
        raster::around(c, radius + 2 * line),
        [&](Vec2 p) {
            float d = std::abs(raster::sd_circle(p, c, radius)) - line;
            // The meridian is an ellipse as tall as the rim but 0.45 as wide, so the two meet at
            // the poles, where the axis ends as well.
            d = std::min(d, std::abs(sd_ellipse(p, c, {radius * 0.45f, radius}, 0)) - line);
            d = std::min(d, raster::sd_capsule(p, c - Vec2{0, radius}, c + Vec2{0, radius}, line));
            d = std::min(d, parallel(p, 0));
            d = std::min(d, parallel(p, radius * 0.55f));
            return std::min(d, parallel(p, -radius * 0.55f));
        },
        white);
}

} // namespace varnolet::assets::sprites
