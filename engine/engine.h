// The engine: owns the scene's objects, runs frames, keeps time, dispatches touches, answers
// hit tests and hands out the platform services. One engine per game instance; several may run
// on different threads (simulate), each on its own.
#pragma once

#include "engine/behaviour.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "engine/services.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct EngineOptions {
    std::uint64_t seed = 1;
    int screen_width = 720;
    int screen_height = 1280;
};

// A touch as the game reads it: where it began, in logical screen pixels (origin bottom left,
// y up), and whether it began in the current frame.
struct Touch {
    bool began = false;
    Vec2 position;
};

class Engine {
public:
    Engine(Services services, EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running a frame or building a scene on this thread; static game
    // operations (settings, ads) reach their engine through it.
    static Engine& current();
    static Engine* current_or_null();

    // Scenes: registered by index (the order of registration) and name.
    using SceneBuilder = std::function<void(Engine&)>;
    void register_scene(std::string name, SceneBuilder build);
    // Loads at the end of the current frame, or at once when no frame is running.
    void load_scene(int index);
    void load_scene(std::string_view name);
    int scene_index() const { return scene_index_; }
    const std::string& scene_name() const;
    // Told the name of every scene once it has loaded.
    std::function<void(const std::string&)> scene_loaded;
    std::size_t scene_count() const { return scenes_.size(); }

    // Objects. New objects are active, at the origin, at the end of their parent's children.
    SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
    // A copy of `original` and its children (components and behaviours), at `position` with no
    // rotation, under `parent` (or at the root).
    SceneObject& instantiate(const SceneObject& original, Vec3 position,
                             SceneObject* parent = nullptr);
    // Marks the object and its children; they are freed at the end of the frame.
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

    // Runs one frame of `unscaled_delta` seconds.
    void step(double unscaled_delta);
    bool in_frame() const { return in_frame_; }

    // Time. Delta times are those of the current frame; the time scale applies from the next.
    float delta_time() const { return static_cast<float>(delta_time_); }
    float unscaled_delta_time() const { return static_cast<float>(unscaled_delta_time_); }
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
    std::uint64_t frame_count() const { return frame_count_; }

    // Input: a touch handed in between frames begins in the next frame.
    void begin_touch(Vec2 screen_position_bottom_left);
    const Touch& touch() const { return touch_; }
    bool touch_began() const { return touch_.began; }

    // Screen and camera.
    int screen_width() const { return options_.screen_width; }
    int screen_height() const { return options_.screen_height; }
    void set_screen_size(int width, int height);
    SceneObject* main_camera() const;
    Vec3 screen_to_world(Vec2 screen_position) const;
    Vec2 world_to_screen(Vec3 world_position) const;

    // Hit tests. The spans stay valid until the next query of the same kind.
    // The enabled 2D collider containing the point; nearest to the camera (smallest z) first.
    SceneObject* hit_test_2d(Vec2 world_point) const;
    // Every enabled 2D collider whose bounds overlap the area.
    std::span<SceneObject* const> overlap_area_2d(Vec2 min_corner, Vec2 max_corner);
    // Every enabled 3D collider hit by a ray from the main camera through the screen point.
    std::span<SceneObject* const> raycast_3d(Vec2 screen_position);
    // World-space bounds of a 2D collider, as the hit tests use them.
    static bool collider_bounds_2d(const SceneObject& object, Vec2& min_corner, Vec2& max_corner);
    // The screen rectangle of a UI element, and the topmost active raycast target at a point.
    static bool ui_bounds(const SceneObject& object, Vec2& min_corner, Vec2& max_corner);
    SceneObject* ui_target_at(Vec2 screen_position) const;
    // The active button bound to `handler` (and to `argument`, when one is given) that is drawn
    // on top, or null; and the centre of a UI element's rectangle. A press of that button is a
    // touch at that centre, so it takes the same path as any other touch.
    SceneObject* bound_button(std::string_view handler,
                              std::optional<int> argument = std::nullopt) const;
    static std::optional<Vec2> ui_centre(const SceneObject& object);
    // Objects in draw order (depth first); UI after world objects is the renderer's business.
    const std::vector<SceneObject*>& draw_order();

    // Services.
    Random& random() { return random_; }
    AudioDevice& audio() { return *services_.audio; }
    PreferencesStore& preferences() { return *services_.preferences; }
    Platform& platform() { return *services_.platform; }
    AdSdk& ads() { return *services_.ads; }
    void log(std::string_view line) { services_.log->write(line); }

    // Sequences.
    void start_sequence(Behaviour& owner, Sequence sequence);
    std::size_t running_sequences() const { return sequences_.size(); }

    std::uint32_t next_audio_source_id() { return ++audio_source_ids_; }

private:
    friend class SceneObject;
    friend class ObjectRef;
    friend struct Wait;

    struct RunningSequence {
        Sequence::Handle handle;
        Behaviour* owner = nullptr;
        ObjectRef owner_object;
    };

    void load_scene_now(std::size_t index);
    void unload_scene();
    void rebuild_order();
    void append_to_order(SceneObject& subtree_root);
    void wake(SceneObject& object);
    void collect(SceneObject& object, std::vector<SceneObject*>& out) const;
    const std::vector<SceneObject*>& collider_order();
    void dispatch_touch();
    void resume_sequences();
    void destroy_marked();
    void destroy_on_its_own(SceneObject& object);
    void free_object(SceneObject& object);
    void mark_order_dirty() { order_dirty_ = true; }

    Services services_;
    EngineOptions options_;
    Random random_;

    struct Scene {
        std::string name;
        SceneBuilder build;
    };
    std::vector<Scene> scenes_;
    int scene_index_ = -1;
    std::optional<std::size_t> pending_scene_;
    bool building_ = false;

    // Slot i owns its object in slots_[i] and is looked up through objects_.entries[i].
    std::vector<std::unique_ptr<SceneObject>> slots_;
    ObjectTable objects_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> order_;
    std::vector<Behaviour*> behaviour_order_;
    std::vector<SceneObject*> collider_order_; // objects with a 2D or 3D collider, scene order
    std::vector<Behaviour*> unstarted_; // behaviours whose start hook has not run, scene order
    bool order_dirty_ = true;
    std::vector<SceneObject*> marked_;

    std::vector<RunningSequence> sequences_;
    std::vector<SceneObject*> query_result_;

    double delta_time_ = 0;
    double unscaled_delta_time_ = 0;
    double time_ = 0;
    double unscaled_time_ = 0;
    float time_scale_ = 1;
    std::uint64_t frame_count_ = 0;
    bool in_frame_ = false;

    std::optional<Vec2> pending_touch_;
    Touch touch_;
    std::uint32_t audio_source_ids_ = 0;
};

} // namespace engine
