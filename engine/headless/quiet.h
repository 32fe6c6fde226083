// Services that do nothing and record nothing: for simulated matches, where only the game's
// decisions matter and every recorded event would cost time and memory.
#pragma once

#include "engine/services.h"

namespace engine::headless {

// Preferences start empty (in memory); no extensions.
Services make_quiet_services();

} // namespace engine::headless
