// The Ludo scene's menu controller: the shared menus of MenuController, and the match set-up of
// the four Ludo seats (persons and computers, their names and avatars).
#pragma once

#include "menus/menu_controller.h"

namespace varnolet {

class UI_Manager final : public engine::BehaviourOf<UI_Manager, MenuController> {
public:
    // A social-login hook of this scene only: it does nothing.
    void fbLogin() {}

    // A seat has won: the rewarded video is asked for once, then the shared steps.
    void match_over() override;

protected:
    const MenuScene& menu_scene() const override;
    void select_colour(int index) override;

private:
    bool reward_video_asked_ = false;
};

} // namespace varnolet
