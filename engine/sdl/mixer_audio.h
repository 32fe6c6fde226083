// The desktop audio device: SDL2_mixer channels for one-shot effects and looping music. Clips
// are synthesised on a background thread by a function the app hands in (or, where there are no
// threads, a piece in each frame), so that start-up does not wait for them; music asked for
// before its clip is ready starts as soon as it is. When no audio device can be opened everything
// plays silently.
#pragma once

#include "engine/services.h"

#include <SDL_mixer.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::sdl {

struct MonoPcm {
    int sample_rate = 44100;
    std::vector<std::int16_t> samples;
};

// Makes one clip: each call does one piece of the work, and the one that finishes it returns the
// clip.
using ClipMaker = std::function<std::optional<MonoPcm>()>;
// Starts making the named clip.
using ClipSynthesizer = std::function<ClipMaker(std::string_view name)>;
// A synthesizer that makes each clip in one piece.
ClipSynthesizer in_one_piece(std::function<MonoPcm(std::string_view name)> make);

class MixerAudio final : public AudioDevice {
public:
    // How the clips are prepared once the device is open: all of them on a thread of their own,
    // or, where there are no threads (the browser), a piece of one in each update() on the
    // caller's, so that no frame waits long for them.
    enum class Loading { background_thread, piece_per_update };

    // `preload`: the clips to prepare, in this order, once the device is open.
    MixerAudio(ClipSynthesizer synthesizer, std::vector<std::string> preload,
               Loading loading = Loading::background_thread);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the device and starts preparing clips on their thread (a piece per update prepares
    // them from the first update on, open or not); until then (and for ever when opening fails)
    // effects are dropped and music waits. False when no device could be opened.
    bool open();
    bool is_open() const { return open_; }
    // Makes the next piece of a clip when loading a piece per update, then starts music whose
    // clip has become ready; call once per frame.
    void update();
    // Whether clips are still to be made a piece per update: a loop that sleeps between frames
    // keeps the updates coming until they are.
    bool preparing_in_updates() const {
        return loading_ == Loading::piece_per_update &&
               (making_ || next_preload_ < preload_.size());
    }
    // Called on the thread that makes the clips (or in update()), each time one is ready, so that a
    // loop that sleeps between frames can wake to hand it on. Set before open().
    void on_clip_ready(std::function<void()> notice) { clip_ready_ = std::move(notice); }
    // Lets a host rest its audio output while nothing sounds: `notice(true)` in each update()
    // in which nothing plays or waits to play, `notice(false)` just before anything starts.
    void on_silence(std::function<void(bool silent)> notice) { silence_ = std::move(notice); }
    // Called on the mixing thread (in the browser, the page's audio callback) whenever a channel
    // ends, so that a loop asleep between frames can wake to notice the silence. Set before open().
    void on_channel_finished(std::function<void()> notice) {
        channel_finished_ = std::move(notice);
    }

    void play_one_shot(std::uint32_t source, const AudioClip& clip, float volume) override;
    void play(std::uint32_t source, const AudioClip& clip, float volume) override;
    void stop(std::uint32_t source) override;

private:
    struct Prepared {
        std::vector<std::int16_t> samples; // in the device's format
        Mix_Chunk* chunk = nullptr;
    };
    struct Pending {
        std::uint32_t source = 0;
        std::string clip;
        float volume = 1;
        bool loop = false;
    };

    Mix_Chunk* chunk(std::string_view name);
    void prepare_all();
    void prepare(const std::string& name);
    void keep(const std::string& name, MonoPcm pcm);
    std::optional<std::vector<std::int16_t>> convert(MonoPcm pcm) const;
    void start(std::uint32_t source, Mix_Chunk* sound, float volume, bool loop);

    ClipSynthesizer synthesizer_;
    std::vector<std::string> preload_;
    Loading loading_;
    std::size_t next_preload_ = 0; // a piece per update: the next clip to prepare
    ClipMaker making_;             // and the one being made
    std::string making_name_;
    bool open_ = false;
    std::function<void(bool)> silence_;
    std::function<void()> channel_finished_;
    // The device whose channel_finished_ the mixer's plain-function callback calls.
    static std::atomic<MixerAudio*> finishing_;
    int frequency_ = 44100;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;

    std::mutex mutex_;
    std::map<std::string, std::vector<std::int16_t>, std::less<>> ready_; // made by the thread
    std::map<std::string, MonoPcm, std::less<>> unconverted_; // made before the device opened
    std::map<std::string, Prepared, std::less<>> chunks_;     // main thread only
    std::thread loader_;
    std::atomic<bool> stopping_{false};

    std::function<void()> clip_ready_;
    std::vector<std::uint32_t> channel_sources_;
    std::vector<Pending> pending_;
};

} // namespace engine::sdl
