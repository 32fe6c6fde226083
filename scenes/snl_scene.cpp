// The Snakes and Ladders scene "s&i": the menu controller with its audio, the UI root, the match,
// then the menu screens above the match's UI, the win panel's dialog and the notice above them,
// the background and the ads.
#include "access/narrator.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "menus/S_UI_Manager.h"
#include "scenes/menu_screens.h"
#include "scenes/scenes.h"
#include "scenes/snakes_match_scene.h"

namespace varnolet {

void build_snl_scene(engine::Engine& engine) {
    engine::SceneObject& controller = engine.create_object("S_UI_Manager");
    S_UI_Manager& ui = controller.add<S_UI_Manager>();
    assign_menu_audio(ui, build_menu_audio(engine, controller));
    engine::SceneObject& canvas = build_canvas(engine);

    const SnakesMatch match = build_snakes_match(engine, ui, canvas);
    ui.GM = match.GM;

    const MenuHandlers handlers = menu_handlers(ui);
    assign_menu_screens(ui, build_menu_screens(engine, canvas, MenuGame::snakes, handlers));
    if (engine::SceneObject* winpanel = match.winpanel.get()) {
        ui.win_shade = build_win_dialog(engine, canvas, *winpanel, handlers);
    }
    ui.toast = build_toast(engine, canvas);
    build_background(engine);
    build_ads(engine);
    attach_narration(engine, {&ui, {}, match.player_sc, match.winpanel});
}

} // namespace varnolet
