// The per-thread cache of sequence frames: the frames of ended sequences are kept (up to a few
// per thread) and handed out again for sequences of the same frame size.
#include "engine/sequence.h"

#include <array>
#include <new>

namespace engine {
namespace {

// Trivially destructible, so it stays usable while other thread-exit destructors (an engine
// torn down late, say) still end sequences; `closed` then sends frames straight back.
struct FrameCache {
    struct Entry {
        void* frame;
        std::size_t size;
    };
    std::array<Entry, 16> entries;
    std::size_t count;
    bool closed;
};

thread_local FrameCache frame_cache{};

// Frees the kept frames when the thread ends.
struct FrameCacheRelease {
    FrameCacheRelease() = default;
    FrameCacheRelease(const FrameCacheRelease&) = delete;
    FrameCacheRelease& operator=(const FrameCacheRelease&) = delete;
    ~FrameCacheRelease() {
        for (std::size_t i = 0; i < frame_cache.count; ++i) {
            ::operator delete(frame_cache.entries[i].frame);
        }
        frame_cache.count = 0;
        frame_cache.closed = true;
    }
};

thread_local FrameCacheRelease frame_cache_release;

} // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    FrameCache& cache = frame_cache;
    for (std::size_t i = 0; i < cache.count; ++i) {
        if (cache.entries[i].size == size) {
            void* frame = cache.entries[i].frame;
            cache.entries[i] = cache.entries[--cache.count];
            return frame;
        }
    }
    return ::operator new(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    FrameCache& cache = frame_cache;
    if (cache.closed || cache.count == cache.entries.size()) {
        ::operator delete(frame);
        return;
    }
    (void)&frame_cache_release; // makes sure the kept frames are freed at thread exit
    cache.entries[cache.count++] = {frame, size};
}

std::size_t cached_sequence_frames() {
    return frame_cache.count;
}

} // namespace engine
