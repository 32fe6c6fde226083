// The engine: the scene of objects (engine/scene.h) that also runs frames. It loads the
// registered scenes, steps the frame loop, keeps time, takes touches and hands out the platform
// services. One engine per game instance; several may run on different threads (simulate),
// each on its own. Where things are on screen and what a touch hits are asked of the queries in
// engine/camera.h, engine/hit_tests.h and engine/ui_lookup.h.
#pragma once

#include "engine/accessibility.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/services.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

struct EngineOptions {
    std::uint64_t seed = 1;
    int screen_width = 720;
    int screen_height = 1280;
};

// When the engine next needs a frame, as a host asks after each one: a host that draws only
// what changed may sleep until input or the time given here when nothing on screen is moving.
struct FrameDemand {
    // Something will change in the very next frame: run it at the display's rate.
    bool next = false;
    // Otherwise a frame is due once the unscaled time reaches this (a wait runs out, a service's
    // timer fires); none means not before input.
    std::optional<double> at;
};

// A touch as the game reads it: where it began, in logical screen pixels (origin bottom left,
// y up), and whether it began in the current frame.
struct Touch {
    bool began = false;
    Vec2 position;
};

class Engine : public Scene {
public:
    Engine(Services services, EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running a frame or building a scene on this thread; static game
    // operations reach their engine through it.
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

    // Runs one frame of `unscaled_delta` seconds.
    void step(double unscaled_delta);
    bool in_frame() const { return in_frame_; }

    // Asked from a hook whose work goes on in the next frame even when nothing it draws has
    // changed (a turn that moves on by itself), so that a host keeps the frames coming. What
    // changes on screen needs no request: the host sees it when it draws.
    void request_frame() { frame_requested_ = true; }
    // Asked from a hook that acts by itself once the unscaled clock reaches a time (a notice that
    // goes), so that a host sleeping between frames wakes for it; the earliest asked for counts.
    void request_frame_at(double unscaled_time) {
        frame_requested_at_ =
            frame_requested_at_ ? std::min(*frame_requested_at_, unscaled_time) : unscaled_time;
    }
    // After a frame: whether the next is needed at once or when. Inputs between frames (a touch),
    // behaviours waiting to start and a timed sequence that started or took a step in the frame
    // make it the next; waiting sequences count in unscaled time at the present time scale, and
    // not at all while the scale is 0.
    FrameDemand next_frame() const;

    // Time. Delta times are those of the current frame; the time scale applies from the next.
    float delta_time() const { return static_cast<float>(delta_time_); }
    float unscaled_delta_time() const { return static_cast<float>(unscaled_delta_time_); }
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    float time_scale() const { return time_scale_; }
    // Also ends a hold while the player is away (below): whoever sets the scale decides it.
    void set_time_scale(float scale);
    // How many times the time scale has been set, by anyone: a step that set it can tell later
    // whether another has set it since.
    std::uint64_t time_scale_settings() const { return time_scale_settings_; }

    // The player has left the app for something outside it (a browser, a share sheet): time
    // stands still (scale 0) until they are back, and then runs at `resume_scale` again. They are
    // back once a touch or key reaches the app, once its window or tab has the focus again, or
    // when the host learns that they never left after all (player_back()).
    void hold_until_back(float resume_scale);
    bool held_until_back() const { return resume_scale_.has_value(); }
    void player_back();
    // Hosts: the app's window or tab lost the focus (the player went elsewhere) or has it again.
    void set_focus(bool focused);
    bool focused() const { return focused_; }
    std::uint64_t frame_count() const { return frame_count_; }

    // Input: a touch handed in between frames begins in the next frame. A touch that began while
    // a dialog is open (engine/ui_lookup.h) is the dialog's: its buttons take it, and
    // touch_began() tells the game's own handlers that none began.
    void begin_touch(Vec2 screen_position_bottom_left);
    const Touch& touch() const { return touch_; }
    bool touch_began() const;

    // Keys, by name ("space", "return", "escape", "1"), pressed between frames as touches are:
    // each is read in the next frame. Escape presses the cancel button that input reaches
    // (engine/ui_lookup.h); the game reads the others while no dialog is open.
    void press_key(std::string_view name);
    bool key_pressed(std::string_view name) const;

    // The controls, the keyboard focus and the sentences said, for assistive technology.
    Accessibility& accessibility() { return accessibility_; }
    const Accessibility& accessibility() const { return accessibility_; }

    // The logical screen, in pixels.
    int screen_width() const { return options_.screen_width; }
    int screen_height() const { return options_.screen_height; }
    void set_screen_size(int width, int height);

    // The seed the engine's random numbers started from: streams of the game's own that must
    // never draw from the engine's are seeded from it, so that a seed replays them too.
    std::uint64_t seed() const { return options_.seed; }

    // Services.
    Random& random() { return random_; }
    AudioDevice& audio() { return *services_.audio; }
    PreferencesStore& preferences() { return *services_.preferences; }
    Platform& platform() { return *services_.platform; }
    void log(std::string_view line) { services_.log->write(line); }
    // The extension of type T that the host handed in, or null when it handed in none.
    template <class T> T* extension() const {
        for (const auto& extension : services_.extensions) {
            if (auto* typed = dynamic_cast<T*>(extension.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // What a scene leaves for the next one it loads (a match to set up again, say): scene loads
    // keep it, and the engine itself never reads it.
    std::any& scene_handover() { return scene_handover_; }

    // Sequences.
    void start_sequence(Behaviour& owner, Sequence sequence);
    std::size_t running_sequences() const { return sequences_.size(); }

private:
    friend class SceneObject;

    void load_scene_now(std::size_t index);
    void unload_scene();
    void dispatch_touch();
    void dispatch_keys();
    void resume_sequences();
    bool behaviours_waiting_to_start() const;
    std::uint32_t next_audio_source_id() { return ++audio_source_ids_; }

    Services services_;
    EngineOptions options_;
    Random random_;

    struct RegisteredScene {
        std::string name;
        SceneBuilder build;
    };
    std::vector<RegisteredScene> scenes_;
    int scene_index_ = -1;
    std::optional<std::size_t> pending_scene_;

    double delta_time_ = 0;
    double unscaled_delta_time_ = 0;
    double time_ = 0;
    double unscaled_time_ = 0;
    float time_scale_ = 1;
    std::uint64_t time_scale_settings_ = 0;
    std::optional<float> resume_scale_; // while the player is away: the scale once they are back
    bool focused_ = true;
    std::uint64_t frame_count_ = 0;
    bool frame_requested_ = false;
    std::optional<double> frame_requested_at_;

    std::optional<Vec2> pending_touch_;
    Touch touch_;
    std::vector<std::string> pending_keys_;
    std::vector<std::string> keys_;
    std::any scene_handover_;
    Accessibility accessibility_;
    std::uint32_t audio_source_ids_ = 0;
};

} // namespace engine
