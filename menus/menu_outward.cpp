// The menu's outward actions: rate, more games and share, each a short sequence that leaves the
// app for the browser or the share sheet and holds the scene until the player is back.
#include "engine/engine.h"
#include "engine/translation.h"
#include "game/app_config.h"
#include "menus/menu_controller.h"

namespace varnolet {

// The outward buttons run the scene at time scale 1 so that their short sequence can run; once
// it has acted, the scene stands still while the player is away in the browser or the share
// sheet and runs as before the press once they are back (engine/engine.h). The sequences are
// members: clang 14, which builds the fuzz targets, cannot compile a coroutine that is a free
// function when coverage instrumentation is on.
void MenuController::begin_outward_action() {
    engine::Engine& game = engine();
    outward_resume_scale_ = game.time_scale();
    game.set_time_scale(1);
    outward_scale_setting_ = game.time_scale_settings();
    PlayClickSound();
}

void MenuController::end_outward_action(bool left_app) {
    engine::Engine& game = engine();
    const float resume = game.time_scale_settings() == outward_scale_setting_
                             ? outward_resume_scale_
                             : game.time_scale();
    if (left_app) {
        game.hold_until_back(resume);
    } else {
        game.set_time_scale(resume);
    }
}

void MenuController::browser_failed() {
    announce(engine::Message("No browser could be opened"));
    engine().player_back();
}

void MenuController::OnRateButtonClick() {
    begin_outward_action();
    start_sequence(rate());
}

void MenuController::OnMoreGameClick() {
    begin_outward_action();
    start_sequence(moregames());
}

void MenuController::OnShareClick() {
    begin_outward_action();
    start_sequence(share());
}

engine::Sequence MenuController::rate() {
    co_await engine::wait(menu_scene().rate_wait);
    // The store listing page, the address `body` carries as well. A browser that gives up later
    // is told of in a later frame, when this controller may be gone with its scene.
    const engine::Ref<MenuController> self(this);
    const bool opened = engine().platform().open_url(app_config().store_listing_url(), [self] {
        if (MenuController* controller = self.get()) {
            controller->browser_failed();
        }
    });
    if (!opened) {
        announce(engine::Message("No browser could be opened"));
    }
    end_outward_action(opened);
}

engine::Sequence MenuController::moregames() {
    co_await engine::wait(0.1);
    // There is no page of other games to open.
    announce(engine::Message("No more games to show"));
    end_outward_action(false);
}

engine::Sequence MenuController::share() {
    co_await engine::wait(0.1);
    end_outward_action(engine().platform().share_text(subject, body));
}

} // namespace varnolet
