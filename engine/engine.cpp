// The engine's object table, scene loading, frame loop, time, touches and hit tests.
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// Removes the `doomed` elements of `items`, of which there are `count`, keeping the order of the
// rest. Objects destroyed in play (rolled-value chips) were mostly appended last, so the search
// starts at the back and stops once it has seen them all.
template <class T, class Doomed>
void erase_doomed(std::vector<T>& items, std::size_t count, const Doomed& doomed) {
    auto first = items.end();
    while (count > 0 && first != items.begin()) {
        --first;
        if (doomed(*first)) {
            --count;
        }
    }
    items.erase(std::remove_if(first, items.end(), doomed), items.end());
}

} // namespace

void Wait::await_suspend(Sequence::Handle handle) const noexcept {
    handle.promise().resume_at = Engine::current().time() + seconds;
}

Engine::Engine(Services services, EngineOptions options)
    : services_(std::move(services)), options_(options), random_(options.seed) {
    // Hit-test answers reuse one buffer; room up front keeps frames that query from allocating.
    query_result_.reserve(64);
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
    const std::vector<SceneObject*> roots = roots_;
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
    for (RunningSequence& sequence : sequences_) {
        sequence.handle.destroy();
    }
    sequences_.clear();
    const std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) {
        free_object(*root);
    }
    roots_.clear();
    marked_.clear();
    order_.clear();
    behaviour_order_.clear();
    collider_order_.clear();
    unstarted_.clear();
    order_dirty_ = true;
    pending_touch_.reset();
    touch_ = {};
}

SceneObject& Engine::create_object(std::string name, SceneObject* parent) {
    std::uint32_t index = 0;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        objects_.entries.emplace_back();
    }
    ObjectTable::Entry& entry = objects_.entries[index];
    slots_[index].reset(new SceneObject(*this, std::move(name), index, entry.generation));
    SceneObject& object = *slots_[index];
    entry.object = &object;
    object.parent_ = parent;
    (parent != nullptr ? parent->children_ : roots_).push_back(&object);
    object.update_active_in_hierarchy();
    order_dirty_ = true;
    return object;
}

SceneObject& Engine::instantiate(const SceneObject& original, Vec3 position, SceneObject* parent) {
    const bool order_was_clean = !order_dirty_;
    const bool was_building = building_;
    building_ = true; // the copy wakes once it is complete
    const auto copy_tree = [this](const auto& self, const SceneObject& from,
                                  SceneObject* to_parent) -> SceneObject& {
        SceneObject& copy = create_object(from.name(), to_parent);
        copy.local_position_ = from.local_position_;
        copy.euler_angles_ = from.euler_angles_;
        copy.active_self_ = from.active_self_;
        copy.copy_components_from(from);
        for (const SceneObject* child : from.children_) {
            self(self, *child, &copy);
        }
        return copy;
    };
    SceneObject& root = copy_tree(copy_tree, original, parent);
    root.euler_angles_ = {};
    root.set_position(position);
    root.update_active_in_hierarchy();
    if (order_was_clean && parent == nullptr) {
        // A copy at the root comes last in scene order: extend the orders instead of rebuilding
        // them (rolled-value chips come and go with every roll).
        append_to_order(root);
    }
    building_ = was_building;
    if (!building_ && root.active_in_hierarchy()) {
        wake(root);
    }
    return root;
}

void Engine::destroy(SceneObject& object) {
    if (object.marked_for_destruction_) {
        return;
    }
    const auto mark = [](const auto& self, SceneObject& target) -> void {
        target.marked_for_destruction_ = true;
        for (SceneObject* child : target.children_) {
            self(self, *child);
        }
    };
    mark(mark, object);
    marked_.push_back(&object);
    if (!in_frame_) {
        destroy_marked();
    }
}

SceneObject* Engine::find_first(const std::function<bool(const SceneObject&)>& matches) const {
    const auto search = [&](const auto& self, SceneObject* object) -> SceneObject* {
        if (matches(*object)) {
            return object;
        }
        for (SceneObject* child : object->children_) {
            if (SceneObject* found = self(self, child)) {
                return found;
            }
        }
        return nullptr;
    };
    for (SceneObject* root : roots_) {
        if (SceneObject* found = search(search, root)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* Engine::find(std::string_view name) const {
    return find_first([name](const SceneObject& object) { return object.name() == name; });
}

void Engine::for_each_object(const std::function<void(SceneObject&)>& visit) const {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots_) {
        collect(*root, objects);
    }
    for (SceneObject* object : objects) {
        visit(*object);
    }
}

void Engine::collect(SceneObject& object, std::vector<SceneObject*>& out) const {
    out.push_back(&object);
    for (SceneObject* child : object.children_) {
        collect(*child, out);
    }
}

void Engine::rebuild_order() {
    order_.clear();
    behaviour_order_.clear();
    collider_order_.clear();
    unstarted_.clear();
    for (SceneObject* root : roots_) {
        append_to_order(*root);
    }
    order_dirty_ = false;
}

void Engine::append_to_order(SceneObject& subtree_root) {
    const std::size_t first = order_.size();
    collect(subtree_root, order_);
    for (std::size_t i = first; i < order_.size(); ++i) {
        SceneObject* object = order_[i];
        for (const auto& behaviour : object->behaviours_) {
            behaviour_order_.push_back(behaviour.get());
            if (!behaviour->started_) {
                unstarted_.push_back(behaviour.get());
            }
        }
        if (object->box_collider_2d_ || object->circle_collider_2d_ || object->box_collider_3d_) {
            collider_order_.push_back(object);
        }
    }
    order_dirty_ = false;
}

const std::vector<SceneObject*>& Engine::draw_order() {
    if (order_dirty_) {
        rebuild_order();
    }
    return order_;
}

const std::vector<SceneObject*>& Engine::collider_order() {
    if (order_dirty_) {
        rebuild_order();
    }
    return collider_order_;
}

void Engine::wake(SceneObject& object) {
    if (building_ || !object.active_in_hierarchy_) {
        return;
    }
    // Index loops: an awake hook may add behaviours or children, which moves the vectors.
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) { // NOLINT(modernize-loop-convert)
        Behaviour& behaviour = *object.behaviours_[i];
        if (!behaviour.awoken_) {
            behaviour.awoken_ = true;
            behaviour.awake();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) { // NOLINT(modernize-loop-convert)
        wake(*object.children_[i]);
    }
}

// One frame. The phases come in this order because:
//  1. first activation runs before a behaviour's first per-frame call, so it can set up state;
//  2. every per-frame hook runs in scene order, so all game logic sees the same frame; then a
//     touch that began on a UI button clicks it: a button answers a completed press, so the
//     game's own touch handlers (which may close menus on any touch) see the touch first and
//     cannot undo what the button just opened;
//  3. timed sequences resume after the per-frame hooks, so a hook never sees a sequence's step
//     half-way through the frame it ran in;
//  4. destruction is deferred to here, so nothing earlier in the frame finds a freed object and
//     references read as empty from the next frame on;
//  5. a requested scene load comes last, replacing everything once the frame has finished.
void Engine::step(double unscaled_delta) {
    const CurrentScope scope(this);
    in_frame_ = true;
    unscaled_delta_time_ = unscaled_delta;
    delta_time_ = unscaled_delta * static_cast<double>(time_scale_);
    unscaled_time_ += unscaled_delta;
    time_ += delta_time_;
    ++frame_count_;
    touch_ = pending_touch_ ? Touch{true, *pending_touch_} : Touch{};
    pending_touch_.reset();
    services_.ads->update(unscaled_time_);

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

    resume_sequences();
    destroy_marked();
    in_frame_ = false;

    if (pending_scene_) {
        const std::size_t index = *pending_scene_;
        pending_scene_.reset();
        load_scene_now(index);
    }
}

void Engine::begin_touch(Vec2 screen_position_bottom_left) {
    pending_touch_ = screen_position_bottom_left;
}

void Engine::dispatch_touch() {
    if (!touch_.began) {
        return;
    }
    for (SceneObject* target = ui_target_at(touch_.position); target != nullptr;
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
}

void Engine::destroy_marked() {
    if (marked_.empty()) {
        return;
    }
    // Sequences die with the object whose behaviour owns them.
    const auto orphaned =
        std::remove_if(sequences_.begin(), sequences_.end(), [](const RunningSequence& sequence) {
            const SceneObject* owner = sequence.owner_object.get();
            if (owner == nullptr || owner->marked_for_destruction_) {
                sequence.handle.destroy();
                return true;
            }
            return false;
        });
    sequences_.erase(orphaned, sequences_.end());
    // Objects marked under a marked parent go with that parent; pick the topmost ones first,
    // before anything is freed.
    const auto under_marked_parent = [](const SceneObject* object) {
        return object->parent_ != nullptr && object->parent_->marked_for_destruction_;
    };
    marked_.erase(std::remove_if(marked_.begin(), marked_.end(), under_marked_parent),
                  marked_.end());
    if (!order_dirty_) {
        // Taking the doomed objects out keeps the orders of everything else as they were.
        std::size_t objects = 0;
        std::size_t colliders = 0;
        std::size_t behaviours = 0;
        const auto count = [&](const auto& self, const SceneObject& object) -> void {
            ++objects;
            colliders +=
                object.box_collider_2d_ || object.circle_collider_2d_ || object.box_collider_3d_
                    ? 1
                    : 0;
            behaviours += object.behaviours_.size();
            for (const SceneObject* child : object.children_) {
                self(self, *child);
            }
        };
        for (const SceneObject* object : marked_) {
            count(count, *object);
        }
        const auto doomed = [](const SceneObject* object) {
            return object->marked_for_destruction_;
        };
        const auto doomed_behaviour = [](const Behaviour* behaviour) {
            return behaviour->object_->marked_for_destruction_;
        };
        erase_doomed(order_, objects, doomed);
        erase_doomed(collider_order_, colliders, doomed);
        erase_doomed(behaviour_order_, behaviours, doomed_behaviour);
        unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), doomed_behaviour),
                         unstarted_.end());
    }
    for (SceneObject* object : marked_) {
        auto& siblings = object->parent_ != nullptr ? object->parent_->children_ : roots_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        free_object(*object);
    }
    marked_.clear();
}

void Engine::destroy_on_its_own(SceneObject& object) {
    if (std::find(marked_.begin(), marked_.end(), &object) == marked_.end()) {
        marked_.push_back(&object);
    }
    if (!in_frame_) {
        destroy_marked();
    }
}

void Engine::free_object(SceneObject& object) {
    for (SceneObject* child : object.children_) {
        child->parent_ = nullptr;
        free_object(*child);
    }
    if (object.audio_source_ && object.audio_source_->is_playing()) {
        object.audio_source_->stop();
    }
    ObjectTable::Entry& entry = objects_.entries[object.index_];
    ++entry.generation;
    entry.object = nullptr;
    free_slots_.push_back(object.index_);
    slots_[object.index_].reset();
}

void Engine::set_screen_size(int width, int height) {
    options_.screen_width = width;
    options_.screen_height = height;
}

SceneObject* Engine::main_camera() const {
    return find_first([](const SceneObject& object) {
        return object.active_in_hierarchy_ && object.camera_ != nullptr;
    });
}

Vec3 Engine::screen_to_world(Vec2 screen_position) const {
    const SceneObject* camera = main_camera();
    if (camera == nullptr || options_.screen_height <= 0) {
        return {screen_position.x, screen_position.y, 0};
    }
    const Vec3 origin = camera->position();
    const float units_per_pixel =
        2 * camera->camera_->orthographic_size / static_cast<float>(options_.screen_height);
    return {origin.x + (screen_position.x - static_cast<float>(options_.screen_width) / 2) *
                           units_per_pixel,
            origin.y + (screen_position.y - static_cast<float>(options_.screen_height) / 2) *
                           units_per_pixel,
            origin.z};
}

Vec2 Engine::world_to_screen(Vec3 world_position) const {
    const SceneObject* camera = main_camera();
    if (camera == nullptr || camera->camera_->orthographic_size <= 0) {
        return {world_position.x, world_position.y};
    }
    const Vec3 origin = camera->position();
    const float pixels_per_unit =
        static_cast<float>(options_.screen_height) / (2 * camera->camera_->orthographic_size);
    return {(world_position.x - origin.x) * pixels_per_unit +
                static_cast<float>(options_.screen_width) / 2,
            (world_position.y - origin.y) * pixels_per_unit +
                static_cast<float>(options_.screen_height) / 2};
}

namespace {

struct Bounds {
    Vec2 min;
    Vec2 max;
};

Bounds box_bounds(const BoxCollider2D& box, Vec3 position, Vec3 scale) {
    const float half_x = std::abs(box.size.x * scale.x) / 2;
    const float half_y = std::abs(box.size.y * scale.y) / 2;
    const float x = position.x + box.offset.x * scale.x;
    const float y = position.y + box.offset.y * scale.y;
    return {{x - half_x, y - half_y}, {x + half_x, y + half_y}};
}

bool box_bounds(const SceneObject& object, Bounds& bounds) {
    const BoxCollider2D* box = object.box_collider_2d();
    if (box == nullptr) {
        return false;
    }
    Vec3 position;
    Vec3 scale;
    object.world_transform(position, scale);
    bounds = box_bounds(*box, position, scale);
    return true;
}

void circle_shape(const CircleCollider2D& circle, Vec3 position, Vec3 scale, Vec2& centre,
                  float& radius) {
    radius = circle.radius * std::max(std::abs(scale.x), std::abs(scale.y));
    centre = {position.x + circle.offset.x * scale.x, position.y + circle.offset.y * scale.y};
}

bool circle_shape(const SceneObject& object, Vec2& centre, float& radius) {
    const CircleCollider2D* circle = object.circle_collider_2d();
    if (circle == nullptr) {
        return false;
    }
    Vec3 position;
    Vec3 scale;
    object.world_transform(position, scale);
    circle_shape(*circle, position, scale, centre, radius);
    return true;
}

bool overlaps(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

} // namespace

bool Engine::collider_bounds_2d(const SceneObject& object, Vec2& min_corner, Vec2& max_corner) {
    Vec2 centre;
    float radius = 0;
    if (circle_shape(object, centre, radius)) {
        min_corner = {centre.x - radius, centre.y - radius};
        max_corner = {centre.x + radius, centre.y + radius};
        return true;
    }
    Bounds bounds;
    if (box_bounds(object, bounds)) {
        min_corner = bounds.min;
        max_corner = bounds.max;
        return true;
    }
    return false;
}

SceneObject* Engine::hit_test_2d(Vec2 world_point) const {
    SceneObject* best = nullptr;
    float best_z = std::numeric_limits<float>::infinity();
    const auto consider = [&](SceneObject& object) {
        const float z = object.position().z;
        if (z <= best_z) {
            best = &object;
            best_z = z;
        }
    };
    for_each_object([&](SceneObject& object) {
        if (!object.active_in_hierarchy_ || object.marked_for_destruction_) {
            return;
        }
        Bounds bounds;
        if (object.box_collider_2d_ && object.box_collider_2d_->enabled &&
            box_bounds(object, bounds) && world_point.x >= bounds.min.x &&
            world_point.x <= bounds.max.x && world_point.y >= bounds.min.y &&
            world_point.y <= bounds.max.y) {
            consider(object);
            return;
        }
        Vec2 centre;
        float radius = 0;
        if (object.circle_collider_2d_ && object.circle_collider_2d_->enabled &&
            circle_shape(object, centre, radius)) {
            const float dx = world_point.x - centre.x;
            const float dy = world_point.y - centre.y;
            if (dx * dx + dy * dy <= radius * radius) {
                consider(object);
            }
        }
    });
    return best;
}

std::span<SceneObject* const> Engine::overlap_area_2d(Vec2 min_corner, Vec2 max_corner) {
    query_result_.clear();
    const Bounds area{{std::min(min_corner.x, max_corner.x), std::min(min_corner.y, max_corner.y)},
                      {std::max(min_corner.x, max_corner.x), std::max(min_corner.y, max_corner.y)}};
    for (SceneObject* object : collider_order()) {
        if (!object->active_in_hierarchy_ || object->marked_for_destruction_) {
            continue;
        }
        const BoxCollider2D* box = object->box_collider_2d_.get();
        const CircleCollider2D* circle = object->circle_collider_2d_.get();
        box = box != nullptr && box->enabled ? box : nullptr;
        circle = circle != nullptr && circle->enabled ? circle : nullptr;
        if (box == nullptr && circle == nullptr) {
            continue;
        }
        Vec3 position;
        Vec3 scale;
        object->world_transform(position, scale);
        if (box != nullptr && overlaps(box_bounds(*box, position, scale), area)) {
            query_result_.push_back(object);
        }
        if (circle != nullptr) {
            Vec2 centre;
            float radius = 0;
            circle_shape(*circle, position, scale, centre, radius);
            // Exact circle against rectangle: the nearest point of the area to the centre.
            const float nearest_x = std::clamp(centre.x, area.min.x, area.max.x);
            const float nearest_y = std::clamp(centre.y, area.min.y, area.max.y);
            const float dx = centre.x - nearest_x;
            const float dy = centre.y - nearest_y;
            if (dx * dx + dy * dy <= radius * radius) {
                query_result_.push_back(object);
            }
        }
    }
    return query_result_;
}

std::span<SceneObject* const> Engine::raycast_3d(Vec2 screen_position) {
    query_result_.clear();
    const Vec3 point = screen_to_world(screen_position);
    for (SceneObject* object : collider_order()) {
        const BoxCollider3D* box = object->box_collider_3d_.get();
        if (box == nullptr || !box->enabled || !object->active_in_hierarchy_ ||
            object->marked_for_destruction_) {
            continue;
        }
        const Vec3 position = object->position();
        const Vec3 scale = object->lossy_scale();
        if (std::abs(point.x - position.x) <= std::abs(box->size.x * scale.x) / 2 &&
            std::abs(point.y - position.y) <= std::abs(box->size.y * scale.y) / 2) {
            query_result_.push_back(object);
        }
    }
    return query_result_;
}

bool Engine::ui_bounds(const SceneObject& object, Vec2& min_corner, Vec2& max_corner) {
    const UiRect* rect = object.ui_rect();
    if (rect == nullptr) {
        return false;
    }
    Vec3 position;
    Vec3 scale;
    object.world_transform(position, scale);
    const float half_x = std::abs(rect->size.x * scale.x) / 2;
    const float half_y = std::abs(rect->size.y * scale.y) / 2;
    min_corner = {position.x - half_x, position.y - half_y};
    max_corner = {position.x + half_x, position.y + half_y};
    return true;
}

SceneObject* Engine::bound_button(std::string_view handler, std::optional<int> argument) const {
    SceneObject* found = nullptr;
    const auto search = [&](const auto& self, SceneObject* object) -> void {
        if (!object->active_in_hierarchy_ || object->marked_for_destruction_) {
            return;
        }
        const Button* button = object->button_.get();
        if (button != nullptr && object->ui_rect_ && button->handler == handler &&
            (!argument || button->argument == argument)) {
            found = object; // later in hierarchy order is drawn on top
        }
        for (SceneObject* child : object->children_) {
            self(self, child);
        }
    };
    for (SceneObject* root : roots_) {
        search(search, root);
    }
    return found;
}

std::optional<Vec2> Engine::ui_centre(const SceneObject& object) {
    Vec2 min_corner;
    Vec2 max_corner;
    if (!ui_bounds(object, min_corner, max_corner)) {
        return std::nullopt;
    }
    return Vec2{(min_corner.x + max_corner.x) / 2, (min_corner.y + max_corner.y) / 2};
}

SceneObject* Engine::ui_target_at(Vec2 screen_position) const {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots_) {
        collect(*root, objects);
    }
    // Topmost first. Reverse iterators: clang 14 (the fuzz build) cannot compile
    // std::views::reverse against libstdc++ 12.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        SceneObject* object = *it;
        if (!object->active_in_hierarchy_ || object->marked_for_destruction_) {
            continue;
        }
        const bool target =
            (object->ui_image_ && object->ui_image_->raycast_target) || object->button_ != nullptr;
        Vec2 min_corner;
        Vec2 max_corner;
        if (target && ui_bounds(*object, min_corner, max_corner) &&
            screen_position.x >= min_corner.x && screen_position.x <= max_corner.x &&
            screen_position.y >= min_corner.y && screen_position.y <= max_corner.y) {
            return object;
        }
    }
    return nullptr;
}

} // namespace engine
