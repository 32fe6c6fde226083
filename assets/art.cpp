// The sprite registry, and the small drawing parts several sprites share (pips, seat marks,
// digits).
#include "assets/art.h"

#include "assets/sprite_parts.h"

#include <array>

namespace varnolet::assets {

namespace sprites {

// Builds the star smaller than asked and then grows it: taking r off the polygon's distance pushes
// the outline out by r and turns the sharp points into arcs. The outer radius gives up 1.6 r and
// gets one r back, so with outer 100 and r 10 the tip vertices sit at 84 and the rounded tips
// reach 94.
void draw_rounded_star(Canvas& canvas, const View& view, Vec2 centre, float outer, float inner,
                       float round) {
    const float r = view.l(round);
    const auto points = raster::star_points(view.p(centre.x, centre.y), view.l(outer) - r * 1.6f,
                                            view.l(inner) - r * 0.3f);
    // The box is widened by r because the grown outline lies outside the polygon's own bounds; the
    // further 2 leaves room for the edge.
    canvas.fill(
        raster::bounds(points, r + 2), [&](Vec2 p) { return raster::sd_polygon(p, points) - r; },
        white);
}

// Approximate signed distance to an ellipse turned by angle, negative inside. For a circle it is
// exact: with both radii 10 and p 20 from the centre, k0 is 2 and k1 is 0.2, so the result is 2 *
// 1 / 0.2 = 10. Both radii must be non-zero, since they are divisors.
float sd_ellipse(Vec2 p, Vec2 centre, Vec2 radii, float angle) {
    // Turning the point back by the angle lets the rest work with an ellipse whose axes lie along
    // x and y.
    const Vec2 q = rotate(p - centre, -angle);
    const float k0 = raster::length({q.x / radii.x, q.y / radii.y});
    const float k1 = raster::length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    // At the exact centre k0 and k1 are both zero and the formula would divide zero by zero. The
    // nearest edge from there is at the shorter radius.
    if (k1 <= 0) {
        return -std::min(radii.x, radii.y);
    }
    return k0 * (k0 - 1) / k1;
}

// Turns the point the opposite way about the box's centre instead of turning the box. The centre
// is added back because the box test takes p and centre in the same coordinates.
float sd_turned_box(Vec2 p, Vec2 centre, Vec2 half_size, float radius, float angle) {
    return raster::sd_round_box(centre + rotate(p - centre, -angle), centre, half_size, radius);
}

// Draws the pips of one die face around centre. The layouts use steps of -1, 0 and 1 with y
// pointing down, so spread is the distance from the middle to an outer row or column, and a corner
// pip lies spread * 1.414 away.
void draw_pips(Canvas& canvas, int value, Vec2 centre, float spread, float radius, Rgba colour) {
    // Row n holds the face n + 1. Rows with fewer than six pips leave their remaining entries
    // value-initialised, and those are not pips.
    static constexpr std::array<std::array<Vec2, 6>, 6> layouts{{
        {{{0, 0}}},
        {{{-1, -1}, {1, 1}}},
        {{{-1, -1}, {0, 0}, {1, 1}}},
        {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
        {{{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}}},
        {{{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}}},
    }};
    // Must come before the lookup: a value of 0 would turn into a huge unsigned index. Other
    // values draw nothing.
    if (value < 1 || value > 6) {
        return;
    }
    const auto& layout = layouts[static_cast<std::size_t>(value - 1)];
    // Counts to value, not to the layout's size, so the unused entries are not drawn.
    for (int i = 0; i < value; ++i) {
        const Vec2 c = centre + layout[static_cast<std::size_t>(i)] * spread;
        // A pip is a shallow dish: darker at its top edge, where the rim shades it.
        const raster::LinearGradient paint{c - Vec2{0, radius}, c + Vec2{0, radius},
                                           raster::shade(colour, -0.35f), colour};
        canvas.fill(
            raster::around(c, radius + 2), [&](Vec2 p) { return raster::sd_circle(p, c, radius); },
            paint);
    }
}

// Gives each seat a shape of its own as well as a colour: disc, square, triangle and plus for 0 to
// 3. Any other seat draws nothing.
void draw_seat_mark(Canvas& canvas, int seat, Vec2 centre, float size, Rgba colour) {
    // One box serves all the shapes, so it must hold the largest. The triangle's top reaches 0.92
    // of size above centre (0.9 - 0.1 + 0.12), well within 1.3.
    const Box box = raster::around(centre, size * 1.3f + 2);
    switch (seat) {
    case 0:
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_circle(p, centre, size * 0.5f); }, colour);
        break;
    case 1:
        canvas.fill(
            box,
            [&](Vec2 p) {
                return raster::sd_round_box(p, centre, {size * 0.64f, size * 0.64f}, size * 0.1f);
            },
            colour);
        break;
    case 2: {
        // Equilateral, its centroid a little low so it looks centred.
        const float r = size * 0.9f;
        // Moving the triangle down by 0.1 evens out its reach: with the rounding it runs from 0.92
        // above centre to 0.67 below.
        const Vec2 c = centre + Vec2{0, size * 0.1f};
        // 0.866 and 0.5 are the sine and cosine of 60 degrees, which puts the lower corners at the
        // same distance r from c as the top one.
        const std::array<Vec2, 3> points{c + Vec2{0, -r}, c + Vec2{r * 0.866f, r * 0.5f},
                                         c + Vec2{-r * 0.866f, r * 0.5f}};
        const float round = size * 0.12f;
        canvas.fill(
            box, [&](Vec2 p) { return raster::sd_polygon(p, points) - round; }, colour);
        break;
    }
    case 3: {
        const float arm = size * 0.72f;
        const float half = size * 0.22f;
        canvas.fill(
            box,
            [&](Vec2 p) {
                // The minimum of two distances is the union of the bars. Filling them in one go
                // blends the crossing once, so a translucent colour does not come out denser
                // there.
                return std::min(raster::sd_round_box(p, centre, {arm, half}, half * 0.5f),
                                raster::sd_round_box(p, centre, {half, arm}, half * 0.5f));
            },
            colour);
        break;
    }
    default:
        break;
    }
}

// Draws 1 to 4 as strokes of even thickness; any other digit draws nothing. The height is measured
// along the middle of the strokes, so the ink stands up to half_width beyond it at the top and
// bottom.
void draw_digit(Canvas& canvas, int digit, Vec2 centre, float height, float half_width,
                Rgba colour) {
    const float h = height;
    // A square of side h is wide enough because no stroke's middle line strays more than 0.3 h
    // sideways; the growth covers the stroke thickness and the edge.
    const Box box = raster::grow(
        Box{centre.x - h * 0.5f, centre.y - h * 0.5f, centre.x + h * 0.5f, centre.y + h * 0.5f},
        half_width + 2);
    const float pi = raster::pi;
    switch (digit) {
    case 1: {
        const Vec2 top = centre + Vec2{h * 0.04f, -h * 0.5f};
        const Vec2 bottom = centre + Vec2{h * 0.04f, h * 0.5f};
        const Vec2 flag = centre + Vec2{-h * 0.2f, -h * 0.3f};
        canvas.fill(
            box,
            [&](Vec2 p) {
                return std::min(raster::sd_capsule(p, top, bottom, half_width),
                                raster::sd_capsule(p, top, flag, half_width));
            },
            colour);
        break;
    }
    case 2: {
        const Vec2 arc_centre = centre + Vec2{0, -h * 0.24f};
        const float r = h * 0.25f;
        // Runs past 2 pi on purpose: the arc goes from 1.05 pi over the top and round the right
        // side, and an end of 0.22 pi would be less than its start.
        const float end = pi * 2.22f;
        // Taken from the same angle and radius as the arc, so the diagonal starts exactly where
        // the curve stops. Change them together.
        const Vec2 arc_end = arc_centre + raster::from_angle(end) * r;
        const Vec2 corner = centre + Vec2{-h * 0.27f, h * 0.5f};
        const Vec2 base_end = centre + Vec2{h * 0.28f, h * 0.5f};
        canvas.fill(
            box,
            [&](Vec2 p) {
                return std::min({raster::sd_arc(p, arc_centre, r, pi * 1.05f, end, half_width),
                                 raster::sd_capsule(p, arc_end, corner, half_width),
                                 raster::sd_capsule(p, corner, base_end, half_width)});
            },
            colour);
        break;
    }
    case 3: {
        const Vec2 upper = centre + Vec2{0, -h * 0.255f};
        const Vec2 lower = centre + Vec2{0, h * 0.235f};
        canvas.fill(
            box,
            [&](Vec2 p) {
                // The upper arc ends at its lowest point, 0.02 h above centre, and the lower one
                // starts at its highest, 0.03 h above. The stroke thickness hides that small step
                // at the waist.
                return std::min(
                    raster::sd_arc(p, upper, h * 0.235f, pi * 1.1f, pi * 2.5f, half_width),
                    raster::sd_arc(p, lower, h * 0.265f, -pi * 0.5f, pi * 0.88f, half_width));
            },
            colour);
        break;
    }
    case 4: {
        const Vec2 top = centre + Vec2{h * 0.12f, -h * 0.5f};
        const Vec2 stem_foot = centre + Vec2{h * 0.12f, h * 0.5f};
        const Vec2 bar_left = centre + Vec2{-h * 0.3f, h * 0.16f};
        const Vec2 bar_right = centre + Vec2{h * 0.3f, h * 0.16f};
        canvas.fill(
            box,
            [&](Vec2 p) {
                // Stem, slanting stroke and crossbar share end points, so they close into one
                // outline. The bar runs on 0.18 h to the right of the stem.
                return std::min({raster::sd_capsule(p, top, stem_foot, half_width),
                                 raster::sd_capsule(p, top, bar_left, half_width),
                                 raster::sd_capsule(p, bar_left, bar_right, half_width)});
            },
            colour);
        break;
    }
    default:
        break;
    }
}

} // namespace sprites

namespace {

using DrawFunction = void (*)(raster::Canvas&);

// One row of the registry. The drawing is a plain function pointer, so a lambda can be stored here
// only if it captures nothing; that is why the numbered sprites spell out their arguments as
// literals.
struct SpriteEntry {
    std::string_view name;
    DrawFunction draw;
};

using namespace sprites;

// The order here is the order sprite_names reports, and the array's size is deduced from the list.
// The digits in a name and the arguments in its lambda are kept in step by hand. Names must be
// unique, as a lookup stops at the first match.
constexpr std::array sprite_table{
    SpriteEntry{"square", draw_square},
    SpriteEntry{"cell", draw_cell},
    SpriteEntry{"circle", draw_circle},
    SpriteEntry{"ring", draw_ring},
    SpriteEntry{"panel", draw_panel},
    SpriteEntry{"button", draw_button},
    SpriteEntry{"star", draw_star},
    SpriteEntry{"arrow", draw_arrow},
    SpriteEntry{"token_0",
                [](Canvas& c) {
                    draw_token(c, 0);
                }},
    SpriteEntry{"token_1",
                [](Canvas& c) {
                    draw_token(c, 1);
                }},
    SpriteEntry{"token_2",
                [](Canvas& c) {
                    draw_token(c, 2);
                }},
    SpriteEntry{"token_3",
                [](Canvas& c) {
                    draw_token(c, 3);
                }},
    SpriteEntry{"token_offer_0_1",
                [](Canvas& c) {
                    draw_offered_token(c, 0, 1);
                }},
    SpriteEntry{"token_offer_0_2",
                [](Canvas& c) {
                    draw_offered_token(c, 0, 2);
                }},
    SpriteEntry{"token_offer_0_3",
                [](Canvas& c) {
                    draw_offered_token(c, 0, 3);
                }},
    SpriteEntry{"token_offer_0_4",
                [](Canvas& c) {
                    draw_offered_token(c, 0, 4);
                }},
    SpriteEntry{"token_offer_1_1",
                [](Canvas& c) {
                    draw_offered_token(c, 1, 1);
                }},
    SpriteEntry{"token_offer_1_2",
                [](Canvas& c) {
                    draw_offered_token(c, 1, 2);
                }},
    SpriteEntry{"token_offer_1_3",
                [](Canvas& c) {
                    draw_offered_token(c, 1, 3);
                }},
    SpriteEntry{"token_offer_1_4",
                [](Canvas& c) {
                    draw_offered_token(c, 1, 4);
                }},
    SpriteEntry{"token_offer_2_1",
                [](Canvas& c) {
                    draw_offered_token(c, 2, 1);
                }},
    SpriteEntry{"token_offer_2_2",
                [](Canvas& c) {
                    draw_offered_token(c, 2, 2);
                }},
    SpriteEntry{"token_offer_2_3",
                [](Canvas& c) {
                    draw_offered_token(c, 2, 3);
                }},
    SpriteEntry{"token_offer_2_4",
                [](Canvas& c) {
                    draw_offered_token(c, 2, 4);
                }},
    SpriteEntry{"token_offer_3_1",
                [](Canvas& c) {
                    draw_offered_token(c, 3, 1);
                }},
    SpriteEntry{"token_offer_3_2",
                [](Canvas& c) {
                    draw_offered_token(c, 3, 2);
                }},
    SpriteEntry{"token_offer_3_3",
                [](Canvas& c) {
                    draw_offered_token(c, 3, 3);
                }},
    SpriteEntry{"token_offer_3_4",
                [](Canvas& c) {
                    draw_offered_token(c, 3, 4);
                }},
    SpriteEntry{"piece_0",
                [](Canvas& c) {
                    draw_piece(c, 0);
                }},
    SpriteEntry{"piece_1",
                [](Canvas& c) {
                    draw_piece(c, 1);
                }},
    SpriteEntry{"piece_2",
                [](Canvas& c) {
                    draw_piece(c, 2);
                }},
    SpriteEntry{"piece_3",
                [](Canvas& c) {
                    draw_piece(c, 3);
                }},
    SpriteEntry{"yard", draw_yard},
    SpriteEntry{"home_centre", draw_home_centre},
    SpriteEntry{"chip_1",
                [](Canvas& c) {
                    draw_chip(c, 1);
                }},
    SpriteEntry{"chip_2",
                [](Canvas& c) {
                    draw_chip(c, 2);
                }},
    SpriteEntry{"chip_3",
                [](Canvas& c) {
                    draw_chip(c, 3);
                }},
    SpriteEntry{"chip_4",
                [](Canvas& c) {
                    draw_chip(c, 4);
                }},
    SpriteEntry{"chip_5",
                [](Canvas& c) {
                    draw_chip(c, 5);
                }},
    SpriteEntry{"chip_6",
                [](Canvas& c) {
                    draw_chip(c, 6);
                }},
    SpriteEntry{"die_face_1",
                [](Canvas& c) {
                    draw_die_face(c, 1);
                }},
    SpriteEntry{"die_face_2",
                [](Canvas& c) {
                    draw_die_face(c, 2);
                }},
    SpriteEntry{"die_face_3",
                [](Canvas& c) {
                    draw_die_face(c, 3);
                }},
    SpriteEntry{"die_face_4",
                [](Canvas& c) {
                    draw_die_face(c, 4);
                }},
    SpriteEntry{"die_face_5",
                [](Canvas& c) {
                    draw_die_face(c, 5);
                }},
    SpriteEntry{"die_face_6",
                [](Canvas& c) {
                    draw_die_face(c, 6);
                }},
    SpriteEntry{"avatar_person", draw_avatar_person},
    SpriteEntry{"avatar_computer", draw_avatar_computer},
    SpriteEntry{"tray_slot", draw_tray_slot},
    SpriteEntry{"marker", draw_marker},
    SpriteEntry{"win_person", draw_win_person},
    SpriteEntry{"win_computer", draw_win_computer},
    SpriteEntry{"win_ranking", draw_win_ranking},
    SpriteEntry{"background", draw_background},
    SpriteEntry{"icon_settings", draw_icon_settings},
    SpriteEntry{"icon_sound_on",
                [](Canvas& c) {
                    draw_icon_sound(c, true);
                }},
    SpriteEntry{"icon_sound_off",
                [](Canvas& c) {
                    draw_icon_sound(c, false);
                }},
    SpriteEntry{"icon_music_on",
                [](Canvas& c) {
                    draw_icon_music(c, true);
                }},
    SpriteEntry{"icon_music_off",
                [](Canvas& c) {
                    draw_icon_music(c, false);
                }},
    SpriteEntry{"icon_back", draw_icon_back},
    SpriteEntry{"icon_share", draw_icon_share},
    SpriteEntry{"icon_rate", draw_icon_rate},
    SpriteEntry{"icon_more", draw_icon_more},
    SpriteEntry{"icon_language", draw_icon_language},
    SpriteEntry{"logo", draw_logo},
    SpriteEntry{"dice_logo_ludo", draw_dice_logo_ludo},
    SpriteEntry{"dice_logo_snakes", draw_dice_logo_snakes},
    SpriteEntry{"snl_board_overlay", draw_snl_board_overlay},
};

// Copies the names at compile time into an array of their own, because a span of string_views
// needs them side by side and cannot step over the function pointers between them.
constexpr auto make_names() {
    std::array<std::string_view, sprite_table.size()> names{};
    for (std::size_t i = 0; i < sprite_table.size(); ++i) {
        names[i] = sprite_table[i].name;
    }
    return names;
}

constexpr auto names = make_names();

// Larger than any screen or texture the app uses; guards against a bad size allocating gigabytes.
constexpr int max_side = 4096;

} // namespace

// Looks the name up by a linear scan and draws it on a new canvas of the requested size. Failure
// is reported only by an empty Image, so callers have to check for one.
Image render_sprite(std::string_view name, int width, int height) {
    // Checked before any canvas exists. At the limit of 4096 on both sides the pixels alone take
    // 64 MiB.
    if (width <= 0 || height <= 0 || width > max_side || height > max_side) {
        return {};
    }
    for (const SpriteEntry& entry : sprite_table) {
        if (entry.name == name) {
            // Made only after the name has matched, so an unknown name allocates no canvas.
            raster::Canvas canvas(width, height);
            entry.draw(canvas);
            return canvas.to_image();
        }
    }
    return {};
}

// The span points at a constant with static storage, so it stays valid for the whole run and needs
// no copy.
std::span<const std::string_view> sprite_names() {
    return names;
}

} // namespace varnolet::assets
