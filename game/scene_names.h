// The app's two scenes as the rest of the app names them: the index each is registered and loaded
// under, and its name. The app starts in the Ludo scene; the game-choice buttons load a scene by
// index, leaving a match reloads the current one by name.
#pragma once

#include <string_view>

namespace varnolet {

struct SceneId {
    int index;
    std::string_view name;
};

inline constexpr SceneId ludo_scene{0, "Corvellin"};
inline constexpr SceneId snakes_scene{1, "s&i"};
inline constexpr int scene_count = 2;

} // namespace varnolet
