// What the scene renderer's files share: which part of an object a draw command draws, in the low
// four bits of its key, and the angle unit of its turns.
#pragma once

namespace engine::sdl::scene_parts {

// Which part of an object a command draws; the low four bits of its key.
inline constexpr int part_sprite = 0;
inline constexpr int part_text_mesh = 1;
inline constexpr int part_cube_face = 2; // to 7, one per face
inline constexpr int part_ui_image = 8;
inline constexpr int part_ui_text = 9;
inline constexpr int part_bars = 10; // to 13, the frame's base
inline constexpr int part_background = 14;
inline constexpr int part_overlay = 15;

inline constexpr float degrees_to_radians = 0.017453292F;

} // namespace engine::sdl::scene_parts
