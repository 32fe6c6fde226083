// Commands from the page's script, queued until the next animation frame.
#include "app/web/command_bridge.h"

#include "app/driver.h"
#include "engine/web/browser_app.h"

#include <deque>
#include <emscripten.h>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

// NOLINTBEGIN: the page's script, in the form emscripten takes it.
// clang-format off
// Resolves the page's promise for command `id` with its output lines (one text, a line each).
EM_JS(void, web_answer, (int id, const char* lines), {
    if (typeof Module["onCommandAnswer"] === "function") {
        const text = UTF8ToString(lines);
        Module["onCommandAnswer"](id, text === "" ? [] : text.split("\n"));
    }
});
// clang-format on
// NOLINTEND

namespace varnolet {

namespace {

struct Queued {
    int id = 0;
    std::string line;
};

// The commands the page has sent and not yet seen carried out (one page, one game).
std::deque<Queued>* queue = nullptr;

} // namespace

struct CommandBridge::State {
    std::shared_ptr<PageRecording> recording;
    std::deque<Queued> queued;
    std::ostringstream output;
    // Made at the first command: it needs the running engine and its iteration.
    std::unique_ptr<driver::CommandRunner> runner;
};

CommandBridge::CommandBridge(std::shared_ptr<PageRecording> recording)
    : state_(std::make_unique<State>()) {
    state_->recording = std::move(recording);
    queue = &state_->queued;
}

CommandBridge::~CommandBridge() {
    if (queue == &state_->queued) {
        queue = nullptr;
    }
}

bool CommandBridge::run_pending(engine::Engine& engine, engine::HostIteration& iteration) {
    State& state = *state_;
    if (state.queued.empty()) {
        return false;
    }
    if (!state.runner) {
        // The page's frames and the driver's frames are the same length: a sixtieth of a second.
        state.runner = std::make_unique<driver::CommandRunner>(
            engine, iteration, state.recording->recorder, 1.0 / 60, state.output);
    }
    state.recording->active = true;
    // A command may queue more through the page's script only after this frame.
    std::deque<Queued> batch = std::exchange(state.queued, {});
    std::string error;
    for (const Queued& command : batch) {
        state.output.str({});
        const std::optional<driver::Command> parsed = driver::parse_command(command.line, error);
        if (parsed) {
            // `quit` ends the driver's session; a page's game goes on.
            state.runner->execute(*parsed);
        } else if (!error.empty()) {
            state.runner->error(error);
        }
        std::string lines = state.output.str();
        if (!lines.empty() && lines.back() == '\n') {
            lines.pop_back();
        }
        web_answer(command.id, lines.c_str());
    }
    return true;
}

} // namespace varnolet

// Called by the page's script: queues `line` as command `id`.
extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_command(int id, const char* line) {
    if (varnolet::queue != nullptr && line != nullptr) {
        varnolet::queue->push_back({id, line});
        engine::web::request_frame();
    } else {
        web_answer(id, "");
    }
}
