// The Ludo scene's menu controller: the shared menus of MenuController, and the match set-up of
// the four Ludo seats (persons and computers, their names and avatars).
#pragma once

#include "ludo/level.h"
#include "menus/menu_controller.h"

#include <vector>

namespace varnolet {

class UI_Manager final : public engine::BehaviourOf<UI_Manager, MenuController> {
public:
    // A social-login hook of this scene only: it does nothing.
    void fbLogin() {}

    // A seat has won: the rewarded video is asked for once, then the shared steps.
    void match_over() override;

    void start() override; // as every controller's, and the level remembered
    // The level of the computer seats, 0 to 2 (Easy, Classic, Hard): chosen on the player-count
    // screen of a match against the computer, and remembered.
    void onSelectLevel(int index);

    engine::ObjectRef levelChoose;             // the level row of the player-count screen
    std::vector<engine::ObjectRef> levelMarks; // each level's mark, shown for the one chosen
    ludo::Level level = ludo::Level::classic;

protected:
    const MenuScene& menu_scene() const override;
    void select_colour(int index) override;
    void mode_chosen(bool with_ai) override;

private:
    // The chosen level's mark is shown, the others' hidden; false when a mark is missing.
    bool mark_level();

    bool reward_video_asked_ = false;
};

} // namespace varnolet
