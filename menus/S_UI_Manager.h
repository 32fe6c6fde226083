// The Snakes and Ladders scene's menu controller: the shared menus of MenuController, the match
// set-up of the four seats, and the win announcement of the match.
#pragma once

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "game/seat_context.h"
#include "menus/menu_controller.h"

#include <vector>

namespace varnolet {

class S_player_sc;

class S_UI_Manager final : public engine::BehaviourOf<S_UI_Manager, MenuController> {
public:
    // The end of a seat's race on square 100.
    void winPlayer() override;

    engine::ObjectRef winpanel;
    engine::Ref<S_player_sc> gmplayersc;
    std::vector<engine::ObjectRef> win; // each carries a UI text
    std::vector<engine::Sprite> winimg;

protected:
    const MenuScene& menu_scene() const override;
    void select_colour(int index) override;

private:
    // The match is over: no seat plays on, and the win panel's shade comes up.
    void end_match(S_player_sc& turns);
};

} // namespace varnolet
