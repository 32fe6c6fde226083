// The platform services the game reaches through the engine. Each is a narrow interface with a
// headless implementation (engine/headless/) and a desktop one (engine/sdl/), so that a new
// platform is one more folder. Services of the layers above come in as extensions.
#pragma once

#include "engine/assets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Plays sounds for audio sources, identified by a number unique within the engine.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play_one_shot(std::uint32_t source, const AudioClip& clip, float volume) = 0;
    virtual void play(std::uint32_t source, const AudioClip& clip, float volume) = 0;
    virtual void stop(std::uint32_t source) = 0;
};

// Integer and string values under string keys, kept until the next explicit save.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual std::optional<int> get_int(std::string_view key) const = 0;
    virtual std::optional<std::string> get_string(std::string_view key) const = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    virtual void set_string(std::string_view key, std::string_view value) = 0;
    // Writes the values to lasting storage; false when that failed, the values set staying for
    // this run (the next save tries them again).
    virtual bool save() = 0;

    // The player hears once a run that settings could not be saved: true at the first call,
    // false ever after.
    bool first_failure_notice() { return !std::exchange(failure_noticed_, true); }

private:
    bool failure_noticed_ = false;
};

// Outward actions of the app.
class Platform {
public:
    virtual ~Platform() = default;
    // Opens the address in the system's browser; false when nothing could take it. A platform
    // that learns only later that the browser did not start (its launcher gave up) calls
    // `failed` then, in a later frame.
    virtual bool open_url(std::string_view url, std::function<void()> failed) = 0;
    // Hands the text to the system's share sheet. True when the sheet took it, so that the player
    // goes on outside the app; false when the platform dealt with it in the app (copied it, with
    // a notice).
    virtual bool share_text(std::string_view subject, std::string_view text) = 0;
    virtual void quit() = 0;
    // Called at the start of every frame, before any hook runs, with the unscaled time since
    // start; where it next needs a frame of its own to look again (a launch it watches), as
    // ServiceExtension's.
    virtual void begin_frame(double unscaled_time) { (void)unscaled_time; }
    virtual std::optional<double> next_deadline() const { return std::nullopt; }
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
};

// A service defined by a layer above the engine, handed in by the host and looked up by type
// with Engine::extension<T>(). The engine knows no more of it than this.
class ServiceExtension {
public:
    virtual ~ServiceExtension() = default;
    // Called at the start of every frame, before any hook runs, with the unscaled time since
    // start (so that what it offers can, say, finish loading after a delay).
    virtual void begin_frame(double unscaled_time) { (void)unscaled_time; }
    // The unscaled time at which what it offers next changes by itself (a load completes), so
    // that a host sleeping between frames wakes for it; none when nothing is pending.
    virtual std::optional<double> next_deadline() const { return std::nullopt; }
};

struct Services {
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<LogSink> log;
    // Told of each frame's start in this order.
    std::vector<std::unique_ptr<ServiceExtension>> extensions;
};

} // namespace engine
