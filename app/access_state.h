// What assistive technology is told of the running game, as JSON: the name of what the screen
// shows, the controls input reaches in reading order, the keyboard's focus and the sentences said
// since a reader last asked. The driver's state carries it under `access`; the page mirrors it
// into its document.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

// `said` is the reader's count of sentences already read (engine/accessibility.h), moved past
// those returned. With ids, each control carries the id a host presses or focuses it by, and the
// focus is that id; without, the focus is the focused control's name.
nlohmann::ordered_json access_state(const engine::Engine& engine, std::uint64_t& said,
                                    bool with_ids);

} // namespace varnolet
