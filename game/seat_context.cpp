// The shared effect and settings-button steps behind each controller's seat context.
#include "game/seat_context.h"

#include "engine/scene_object.h"
#include "game/prefrence_sc.h"

namespace varnolet {

bool play_effect_clip(const engine::ObjectRef& source_object,
                      const std::vector<engine::Clip>& clips, std::size_t slot, float volume,
                      EffectStart start) {
    // The sound switch is read at every effect, so a change takes effect with the next one.
    if (prefrence_sc::Getsound() != 0) {
        return true;
    }
    engine::SceneObject* object = source_object.get();
    engine::AudioSource* source = object != nullptr ? object->audio_source() : nullptr;
    if (source == nullptr || slot >= clips.size() || clips[slot] == nullptr) {
        return false;
    }
    if (start == EffectStart::when_silent && source->is_playing()) {
        return true;
    }
    if (start == EffectStart::cutting_off && source->is_playing()) {
        source->stop();
    }
    source->play_one_shot(clips[slot], volume);
    return true;
}

void close_settings_buttons(const engine::ObjectRef& musicbtn, const engine::ObjectRef& soundbtn) {
    if (engine::SceneObject* button = musicbtn.get()) {
        button->set_active(false);
    }
    if (engine::SceneObject* button = soundbtn.get()) {
        button->set_active(false);
    }
}

} // namespace varnolet
