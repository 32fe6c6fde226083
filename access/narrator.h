// The narrator of a scene: at the end of every frame it says, through the engine's accessibility
// (engine/accessibility.h), what a watcher of the screen would have seen change: a screen or a
// dialog that opened with its texts, the colour prompt, the match's events, the notices that no
// event of its own already said; and it names what the screen shows. attach_narration hands the
// engine the narrator and the scene's own controls (the match's, the switches' states).
#pragma once

#include "access/ludo_watch.h"
#include "access/snakes_watch.h"
#include "engine/behaviour.h"
#include "engine/scene_object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

class MenuController;
class player_sc;
class S_player_sc;

// What a scene's narration reads.
struct NarrationParts {
    MenuController* menus = nullptr;
    engine::Ref<player_sc> ludo;     // the Ludo scene's match, or empty
    engine::Ref<S_player_sc> snakes; // the Snakes and Ladders scene's match, or empty
    engine::ObjectRef winpanel;
};

class Narrator {
public:
    explicit Narrator(const NarrationParts& parts);

    // Says what changed in the frame that just ended.
    void narrate(engine::Engine& engine);

private:
    struct Watched {
        engine::ObjectRef object;
        bool shown = false;
    };

    enum class View { none, menus, ludo, snakes };

    engine::Ref<MenuController> menus_;
    engine::Ref<player_sc> ludo_;
    engine::Ref<S_player_sc> snakes_;
    std::vector<Watched> screens_;
    std::string prompt_;
    std::uint64_t notices_ = 0;
    // The views of the match, kept from frame to frame so that reading them allocates nothing.
    LudoView ludo_view_;
    SnakesView snakes_view_;
    LudoNarration ludo_narration_;
    SnakesNarration snakes_narration_;
    View view_ = View::none;
    std::string view_language_;
};

// Hands the engine the scene's narrator and controls; the next scene load drops them.
void attach_narration(engine::Engine& engine, const NarrationParts& parts);

} // namespace varnolet
