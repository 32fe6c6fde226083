// The win and ranking texts of a Snakes and Ladders race.
#include "snakes/rules.h"

namespace varnolet::snakes {

std::string win_text(std::string_view name, bool person) {
    std::string text(name);
    text += person ? " Player won" : " Com Won";
    return text;
}

std::string ranking_row(int place, std::string_view name) {
    std::string text = std::to_string(place);
    text += ' ';
    text += name;
    text += " Player";
    return text;
}

} // namespace varnolet::snakes
