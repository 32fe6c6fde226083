// The seat colours as the shown texts name them. A colour is a seat's tag ("Yellow", "Blue",
// "Red", "Green"); some languages say it one way on its own and another way inside a sentence,
// so the texts ask for the form they need.
#pragma once

#include "engine/translation.h"

#include <string_view>

namespace varnolet {

// The colour on its own or before a noun: a colour button's label, "Yellow Player".
engine::Message seat_colour(std::string_view tag);
// The colour as the one who acts or owns in a sentence: "Yellow turn", "Red captured Yellow".
engine::Message seat_in_sentence(std::string_view tag);

} // namespace varnolet
