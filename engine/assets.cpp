// Interning of sprite and clip descriptions.
#include "engine/assets.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

std::mutex assets_mutex;
std::deque<SpriteAsset> sprites; // deques keep the addresses handed out
std::deque<AudioClip> clips;

struct SpriteKey {
    std::string name;
    float width;
    float height;
    bool operator==(const SpriteKey&) const = default;
};

struct SpriteKeyHash {
    std::size_t operator()(const SpriteKey& key) const {
        return std::hash<std::string>()(key.name) ^ (std::hash<float>()(key.width) * 31) ^
               (std::hash<float>()(key.height) * 131);
    }
};

Sprite intern_sprite(std::string_view name, Vec2 size) {
    const std::lock_guard lock(assets_mutex);
    for (const SpriteAsset& sprite : sprites) {
        if (sprite.name == name && sprite.size.x == size.x && sprite.size.y == size.y) {
            return &sprite;
        }
    }
    return &sprites.emplace_back(SpriteAsset{std::string(name), size});
}

} // namespace

Sprite sprite_asset(std::string_view name, Vec2 size) {
    // Scenes are built often (every reload, every simulated match, on many threads), so each
    // thread remembers what it has interned and takes the shared lock only for new sprites.
    thread_local std::unordered_map<SpriteKey, Sprite, SpriteKeyHash> known;
    SpriteKey key{std::string(name), size.x, size.y};
    if (const auto found = known.find(key); found != known.end()) {
        return found->second;
    }
    const Sprite sprite = intern_sprite(name, size);
    known.emplace(std::move(key), sprite);
    return sprite;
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
