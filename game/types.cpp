// The names of the turn's phases.
#include "game/types.h"

namespace varnolet {

// Turns a phase into a string literal, so the caller may keep the pointer and must not free it.
const char* phase_name(playerHandle phase) {
    switch (phase) {
    case playerHandle::strike:
        return "strike";
    case playerHandle::striking:
        return "striking";
    case playerHandle::thinking:
        return "thinking";
    case playerHandle::colliding:
        return "colliding";
    case playerHandle::movement:
        return "movement";
    case playerHandle::waiting:
        return "waiting";
    }
    // Reached only by a value that matches no enumerator, such as a cast from 6.
    return "unknown";
}

} // namespace varnolet
