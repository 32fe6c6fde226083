// Damage rectangles: clipping, union and merging.
#include "engine/sdl/damage.h"

#include <algorithm>

namespace engine::sdl {

namespace {

// More rectangles than this are not worth telling apart.
constexpr std::size_t most_rects = 48;

// Growing `a` alone is enough, as the gap counts once between the two. The test is strict: with a
// gap of 8, a rectangle ending at x = 10 is near one starting at 17 but not one starting at 18.
bool near(const SDL_Rect& a, const SDL_Rect& b, int gap) {
    const SDL_Rect grown{a.x - gap, a.y - gap, a.w + 2 * gap, a.h + 2 * gap};
    return overlaps(grown, b);
}

} // namespace

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b) {
    // Without these checks the {0, 0, 0, 0} that merge() starts from would stretch every union to
    // the origin.
    if (empty(a)) {
        return b;
    }
    if (empty(b)) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w);
    const int bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

SDL_Rect clipped(const SDL_Rect& rect, const SDL_Rect& bounds) {
    const int left = std::max(rect.x, bounds.x);
    const int top = std::max(rect.y, bounds.y);
    const int right = std::min(rect.x + rect.w, bounds.x + bounds.w);
    const int bottom = std::min(rect.y + rect.h, bounds.y + bounds.h);
    // Rectangles that lie apart or only share an edge end here, so a negative size never gets out.
    if (right <= left || bottom <= top) {
        return {0, 0, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

void Damage::add(const SDL_Rect& rect, const SDL_Rect& bounds) {
    const SDL_Rect inside = clipped(rect, bounds);
    if (!empty(inside)) {
        rects_.push_back(inside);
    }
}

void Damage::merge() {
    bool merged = true;
    while (merged) {
        merged = false;
        // A merge ends both scans and starts again from the first pair, because the grown
        // rectangle may now reach one already passed over. Each merge removes a rectangle, so the
        // loop ends.
        for (std::size_t i = 0; i < rects_.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                if (near(rects_[i], rects_[j], merge_gap_)) {
                    rects_[i] = united(rects_[i], rects_[j]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    // Counted after merging: 48 separate rectangles stay as they are, 49 become one.
    if (rects_.size() > most_rects) {
        SDL_Rect all{0, 0, 0, 0};
        for (const SDL_Rect& rect : rects_) {
            all = united(all, rect);
        }
        rects_.assign(1, all);
    }
}

long long Damage::area() const {
    long long total = 0;
    for (const SDL_Rect& rect : rects_) {
        // Widened before multiplying, so that the product cannot overflow an int. Pixels shared by
        // two rectangles count twice, which merge() rules out by leaving no overlaps.
        total += static_cast<long long>(rect.w) * rect.h;
    }
    return total;
}

} // namespace engine::sdl
