// Scene objects, their transform and hierarchy, components, and the safe references.
#include "engine/scene_object.h"

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/sequence.h"
#include "engine/services.h"

#include <algorithm>

namespace engine {

// Builds and changes the nodes of a scene tree, from references and transforms to components and
// sounds. Changes of activity, parent or behaviours are made on the node first and then passed to
// the engine, which wakes behaviours, rebuilds its orders and destroys objects. Positions and
// scales are stored relative to the parent, and world values are worked out by walking up at each
// request. A reference records the table, slot and generation instead of the pointer, so it reads
// as empty once the slot's generation moves on; one made from null keeps no table and is empty
// from the start.
ObjectRef::ObjectRef(const SceneObject* object) {
    if (object != nullptr) {
        table_ = &object->engine_->objects_;
        index_ = object->index_;
        generation_ = object->generation_;
    }
}

SceneObject::SceneObject(Engine& engine, std::string name, std::uint32_t index,
                         std::uint32_t generation)
    : engine_(&engine), name_(std::move(name)), index_(index), generation_(generation) {}

// Defined here because the header only forward-declares Behaviour, and destroying the owned
// behaviours needs the complete type.
SceneObject::~SceneObject() = default;

void SceneObject::set_active(bool active) {
    if (active == active_self_) {
        return;
    }
    active_self_ = active;
    // Read before the update, so that only a real change from inactive to active wakes the
    // subtree. Under an inactive parent the object's own flag changes, but nothing wakes.
    const bool was_active = active_in_hierarchy_;
    update_active_in_hierarchy();
    if (!was_active && active_in_hierarchy_) {
        engine_->wake(*this);
    }
}

// Goes from parent to child, since each child reads the flag its parent has just been given.
void SceneObject::update_active_in_hierarchy() {
    active_in_hierarchy_ = active_self_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
    for (SceneObject* child : children_) {
        child->update_active_in_hierarchy();
    }
}

Vec3 SceneObject::position() const {
    Vec3 position;
    Vec3 scale;
    world_transform(position, scale);
    return position;
}

// Inverts world_transform for one level. With the parent at 10 and scale 2, world 16 gives local
// (16 - 10) / 2 = 3, which maps back to 10 + 3 * 2 = 16.
void SceneObject::set_position(Vec3 world_position) {
    if (parent_ == nullptr) {
        local_position_ = world_position;
        return;
    }
    Vec3 origin;
    Vec3 scale;
    parent_->world_transform(origin, scale);
    // A zero scale (an object popping in from nothing) leaves that axis where it was.
    const auto local = [](float world, float parent_origin, float parent_scale, float keep) {
        return parent_scale != 0 ? (world - parent_origin) / parent_scale : keep;
    };
    local_position_ = {local(world_position.x, origin.x, scale.x, local_position_.x),
                       local(world_position.y, origin.y, scale.y, local_position_.y),
                       local(world_position.z, origin.z, scale.z, local_position_.z)};
}

Vec3 SceneObject::lossy_scale() const {
    Vec3 position;
    Vec3 scale;
    world_transform(position, scale);
    return scale;
}

void SceneObject::world_transform(Vec3& world_position, Vec3& world_scale) const {
    // Each ancestor maps the position into its own parent's space: offset by its local position
    // after scaling by its local scale. One walk up, no recursion.
    Vec3 position = local_position_;
    Vec3 scale = local_scale_;
    for (const SceneObject* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        const Vec3 by = ancestor->local_scale_;
        const Vec3 offset = ancestor->local_position_;
        // Local 3 under a parent at 10 with scale 2 becomes 16; a grandparent at 1 with scale 0.5
        // then makes it 1 + 16 * 0.5 = 9. Rotation plays no part.
        position = {offset.x + position.x * by.x, offset.y + position.y * by.y,
                    offset.z + position.z * by.z};
        scale = {scale.x * by.x, scale.y * by.y, scale.z * by.z};
    }
    world_position = position;
    world_scale = scale;
}

// Moves the object to the end of the new parent's children, or of the roots for null. Without
// keep_world_position the local values stay as they are, so the object takes on the new parent's
// offset and scale.
void SceneObject::set_parent(SceneObject* parent, bool keep_world_position) {
    if (parent == parent_) {
        return;
    }
    // An object cannot go under itself or under one of its own children.
    for (const SceneObject* above = parent; above != nullptr; above = above->parent_) {
        if (above == this) {
            return;
        }
    }
    // Both are taken before parent_ changes, because they are computed through the old ancestors.
    const Vec3 world_position = position();
    const Vec3 world_scale = lossy_scale();
    auto& old_siblings = parent_ != nullptr ? parent_->children_ : engine_->roots_;
    old_siblings.erase(std::remove(old_siblings.begin(), old_siblings.end(), this),
                       old_siblings.end());
    parent_ = parent;
    (parent_ != nullptr ? parent_->children_ : engine_->roots_).push_back(this);
    if (keep_world_position) {
        set_position(world_position);
        const Vec3 scale = parent_ != nullptr ? parent_->lossy_scale() : Vec3{1, 1, 1};
        const auto local = [](float world, float parent_scale) {
            // World scale 3 under a parent scale of 2 gives local 1.5. Under a zero scale the
            // world value is stored as it is, avoiding a division by zero.
            return parent_scale != 0 ? world / parent_scale : world;
        };
        local_scale_ = {local(world_scale.x, scale.x), local(world_scale.y, scale.y),
                        local(world_scale.z, scale.z)};
    }
    // The flag still holds the state under the old parent here, although parent_ is already the
    // new one.
    const bool was_active = active_in_hierarchy_;
    update_active_in_hierarchy();
    engine_->mark_order_dirty();
    // Destruction follows the hierarchy as it is at the end of the frame: an object moved under
    // one being destroyed goes with it, and one moved out from under it still goes, on its own.
    if (parent_ != nullptr && parent_->marked_for_destruction_) {
        // Returns straight afterwards, so a dying object is not woken and no member is touched
        // after the call, which can free the object when no frame is running.
        engine_->destroy(*this);
        return;
    }
    if (marked_for_destruction_) {
        engine_->destroy_on_its_own(*this);
        return;
    }
    if (!was_active && active_in_hierarchy_) {
        engine_->wake(*this);
    }
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// Looks at direct children only and returns the first match in child order, active or not.
SceneObject* SceneObject::find_child(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

namespace {
// An existing component is returned with its settings untouched; only an empty slot gets a default
// one.
template <class T> T& ensure(std::unique_ptr<T>& slot) {
    if (!slot) {
        slot = std::make_unique<T>();
    }
    return *slot;
}
template <class T> void copy_slot(std::unique_ptr<T>& to, const std::unique_ptr<T>& from) {
    // A missing source component empties the slot too, so the two objects end up with the same
    // set.
    to = from ? std::make_unique<T>(*from) : nullptr;
}
} // namespace

SpriteRenderer& SceneObject::add_sprite_renderer() {
    return ensure(sprite_renderer_);
}
TextMesh& SceneObject::add_text_mesh() {
    return ensure(text_mesh_);
}
UiRect& SceneObject::add_ui_rect(Vec2 size) {
    // Unlike the other add methods, this overwrites the size even when the component already
    // exists.
    ensure(ui_rect_).size = size;
    return *ui_rect_;
}
UiImage& SceneObject::add_ui_image() {
    return ensure(ui_image_);
}
UiText& SceneObject::add_ui_text() {
    return ensure(ui_text_);
}
Button& SceneObject::add_button() {
    return ensure(button_);
}
BoxCollider2D& SceneObject::add_box_collider_2d() {
    return ensure(box_collider_2d_);
}
CircleCollider2D& SceneObject::add_circle_collider_2d() {
    return ensure(circle_collider_2d_);
}
BoxCollider3D& SceneObject::add_box_collider_3d() {
    return ensure(box_collider_3d_);
}
CubeModel& SceneObject::add_cube_model() {
    return ensure(cube_model_);
}
Camera& SceneObject::add_camera() {
    return ensure(camera_);
}

// Does not go through ensure because a new source also needs the engine and an id, which it takes
// once and keeps.
AudioSource& SceneObject::add_audio_source() {
    if (!audio_source_) {
        audio_source_ = std::make_unique<AudioSource>();
        audio_source_->engine_ = engine_;
        audio_source_->id_ = engine_->next_audio_source_id();
    }
    return *audio_source_;
}

// Leaves name, active flags, position, rotation and children alone.
void SceneObject::copy_components_from(const SceneObject& original) {
    tag = original.tag;
    local_scale_ = original.local_scale_;
    copy_slot(sprite_renderer_, original.sprite_renderer_);
    copy_slot(text_mesh_, original.text_mesh_);
    copy_slot(ui_rect_, original.ui_rect_);
    copy_slot(ui_image_, original.ui_image_);
    copy_slot(ui_text_, original.ui_text_);
    copy_slot(button_, original.button_);
    copy_slot(box_collider_2d_, original.box_collider_2d_);
    copy_slot(circle_collider_2d_, original.circle_collider_2d_);
    copy_slot(box_collider_3d_, original.box_collider_3d_);
    copy_slot(cube_model_, original.cube_model_);
    copy_slot(camera_, original.camera_);
    if (original.audio_source_) {
        // Only clip and volume are carried over: the copy has its own id and does not inherit the
        // playing state.
        AudioSource& source = add_audio_source();
        source.clip = original.audio_source_->clip;
        source.volume = original.audio_source_->volume;
    }
    // Behaviours come last because attach may wake them, and the components are in place by then.
    for (const auto& behaviour : original.behaviours_) {
        attach(behaviour->clone());
    }
}

void SceneObject::attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->object_ = this;
    // Both flags are cleared whatever the behaviour arrives with, so its hooks are still due on
    // this object.
    behaviour->awoken_ = false;
    behaviour->started_ = false;
    behaviours_.push_back(std::move(behaviour));
    engine_->mark_order_dirty();
    // On an inactive object the wake waits until set_active or set_parent makes it active.
    if (active_in_hierarchy_) {
        engine_->wake(*this);
    }
}

// Needs object_, which attach sets before waking, so a behaviour can call this from its awake hook
// but not from its constructor.
void Behaviour::start_sequence(Sequence sequence) {
    object_->engine().start_sequence(*this, std::move(sequence));
}

void AudioSource::play_one_shot(Clip one_shot, float volume_scale) {
    if (one_shot == nullptr || engine_ == nullptr) {
        return;
    }
    engine_->audio().play_one_shot(id_, *one_shot, volume * volume_scale);
    // The later end wins: at time 10 with 14 already set, a 2-second clip leaves 14 and a 6-second
    // clip moves it to 16.
    busy_until_ = std::max(busy_until_, engine_->unscaled_time() + one_shot->length);
}

void AudioSource::play() {
    if (clip == nullptr || engine_ == nullptr) {
        return;
    }
    engine_->audio().play(id_, *clip, volume);
    // Taken afresh from each clip, so playing a non-looping clip after a looping one lets
    // is_playing end.
    looping_ = clip->loop;
    busy_until_ = engine_->unscaled_time() + clip->length;
}

void AudioSource::stop() {
    if (engine_ == nullptr) {
        return;
    }
    engine_->audio().stop(id_);
    looping_ = false;
    // Setting the end to the current time makes is_playing false at once.
    busy_until_ = engine_->unscaled_time();
}

// Answers from the engine's unscaled clock and the recorded end, without asking the audio service.
bool AudioSource::is_playing() const {
    // The frame times summed into the clock fall a hair short of round numbers; a clip that has
    // had its full length is over.
    constexpr double tolerance = 1e-9;
    // With an end at 2.0 and a clock at 1.9999999999, the tolerance lifts the sum past 2.0 and the
    // clip counts as over.
    return engine_ != nullptr && (looping_ || engine_->unscaled_time() + tolerance < busy_until_);
}

} // namespace engine
