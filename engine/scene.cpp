// The object table, the hierarchy orders and deferred destruction.
#include "engine/scene.h"

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/math.h"

#include <algorithm>

namespace engine {
namespace {

// Removes the `doomed` elements of `items`, of which there are `count`, keeping the order of the
// rest. Objects destroyed in play (rolled-value chips) were mostly appended last, so the search
// starts at the back and stops once it has seen them all.
template <class T, class Doomed>
void erase_doomed(std::vector<T>& items, std::size_t count, const Doomed& doomed) {
    // With A B X C Y and a count of 2, the walk passes Y and C, stops at X, and only X C Y is
    // compacted. A count that is too small would leave doomed pointers further forward; one that
    // is too large only lengthens the walk.
    auto first = items.end();
    while (count > 0 && first != items.begin()) {
        --first;
        if (doomed(*first)) {
            --count;
        }
    }
    items.erase(std::remove_if(first, items.end(), doomed), items.end());
}

// Whether a collider is enabled is not looked at here, so the collider order also lists disabled
// ones and the queries must check for themselves.
bool has_collider(const SceneObject& object) {
    return object.box_collider_2d() != nullptr || object.circle_collider_2d() != nullptr ||
           object.box_collider_3d() != nullptr;
}

} // namespace

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() = default;

void Scene::clear() {
    for (RunningSequence& sequence : sequences_) {
        sequence.handle.destroy();
    }
    sequences_.clear();
    // Walking a copy keeps the loop valid should roots_ change while objects are freed. The slot
    // tables are kept, because their raised generations tell old objects from those that reuse the
    // slots.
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
}

SceneObject& Scene::create_object(std::string name, SceneObject* parent) {
    std::uint32_t index = 0;
    if (!free_slots_.empty()) {
        // The most recently freed slot is reused first. Both tables grow together in the other
        // branch, so one index serves for both.
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        objects_.entries.emplace_back();
    }
    ObjectTable::Entry& entry = objects_.entries[index];
    slots_[index].reset(new SceneObject(engine_, std::move(name), index, entry.generation));
    SceneObject& object = *slots_[index];
    entry.object = &object;
    object.parent_ = parent;
    (parent != nullptr ? parent->children_ : roots_).push_back(&object);
    object.update_active_in_hierarchy();
    order_dirty_ = true;
    return object;
}

SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, SceneObject* parent) {
    // Read before copying, since create_object marks the orders dirty for each object it makes.
    const bool order_was_clean = !order_dirty_;
    // Restored at the end rather than set to false, so a copy made while something else is being
    // built does not wake early.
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
    // Only the root's rotation is reset; its descendants keep the angles copied from the original.
    root.euler_angles_ = {};
    root.set_position(position);
    // The copied active_self_ arrived after create_object had worked out the active state, so it
    // has to be worked out again.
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

void Scene::destroy(SceneObject& object) {
    if (object.marked_for_destruction_) {
        return;
    }
    // The whole subtree is marked, but only its top is listed. Destroying a descendant afterwards
    // returns early; one destroyed beforehand is listed as well, and destroy_marked drops it.
    const auto mark = [](const auto& self, SceneObject& target) -> void {
        target.marked_for_destruction_ = true;
        for (SceneObject* child : target.children_) {
            self(self, *child);
        }
    };
    mark(mark, object);
    marked_.push_back(&object);
    // During a frame the objects stay allocated until destroy_marked runs. Outside one they are
    // freed here, so the caller's reference is dead on return.
    if (!in_frame_) {
        destroy_marked();
    }
}

// Searches depth first, a parent before its children, and includes inactive and marked objects.
// Returns null when nothing matches.
SceneObject* Scene::find_first(const std::function<bool(const SceneObject&)>& matches) const {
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

SceneObject* Scene::find(std::string_view name) const {
    return find_first([name](const SceneObject& object) { return object.name() == name; });
}

void Scene::for_each_object(const std::function<void(SceneObject&)>& visit) const {
    // The list is gathered before the first visit, so objects created by the visitor are not
    // visited, and the visitor must not cause a listed object to be freed before its turn.
    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots_) {
        collect(*root, objects);
    }
    for (SceneObject* object : objects) {
        visit(*object);
    }
}

void Scene::collect(SceneObject& object, std::vector<SceneObject*>& out) const {
    out.push_back(&object);
    for (SceneObject* child : object.children_) {
        collect(*child, out);
    }
}

void Scene::rebuild_order() {
    order_.clear();
    behaviour_order_.clear();
    collider_order_.clear();
    // Nothing is lost by clearing this list: append_to_order refills it from the behaviours'
    // started_ flags.
    unstarted_.clear();
    for (SceneObject* root : roots_) {
        append_to_order(*root);
    }
    order_dirty_ = false;
}

void Scene::append_to_order(SceneObject& subtree_root) {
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
        if (has_collider(*object)) {
            collider_order_.push_back(object);
        }
    }
    // True only if the lists were current before the call and the subtree belongs at the very end,
    // which callers must ensure.
    order_dirty_ = false;
}

// The reference is to the live list, which a rebuild, a copy instantiated at the root or a
// destruction can change, so it should not be held across those.
const std::vector<SceneObject*>& Scene::draw_order() {
    if (order_dirty_) {
        rebuild_order();
    }
    return order_;
}

const std::vector<SceneObject*>& Scene::collider_order() {
    if (order_dirty_) {
        rebuild_order();
    }
    return collider_order_;
}

void Scene::wake(SceneObject& object) {
    if (building_ || !object.active_in_hierarchy_) {
        return;
    }
    // Index loops: an awake hook may add behaviours or children, which moves the vectors.
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) { // NOLINT(modernize-loop-convert)
        Behaviour& behaviour = *object.behaviours_[i];
        if (!behaviour.awoken_) {
            // Set before the hook runs, so a wake call from inside awake() cannot run it twice.
            behaviour.awoken_ = true;
            behaviour.awake();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) { // NOLINT(modernize-loop-convert)
        wake(*object.children_[i]);
    }
}

void Scene::destroy_marked() {
    if (marked_.empty()) {
        return;
    }
    // Sequences die with the object whose behaviour owns them.
    const auto orphaned =
        std::remove_if(sequences_.begin(), sequences_.end(), [](const RunningSequence& sequence) {
            // An owner that no longer resolves counts as gone, just like a marked one. This runs
            // before any object is freed, while the owner's mark can still be read.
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
    // If a parent and its child are both listed, the child is dropped here, because free_object
    // reaches it through the parent and a second entry would free it twice.
    marked_.erase(std::remove_if(marked_.begin(), marked_.end(), under_marked_parent),
                  marked_.end());
    // Dirty orders are skipped: they may hold freed pointers after this, but draw_order and
    // collider_order rebuild them before returning them.
    if (!order_dirty_) {
        // Taking the doomed objects out keeps the orders of everything else as they were.
        std::size_t objects = 0;
        std::size_t colliders = 0;
        std::size_t behaviours = 0;
        // Counts whole subtrees, since descendants carry the mark too; the totals tell
        // erase_doomed where it may stop.
        const auto count = [&](const auto& self, const SceneObject& object) -> void {
            ++objects;
            colliders += has_collider(object) ? 1 : 0;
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
            // Reads the behaviour's object, so the lists must be filtered before the objects are
            // freed below.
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
        // Unlinked before it is freed, as the sibling list is found through the object's parent.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        free_object(*object);
    }
    marked_.clear();
}

void Scene::destroy_on_its_own(SceneObject& object) {
    // A second entry would be freed twice. The mark is not set here, yet destroy_marked filters
    // the orders by it, so the object must arrive already marked.
    if (std::find(marked_.begin(), marked_.end(), &object) == marked_.end()) {
        marked_.push_back(&object);
    }
    if (!in_frame_) {
        destroy_marked();
    }
}

void Scene::free_object(SceneObject& object) {
    for (SceneObject* child : object.children_) {
        // The parent's list of children is left alone while it is being walked; only the child's
        // link upwards is cut.
        child->parent_ = nullptr;
        free_object(*child);
    }
    if (object.audio_source_ && object.audio_source_->is_playing()) {
        object.audio_source_->stop();
    }
    ObjectTable::Entry& entry = objects_.entries[object.index_];
    // Freeing an object of generation 2 in slot 4 leaves generation 3 there, which the slot's next
    // object receives, so the two can be told apart.
    ++entry.generation;
    entry.object = nullptr;
    free_slots_.push_back(object.index_);
    // Must come last, because it deletes the object that the lines above still read.
    slots_[object.index_].reset();
}

} // namespace engine
