// The driver's commands for the page's script: `varnolet.command(line)` hands a line of the
// headless driver's protocol to the module, which carries it out at the start of the next
// animation frame with the driver's own command reader and runner, and answers the page with
// that command's output lines (for `state`, the state object). A run of frames (`frames`,
// `seconds`) takes a few milliseconds of each animation frame until it is done, so that the page
// stays responsive however many it asks for. A line longer than max_command_bytes, and any
// command while the page is hidden (its frames stop), is answered with an error and changes
// nothing.
#pragma once

#include "app/web/recorded_services.h"

#include <cstddef>
#include <memory>

namespace engine {
class Engine;
class HostIteration;
} // namespace engine

namespace varnolet {

// The longest command line the page takes, in bytes of UTF-8: far beyond any command's, and
// small enough to copy through the module's memory at once.
inline constexpr std::size_t max_command_bytes = 64 * 1024;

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
