// The Snakes and Ladders scene's menu controller: loading, first activation and the click sound.
#include "menus/S_UI_Manager.h"

#include "engine/engine.h"
#include "menus/prefrence_sc.h"

namespace varnolet {

S_UI_Manager::S_UI_Manager() : subject("Varnolet") {}

void S_UI_Manager::awake() {
    if (prefrence_sc::GetMusic() == 0) {
        if (engine::SceneObject* music = bgmusic.get(); music != nullptr && music->audio_source()) {
            music->audio_source()->play();
        }
    }
}

void S_UI_Manager::start() {
    engine().set_time_scale(0);
    currentState = selectgame;
    const auto show = [](const engine::ObjectRef& screen, bool active) {
        if (engine::SceneObject* object = screen.get()) {
            object->set_active(active);
        }
    };
    show(selectgame, true);
    show(GM, false);
    show(playScreen, true);
    show(colorChoose, false);
}

void S_UI_Manager::PlayClickSound() {
    if (prefrence_sc::Getsound() != 0 || impact.empty()) {
        return;
    }
    if (engine::SceneObject* source = audioSource.get(); source != nullptr && source->audio_source()) {
        source->audio_source()->play_one_shot(impact[0], 0.5F);
    }
}

} // namespace varnolet
