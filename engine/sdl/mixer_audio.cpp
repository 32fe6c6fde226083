// SDL2_mixer playback: one channel per playing sound, remembered per source so it can be stopped.
#include "engine/sdl/mixer_audio.h"

#include "engine/assets.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::sdl {

namespace {

constexpr int mixing_channels = 16;

// Volumes outside 0 to 1 are clamped, then scaled to the mixer's whole steps: with MIX_MAX_VOLUME
// at 128, 0.5 becomes 64.
int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}

} // namespace

ClipSynthesizer in_one_piece(std::function<MonoPcm(std::string_view name)> make) {
    return [make = std::move(make)](std::string_view name) -> ClipMaker {
        // The maker owns a copy of the name, since it may run long after the view's text is gone.
        return [make, name = std::string(name)]() -> std::optional<MonoPcm> {
            return make(name);
        };
    };
}

MixerAudio::MixerAudio(ClipSynthesizer synthesizer, std::vector<std::string> preload,
                       Loading loading)
    : synthesizer_(std::move(synthesizer)), preload_(std::move(preload)), loading_(loading) {}

std::atomic<MixerAudio*> MixerAudio::finishing_{nullptr};

// The order matters: the loader thread is told to stop and joined while the members it uses still
// exist, and the channels are halted before the chunks they read are freed. Mix_FreeChunk() leaves
// the sample buffers alone; those belong to the vectors in chunks_.
MixerAudio::~MixerAudio() {
    stopping_ = true;
    if (loader_.joinable()) {
        loader_.join();
    }
    if (open_) {
        // Another MixerAudio may have registered itself since; only the registered one takes the
        // callback away.
        if (finishing_ == this) {
            Mix_ChannelFinished(nullptr);
            finishing_ = nullptr;
        }
        Mix_HaltChannel(-1);
        for (auto& [name, prepared] : chunks_) {
            Mix_FreeChunk(prepared.chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool MixerAudio::open() {
    if (open_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // Mono, like every clip: nothing to convert, and the music loop takes half the memory.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may run in another format than the one asked for, so convert() works from what
    // the mixer reports.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(mixing_channels);
    channel_sources_.assign(mixing_channels, 0);
    // Set, like the format fields, before the loader thread starts, because keep() and convert()
    // read them on that thread.
    open_ = true;
    if (channel_finished_) {
        finishing_ = this;
        // The mixer takes a plain function pointer, so the lambda can capture nothing and finds
        // its object through finishing_.
        Mix_ChannelFinished([](int /*channel*/) {
            if (MixerAudio* audio = finishing_.load(); audio != nullptr) {
                audio->channel_finished_();
            }
        });
    }
    if (loading_ == Loading::background_thread) {
        loader_ = std::thread([this] { prepare_all(); });
    }
    return true;
}

std::optional<std::vector<std::int16_t>> MixerAudio::convert(MonoPcm pcm) const {
    if (pcm.samples.empty() || pcm.sample_rate <= 0) {
        return std::nullopt;
    }
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, pcm.sample_rate, format_,
                                        static_cast<Uint8>(channels_), frequency_);
    if (built < 0) {
        return std::nullopt;
    }
    // Zero means the clip already has the device's format, so its samples are handed on as they
    // are.
    if (built == 0) {
        return std::move(pcm.samples);
    }
    const std::size_t length = pcm.samples.size() * sizeof(std::int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 samples
    // are 2000 bytes, and with a len_mult of 2 the buffer gets 2000 samples, or 4000 bytes.
    std::vector<std::int16_t> converted(
        (length * static_cast<std::size_t>(std::max(1, cvt.len_mult)) + 1) / 2);
    std::memcpy(converted.data(), pcm.samples.data(), length);
    pcm.samples = {};
    cvt.buf = reinterpret_cast<Uint8*>(converted.data());
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
        return std::nullopt;
    }
    converted.resize(static_cast<std::size_t>(cvt.len_cvt) / 2);
    return converted;
}

void MixerAudio::prepare_all() {
    for (const std::string& name : preload_) {
        if (stopping_) {
            return;
        }
        prepare(name);
    }
}

void MixerAudio::prepare(const std::string& name) {
    if (!synthesizer_) {
        return;
    }
    const ClipMaker make = synthesizer_(name);
    std::optional<MonoPcm> pcm;
    // The flag is checked between pieces, so the destructor waits for no more than the piece in
    // progress. An empty maker skips the clip.
    while (make && !pcm && !stopping_) {
        pcm = make();
    }
    if (pcm) {
        keep(name, std::move(*pcm));
    }
}

void MixerAudio::keep(const std::string& name, MonoPcm pcm) {
    if (!open_) {
        // The device's format is known once it is open: converted then, when first played.
        unconverted_.insert_or_assign(name, std::move(pcm));
        return;
    }
    std::optional<std::vector<std::int16_t>> bytes = convert(std::move(pcm));
    if (bytes) {
        {
            std::lock_guard lock(mutex_);
            ready_.emplace(name, std::move(*bytes));
        }
        if (clip_ready_) {
            clip_ready_();
        }
    }
}

// Looks for a playable chunk first, then for samples still to be converted, then for those the
// loader has finished. Samples move out of their map into chunks_, so later calls take the short
// way; null means the clip is not ready or could not be converted.
Mix_Chunk* MixerAudio::chunk(std::string_view name) {
    auto found = chunks_.find(name);
    if (found != chunks_.end()) {
        return found->second.chunk;
    }
    std::vector<std::int16_t> bytes;
    if (auto made = unconverted_.find(name); made != unconverted_.end()) {
        std::optional<std::vector<std::int16_t>> converted = convert(std::move(made->second));
        unconverted_.erase(made);
        if (!converted) {
            return nullptr;
        }
        bytes = std::move(*converted);
    } else {
        std::lock_guard lock(mutex_);
        auto ready = ready_.find(name);
        if (ready == ready_.end()) {
            return nullptr;
        }
        bytes = std::move(ready->second);
        ready_.erase(ready);
    }
    Prepared prepared{std::move(bytes), nullptr};
    // The chunk points into the vector's buffer without copying it. Moving the vector into the map
    // keeps that buffer in place, so the pointer stays valid.
    prepared.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(prepared.samples.data()),
                                       static_cast<Uint32>(prepared.samples.size() * 2));
    Mix_Chunk* made = prepared.chunk;
    chunks_.emplace(std::string(name), std::move(prepared));
    return made;
}

void MixerAudio::start(std::uint32_t source, Mix_Chunk* sound, float volume, bool loop) {
    if (silence_) {
        silence_(false);
    }
    // Channel -1 asks for any free one; when all are busy the call returns -1 and the sound is
    // dropped. A loop count of -1 repeats without end, 0 plays once.
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channel_sources_.size())) {
        return;
    }
    channel_sources_[static_cast<std::size_t>(channel)] = source;
    // Volume stays with a channel after its sound ends, so it is set anew for each sound.
    Mix_Volume(channel, mixer_volume(volume));
}

// Does not stop what the source already plays, so its effects can overlap; a clip that is not
// ready is dropped, not queued.
void MixerAudio::play_one_shot(std::uint32_t source, const AudioClip& clip, float volume) {
    if (!open_) {
        return;
    }
    if (Mix_Chunk* sound = chunk(clip.name); sound != nullptr) {
        start(source, sound, volume, false);
    }
}

void MixerAudio::play(std::uint32_t source, const AudioClip& clip, float volume) {
    // Also removes the source's waiting music, so a source has at most one entry in pending_.
    stop(source);
    Mix_Chunk* sound = open_ ? chunk(clip.name) : nullptr;
    if (sound != nullptr) {
        start(source, sound, volume, clip.loop);
    } else if (clip.loop) {
        pending_.push_back({source, clip.name, volume, true});
    }
}

void MixerAudio::stop(std::uint32_t source) {
    // Done before the check for an open device, because play() queues loops while it is closed
    // too.
    std::erase_if(pending_, [source](const Pending& pending) { return pending.source == source; });
    if (!open_) {
        return;
    }
    for (std::size_t channel = 0; channel < channel_sources_.size(); ++channel) {
        if (channel_sources_[channel] == source) {
            Mix_HaltChannel(static_cast<int>(channel));
            channel_sources_[channel] = 0;
        }
    }
}

void MixerAudio::update() {
    // Comes before the open check, so clips are made even without a device. One piece is made per
    // call: three clips of four pieces each take twelve updates.
    if (loading_ == Loading::piece_per_update) {
        if (!making_ && next_preload_ < preload_.size() && synthesizer_) {
            making_name_ = preload_[next_preload_++];
            making_ = synthesizer_(making_name_);
        }
        if (making_) {
            if (std::optional<MonoPcm> pcm = making_()) {
                // Cleared before keep(), so that a notice asking preparing_in_updates() no longer
                // counts this clip.
                making_ = {};
                keep(making_name_, std::move(*pcm));
            }
        }
    }
    if (!open_) {
        return;
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (Mix_Chunk* sound = chunk(it->clip); sound != nullptr) {
            start(it->source, sound, it->volume, it->loop);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Waiting music counts as sound here, so the output is not rested while a loop is still due to
    // start.
    if (silence_ && pending_.empty() && Mix_Playing(-1) == 0) {
        silence_(true);
    }
}

} // namespace engine::sdl
