// The headless backend: services that play nothing, open nothing and show nothing, but record
// every request as an event, for tests and the headless driver.
#pragma once

#include "engine/services.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::headless {

struct Event {
    enum class Kind { audio, music_start, music_stop, ad, log, open, share, scene, quit };
    explicit Event(Kind event_kind, std::string event_text = {}, std::string event_text2 = {},
                   int event_clip_id = -1, float event_volume = 0)
        : kind(event_kind), text(std::move(event_text)), text2(std::move(event_text2)),
          clip_id(event_clip_id), volume(event_volume) {}
    Kind kind;
    std::string text;  // ad name, log line, address, share subject, scene name
    std::string text2; // share text
    int clip_id = -1;  // audio
    float volume = 0;  // audio
};

class EventRecorder {
public:
    void record(Event event) { events_.push_back(std::move(event)); }
    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> take() { return std::exchange(events_, {}); }
    void clear() { events_.clear(); }
    // How many recorded events are of this kind (and, when given, carry this text).
    std::size_t count(Event::Kind kind, std::string_view text = {}) const;

private:
    std::vector<Event> events_;
};

class RecordingAudio final : public AudioDevice {
public:
    explicit RecordingAudio(std::shared_ptr<EventRecorder> recorder)
        : recorder_(std::move(recorder)) {}
    void play_one_shot(std::uint32_t source, const AudioClip& clip, float volume) override;
    void play(std::uint32_t source, const AudioClip& clip, float volume) override;
    void stop(std::uint32_t source) override;

private:
    std::shared_ptr<EventRecorder> recorder_;
    std::set<std::uint32_t> music_sources_;
};

class RecordingPlatform final : public Platform {
public:
    explicit RecordingPlatform(std::shared_ptr<EventRecorder> recorder)
        : recorder_(std::move(recorder)) {}
    // Records the address; answers as if a browser took it unless `browser_available` is off.
    // With `browser_fails_to_start` on, the browser it took it to gives up: `failed` is called at
    // the start of the next frame.
    bool open_url(std::string_view url, std::function<void()> failed) override;
    // Records the text; a share sheet takes it (the player goes on outside the app).
    bool share_text(std::string_view subject, std::string_view text) override;
    void quit() override;
    void begin_frame(double unscaled_time) override;
    bool quit_requested() const { return quit_requested_; }
    bool browser_available = true;
    bool browser_fails_to_start = false;

private:
    std::shared_ptr<EventRecorder> recorder_;
    bool quit_requested_ = false;
    std::vector<std::function<void()>> failing_;
};

class RecordingLog final : public LogSink {
public:
    explicit RecordingLog(std::shared_ptr<EventRecorder> recorder)
        : recorder_(std::move(recorder)) {}
    void write(std::string_view line) override;

private:
    std::shared_ptr<EventRecorder> recorder_;
};

// Preferences kept in memory only (tests; the driver uses the file store).
class MemoryPreferences final : public PreferencesStore {
public:
    std::optional<int> get_int(std::string_view key) const override;
    std::optional<std::string> get_string(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    void set_string(std::string_view key, std::string_view value) override;
    bool save() override {
        ++saves;
        return !saves_fail;
    }
    int saves = 0;
    // Every save fails (a full disk, say) while this is set; the values stay set all the same.
    bool saves_fail = false;

private:
    // A handful of keys, read every frame by the games (the sound switch): a flat list is
    // the cheapest lookup.
    std::vector<std::pair<std::string, int>> ints_;
    std::vector<std::pair<std::string, std::string>> strings_;
};

struct HeadlessOptions {
    // Null: preferences in memory.
    std::unique_ptr<PreferencesStore> preferences;
};

// All headless services, recording into one recorder, with no extensions.
Services make_services(const std::shared_ptr<EventRecorder>& recorder, HeadlessOptions options);

} // namespace engine::headless
