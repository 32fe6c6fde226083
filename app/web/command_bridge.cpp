// Commands from the page's script, queued until the next animation frame.
#include "app/web/command_bridge.h"

#include "app/driver.h"
#include "engine/engine.h"
#include "engine/host_iteration.h"
#include "engine/web/browser_app.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <emscripten.h>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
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
EM_JS(int, web_page_hidden, (), { return document.hidden ? 1 : 0; });
// The commands waiting for a frame when the page goes into the background are answered at once:
// its frames stop until it is shown again.
EM_JS(void, web_watch_visibility, (), {
    document.addEventListener("visibilitychange", () => {
        if (document.hidden) {
            Module["_varnolet_page_hidden"]();
        }
    });
});
// clang-format on
// NOLINTEND

namespace varnolet {

namespace {

// The page's frames and the driver's frames are the same length: a sixtieth of a second.
constexpr double frame_seconds = 1.0 / 60;
// How long one animation frame spends on a command's frames (`frames`, `seconds`) before it
// gives the page its turn; the rest follow in the next animation frames.
constexpr double step_budget_ms = 8;

constexpr std::string_view hidden_answer =
    "the page is hidden: commands run in its frames, which stop until it is shown again";

struct Queued {
    int id = 0;
    std::string line;
};

// The commands the page has sent and not yet seen carried out (one page, one game).
std::deque<Queued>* queue = nullptr;

std::string error_line(std::string_view message) {
    return nlohmann::json{{"error", std::string(message)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A `frames` or `seconds` command under way, run over as many animation frames as it takes.
struct Stepping {
    int id = 0;
    std::uint64_t frames_left = 0;    // frames
    std::optional<double> until_time; // seconds: run until the engine's unscaled clock is there

    bool done(const engine::Engine& engine) const {
        return until_time ? engine.unscaled_time() >= *until_time : frames_left == 0;
    }
};

} // namespace

struct CommandBridge::State {
    std::shared_ptr<PageRecording> recording;
    std::deque<Queued> queued;
    std::ostringstream output;
    // Made at the first command: it needs the running engine and its iteration.
    std::unique_ptr<driver::CommandRunner> runner;
    std::optional<Stepping> stepping;

    void answer(int id) {
        std::string lines = output.str();
        if (!lines.empty() && lines.back() == '\n') {
            lines.pop_back();
        }
        web_answer(id, lines.c_str());
        output.str({});
    }
};

CommandBridge::CommandBridge(std::shared_ptr<PageRecording> recording)
    : state_(std::make_unique<State>()) {
    state_->recording = std::move(recording);
    queue = &state_->queued;
    web_watch_visibility();
}

CommandBridge::~CommandBridge() {
    if (queue == &state_->queued) {
        queue = nullptr;
    }
}

namespace {

// Runs frames of the command under way until it is done or the animation frame's budget is
// spent; whether it is done. The frames are the same whichever frame they run in.
bool step(Stepping& stepping, engine::HostIteration& iteration, double until_ms) {
    engine::Engine& engine = iteration.engine();
    for (int frames = 0; !stepping.done(engine); ++frames) {
        if (frames % 16 == 15 && emscripten_get_now() >= until_ms) {
            return false;
        }
        iteration.run(frame_seconds);
        if (stepping.frames_left > 0) {
            --stepping.frames_left;
        }
    }
    return true;
}

} // namespace

bool CommandBridge::run_pending(engine::Engine& engine, engine::HostIteration& iteration) {
    State& state = *state_;
    if (state.queued.empty() && !state.stepping) {
        return false;
    }
    if (!state.runner) {
        state.runner = std::make_unique<driver::CommandRunner>(
            engine, iteration, state.recording->recorder, frame_seconds, state.output);
    }
    state.recording->active = true;
    const double until_ms = emscripten_get_now() + step_budget_ms;
    // The commands after a run of frames wait for its end, as they would in the driver.
    if (state.stepping) {
        if (!step(*state.stepping, iteration, until_ms)) {
            engine::web::request_frame();
            return true;
        }
        state.answer(state.stepping->id);
        state.stepping.reset();
    }
    // A command may queue more through the page's script only after this frame.
    std::deque<Queued> batch = std::exchange(state.queued, {});
    std::string error;
    while (!batch.empty()) {
        const Queued command = std::move(batch.front());
        batch.pop_front();
        const std::optional<driver::Command> parsed = driver::parse_command(command.line, error);
        std::optional<std::string> refusal;
        if (parsed && parsed->kind == driver::Command::Kind::seconds) {
            refusal = driver::seconds_refusal(parsed->seconds, frame_seconds);
        }
        if (parsed && !refusal &&
            (parsed->kind == driver::Command::Kind::frames ||
             parsed->kind == driver::Command::Kind::seconds)) {
            Stepping stepping;
            stepping.id = command.id;
            if (parsed->kind == driver::Command::Kind::frames) {
                stepping.frames_left = static_cast<std::uint64_t>(parsed->count);
            } else {
                // As the driver's run of seconds: a nanosecond of slack for summed frame times.
                stepping.until_time = engine.unscaled_time() + parsed->seconds - 1e-9;
            }
            if (!step(stepping, iteration, until_ms)) {
                state.stepping = stepping;
                // Those after it stay queued, ahead of any sent since.
                batch.insert(batch.end(), std::make_move_iterator(state.queued.begin()),
                             std::make_move_iterator(state.queued.end()));
                state.queued = std::move(batch);
                engine::web::request_frame();
                return true;
            }
        } else if (refusal) {
            state.runner->error(*refusal);
        } else if (parsed) {
            // `quit` ends the driver's session; a page's game goes on.
            state.runner->execute(*parsed);
        } else if (!error.empty()) {
            state.runner->error(error);
        }
        state.answer(command.id);
    }
    return true;
}

} // namespace varnolet

// Called by the page's script: `line` is command `id`, `bytes` long, in the module's memory (a
// line over the limit is not copied there: `line` is then null).
extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_command(int id, const char* line, int bytes) {
    using varnolet::error_line;
    if (bytes < 0 || static_cast<std::size_t>(bytes) > varnolet::max_command_bytes) {
        web_answer(id, error_line("varnolet.command takes lines of at most " +
                                  std::to_string(varnolet::max_command_bytes) + " bytes")
                           .c_str());
    } else if (web_page_hidden() != 0) {
        web_answer(id, error_line(varnolet::hidden_answer).c_str());
    } else if (varnolet::queue != nullptr && line != nullptr) {
        varnolet::queue->push_back({id, std::string(line, static_cast<std::size_t>(bytes))});
        engine::web::request_frame();
    } else {
        web_answer(id, "");
    }
}

// The page's script asks how long a line may be before it copies one into the module's memory.
extern "C" EMSCRIPTEN_KEEPALIVE int varnolet_max_command_bytes() {
    return static_cast<int>(varnolet::max_command_bytes);
}

// Called when the page goes into the background: the commands still waiting are answered that
// the page is hidden, and none of them is carried out.
extern "C" EMSCRIPTEN_KEEPALIVE void varnolet_page_hidden() {
    if (varnolet::queue == nullptr) {
        return;
    }
    const std::string answer = varnolet::error_line(varnolet::hidden_answer);
    for (const varnolet::Queued& command : std::exchange(*varnolet::queue, {})) {
        web_answer(command.id, answer.c_str());
    }
}
