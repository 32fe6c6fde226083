// The driver's commands for the page's script: `varnolet.command(line)` hands a line of the
// headless driver's protocol to the module, which carries it out at the start of the next
// animation frame with the driver's own command reader and runner, and answers the page with
// that command's output lines (for `state`, the state object).
#pragma once

#include "app/web/recorded_services.h"

#include <memory>

namespace engine {
class Engine;
class HostIteration;
} // namespace engine

namespace varnolet {

class CommandBridge {
public:
    explicit CommandBridge(std::shared_ptr<PageRecording> recording);
    ~CommandBridge();
    CommandBridge(const CommandBridge&) = delete;
    CommandBridge& operator=(const CommandBridge&) = delete;

    // Carries out the commands the page has sent since the last call, in order, and answers
    // each; true when there were any.
    bool run_pending(engine::Engine& engine, engine::HostIteration& iteration);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace varnolet
