// A short notice over the game, such as "Red rolled 3: no move": shown by show(), gone by itself
// once it has been up long enough to read, in unscaled time, so that it also goes while the match
// is held. A prompt ("Yellow, pick a token to move 6") goes as soon as it has been followed. It
// takes no touches: the scene gives it no touch target.
#pragma once

#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "engine/translation.h"

#include <cstdint>
#include <string>

namespace varnolet {

class Toast : public engine::BehaviourOf<Toast> {
public:
    void update() override;

    // Shows `text` on the label from now on, replacing any notice still shown.
    void show(const engine::Message& text, bool prompt = false);
    // Takes a prompt still shown away; any other notice stays its time.
    void end_prompt();
    const std::string& text() const;
    // How many notices were shown, so that a reader sees a notice that repeats the last one.
    std::uint64_t shown_count() const { return shown_count_; }

    engine::ObjectRef label; // carries the UI text

private:
    double shown_until_ = 0;
    std::uint64_t shown_count_ = 0;
    bool prompt_ = false;
};

} // namespace varnolet
