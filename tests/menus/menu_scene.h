// Scenario support for the menu tests: a headless engine with both scenes registered, and a press
// that touches the centre of the topmost active button bound to a handler (and argument), then
// runs one frame, the way the headless driver's `press` does.
#pragma once

#include "ads/headless/recording_ads.h"
#include "engine/engine.h"
#include "engine/headless/recorder.h"
#include "engine/host_iteration.h"
#include "engine/ui_lookup.h"
#include "scenes/scenes.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menus_test {

using engine::headless::Event;

// The active button bound to `handler` (and `argument`) drawn on top, or null.
inline engine::SceneObject* bound_button(engine::Engine& engine, std::string_view handler,
                                         std::optional<int> argument = std::nullopt) {
    return engine::bound_button(engine, handler, argument);
}

inline engine::Vec2 centre_of(const engine::SceneObject& object) {
    return engine::ui_centre(object).value_or(engine::Vec2{});
}

// An engine over a preferences store that outlives it, so that a second engine can reopen the
// same settings as after a restart.
class SharedPreferences final : public engine::PreferencesStore {
public:
    explicit SharedPreferences(std::shared_ptr<engine::headless::MemoryPreferences> store)
        : store_(std::move(store)) {}
    std::optional<int> get_int(std::string_view key) const override { return store_->get_int(key); }
    std::optional<std::string> get_string(std::string_view key) const override {
        return store_->get_string(key);
    }
    void set_int(std::string_view key, int value) override { store_->set_int(key, value); }
    void set_string(std::string_view key, std::string_view value) override {
        store_->set_string(key, value);
    }
    bool save() override { return store_->save(); }

private:
    std::shared_ptr<engine::headless::MemoryPreferences> store_;
};

struct SceneOptions {
    int scene = 0;
    double ad_latency = 1;
    std::shared_ptr<engine::headless::MemoryPreferences> preferences = nullptr;
};

// One app run: both scenes registered, the chosen one loaded and its first frame run.
class MenuApp {
public:
    explicit MenuApp(const SceneOptions& options = {})
        : preferences(options.preferences != nullptr
                          ? options.preferences
                          : std::make_shared<engine::headless::MemoryPreferences>()),
          recorder(std::make_shared<engine::headless::EventRecorder>()),
          engine(make_services(recorder, options.ad_latency, preferences),
                 engine::EngineOptions{7, 720, 1280}) {
        varnolet::register_scenes(engine);
        engine.load_scene(options.scene);
        frames(1);
    }

    void frames(int count) {
        host.run_frames(count > 0 ? static_cast<std::uint64_t>(count) : 0, frame_seconds);
    }
    void seconds(double duration) { host.run_seconds(duration, frame_seconds); }

    // Presses the bound button; a failed test when none is active.
    void press(std::string_view handler, std::optional<int> argument = std::nullopt) {
        engine::SceneObject* button = bound_button(engine, handler, argument);
        ASSERT_NE(button, nullptr) << "no active button for " << handler;
        host.touch(centre_of(*button), frame_seconds);
    }
    bool can_press(std::string_view handler, std::optional<int> argument = std::nullopt) {
        return bound_button(engine, handler, argument) != nullptr;
    }

    engine::SceneObject& object(std::string_view name) {
        engine::SceneObject* found = engine.find(name);
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? *found : *engine.roots().front();
    }
    bool visible(std::string_view name) {
        const engine::SceneObject* found = engine.find(name);
        return found != nullptr && found->active_in_hierarchy();
    }
    template <class Controller> Controller& controller(std::string_view name) {
        Controller* found = object(name).template get<Controller>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    std::size_t count(Event::Kind kind, std::string_view text = {}) const {
        return recorder->count(kind, text);
    }
    std::size_t clicks() const {
        std::size_t total = 0;
        for (const Event& event : recorder->events()) {
            total += event.kind == Event::Kind::audio && event.clip_id == 0 ? 1 : 0;
        }
        return total;
    }
    const Event* last(Event::Kind kind) const {
        const auto& events = recorder->events();
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->kind == kind) {
                return &*it;
            }
        }
        return nullptr;
    }

    std::shared_ptr<engine::headless::MemoryPreferences> preferences;
    std::shared_ptr<engine::headless::EventRecorder> recorder;
    engine::Engine engine;
    engine::HostIteration host{engine};

private:
    static constexpr double frame_seconds = 1.0 / 60;

    static engine::Services
    make_services(const std::shared_ptr<engine::headless::EventRecorder>& events, double latency,
                  const std::shared_ptr<engine::headless::MemoryPreferences>& store) {
        return varnolet::with_recording_ads(
            engine::headless::make_services(events, {std::make_unique<SharedPreferences>(store)}),
            events, latency);
    }
};

} // namespace menus_test
