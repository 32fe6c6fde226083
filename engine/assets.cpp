// Interning of sprite and clip descriptions.
#include "engine/assets.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {

std::mutex assets_mutex;
std::deque<SpriteAsset> sprites;
std::deque<AudioClip> clips;

} // namespace

Sprite sprite_asset(std::string_view name, Vec2 size) {
    const std::lock_guard lock(assets_mutex);
    for (const SpriteAsset& sprite : sprites) {
        if (sprite.name == name && sprite.size.x == size.x && sprite.size.y == size.y) {
            return &sprite;
        }
    }
    return &sprites.emplace_back(SpriteAsset{std::string(name), size});
}

Clip clip_asset(std::string_view name, float length, int id, bool loop) {
    const std::lock_guard lock(assets_mutex);
    for (const AudioClip& clip : clips) {
        if (clip.name == name && clip.length == length && clip.id == id && clip.loop == loop) {
            return &clip;
        }
    }
    return &clips.emplace_back(AudioClip{std::string(name), length, id, loop});
}

} // namespace engine
