// The platform services the game reaches through the engine. Each is a narrow interface with a
// headless implementation (engine/headless/) and a desktop one (engine/sdl/), so that a new
// platform is one more folder.
#pragma once

#include "engine/assets.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    // Writes the values to lasting storage; false when that failed.
    virtual bool save() = 0;
};

// Outward actions of the app.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void open_url(std::string_view url) = 0;
    virtual void share_text(std::string_view subject, std::string_view text) = 0;
    virtual void quit() = 0;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
};

// The advertising SDK: a banner view, interstitials, and one shared rewarded-video object.
// Requests are always default requests, so they carry no arguments.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void load() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual bool is_loaded() const = 0;
    virtual void load() = 0;
    virtual void show() = 0;
};

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual bool is_loaded() const = 0;
    virtual void load(std::string_view ad_unit_id) = 0;
    virtual void show() = 0;
};

enum class BannerPosition { top, bottom };

class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual void initialize(std::string_view app_id) = 0;
    virtual std::shared_ptr<BannerAd> create_banner(std::string_view ad_unit_id,
                                                    BannerPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> create_interstitial(std::string_view ad_unit_id) = 0;
    // The SDK's single shared rewarded-video object (may be null on a platform without one).
    virtual std::shared_ptr<RewardedVideoAd> rewarded_video() = 0;
    // Called at the start of every frame with the unscaled time since start, so that ads can
    // finish loading after a delay.
    virtual void update(double unscaled_time) { (void)unscaled_time; }
};

struct Services {
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<LogSink> log;
    std::unique_ptr<AdSdk> ads;
};

} // namespace engine
