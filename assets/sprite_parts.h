// Pieces shared by the sprite drawings: the palette, the dice pips, the seat marks, pawns, dice,
// snakes, ladders and the draw functions of every sprite, grouped by theme.
#pragma once

#include "assets/canvas.h"

namespace varnolet::assets::sprites {

using raster::Box;
using raster::Canvas;
using raster::Rgba;
using raster::Vec2;
using raster::View;

// Palette.
inline constexpr Rgba ink = raster::rgb(0x2B2F3E);
inline constexpr Rgba ivory = raster::rgb(0xFBF6EA);
inline constexpr Rgba gold = raster::rgb(0xF7BE33);
inline constexpr Rgba gold_dark = raster::rgb(0xD0891A);
inline constexpr Rgba silver = raster::rgb(0xBAC4D0);
inline constexpr Rgba bronze = raster::rgb(0xD48D5C);
inline constexpr Rgba steel = raster::rgb(0x8FA3BF);
inline constexpr Rgba white = raster::grey(1);
inline constexpr Rgba shadow = raster::grey(0, 0.32f);

inline Rgba seat(int index) {
    return seat_colour(index);
}

inline Vec2 rotate(Vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An ellipse (radii along its own axes), turned by `angle`.
float sd_ellipse(Vec2 p, Vec2 centre, Vec2 radii, float angle = 0);

// A rounded box turned by `angle` about its centre.
float sd_turned_box(Vec2 p, Vec2 centre, Vec2 half_size, float radius, float angle);

// The pips of a die face showing `value` (1..6), centred at `centre`; `spread` is the distance
// from the centre to a corner pip along each axis.
void draw_pips(Canvas& canvas, int value, Vec2 centre, float spread, float radius, Rgba colour);

// The mark that tells the seats apart without colour: 0 dot, 1 square, 2 triangle, 3 plus.
void draw_seat_mark(Canvas& canvas, int seat, Vec2 centre, float size, Rgba colour);

// A white five-point star with rounded points, centred at `centre` (design units of `view`), its
// points reaching about `outer` and its notches `inner` from the centre.
void draw_rounded_star(Canvas& canvas, const View& view, Vec2 centre, float outer, float inner,
                       float round);

// A stroked digit 1, 2, 3 or 4, `height` pixels tall.
void draw_digit(Canvas& canvas, int digit, Vec2 centre, float height, float half_width,
                Rgba colour);

// A snake from its head to its tail, `cell` pixels being the size of one board square.
void draw_snake(Canvas& canvas, Vec2 head, Vec2 tail, float cell, int colour_index);
void draw_snake_head(Canvas& canvas, Vec2 head, Vec2 tail, float cell, int colour_index);
void draw_ladder(Canvas& canvas, Vec2 foot, Vec2 top, float cell);

// Board pieces.
void draw_square(Canvas& canvas);
void draw_cell(Canvas& canvas);
void draw_circle(Canvas& canvas);
void draw_ring(Canvas& canvas);
void draw_star(Canvas& canvas);
void draw_arrow(Canvas& canvas);
void draw_token(Canvas& canvas, int seat);
// The token within `view`'s unit square, so that a larger picture can hold it with more around.
void draw_token(Canvas& canvas, const View& view, int seat);
// A token offered to the person: the token, a ring that stands out on any cell or yard, and a
// badge with its number (1 to 4), the key that picks it.
void draw_offered_token(Canvas& canvas, int seat, int number);
void draw_piece(Canvas& canvas, int seat);
void draw_yard(Canvas& canvas);
void draw_home_centre(Canvas& canvas);
void draw_chip(Canvas& canvas, int value);
void draw_die_face(Canvas& canvas, int value);
void draw_tray_slot(Canvas& canvas);
void draw_marker(Canvas& canvas);

// Interface.
void draw_panel(Canvas& canvas);
void draw_button(Canvas& canvas);
void draw_background(Canvas& canvas);
void draw_avatar_person(Canvas& canvas);
void draw_avatar_computer(Canvas& canvas);
void draw_icon_settings(Canvas& canvas);
void draw_icon_sound(Canvas& canvas, bool on);
void draw_icon_music(Canvas& canvas, bool on);
void draw_icon_back(Canvas& canvas);
void draw_icon_share(Canvas& canvas);
void draw_icon_rate(Canvas& canvas);
void draw_icon_more(Canvas& canvas);
void draw_icon_language(Canvas& canvas);

// Pictures.
void draw_win_person(Canvas& canvas);
void draw_win_computer(Canvas& canvas);
void draw_win_ranking(Canvas& canvas);
void draw_logo(Canvas& canvas);
void draw_dice_logo_ludo(Canvas& canvas);
void draw_dice_logo_snakes(Canvas& canvas);
void draw_snl_board_overlay(Canvas& canvas);

} // namespace varnolet::assets::sprites
