// The loaded scene's objects: the table that owns them (and that references look them up in),
// their hierarchy, the orders in which the frame loop and the renderer walk them, the timed
// sequences their behaviours own, and destruction deferred to the end of the frame. The engine
// (engine/engine.h) is the scene that also runs frames.
#pragma once

#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Engine;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // New objects are active, at the origin, at the end of their parent's children.
    SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
    // A copy of `original` and its children (components and behaviours), at `position` with no
    // rotation, under `parent` (or at the root).
    SceneObject& instantiate(const SceneObject& original, Vec3 position,
                             SceneObject* parent = nullptr);
    // Marks the object and its children; they are freed at the end of the frame, or at once
    // when no frame is running.
    void destroy(SceneObject& object);
    SceneObject* resolve(std::uint32_t index, std::uint32_t generation) const {
        if (index >= objects_.entries.size()) {
            return nullptr;
        }
        const ObjectTable::Entry& entry = objects_.entries[index];
        return entry.generation == generation ? entry.object : nullptr;
    }

    // The first object with this name, in hierarchy order, active or not.
    SceneObject* find(std::string_view name) const;
    // The first object, in hierarchy order, for which `matches` holds.
    SceneObject* find_first(const std::function<bool(const SceneObject&)>& matches) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Every live object in hierarchy order (depth first).
    void for_each_object(const std::function<void(SceneObject&)>& visit) const;

    // Objects in draw order (depth first); UI after world objects is the renderer's business.
    const std::vector<SceneObject*>& draw_order();
    // The objects with a 2D or 3D collider, in scene order.
    const std::vector<SceneObject*>& collider_order();
    // Where the hit tests (engine/hit_tests.h) put their answers: one buffer, reused, so that
    // frames that query do not allocate.
    std::vector<SceneObject*>& query_buffer() { return query_result_; }

protected:
    explicit Scene(Engine& engine);
    ~Scene();

    struct RunningSequence {
        Sequence::Handle handle;
        Behaviour* owner = nullptr;
        ObjectRef owner_object;
    };

    // Frees every object and drops every sequence.
    void clear();
    void rebuild_order();
    // Calls the awake hooks of the subtree's behaviours that have not had theirs, unless a scene
    // is being built.
    void wake(SceneObject& object);
    // Frees the objects marked for destruction and drops the sequences they owned.
    void destroy_marked();

    // Set while a frame runs: destruction waits for its end.
    bool in_frame_ = false;
    // Set while a scene or a copy is being built: it wakes once it is complete.
    bool building_ = false;
    // The orders below are stale until rebuilt.
    bool order_dirty_ = true;
    std::vector<Behaviour*> behaviour_order_;
    std::vector<Behaviour*> unstarted_; // behaviours whose start hook has not run, scene order
    std::vector<RunningSequence> sequences_;

private:
    friend class SceneObject;
    friend class ObjectRef;

    void append_to_order(SceneObject& subtree_root);
    void collect(SceneObject& object, std::vector<SceneObject*>& out) const;
    void destroy_on_its_own(SceneObject& object);
    void free_object(SceneObject& object);
    void mark_order_dirty() { order_dirty_ = true; }

    Engine& engine_;
    // Slot i owns its object in slots_[i] and is looked up through objects_.entries[i].
    std::vector<std::unique_ptr<SceneObject>> slots_;
    ObjectTable objects_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> order_;
    std::vector<SceneObject*> collider_order_;
    std::vector<SceneObject*> marked_;
    std::vector<SceneObject*> query_result_;
};

} // namespace engine
