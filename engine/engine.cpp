// Scene loading, the frame loop, time and touches.
#include "engine/engine.h"

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "engine/ui_lookup.h"

#include <algorithm>

namespace engine {
namespace {

thread_local Engine* current_engine = nullptr;

// Makes an engine the current one of this thread for a scope, restoring the previous after.
class CurrentScope {
public:
    explicit CurrentScope(Engine* engine) : previous_(current_engine) { current_engine = engine; }
    ~CurrentScope() { current_engine = previous_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Engine* previous_;
};

// Waits compare accumulated frame times, so allow for rounding in the sum.
constexpr double time_tolerance = 1e-9;

} // namespace

void Wait::await_suspend(Sequence::Handle handle) const noexcept {
    handle.promise().resume_at = Engine::current().time() + seconds;
}

Engine::Engine(Services services, EngineOptions options)
    : Scene(*this), services_(std::move(services)), options_(options), random_(options.seed) {
    // Hit-test answers reuse one buffer; room up front keeps frames that query from allocating.
    query_buffer().reserve(64);
    if (current_engine == nullptr) {
        current_engine = this;
    }
}

Engine::~Engine() {
    {
        // Behaviours being freed may still reach the engine; the scope ends before the check
        // below, or it would restore this engine as current after it is gone.
        const CurrentScope scope(this);
        unload_scene();
    }
    if (current_engine == this) {
        current_engine = nullptr;
    }
}

Engine& Engine::current() {
    return *current_engine;
}
Engine* Engine::current_or_null() {
    return current_engine;
}

void Engine::register_scene(std::string name, SceneBuilder build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

const std::string& Engine::scene_name() const {
    static const std::string none;
    return scene_index_ >= 0 ? scenes_[static_cast<std::size_t>(scene_index_)].name : none;
}

void Engine::load_scene(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= scenes_.size()) {
        return;
    }
    if (in_frame_ || building_) {
        pending_scene_ = static_cast<std::size_t>(index);
    } else {
        load_scene_now(static_cast<std::size_t>(index));
    }
}

void Engine::load_scene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            load_scene(static_cast<int>(i));
            return;
        }
    }
}

void Engine::load_scene_now(std::size_t index) {
    const CurrentScope scope(this);
    unload_scene();
    scene_index_ = static_cast<int>(index);
    building_ = true;
    scenes_[index].build(*this);
    building_ = false;
    // Behaviours are told they are loaded only once the whole scene is in place, so that their
    // references to other objects are already set.
    const std::vector<SceneObject*> roots = this->roots();
    for (SceneObject* root : roots) {
        if (root->active_in_hierarchy()) {
            wake(*root);
        }
    }
    if (scene_loaded) {
        scene_loaded(scenes_[index].name);
    }
}

void Engine::unload_scene() {
    clear();
    pending_touch_.reset();
    touch_ = {};
    pending_keys_.clear();
    keys_.clear();
    accessibility_.unload_scene();
}

// One frame. The phases come in this order because:
//  0. the keyboard focus takes its keys and turns a press of what it rests on into a touch or a
//     key of this frame, so that every hook reads that input as it reads any other; then the
//     platform and the extensions hear of the frame's start before any hook runs, so that what
//     they report (something that has finished loading, a launch that failed) holds alike for
//     every hook of the frame;
//  1. first activation runs before a behaviour's first per-frame call, so it can set up state;
//  2. every per-frame hook runs in scene order, so all game logic sees the same frame; then a
//     touch that began on a UI button clicks it, and the Escape key presses the cancel button:
//     a button answers a completed press, so the game's own touch handlers (which may close
//     menus on any touch) see the touch first and cannot undo what the button just opened;
//  3. timed sequences resume after the per-frame hooks, so a hook never sees a sequence's step
//     half-way through the frame it ran in;
//  4. destruction is deferred to here, so nothing earlier in the frame finds a freed object and
//     references read as empty from the next frame on;
//  5. a requested scene load comes last, replacing everything once the frame has finished;
//     then the narration says what the frame left on the screen, and a focus whose control went
//     away moves on.
void Engine::step(double unscaled_delta) {
    const CurrentScope scope(this);
    // A touch or key that reaches the app shows the player is in it: a hold while they were away
    // ends before this frame's time is counted, so that what the input starts moves at once.
    if (pending_touch_ || !pending_keys_.empty() || accessibility_.pending()) {
        player_back();
    }
    in_frame_ = true;
    unscaled_delta_time_ = unscaled_delta;
    delta_time_ = unscaled_delta * static_cast<double>(time_scale_);
    unscaled_time_ += unscaled_delta;
    time_ += delta_time_;
    ++frame_count_;
    frame_requested_ = false;
    frame_requested_at_.reset();
    touch_ = pending_touch_ ? Touch{true, *pending_touch_} : Touch{};
    pending_touch_.reset();
    // Swapped, not moved: both lists keep their room, so frames with keys allocate nothing.
    keys_.clear();
    keys_.swap(pending_keys_);
    // The focus keys move the keyboard's focus, and a press of what it rests on becomes that
    // control's touch or key, before any hook reads the frame's input.
    accessibility_.begin_frame(*this, keys_, touch_);
    if (services_.platform) {
        services_.platform->begin_frame(unscaled_time_);
    }
    for (const auto& extension : services_.extensions) {
        extension->begin_frame(unscaled_time_);
    }

    if (order_dirty_) {
        rebuild_order();
    }
    // Only behaviours that have not started are looked at (an index loop: a start hook that
    // copies a template at the root extends the list). Those that started leave it, unless a hook
    // changed the scene, in which case the next rebuild makes the list anew.
    bool any_started = false;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) { // NOLINT(modernize-loop-convert)
        Behaviour* behaviour = unstarted_[i];
        if (!behaviour->started_ && behaviour->enabled &&
            behaviour->object_->active_in_hierarchy_ &&
            !behaviour->object_->marked_for_destruction_) {
            behaviour->started_ = true;
            any_started = true;
            behaviour->start();
        }
    }
    if (any_started && !order_dirty_) {
        unstarted_.erase(
            std::remove_if(unstarted_.begin(), unstarted_.end(),
                           [](const Behaviour* behaviour) { return behaviour->started_; }),
            unstarted_.end());
    }

    if (order_dirty_) {
        rebuild_order();
    }
    // Index loop: a hook that copies a template at the root extends the order mid-loop.
    for (std::size_t i = 0; i < behaviour_order_.size(); ++i) { // NOLINT(modernize-loop-convert)
        Behaviour* behaviour = behaviour_order_[i];
        if (behaviour->started_ && behaviour->enabled && behaviour->object_->active_in_hierarchy_) {
            behaviour->update();
        }
    }
    dispatch_touch();
    dispatch_keys();

    resume_sequences();
    destroy_marked();
    in_frame_ = false;

    if (pending_scene_) {
        const std::size_t index = *pending_scene_;
        pending_scene_.reset();
        load_scene_now(index);
    }
    // Last, so that what is said and the focus are those of the screen the frame left.
    accessibility_.end_frame(*this);
}

FrameDemand Engine::next_frame() const {
    if (frame_requested_ || pending_touch_ || !pending_keys_.empty() || pending_scene_ ||
        accessibility_.pending() || behaviours_waiting_to_start()) {
        return {true, std::nullopt};
    }
    std::optional<double> at;
    const auto earliest = [&at](double time) {
        at = at ? std::min(*at, time) : time;
    };
    if (time_scale_ > 0) {
        for (const RunningSequence& sequence : sequences_) {
            const SceneObject* owner = sequence.owner_object.get();
            if (sequence.handle.done() || owner == nullptr || owner->marked_for_destruction_) {
                continue;
            }
            const double scaled_wait = std::max(0.0, sequence.handle.promise().resume_at - time_);
            earliest(unscaled_time_ + scaled_wait / static_cast<double>(time_scale_));
        }
    }
    if (frame_requested_at_) {
        earliest(*frame_requested_at_);
    }
    if (const std::optional<double> deadline =
            services_.platform ? services_.platform->next_deadline() : std::nullopt) {
        earliest(*deadline);
    }
    for (const auto& extension : services_.extensions) {
        if (const std::optional<double> deadline = extension->next_deadline()) {
            earliest(*deadline);
        }
    }
    return {false, at};
}

void Engine::set_time_scale(float scale) {
    time_scale_ = scale < 0 ? 0 : scale;
    ++time_scale_settings_;
    resume_scale_.reset();
}

void Engine::hold_until_back(float resume_scale) {
    set_time_scale(0);
    resume_scale_ = resume_scale < 0 ? 0 : resume_scale;
}

void Engine::player_back() {
    if (resume_scale_) {
        set_time_scale(*resume_scale_);
        frame_requested_ = true;
    }
}

void Engine::set_focus(bool focused) {
    focused_ = focused;
    if (focused) {
        player_back();
    }
}

bool Engine::behaviours_waiting_to_start() const {
    // The list is rebuilt at the next frame; until then it may miss behaviours just added.
    if (order_dirty_) {
        return true;
    }
    return std::any_of(unstarted_.begin(), unstarted_.end(), [](const Behaviour* behaviour) {
        return !behaviour->started_ && behaviour->enabled &&
               behaviour->object_->active_in_hierarchy_ &&
               !behaviour->object_->marked_for_destruction_;
    });
}

void Engine::begin_touch(Vec2 screen_position_bottom_left) {
    pending_touch_ = screen_position_bottom_left;
}

bool Engine::touch_began() const {
    return touch_.began && open_dialog(*this) == nullptr;
}

void Engine::press_key(std::string_view name) {
    pending_keys_.emplace_back(name);
}

bool Engine::key_pressed(std::string_view name) const {
    return std::find(keys_.begin(), keys_.end(), name) != keys_.end() &&
           open_dialog(*this) == nullptr;
}

void Engine::dispatch_keys() {
    if (std::find(keys_.begin(), keys_.end(), "escape") == keys_.end()) {
        return;
    }
    if (SceneObject* target = cancel_button(*this)) {
        if (Button* button = target->button(); button != nullptr && button->on_click) {
            button->on_click();
        }
    }
}

void Engine::dispatch_touch() {
    if (!touch_.began) {
        return;
    }
    for (SceneObject* target = ui_target_at(*this, touch_.position); target != nullptr;
         target = target->parent_) {
        Button* button = target->button();
        if (button != nullptr) {
            if (button->interactable && button->on_click) {
                button->on_click();
            }
            return;
        }
    }
}

void Engine::resume_sequences() {
    // Resumes those that are due and drops those that have ended, in one pass. Sequences started
    // by a resumed step are appended behind the ones looked at, and wait for the next frame.
    const std::size_t count = sequences_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Sequence::Handle handle = sequences_[i].handle;
        if (!handle.done()) {
            const SceneObject* owner = sequences_[i].owner_object.get();
            if (owner != nullptr && !owner->marked_for_destruction_ &&
                time_ + time_tolerance >= handle.promise().resume_at) {
                handle.resume();
                // The step ran after this frame's hooks: what it set (a phase that moved on) is
                // theirs to act on in the next frame, which nothing else may ask for.
                frame_requested_ = true;
            }
        }
        if (handle.done()) {
            handle.destroy();
            continue;
        }
        if (kept != i) {
            sequences_[kept] = sequences_[i];
        }
        ++kept;
    }
    if (kept != count) {
        sequences_.erase(sequences_.begin() + static_cast<std::ptrdiff_t>(kept),
                         sequences_.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

void Engine::start_sequence(Behaviour& owner, Sequence sequence) {
    const Sequence::Handle handle = sequence.release();
    if (!handle) {
        return;
    }
    const CurrentScope scope(this);
    sequences_.push_back({handle, &owner, owner.game_object().ref()});
    handle.resume(); // runs up to its first wait, like any call
    // As for a step that resumes: hooks that ran before it see what it set in the next frame.
    frame_requested_ = true;
}

void Engine::set_screen_size(int width, int height) {
    options_.screen_width = width;
    options_.screen_height = height;
}

} // namespace engine
