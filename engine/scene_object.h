// Scene objects: the nodes of a scene's hierarchy with their transform, components and
// behaviours, and the safe references through which code reaches them.
#pragma once

#include "engine/components.h"
#include "engine/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Engine;
class SceneObject;

// Where references look their objects up: the scene's slots, each with the object living in it
// (or none) and a generation that changes whenever the slot is emptied.
struct ObjectTable {
    struct Entry {
        SceneObject* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Entry> entries;
};

// A handle to a scene object that reads as empty once the object has been destroyed (at the end
// of the frame in which destroy was called) or its scene unloaded. Code keeps these, never raw
// pointers, across frames.
class ObjectRef {
public:
    ObjectRef() = default;
    // Implicit: a ref stands in for its object.
    ObjectRef(const SceneObject* object);

    SceneObject* get() const {
        if (table_ == nullptr || index_ >= table_->entries.size()) {
            return nullptr;
        }
        const ObjectTable::Entry& entry = table_->entries[index_];
        return entry.generation == generation_ ? entry.object : nullptr;
    }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.table_ == b.table_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

private:
    const ObjectTable* table_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A handle to a behaviour of type T on a scene object; empty when the object is gone.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* behaviour); // implicit, as above

    T* get() const { return object_.get() != nullptr ? behaviour_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectRef object() const { return object_; }

private:
    ObjectRef object_;
    T* behaviour_ = nullptr;
};

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Engine& engine() const { return *engine_; }
    ObjectRef ref() const { return ObjectRef(this); }
    // A number no other object of its engine has had or will have, for records that outlive the
    // object's frames (what a renderer drew for it).
    std::uint64_t identity() const { return std::uint64_t{index_} << 32 | generation_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    std::string tag;

    // Active flags: the object's own, and whether it and all its ancestors are active.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroyed() const { return marked_for_destruction_; }

    // Transform. Positions of children follow their parent's position and scale; rotation is
    // each object's own (nothing in the games rotates a parent of a visible child).
    Vec3 position() const;
    void set_position(Vec3 world_position);
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 position) { local_position_ = position; }
    Vec3 euler_angles() const { return euler_angles_; }
    void set_euler_angles(Vec3 degrees) { euler_angles_ = degrees; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 scale) { local_scale_ = scale; }
    Vec3 lossy_scale() const;
    // Both of the above in one walk up the hierarchy.
    void world_transform(Vec3& world_position, Vec3& world_scale) const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    // Refused when `parent` is this object or one of its children. During a frame, an object
    // moved under one being destroyed is destroyed with it.
    void set_parent(SceneObject* parent, bool keep_world_position = true);
    std::size_t child_count() const { return children_.size(); }
    SceneObject* child(std::size_t index) const; // null when out of range
    SceneObject* find_child(std::string_view name) const;
    const std::vector<SceneObject*>& children() const { return children_; }

    // Components: the accessors return null when the object has none; add_ creates or returns it.
    SpriteRenderer* sprite_renderer() const { return sprite_renderer_.get(); }
    TextMesh* text_mesh() const { return text_mesh_.get(); }
    UiRect* ui_rect() const { return ui_rect_.get(); }
    UiImage* ui_image() const { return ui_image_.get(); }
    UiText* ui_text() const { return ui_text_.get(); }
    Button* button() const { return button_.get(); }
    BoxCollider2D* box_collider_2d() const { return box_collider_2d_.get(); }
    CircleCollider2D* circle_collider_2d() const { return circle_collider_2d_.get(); }
    BoxCollider3D* box_collider_3d() const { return box_collider_3d_.get(); }
    CubeModel* cube_model() const { return cube_model_.get(); }
    Camera* camera() const { return camera_.get(); }
    AudioSource* audio_source() const { return audio_source_.get(); }

    SpriteRenderer& add_sprite_renderer();
    TextMesh& add_text_mesh();
    UiRect& add_ui_rect(Vec2 size);
    UiImage& add_ui_image();
    UiText& add_ui_text();
    Button& add_button();
    BoxCollider2D& add_box_collider_2d();
    CircleCollider2D& add_circle_collider_2d();
    BoxCollider3D& add_box_collider_3d();
    CubeModel& add_cube_model();
    Camera& add_camera();
    AudioSource& add_audio_source();

    // Behaviours, in the order they were added.
    template <class T, class... Args> T& add(Args&&... args);
    template <class T> T* get() const;
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

private:
    friend class Engine;
    friend class ObjectRef;
    friend class Scene;
    SceneObject(Engine& engine, std::string name, std::uint32_t index, std::uint32_t generation);
    void attach(std::unique_ptr<Behaviour> behaviour);
    void update_active_in_hierarchy();
    void copy_components_from(const SceneObject& original);

    Engine* engine_;
    std::string name_;
    std::uint32_t index_;
    std::uint32_t generation_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool marked_for_destruction_ = false;

    Vec3 local_position_;
    Vec3 euler_angles_;
    Vec3 local_scale_{1, 1, 1};
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;

    std::unique_ptr<SpriteRenderer> sprite_renderer_;
    std::unique_ptr<TextMesh> text_mesh_;
    std::unique_ptr<UiRect> ui_rect_;
    std::unique_ptr<UiImage> ui_image_;
    std::unique_ptr<UiText> ui_text_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<BoxCollider2D> box_collider_2d_;
    std::unique_ptr<CircleCollider2D> circle_collider_2d_;
    std::unique_ptr<BoxCollider3D> box_collider_3d_;
    std::unique_ptr<CubeModel> cube_model_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<AudioSource> audio_source_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

} // namespace engine
