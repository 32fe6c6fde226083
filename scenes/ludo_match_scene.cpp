// The Ludo match as scene content. Board: the classic cross on a 15 x 15 grid (column, row; row 0
// at the bottom), cells 1.6 units apart centred on (0, 1), travel clockwise. The cell list under
// the board's child 0 holds the 52 ring cells in the order of travel, index 0 on the left arm's
// top row at the outer edge, then the home columns of yellow (left arm), blue (top arm), red
// (right arm) and green (bottom arm), six cells each, the last one in the centre square. Above
// and below the board stand each seat's avatar, name, value chips, home tray and dice place.
#include "scenes/ludo_match_scene.h"

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "ludo/dice.h"
#include "ludo/puck.h"
#include "ludo/rotate_sc.h"
#include "ludo/rules.h"
#include "menus/UI_Manager.h"

#include <algorithm>
#include <string>

namespace varnolet {
namespace {

using engine::Vec2;
using engine::Vec3;

struct GridCell {
    int column;
    int row;
};

constexpr engine::Color seat_colours[4] = {
    {0xF6 / 255.0F, 0xC3 / 255.0F, 0x1C / 255.0F, 1},
    {0x2F / 255.0F, 0x80 / 255.0F, 0xED / 255.0F, 1},
    {0xE5 / 255.0F, 0x48 / 255.0F, 0x4D / 255.0F, 1},
    {0x30 / 255.0F, 0xA4 / 255.0F, 0x6C / 255.0F, 1},
};
constexpr const char* seat_names[4] = {"yellow", "blue", "red", "green"};

// Ring cell `index` (0 to 51) on the grid, in the order of travel (clockwise).
GridCell ring_cell(int index) {
    if (index == 0) {
        return {0, 8};
    }
    if (index <= 5) {
        return {index, 8}; // left arm, top row, toward the centre
    }
    if (index <= 11) {
        return {6, 9 + (index - 6)}; // top arm, left column, upward
    }
    if (index == 12) {
        return {7, 14};
    }
    if (index <= 18) {
        return {8, 14 - (index - 13)}; // top arm, right column, downward
    }
    if (index <= 24) {
        return {9 + (index - 19), 8}; // right arm, top row, outward
    }
    if (index == 25) {
        return {14, 7};
    }
    if (index <= 31) {
        return {14 - (index - 26), 6}; // right arm, bottom row, inward
    }
    if (index <= 37) {
        return {8, 5 - (index - 32)}; // bottom arm, right column, downward
    }
    if (index == 38) {
        return {7, 0};
    }
    if (index <= 44) {
        return {6, index - 39}; // bottom arm, left column, upward
    }
    if (index <= 50) {
        return {5 - (index - 45), 6}; // left arm, bottom row, outward
    }
    return {0, 7};
}

// Cell `step` (0 to 5) of a seat's home column; step 5 is the home cell in the centre square.
GridCell home_cell(int seat, int step) {
    switch (seat) {
    case 0:
        return {1 + step, 7};
    case 1:
        return {7, 13 - step};
    case 2:
        return {13 - step, 7};
    default:
        return {7, 1 + step};
    }
}

Vec3 world_of(float column, float row, float z = 0) {
    return {(column - 7) * ludo_board::cell_spacing, 1 + (row - 7) * ludo_board::cell_spacing, z};
}

// Yard centres on the grid: yellow top-left, blue top-right, red bottom-right, green bottom-left.
constexpr Vec2 yard_centres[4] = {{2.5F, 11.5F}, {11.5F, 11.5F}, {11.5F, 2.5F}, {2.5F, 2.5F}};

// The band layout: seats 0 and 1 above the board, 2 and 3 below; 0 and 3 on the left.
float side_x(int seat) {
    return seat == 0 || seat == 3 ? -1.0F : 1.0F;
}
bool above(int seat) {
    return seat <= 1;
}

constexpr float token_size = 1.3F;
constexpr float offered_token_size = 1.75F; // the token with its ring, as the art draws it
constexpr float token_radius = 0.6F;        // covers its own cell only (cells are 1.6 apart)
constexpr float token_pulse_box = 1.4F;
constexpr float chip_size = 0.75F; // shown at scale 3
constexpr float dice_size = 2.4F;
constexpr float avatar_size = 2.8F;

engine::SceneObject& sprite_object(engine::Engine& engine, const std::string& name,
                                   engine::SceneObject* parent, Vec3 position, const char* sprite,
                                   Vec2 size, engine::Color colour = engine::white,
                                   int sorting_order = 0) {
    engine::SceneObject& object = engine.create_object(name, parent);
    object.set_position(position);
    engine::SpriteRenderer& renderer = object.add_sprite_renderer();
    renderer.sprite = engine::sprite_asset(sprite, size);
    renderer.color = colour;
    renderer.sorting_order = sorting_order;
    return object;
}

engine::SceneObject& ui_object(engine::Engine& engine, const std::string& name,
                               engine::SceneObject& parent, Vec2 centre, Vec2 size) {
    engine::SceneObject& object = engine.create_object(name, &parent);
    object.set_position({centre.x, centre.y, 0});
    object.add_ui_rect(size);
    return object;
}

// The board under the scene's GM: background, the cell list (child 0), yards, centre and the
// safe-cell stars.
void build_board(engine::Engine& engine, engine::SceneObject& gm, player_sc& turns) {
    engine::SceneObject& board = engine.create_object("Board", &gm);
    engine::SceneObject& cells = engine.create_object("Cells", &board);
    for (int index = 0; index < ludo::ring_length; ++index) {
        const GridCell at = ring_cell(index);
        engine::Color colour = engine::white;
        for (int seat = 0; seat < 4; ++seat) {
            if (ludo::seat_tracks[static_cast<std::size_t>(seat)].startIndex == index) {
                colour = seat_colours[seat];
            }
        }
        turns.cells.push_back(
            sprite_object(engine, "cell" + std::to_string(index), &cells,
                          world_of(static_cast<float>(at.column), static_cast<float>(at.row)),
                          "cell", {1.5F, 1.5F}, colour, 1)
                .ref());
    }
    for (int seat = 0; seat < 4; ++seat) {
        for (int step = 0; step < 6; ++step) {
            const GridCell at = home_cell(seat, step);
            const int index = ludo::seat_tracks[static_cast<std::size_t>(seat)].startHome + step;
            Vec3 position = world_of(static_cast<float>(at.column), static_cast<float>(at.row));
            engine::SceneObject& cell =
                sprite_object(engine, "cell" + std::to_string(index), &cells, position, "cell",
                              {1.5F, 1.5F}, seat_colours[seat], 1);
            if (step == 5) {
                // The home cell lies on the centre picture; it needs no square of its own.
                cell.sprite_renderer()->color.a = 0;
            }
            turns.cells.push_back(cell.ref());
        }
    }
    sprite_object(engine, "BoardBackground", &board, world_of(7, 7), "square", {24.4F, 24.4F},
                  {0.93F, 0.93F, 0.9F, 1}, -1);
    for (int seat = 0; seat < 4; ++seat) {
        const Vec2 centre = yard_centres[seat];
        sprite_object(engine, std::string("yard_") + seat_names[seat], &board,
                      world_of(centre.x, centre.y), "yard", {9.4F, 9.4F}, seat_colours[seat], 1);
    }
    sprite_object(engine, "home_centre", &board, world_of(7, 7), "home_centre", {4.8F, 4.8F},
                  engine::white, 1);
    for (const int safe : ludo::safe_cells) {
        const GridCell at = ring_cell(safe);
        // White on a seat's coloured start cell, grey on the plain cells.
        const bool start_cell =
            std::any_of(ludo::seat_tracks.begin(), ludo::seat_tracks.end(),
                        [safe](const ludo::SeatTrack& track) { return track.startIndex == safe; });
        sprite_object(engine, "star" + std::to_string(safe), &board,
                      world_of(static_cast<float>(at.column), static_cast<float>(at.row)), "star",
                      {1.1F, 1.1F},
                      start_cell ? engine::white : engine::Color{0.62F, 0.66F, 0.74F, 1}, 2);
    }
    turns.grid = board.ref();
}

// The one dice. With Euler angles (0, 0, 0) the faces show: +x 3, -x 5, +y 6, -y 4, +z 1, -z 2.
// Rotations apply z, then x, then y (a left-handed frame: x right, y up, z away from the camera),
// and the camera looks along +z, so the face pointing to -z is the value shown: (180,0,0) -> 1,
// (0,0,0) -> 2, (90,90,0) -> 3, (90,0,0) -> 4, (0,270,0) -> 5, (270,0,0) -> 6. CubeModel.faces is
// in the order +x, -x, +y, -y, +z, -z.
engine::SceneObject& build_dice(engine::Engine& engine, engine::SceneObject& gm) {
    engine::SceneObject& dice_object = engine.create_object("Dice", &gm);
    dice_object.tag = "Dice";
    engine::CubeModel& cube = dice_object.add_cube_model();
    const Vec2 face_size{dice_size, dice_size};
    cube.faces = {engine::sprite_asset("die_face_3", face_size),
                  engine::sprite_asset("die_face_5", face_size),
                  engine::sprite_asset("die_face_6", face_size),
                  engine::sprite_asset("die_face_4", face_size),
                  engine::sprite_asset("die_face_1", face_size),
                  engine::sprite_asset("die_face_2", face_size)};
    cube.size = dice_size;
    dice_object.add_box_collider_3d().size = {dice_size, dice_size, dice_size};
    return dice_object;
}

// The victory panel and its picture and words, on the canvas; the scene puts its buttons along
// the bottom. It starts hidden.
struct WinPanel {
    engine::ObjectRef panel;
    engine::ObjectRef picture;
    engine::ObjectRef words;
    std::vector<engine::Sprite> pictures; // a person's victory, the computer's
};

WinPanel build_win_panel(engine::Engine& engine, engine::SceneObject& canvas) {
    const float screen_w = static_cast<float>(engine.screen_width());
    const float screen_h = static_cast<float>(engine.screen_height());
    engine::SceneObject& winpanel =
        ui_object(engine, "winpanel", canvas, {screen_w / 2, screen_h / 2 + 20}, {600, 640});
    winpanel.add_ui_image().sprite = engine::sprite_asset("panel", {600, 640});
    engine::SceneObject& winimg =
        ui_object(engine, "winimg", winpanel, {screen_w / 2, screen_h / 2 + 180}, {280, 280});
    winimg.add_ui_image().sprite = engine::sprite_asset("win_person", {280, 280});
    winimg.ui_image()->raycast_target = false;
    engine::SceneObject& win =
        ui_object(engine, "win", winpanel, {screen_w / 2, screen_h / 2 - 30}, {560, 80});
    engine::UiText& text = win.add_ui_text();
    text.font_size = 48;
    text.bold = true;
    text.text.reserve(32); // room for every victory text, set again in each frame it shows
    text.color = {0.15F, 0.15F, 0.2F, 1};
    winpanel.set_active(false);
    return {winpanel.ref(),
            winimg.ref(),
            win.ref(),
            {engine::sprite_asset("win_person", {280, 280}),
             engine::sprite_asset("win_computer", {280, 280})}};
}

// What the scene shows of a seat outside the board: the avatar with its picture (which pulses,
// child 0), lit marker (1), frame (2) and arrow (3), then the name label and the home tray. It
// starts hidden.
struct SeatBand {
    engine::ObjectRef avatar;
    engine::ObjectRef name;
    std::vector<engine::ObjectRef> slots; // the home tray, in the order tokens reach it
};

SeatBand build_seat_band(engine::Engine& engine, engine::SceneObject& gm, player_sc& turns,
                         int seat) {
    const auto index = static_cast<std::size_t>(seat);
    const std::string tag = ludo_board::seat_tags[index];
    const float sx = side_x(seat);
    const bool top = above(seat);
    // The top band keeps clear of the screen's top bar of buttons.
    const float avatar_y = top ? 17.9F : -15.2F;
    const float name_y = top ? 15.75F : -17.5F;
    const float tray_y = top ? 14.2F : -12.4F;
    const float dice_y = top ? 15.0F : -12.8F;

    turns.dicePos[index] = {sx * 3.0F, dice_y, 0};

    engine::SceneObject& avatar = engine.create_object("avatar_" + tag, &gm);
    avatar.set_position({sx * 10.5F, avatar_y, 0});
    engine::SceneObject& picture =
        sprite_object(engine, "picture", &avatar, avatar.position(), "avatar_person",
                      {avatar_size, avatar_size}, engine::gray, 4);
    picture.add<rotate_sc>().enabled = false;
    engine::SceneObject& marker =
        sprite_object(engine, "marker", &avatar, avatar.position(), "marker",
                      {avatar_size + 0.8F, avatar_size + 0.8F}, seat_colours[seat], 3);
    marker.set_active(false);
    sprite_object(engine, "frame", &avatar, avatar.position(), "ring",
                  {avatar_size + 0.3F, avatar_size + 0.3F}, seat_colours[seat], 5);
    engine::SceneObject& arrow = sprite_object(
        engine, "arrow", &avatar, avatar.position() + Vec3{-sx * (avatar_size / 2 + 0.9F), 0, 0},
        "arrow", {1.2F, 1.2F}, seat_colours[seat], 5);
    arrow.set_active(false);
    turns.avatarParts[index] = {picture.ref(), marker.ref(), arrow.ref()};
    // Names start at the screen's edge and run inward, so long ones stay on screen.
    engine::SceneObject& name = engine.create_object("name", &avatar);
    name.set_position({sx * 12.4F, name_y, 0});
    engine::TextMesh& text = name.add_text_mesh();
    text.align = sx < 0 ? engine::TextAlign::left : engine::TextAlign::right;
    text.size = 0.9F;
    text.bold = true;
    text.sorting_order = 5;
    engine::SceneObject& tray = engine.create_object("tray", &avatar);
    std::vector<engine::ObjectRef> slots;
    for (int slot = 0; slot < 4; ++slot) {
        const float x = sx * (6.3F + 1.4F * static_cast<float>(slot));
        slots.push_back(sprite_object(engine, "slot" + std::to_string(slot), &tray, {x, tray_y, 0},
                                      "tray_slot", {1.2F, 1.2F}, engine::white, 4)
                            .ref());
    }
    avatar.set_active(false);
    turns.playersAvatar[index] = avatar.ref();
    return {avatar.ref(), name.ref(), std::move(slots)};
}

// A seat's chip template: hidden; copies appear along +x from here at scale 3, 2.5 apart, and the
// third one still ends short of the arrow beside a right-hand avatar; on the left they start past
// the arrow.
engine::SceneObject& build_chip_template(engine::Engine& engine, engine::SceneObject& gm,
                                         int seat) {
    const float sx = side_x(seat);
    const float chip_y = above(seat) ? 17.9F : -16.0F;
    engine::SceneObject& chip = sprite_object(
        engine, std::string("chip_") + ludo_board::seat_tags[static_cast<std::size_t>(seat)], &gm,
        {sx < 0 ? -6.2F : 0.6F, chip_y, 0}, "chip_1", {chip_size, chip_size}, engine::white, 6);
    chip.add<dice>();
    chip.set_local_scale({3, 3, 3});
    chip.set_active(false);
    return chip;
}

// A seat's four tokens in its yard, children of the seat's object, so both token walks see the
// same order.
void build_tokens(engine::Engine& engine, engine::SceneObject& seat_object, MyPlayer& player,
                  player_sc& turns) {
    const int seat = player.seat;
    const std::string& tag = player.tag;
    const Vec2 yard = yard_centres[seat];
    constexpr Vec2 places[4] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int t = 0; t < 4; ++t) {
        engine::SceneObject& token = sprite_object(
            engine, tag + std::to_string(t + 1), &seat_object,
            world_of(yard.x + places[t].x, yard.y + places[t].y),
            ("token_" + std::to_string(seat)).c_str(), {token_size, token_size}, engine::white, 5);
        token.tag = tag;
        token.add_circle_collider_2d().radius = token_radius;
        token.add_box_collider_2d().size = {token_pulse_box, token_pulse_box};
        puck& piece = token.add<puck>();
        piece.match = turns.match;
        piece.seat = seat;
        piece.index = t;
        piece.nextcount = ludo::track(seat).startIndex;
        piece.player = &player;
        player.tokens[static_cast<std::size_t>(t)] = &piece;
        piece.offer_sprite = engine::sprite_asset("token_offer_" + std::to_string(seat) + "_" +
                                                      std::to_string(t + 1),
                                                  {offered_token_size, offered_token_size});
    }
}

} // namespace

LudoMatch build_ludo_match(engine::Engine& engine, UI_Manager& ui, engine::SceneObject& canvas) {
    LudoMatch match;
    engine::SceneObject& camera = engine.create_object("Main Camera");
    camera.set_position({0, 0, -10});
    camera.add_camera().orthographic_size = 22.5F;

    engine::SceneObject& gm = engine.create_object("GM");
    player_sc& turns = gm.add<player_sc>();
    match.GM = gm.ref();
    match.turns = &turns;

    build_board(engine, gm, turns);
    engine::SceneObject& dice_object = build_dice(engine, gm);
    turns.dice = dice_object.ref();
    match.dice = dice_object.ref();
    const WinPanel panel = build_win_panel(engine, canvas);
    match.winpanel = panel.panel;

    std::vector<engine::Sprite> chip_faces;
    for (int value = 1; value <= 6; ++value) {
        chip_faces.push_back(
            engine::sprite_asset("chip_" + std::to_string(value), {chip_size, chip_size}));
    }

    for (int seat = 0; seat < 4; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        const std::string tag = ludo_board::seat_tags[index];
        const SeatBand band = build_seat_band(engine, gm, turns, seat);
        match.avatars[index] = band.avatar;
        engine::SceneObject& chip = build_chip_template(engine, gm, seat);

        engine::SceneObject& seat_object = engine.create_object(tag, &gm);
        MyPlayer& player = seat_object.add<MyPlayer>();
        player.myPuck1 = seat_object.ref();
        player.dice = dice_object.ref();
        player.plyer = &turns;
        player.match = turns.match;
        player.seat = seat;
        player.name = band.name;
        player.prefab = chip.ref();
        player.tag = tag;
        player.cubeValue = chip_faces;
        player.pottedPuck = band.slots;
        player.sprite = engine::sprite_asset("token_" + std::to_string(seat), {1.1F, 1.1F});
        player.UI = &ui;
        player.win = panel.words;
        player.winimg = panel.picture;
        player.winsprite = panel.pictures;
        player.winpanel = panel.panel;
        build_tokens(engine, seat_object, player, turns);
        seat_object.set_active(false);
        turns.Players[index] = &player;
        match.seats[index] = &player;
    }

    gm.set_active(false);
    return match;
}

} // namespace varnolet
