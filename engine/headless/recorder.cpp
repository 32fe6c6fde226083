// Recording doubles of the platform services.
#include "engine/headless/recorder.h"

#include <algorithm>

namespace engine::headless {

std::size_t EventRecorder::count(Event::Kind kind, std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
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
    if (music_sources_.erase(source) > 0) {
        recorder_->record(Event{Event::Kind::music_stop, {}, {}, -1, 0});
    }
}

void RecordingPlatform::open_url(std::string_view url) {
    recorder_->record(Event{Event::Kind::open, std::string(url)});
}

void RecordingPlatform::share_text(std::string_view subject, std::string_view text) {
    recorder_->record(Event{Event::Kind::share, std::string(subject), std::string(text)});
}

void RecordingPlatform::quit() {
    quit_requested_ = true;
    recorder_->record(Event{Event::Kind::quit});
}

void RecordingLog::write(std::string_view line) {
    recorder_->record(Event{Event::Kind::log, std::string(line)});
}

namespace {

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

namespace {

using State = HeadlessAds::State;

// Something that loads after the latency; the load time restarts with every load request.
class Loadable {
protected:
    explicit Loadable(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool loaded() const { return requested_ && state_->latency >= 0 && state_->now >= loaded_at_; }
    void request(const char* event) {
        state_->recorder->record(Event{Event::Kind::ad, event});
        requested_ = true;
        loaded_at_ = state_->now + state_->latency;
    }
    void consume(const char* event) {
        state_->recorder->record(Event{Event::Kind::ad, event});
        requested_ = false; // a shown ad is used up
    }

private:
    std::shared_ptr<State> state_;
    bool requested_ = false;
    double loaded_at_ = 0;
};

class Banner final : public BannerAd, Loadable {
public:
    explicit Banner(std::shared_ptr<State> state) : Loadable(std::move(state)) {}
    void load() override { request("banner.load"); }
};

class Interstitial final : public InterstitialAd, Loadable {
public:
    explicit Interstitial(std::shared_ptr<State> state) : Loadable(std::move(state)) {}
    bool is_loaded() const override { return loaded(); }
    void load() override { request("interstitial.load"); }
    void show() override { consume("interstitial.show"); }
};

class Rewarded final : public RewardedVideoAd, Loadable {
public:
    explicit Rewarded(std::shared_ptr<State> state) : Loadable(std::move(state)) {}
    bool is_loaded() const override { return loaded(); }
    void load(std::string_view /*ad_unit_id*/) override { request("rewarded.load"); }
    void show() override { consume("rewarded.show"); }
};

} // namespace

HeadlessAds::HeadlessAds(std::shared_ptr<EventRecorder> recorder, double latency)
    : state_(std::make_shared<State>(State{std::move(recorder), latency, 0})),
      rewarded_(std::make_shared<Rewarded>(state_)) {}

void HeadlessAds::initialize(std::string_view /*app_id*/) {
    state_->recorder->record(Event{Event::Kind::ad, "initialize"});
}

std::shared_ptr<BannerAd> HeadlessAds::create_banner(std::string_view /*ad_unit_id*/,
                                                     BannerPosition /*position*/) {
    return std::make_shared<Banner>(state_);
}

std::shared_ptr<InterstitialAd> HeadlessAds::create_interstitial(std::string_view /*ad_unit_id*/) {
    return std::make_shared<Interstitial>(state_);
}

std::shared_ptr<RewardedVideoAd> HeadlessAds::rewarded_video() {
    return rewarded_;
}

Services make_services(const std::shared_ptr<EventRecorder>& recorder, HeadlessOptions options) {
    Services services;
    services.audio = std::make_unique<RecordingAudio>(recorder);
    services.preferences = options.preferences ? std::move(options.preferences)
                                               : std::make_unique<MemoryPreferences>();
    services.platform = std::make_unique<RecordingPlatform>(recorder);
    services.log = std::make_unique<RecordingLog>(recorder);
    services.ads = std::make_unique<HeadlessAds>(recorder, options.ad_latency);
    return services;
}

} // namespace engine::headless
