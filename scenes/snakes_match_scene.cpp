// Authoring of the Snakes and Ladders match: where the board, seats, pieces, dice and avatars
// stand in the world, and the win panel on the canvas.
#include "scenes/snakes_match_scene.h"

#include "assets/art.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "menus/S_UI_Manager.h"
#include "snakes/Grid_generate.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"

#include <string>

namespace varnolet {

namespace {

using engine::SceneObject;
using engine::Vec3;

// World layout: camera size 10 on a 720 x 1280 screen (64 px per unit, 11.25 units wide).
// The board's 10 x 10 squares, one unit apart, are centred on (0, 0.5).
constexpr float square_spacing = 1;
constexpr Vec3 square_one{-4.5F, -4.0F, 0};
constexpr Vec3 board_centre{0, 0.5F, 0};
constexpr Vec3 caption_position{0, 6.15F, 0};

// Seats: yellow top left, blue top right, red bottom right, green bottom left.
constexpr Vec3 dice_positions[4] = {
    {-3.0F, 7.6F, 0}, {3.0F, 7.6F, 0}, {3.0F, -6.5F, 0}, {-3.0F, -6.5F, 0}};
constexpr Vec3 avatar_positions[4] = {
    {-4.6F, 7.6F, 0}, {4.6F, 7.6F, 0}, {4.6F, -6.5F, 0}, {-4.6F, -6.5F, 0}};
// Pieces wait side by side below square 1 until their first walk.
constexpr Vec3 piece_starts[4] = {
    {-4.95F, -5.05F, 0}, {-4.35F, -5.05F, 0}, {-3.75F, -5.05F, 0}, {-3.15F, -5.05F, 0}};

const char* const seat_names[4] = {"yellow", "blue", "red", "green"};
// The seat objects' tags: the names the caption and the win texts show.
const char* const seat_tags[4] = {"Yellow", "Blue", "Red", "Green"};

// Draw order among world sprites.
constexpr int squares_layer = 0;
constexpr int overlay_layer = 1;
constexpr int numbers_layer = 2;
constexpr int pieces_layer = 3;
constexpr int caption_layer = 6;

constexpr engine::Color even_square{0.62F, 0.84F, 0.96F, 1};
constexpr engine::Color number_colour{0.12F, 0.12F, 0.18F, 1};

engine::Color colour_of(int seat) {
    const assets::Colour colour = assets::seat_colour(seat);
    return {colour.r, colour.g, colour.b, colour.a};
}

// The dice cube's pictures by face, in the renderer's order +x, -x, +y, -y, +z, -z. The
// renderer turns the cube by its Euler angles (z first, then x, then y) and shows the face
// that ends up pointing at the camera, toward -z. Undoing each row of the face table on -z:
//   (180, 0, 0) -> +z shows 1     (0, 0, 0)  -> -z shows 2     (90, 90, 0) -> +x shows 3
//   (90, 0, 0)  -> -y shows 4     (0, 270, 0) -> -x shows 5    (270, 0, 0) -> +y shows 6
constexpr int dice_face_values[6] = {3, 5, 6, 4, 1, 2};

SceneObject& make_camera(engine::Engine& engine) {
    SceneObject& camera = engine.create_object("Main Camera");
    camera.set_position({0, 0, -10});
    camera.add_camera().orthographic_size = 10;
    return camera;
}

SceneObject& make_board(engine::Engine& engine, SceneObject& gm) {
    SceneObject& board = engine.create_object("board", &gm);
    Grid_generate& grid = board.add<Grid_generate>();

    SceneObject& cell = engine.create_object("cell", &board);
    cell.set_position(square_one);
    engine::SpriteRenderer& tile = cell.add_sprite_renderer();
    tile.sprite = engine::sprite_asset("cell", {square_spacing, square_spacing});
    tile.color = even_square;
    tile.sorting_order = squares_layer;
    // Each number starts at the same small inset from its square's left edge, so that 100 stays on
    // the board as 1 does.
    SceneObject& number = engine.create_object("number", &cell);
    number.set_local_position({-0.43F, 0.29F, 0});
    engine::TextMesh& label = number.add_text_mesh();
    label.size = 0.3F;
    label.align = engine::TextAlign::left;
    label.color = number_colour;
    label.bold = true;
    label.sorting_order = numbers_layer;
    cell.set_active(false); // the template; the squares are its copies

    grid.Cell = cell.ref();
    grid.parent = board.ref();
    grid.XDiff = square_spacing;

    // Drawn from the same jump table and square layout, square 1 at the bottom left.
    SceneObject& overlay = engine.create_object("snl_board_overlay", &board);
    overlay.set_position(board_centre);
    engine::SpriteRenderer& picture = overlay.add_sprite_renderer();
    picture.sprite =
        engine::sprite_asset("snl_board_overlay", {10 * square_spacing, 10 * square_spacing});
    picture.sorting_order = overlay_layer;

    SceneObject& caption = engine.create_object("turntext", &board);
    caption.set_position(caption_position);
    engine::TextMesh& text = caption.add_text_mesh();
    text.size = 0.7F;
    text.bold = true;
    text.sorting_order = caption_layer;
    return board;
}

// The seat's dice, in its seat's colour, with the seat's mark on a disc at its outer top corner and
// the seat's name under it (set with the match), so that each player finds their own.
SceneObject& make_dice(engine::Engine& engine, SceneObject& seat, int index) {
    SceneObject& dice = engine.create_object("dice", &seat);
    dice.tag = "Dice";
    const Vec3 at = dice_positions[index];
    dice.set_position(at);
    dice.set_local_scale({1.2F, 1.2F, 1.2F});
    engine::CubeModel& cube = dice.add_cube_model();
    for (int face = 0; face < 6; ++face) {
        cube.faces[static_cast<std::size_t>(face)] =
            engine::sprite_asset("die_face_" + std::to_string(dice_face_values[face]), {1, 1});
    }
    // The ivory faces tinted most of the way to the seat's colour; the pips stay dark.
    const engine::Color seat_colour = colour_of(index);
    constexpr float tint = 0.6F;
    cube.color = {1 - tint + tint * seat_colour.r, 1 - tint + tint * seat_colour.g,
                  1 - tint + tint * seat_colour.b, 1};
    dice.add_box_collider_3d();

    // A plate in the seat's colour behind the dice (cubes are drawn over every sprite) and the
    // mark on its outer top corner: objects of the seat, not of the dice, so that they stay put
    // while the dice spins.
    SceneObject& plate = engine.create_object("plate", &seat);
    plate.set_position(at);
    engine::SpriteRenderer& backing = plate.add_sprite_renderer();
    backing.sprite = engine::sprite_asset("panel", {1.6F, 1.6F});
    backing.color = seat_colour;
    backing.sorting_order = caption_layer;
    const float outward = at.x < 0 ? -1.0F : 1.0F;
    SceneObject& badge = engine.create_object("mark", &seat);
    badge.set_position({at.x + outward * 0.76F, at.y + 0.76F, 0});
    engine::SpriteRenderer& look = badge.add_sprite_renderer();
    look.sprite = engine::sprite_asset("token_" + std::to_string(index), {0.64F, 0.64F});
    look.sorting_order = caption_layer + 1;

    const bool top = at.y > 0;
    SceneObject& name = engine.create_object("name", &seat);
    name.set_position({at.x, top ? at.y - 0.98F : at.y - 1.0F, 0});
    engine::TextMesh& label = name.add_text_mesh();
    label.size = 0.42F;
    label.bold = true;
    label.sorting_order = caption_layer;
    return dice;
}

// The scene puts the panel's buttons along its bottom, below the ranking rows.
SceneObject& make_win_panel(engine::Engine& engine, S_UI_Manager& ui, SceneObject& canvas) {
    SceneObject& panel = engine.create_object("winpanel", &canvas);
    panel.set_position({360, 660, 0});
    panel.add_ui_rect({620, 760});
    panel.add_ui_image().sprite = engine::sprite_asset("panel", {620, 760});

    SceneObject& picture = engine.create_object("winimg", &panel);
    picture.set_position({360, 830, 0});
    picture.add_ui_rect({340, 340});
    picture.add_ui_image().raycast_target = false;

    SceneObject& holder = engine.create_object("wintext", &panel);
    holder.set_position({360, 570, 0});
    holder.add_ui_rect({580, 80});
    SceneObject& text = engine.create_object("text", &holder);
    text.set_position({360, 570, 0});
    text.add_ui_rect({580, 80});
    engine::UiText& words = text.add_ui_text();
    words.font_size = 46;
    words.bold = true;
    words.color = {0.15F, 0.1F, 0.05F, 1};

    // Places 1 to 3 of a match among people.
    ui.win.clear();
    for (int place = 0; place < 3; ++place) {
        SceneObject& row = engine.create_object("win" + std::to_string(place), &panel);
        row.set_position({360, 610 - 64 * static_cast<float>(place), 0});
        row.add_ui_rect({560, 60});
        engine::UiText& line = row.add_ui_text();
        line.font_size = 40;
        line.color = {0.15F, 0.1F, 0.05F, 1};
        ui.win.push_back(row.ref());
    }
    panel.set_active(false);

    ui.winimg = {engine::sprite_asset("win_person", {340, 340}),
                 engine::sprite_asset("win_computer", {340, 340}),
                 engine::sprite_asset("win_ranking", {340, 340})};
    ui.winpanel = panel.ref();
    return panel;
}

} // namespace

SnakesMatch build_snakes_match(engine::Engine& engine, S_UI_Manager& ui, SceneObject& canvas) {
    SnakesMatch match;
    make_camera(engine);

    SceneObject& gm = engine.create_object("GM");
    gm.set_active(false); // until a match is set up
    S_player_sc& turns = gm.add<S_player_sc>();
    SceneObject& board = make_board(engine, gm);
    Grid_generate* grid = board.get<Grid_generate>();
    turns.grid = board.ref();
    if (const SceneObject* caption = board.find_child("turntext")) {
        turns.caption = caption->ref();
    }

    for (int index = 0; index < 4; ++index) {
        SceneObject& seat = engine.create_object(seat_names[index], &gm);
        seat.tag = seat_tags[index];
        S_MyPlayer& player = seat.add<S_MyPlayer>();

        SceneObject& piece = engine.create_object("myPuck", &seat);
        piece.set_position(piece_starts[index]);
        engine::SpriteRenderer& look = piece.add_sprite_renderer();
        look.sprite = engine::sprite_asset("piece_" + std::to_string(index), {0.72F, 0.72F});
        look.sorting_order = pieces_layer + index;

        SceneObject& dice = make_dice(engine, seat, index);
        player.myPuck = piece.ref();
        player.dice = dice.ref();
        player.Grid_sc = grid;
        player.plyer = &turns;
        player.match = turns.match;
        player.seat = index;
        player.UI = &ui;
        seat.set_active(false); // shown by the set-up when the seat plays

        turns.Players.emplace_back(&player);
        match.seats[static_cast<std::size_t>(index)] = &player;
    }

    for (int index = 0; index < 4; ++index) {
        SceneObject& avatar = engine.create_object(std::string("avatar_") + seat_names[index], &gm);
        avatar.set_position(avatar_positions[index]);
        engine::SpriteRenderer& look = avatar.add_sprite_renderer();
        look.sprite = engine::sprite_asset("avatar_person", {1.3F, 1.3F});
        look.color = colour_of(index);
        avatar.set_active(false);
        turns.playersAvatar.push_back(avatar.ref());
        match.avatars[static_cast<std::size_t>(index)] = avatar.ref();
    }

    match.winpanel = make_win_panel(engine, ui, canvas).ref();
    ui.gmplayersc = &turns;
    match.GM = gm.ref();
    match.player_sc = &turns;
    match.board = board.ref();
    return match;
}

} // namespace varnolet
