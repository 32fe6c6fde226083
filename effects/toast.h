// A short notice over the game, such as "No move" or "Ladder 4 to 35": shown by show(), gone by
// itself after a moment of unscaled time, so that it also fades while the match is held. It takes
// no touches: the scene gives it no touch target.
#pragma once

#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "engine/translation.h"

#include <string_view>

namespace varnolet {

class Toast : public engine::BehaviourOf<Toast> {
public:
    void update() override;

    // Shows `text` on the label from now on, replacing any notice still shown.
    void show(const engine::Message& text);
    const std::string& text() const;

    engine::ObjectRef label; // carries the UI text
    float seconds = 1.6F;    // how long a notice stays, in unscaled seconds

private:
    double shown_until_ = 0;
};

} // namespace varnolet
