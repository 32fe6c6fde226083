// A small anti-aliased vector rasteriser for the generated art. Shapes are signed distance
// functions in pixel units (negative inside); coverage comes from the distance to the edge, so
// every edge is anti-aliased without supersampling. Colours are straight RGBA floats; the canvas
// keeps premultiplied floats and composites source-over.
#pragma once

#include "assets/art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace varnolet::assets::raster {

struct Vec2 {
    float x = 0;
    float y = 0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
constexpr Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vec2 operator*(float s, Vec2 a) {
    return {a.x * s, a.y * s};
}
constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}
inline Vec2 normalize(Vec2 a) {
    const float l = length(a);
    return l > 0 ? a * (1.0f / l) : Vec2{1, 0};
}
// The vector turned a quarter to the left on screen (y grows downwards).
constexpr Vec2 perpendicular(Vec2 a) {
    return {a.y, -a.x};
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec2 from_angle(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

constexpr float pi = 3.14159265358979f;

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float smoothstep(float edge0, float edge1, float v) {
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

using Rgba = Colour;

constexpr Rgba rgb(unsigned hex, float alpha = 1) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            alpha};
}
constexpr Rgba grey(float level, float alpha = 1) {
    return {level, level, level, alpha};
}
constexpr Rgba with_alpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
constexpr Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Lighter (amount > 0, towards white) or darker (amount < 0, towards black), alpha kept.
constexpr Rgba shade(Rgba c, float amount) {
    const Rgba target = amount > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, target, amount > 0 ? amount : -amount);
}

// Signed distances, in pixels, negative inside.
inline float sd_circle(Vec2 p, Vec2 centre, float radius) {
    return length(p - centre) - radius;
}

inline float sd_round_box(Vec2 p, Vec2 centre, Vec2 half_size, float radius) {
    const Vec2 q{std::abs(p.x - centre.x) - half_size.x + radius,
                 std::abs(p.y - centre.y) - half_size.y + radius};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float denominator = dot(ba, ba);
    const float h = denominator > 0 ? clamp01(dot(pa, ba) / denominator) : 0.0f;
    return length(pa - ba * h);
}

// A thick line with round caps.
inline float sd_capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    return distance_to_segment(p, a, b) - radius;
}

// Any simple polygon, either winding.
float sd_polygon(Vec2 p, std::span<const Vec2> points);

// A stroke along a circular arc from angle `start` to `end` (radians, increasing clockwise on
// screen), with round caps.
float sd_arc(Vec2 p, Vec2 centre, float radius, float start, float end, float half_width);

inline float sd_union(float a, float b) {
    return std::min(a, b);
}
inline float sd_intersect(float a, float b) {
    return std::max(a, b);
}
inline float sd_subtract(float a, float b) {
    return std::max(a, -b);
}

// Points along a cubic bezier, `segments` + 1 of them.
std::vector<Vec2> flatten_cubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int segments);

// The points of a five-point star (outer and inner corners alternating), first point up.
std::vector<Vec2> star_points(Vec2 centre, float outer, float inner, float rotation = 0);

struct Box {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
};
inline Box around(Vec2 centre, float radius) {
    return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}
Box bounds(std::span<const Vec2> points, float pad);
inline Box grow(Box b, float pad) {
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

// A colour that runs from `from_colour` at `from` to `to_colour` at `to`, constant beyond.
struct LinearGradient {
    Vec2 from;
    Vec2 to;
    Rgba from_colour;
    Rgba to_colour;
    Rgba operator()(Vec2 p) const {
        const Vec2 d = to - from;
        const float denominator = dot(d, d);
        const float t = denominator > 0 ? clamp01(dot(p - from, d) / denominator) : 0.0f;
        return mix(from_colour, to_colour, t);
    }
};

// A channel from 0 to 1 as a byte: clamped, times 255, rounded half away from zero as std::lround
// rounds, without its library call (a float below 256 plus a half is exact in double precision,
// and truncation rounds the rest down). Not a number gives 0.
inline std::uint32_t channel_byte(float value) {
    const float scaled = clamp01(value) * 255.0f;
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative here, and the sum is exact
    return scaled >= 0 ? static_cast<std::uint32_t>(static_cast<double>(scaled) + 0.5) : 0U;
}

// Coverage of a pixel whose centre is `distance` pixels outside an edge. A blur wider than a pixel
// gives the smooth falloff used for glows and shadows.
inline float edge_coverage(float distance, float blur) {
    if (blur <= 1.0f) {
        return clamp01(0.5f - distance);
    }
    return smoothstep(blur, -blur, distance);
}

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    float min_side() const { return static_cast<float>(std::min(width_, height_)); }

    // Composites a straight-alpha colour over pixel (x, y) with the given coverage.
    void blend(int x, int y, Rgba colour, float coverage) {
        const float a = colour.a * coverage;
        if (a <= 0) {
            return;
        }
        Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
        const float keep = 1 - a;
        d.r = colour.r * a + d.r * keep;
        d.g = colour.g * a + d.g * keep;
        d.b = colour.b * a + d.b * keep;
        d.a = a + d.a * keep;
    }

    // Fills the shape `sdf` (Vec2 -> distance) within `box` with `paint`: a colour or a callable
    // Vec2 -> colour.
    template <typename Sdf, typename Paint>
    void fill(Box box, const Sdf& sdf, const Paint& paint, float blur = 0) {
        const auto [x0, y0, x1, y1] = pixels_in(box);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float coverage = edge_coverage(sdf(p), blur);
                if (coverage <= 0) {
                    continue;
                }
                if constexpr (std::is_invocable_v<Paint, Vec2>) {
                    blend(x, y, paint(p), coverage);
                } else {
                    blend(x, y, paint, coverage);
                }
            }
        }
    }

    // Fills the whole canvas.
    template <typename Sdf, typename Paint>
    void fill(const Sdf& sdf, const Paint& paint, float blur = 0) {
        fill(Box{0, 0, static_cast<float>(width_), static_cast<float>(height_)}, sdf, paint, blur);
    }

    // Removes what lies inside the shape (destination-out), for cut-outs.
    template <typename Sdf> void erase(Box box, const Sdf& sdf, float blur = 0) {
        const auto [x0, y0, x1, y1] = pixels_in(box);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float keep = 1 - edge_coverage(sdf(p), blur);
                Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
                d = {d.r * keep, d.g * keep, d.b * keep, d.a * keep};
            }
        }
    }

    // Composites another canvas of the same size over this one.
    void draw(const Canvas& layer, float opacity = 1);

    // Composites a soft shadow of `layer`'s alpha: blurred by about `radius` pixels, moved by
    // `offset`, in `colour` (whose alpha scales the shadow).
    void drop_shadow(const Canvas& layer, float radius, Vec2 offset, Rgba colour);

    // Composites a soft shadow of this canvas's own content beneath it.
    void add_shadow(float radius, Vec2 offset, Rgba colour);

    Image to_image() const;

    // The premultiplied pixel at (x, y), which must lie on the canvas.
    Rgba pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

private:
    // This canvas's alpha moved by `offset` and blurred by about `radius`: a soft shadow's cover.
    std::vector<float> shadow_alpha(float radius, Vec2 offset) const;

    // The pixels a box touches, clipped to the canvas: x0, y0 inclusive; x1, y1 exclusive.
    std::array<int, 4> pixels_in(Box box) const {
        return {std::max(0, static_cast<int>(std::floor(std::max(box.x0, -1.0f)))),
                std::max(0, static_cast<int>(std::floor(std::max(box.y0, -1.0f)))),
                std::min(width_, static_cast<int>(
                                     std::ceil(std::min(box.x1, static_cast<float>(width_) + 1)))),
                std::min(height_, static_cast<int>(std::ceil(
                                      std::min(box.y1, static_cast<float>(height_) + 1))))};
    }

    int width_;
    int height_;
    std::vector<Rgba> pixels_; // premultiplied
};

// Maps a square design space of `size` units, centred in the canvas, to pixels, so that round
// things stay round whatever the aspect of the requested sprite.
struct View {
    float scale = 1;
    Vec2 origin;

    View(const Canvas& canvas, float size = 1) {
        scale = canvas.min_side() / size;
        origin = {(static_cast<float>(canvas.width()) - canvas.min_side()) / 2,
                  (static_cast<float>(canvas.height()) - canvas.min_side()) / 2};
    }
    Vec2 p(float x, float y) const { return origin + Vec2{x, y} * scale; }
    Vec2 p(Vec2 v) const { return origin + v * scale; }
    float l(float units) const { return units * scale; }
};

} // namespace varnolet::assets::raster
