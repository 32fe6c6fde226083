// What a game's seat asks of the scene's controller: the kind of match, the sound effects on the
// controller's effect source, and the settings buttons. The seats hold a SeatContextRef (their
// field `UI`) and never name the controller's class.
#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/translation.h"

#include <concepts>
#include <cstddef>
#include <vector>

namespace varnolet {

// How an effect clip starts on the effect source.
enum class EffectStart {
    over_others, // a one-shot over whatever is playing
    cutting_off, // a still-playing effect is stopped first
    when_silent, // only when the effect source is silent
};

class SeatContext {
public:
    // True for a match of one person against the computer, false for people only.
    virtual bool against_computer() const = 0;

    // Plays effect slot `slot` at `volume` while sound effects are on. False only when sound
    // effects are on but the effect source or that slot's clip is missing, so that nothing could
    // play; a seat's handler stops there.
    virtual bool play_effect(std::size_t slot, float volume, EffectStart start) = 0;

    // Hides the sound and music buttons of the settings menu.
    virtual void close_settings() = 0;

    // The current seat's piece came to rest on the last square of a race; the controller that
    // runs a race announces it. Nothing by default.
    virtual void winPlayer() {}

    // The match is won and its win panel is up. Nothing by default.
    virtual void match_over() {}

    // Says briefly what just happened ("Red rolled 3: no move", "Red captured Yellow"); a
    // controller that shows notices shows it in the language in force, for as long as it takes
    // to read. Nothing by default, so that a match played with no screen shows nothing.
    virtual void announce(const engine::Message& notice) { (void)notice; }

    // Tells the person what to do next ("Yellow, pick a token to move 6"), as announce() does;
    // the notice goes once the person has done it (prompt_followed). Nothing by default.
    virtual void prompt(const engine::Message& notice) { (void)notice; }

    // The person did what the prompt shown asked (rolled, picked a token): it goes. Nothing by
    // default.
    virtual void prompt_followed() {}

protected:
    SeatContext() = default;
    SeatContext(const SeatContext&) = default;
    SeatContext& operator=(const SeatContext&) = default;
    ~SeatContext() = default;
};

// A behaviour that offers the seat context, such as a scene's menu controller.
template <class Provider>
concept SeatContextProvider =
    std::derived_from<Provider, engine::Behaviour> && std::derived_from<Provider, SeatContext>;

// A handle to the seat context of a behaviour; empty once that behaviour's object is gone.
class SeatContextRef {
public:
    SeatContextRef() = default;
    // Implicit, so that a scene sets `seat.UI = &controller` as it sets an engine::Ref.
    template <SeatContextProvider Provider>
    SeatContextRef(Provider* provider)
        : object_(provider != nullptr ? provider->game_object().ref() : engine::ObjectRef()),
          context_(provider) {}

    SeatContext* get() const { return object_.get() != nullptr ? context_ : nullptr; }
    SeatContext* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::ObjectRef object_;
    SeatContext* context_ = nullptr;
};

// The shared body of SeatContext::play_effect for a controller whose effect source is the audio
// source on `source_object` and whose effect clips are `clips`, by slot.
bool play_effect_clip(const engine::ObjectRef& source_object,
                      const std::vector<engine::Clip>& clips, std::size_t slot, float volume,
                      EffectStart start);

// The shared body of SeatContext::close_settings: hides each button that is there.
void close_settings_buttons(const engine::ObjectRef& musicbtn, const engine::ObjectRef& soundbtn);

} // namespace varnolet
