// The accessibility description as JSON.
#include "app/access_state.h"

#include "engine/accessibility.h"
#include "engine/engine.h"

#include <string>
#include <vector>

namespace varnolet {

// Turns the engine's accessibility data into an ordered JSON object: view, controls, focus, said.
// One pass over the controls builds their entries and finds the focus on the way, which stays null
// when focus is not in use or matches no listed control.
nlohmann::ordered_json access_state(const engine::Engine& engine, std::uint64_t& said,
                                    bool with_ids) {
    const engine::Accessibility& access = engine.accessibility();
    nlohmann::ordered_json state;
    state["view"] = access.view_name();
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    nlohmann::ordered_json focus = nullptr;
    for (const engine::Control& control : access.controls(engine)) {
        nlohmann::ordered_json entry;
        if (with_ids) {
            entry["id"] = control.id;
            entry["rect"] = {control.min_corner.x, control.min_corner.y, control.max_corner.x,
                             control.max_corner.y};
        }
        entry["name"] = control.name;
        // The pressed key appears just for controls that have such a state, so a missing key
        // differs from false.
        if (control.pressed) {
            entry["pressed"] = *control.pressed;
        }
        if (access.focus_in_use() && control.id == access.focused()) {
            focus = with_ids ? control.id : control.name;
        }
        controls.push_back(std::move(entry));
    }
    state["controls"] = std::move(controls);
    state["focus"] = std::move(focus);
    state["said"] = access.said_since(said);
    return state;
}

} // namespace varnolet
