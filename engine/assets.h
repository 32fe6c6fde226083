// Sprites and audio clips as the engine sees them: immutable, interned descriptions that scene
// objects point at. Pixels and samples belong to the backends, which look them up by name.
#pragma once

#include "engine/math.h"

#include <string>
#include <string_view>

namespace engine {

// A picture and the size of its bounds in the units of whatever draws it (world units for a
// sprite renderer, screen pixels for a UI image).
struct SpriteAsset {
    std::string name;
    Vec2 size;
};
using Sprite = const SpriteAsset*;

// A sound. `length` is its duration in seconds, which also tells how long a source that plays it
// counts as playing, headless or not. `id` is a number the scene gives it for diagnostics.
struct AudioClip {
    std::string name;
    float length = 0;
    int id = -1;
    bool loop = false;
};
using Clip = const AudioClip*;

// Interned assets live for the whole run; equal arguments give the same pointer. Thread-safe.
Sprite sprite_asset(std::string_view name, Vec2 size);
Clip clip_asset(std::string_view name, float length, int id, bool loop = false);

} // namespace engine
