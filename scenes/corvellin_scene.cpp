// The Ludo scene "Corvellin": the menu controller with its audio, the UI root, the match, then the
// menu screens above the match's UI, the win panel's dialog and the notice above them, the
// background and the ads.
#include "access/narrator.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "ludo/token_stacks.h"
#include "menus/UI_Manager.h"
#include "scenes/ludo_match_scene.h"
#include "scenes/menu_screens.h"
#include "scenes/scenes.h"

namespace varnolet {

void build_corvellin_scene(engine::Engine& engine) {
    engine::SceneObject& controller = engine.create_object("UI_Manager");
    UI_Manager& ui = controller.add<UI_Manager>();
    assign_menu_audio(ui, build_menu_audio(engine, controller));
    engine::SceneObject& canvas = build_canvas(engine);

    const LudoMatch match = build_ludo_match(engine, ui, canvas);
    ui.GM = match.GM;
    // Drawn tokens make room for each other where they share a cell; simulate, which draws
    // nothing, builds the match without this.
    if (engine::SceneObject* game_manager = match.GM.get()) {
        game_manager->add<TokenStacks>().turns = match.turns;
    }

    MenuHandlers handlers = menu_handlers(ui);
    handlers.onSelectLevel = [ref = engine::Ref<UI_Manager>(&ui)](int index) {
        if (UI_Manager* manager = ref.get()) {
            manager->onSelectLevel(index);
        }
    };
    const MenuScreens screens = build_menu_screens(engine, canvas, MenuGame::ludo, handlers);
    assign_menu_screens(ui, screens);
    ui.levelChoose = screens.levelChoose;
    ui.levelMarks = screens.levelMarks;
    if (engine::SceneObject* winpanel = match.winpanel.get()) {
        ui.win_shade = build_win_dialog(engine, canvas, *winpanel, handlers);
    }
    ui.toast = build_toast(engine, canvas);
    build_background(engine);
    build_ads(engine);
    attach_narration(engine, {&ui, match.turns, {}, match.winpanel});
}

} // namespace varnolet
