// Rectangles of output pixels, and the damage of a frame made of them: the areas that changed
// since the frame before, merged where they overlap or nearly touch and kept apart otherwise, so
// that a moving token and a pulsing avatar in opposite corners stay two small redraws.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

inline bool empty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

inline bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return !empty(a) && !empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

inline bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return empty(inner) ||
           (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
            inner.y + inner.h <= outer.y + outer.h);
}

// The smallest rectangle holding both; an empty one adds nothing.
SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b);
// The part of `rect` inside `bounds` (empty when none).
SDL_Rect clipped(const SDL_Rect& rect, const SDL_Rect& bounds);

// Adds areas as they are found, then merges them.
class Damage {
public:
    explicit Damage(int merge_gap = 8) : merge_gap_(merge_gap) {}

    void clear() { rects_.clear(); }
    // Adds `rect` clipped to `bounds`; nothing when that leaves it empty.
    void add(const SDL_Rect& rect, const SDL_Rect& bounds);
    // Merges every two rectangles that overlap or lie within the merge gap of each other, until
    // no two do. Far-apart rectangles stay separate; a great many of them become their bounding
    // rectangle, which is cheaper to redraw than to track.
    void merge();
    // Grows the rectangle at `index` to hold `rect` as well.
    void grow(std::size_t index, const SDL_Rect& rect) {
        rects_[index] = united(rects_[index], rect);
    }

    const std::vector<SDL_Rect>& rects() const { return rects_; }
    bool none() const { return rects_.empty(); }
    long long area() const;

private:
    int merge_gap_;
    std::vector<SDL_Rect> rects_;
};

} // namespace engine::sdl
