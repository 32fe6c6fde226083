// Recording doubles of the platform services.
#include "engine/headless/recorder.h"

#include "engine/assets.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace engine::headless {

// Turns service calls into events on one recorder, which can then be counted by kind and text.
// make_services hands that same recorder to the audio, platform and log doubles, while the
// preferences store records nothing. Two doubles keep state between calls: audio remembers which
// sources started looping clips, and the platform queues failure callbacks until begin_frame runs
// them.
std::size_t EventRecorder::count(Event::Kind kind, std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
            // An empty text matches every event of the kind; otherwise the whole text must be
            // equal, so "ab" is not counted for "a".
            return e.kind == kind && (text.empty() || e.text == text);
        }));
}

void RecordingAudio::play_one_shot(std::uint32_t /*source*/, const AudioClip& clip, float volume) {
    recorder_->record(Event{Event::Kind::audio, clip.name, {}, clip.id, volume});
}

void RecordingAudio::play(std::uint32_t source, const AudioClip& clip, float volume) {
    if (clip.loop) {
        music_sources_.insert(source);
        recorder_->record(Event{Event::Kind::music_start, clip.name, {}, clip.id, volume});
    } else {
        recorder_->record(Event{Event::Kind::audio, clip.name, {}, clip.id, volume});
    }
}

void RecordingAudio::stop(std::uint32_t source) {
    // Only a source that started a looping clip is found here, so stopping any other source, or
    // the same one twice, records nothing.
    if (music_sources_.erase(source) > 0) {
        recorder_->record(Event{Event::Kind::music_stop, {}, {}, -1, 0});
    }
}

bool RecordingPlatform::open_url(std::string_view url, std::function<void()> failed) {
    recorder_->record(Event{Event::Kind::open, std::string(url)});
    // A browser that fails to start still returns true below; the failure arrives later through
    // the callback. An empty callback is not queued, because calling it would throw.
    if (browser_available && browser_fails_to_start && failed) {
        failing_.push_back(std::move(failed));
    }
    return browser_available;
}

bool RecordingPlatform::share_text(std::string_view subject, std::string_view text) {
    recorder_->record(Event{Event::Kind::share, std::string(subject), std::string(text)});
    return true;
}

// Each queued callback runs once; one queued by a callback during this loop waits for the next
// begin_frame.
void RecordingPlatform::begin_frame(double /*unscaled_time*/) {
    // Taken out first: a call may open another address.
    for (const std::function<void()>& failed : std::exchange(failing_, {})) {
        failed();
    }
}

void RecordingPlatform::quit() {
    quit_requested_ = true;
    recorder_->record(Event{Event::Kind::quit});
}

void RecordingLog::write(std::string_view line) {
    recorder_->record(Event{Event::Kind::log, std::string(line)});
}

namespace {

// Linear search shared by const and mutable callers: the return type follows the constness of the
// container, so the setters can write through the pointer.
template <class Entries>
auto find_key(Entries& entries, std::string_view key) -> decltype(&entries.front()) {
    for (auto& entry : entries) {
        if (entry.first == key) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

std::optional<int> MemoryPreferences::get_int(std::string_view key) const {
    const auto* found = find_key(ints_, key);
    return found != nullptr ? std::optional<int>(found->second) : std::nullopt;
}

std::optional<std::string> MemoryPreferences::get_string(std::string_view key) const {
    const auto* found = find_key(strings_, key);
    return found != nullptr ? std::optional<std::string>(found->second) : std::nullopt;
}

void MemoryPreferences::set_int(std::string_view key, int value) {
    // Overwriting in place keeps one entry per key, which matters because the search returns the
    // first match.
    if (auto* found = find_key(ints_, key)) {
        found->second = value;
    } else {
        ints_.emplace_back(std::string(key), value);
    }
}

void MemoryPreferences::set_string(std::string_view key, std::string_view value) {
    if (auto* found = find_key(strings_, key)) {
        found->second = std::string(value);
    } else {
        strings_.emplace_back(std::string(key), std::string(value));
    }
}

Services make_services(const std::shared_ptr<EventRecorder>& recorder, HeadlessOptions options) {
    Services services;
    services.audio = std::make_unique<RecordingAudio>(recorder);
    // A store given in the options is moved into the bundle; without one, preferences start empty.
    services.preferences = options.preferences ? std::move(options.preferences)
                                               : std::make_unique<MemoryPreferences>();
    services.platform = std::make_unique<RecordingPlatform>(recorder);
    services.log = std::make_unique<RecordingLog>(recorder);
    return services;
}

} // namespace engine::headless
