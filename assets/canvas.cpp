// The rasteriser's shapes that are not one-liners, its layers and its soft shadows.
#include "assets/canvas.h"

#include <cstdint>

namespace varnolet::assets::raster {

float sd_polygon(Vec2 p, std::span<const Vec2> points) {
    if (points.empty()) {
        return 1e9f;
    }
    float best = dot(p - points[0], p - points[0]);
    bool inside = false;
    const std::size_t count = points.size();
    for (std::size_t i = 0, j = count - 1; i < count; j = i, ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[j];
        const Vec2 e = b - a;
        const Vec2 w = p - a;
        const float denominator = dot(e, e);
        const float h = denominator > 0 ? clamp01(dot(w, e) / denominator) : 0.0f;
        const Vec2 d = w - e * h;
        best = std::min(best, dot(d, d));
        // Crossing test on a ray to the right of p.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    const float distance = std::sqrt(best);
    return inside ? -distance : distance;
}

float sd_arc(Vec2 p, Vec2 centre, float radius, float start, float end, float half_width) {
    const Vec2 d = p - centre;
    float angle = std::atan2(d.y, d.x) - start;
    const float two_pi = 2 * pi;
    angle = std::fmod(angle, two_pi);
    if (angle < 0) {
        angle += two_pi;
    }
    if (angle <= end - start) {
        return std::abs(length(d) - radius) - half_width;
    }
    const Vec2 a = centre + from_angle(start) * radius;
    const Vec2 b = centre + from_angle(end) * radius;
    return std::min(length(p - a), length(p - b)) - half_width;
}

std::vector<Vec2> flatten_cubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int segments) {
    segments = std::max(1, segments);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1 - t;
        points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                         p3 * (t * t * t));
    }
    return points;
}

std::vector<Vec2> star_points(Vec2 centre, float outer, float inner, float rotation) {
    std::vector<Vec2> points;
    points.reserve(10);
    for (int i = 0; i < 10; ++i) {
        const float angle = -pi / 2 + rotation + static_cast<float>(i) * pi / 5;
        points.push_back(centre + from_angle(angle) * (i % 2 == 0 ? outer : inner));
    }
    return points;
}

Box bounds(std::span<const Vec2> points, float pad) {
    if (points.empty()) {
        return {};
    }
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2 v : points) {
        box.x0 = std::min(box.x0, v.x);
        box.y0 = std::min(box.y0, v.y);
        box.x1 = std::max(box.x1, v.x);
        box.y1 = std::max(box.y1, v.y);
    }
    return grow(box, pad);
}

Canvas::Canvas(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              Rgba{0, 0, 0, 0}) {}

void Canvas::draw(const Canvas& layer, float opacity) {
    if (layer.width_ != width_ || layer.height_ != height_) {
        return;
    }
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba s = layer.pixels_[i];
        Rgba& d = pixels_[i];
        const float keep = 1 - s.a * opacity;
        d.r = s.r * opacity + d.r * keep;
        d.g = s.g * opacity + d.g * keep;
        d.b = s.b * opacity + d.b * keep;
        d.a = s.a * opacity + d.a * keep;
    }
}

namespace {

// One pass of a box blur of half-width `radius` along rows, treating everything beyond the ends
// as transparent.
void blur_rows(std::vector<float>& values, int width, int height, int radius) {
    std::vector<float> line(static_cast<std::size_t>(width));
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int row = 0; row < height; ++row) {
        float* const out = values.data() + static_cast<std::size_t>(row) * width;
        std::copy(out, out + width, line.begin());
        float sum = 0;
        for (int i = 0; i < std::min(radius, width); ++i) {
            sum += line[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < width; ++i) {
            const int enter = i + radius;
            const int leave = i - radius - 1;
            if (enter < width) {
                sum += line[static_cast<std::size_t>(enter)];
            }
            if (leave >= 0) {
                sum -= line[static_cast<std::size_t>(leave)];
            }
            out[i] = std::max(0.0f, sum * scale);
        }
    }
}

// The same along columns. Every column keeps a running sum of its own, added to and taken from in
// the order a column-by-column pass would, but the rows are walked in memory order (a column
// stride is a cache miss per value); the rows a sum still has to take away are kept in a ring of
// the last 2 * radius + 2 rows as they were before the pass.
void blur_columns(std::vector<float>& values, int width, int height, int radius) {
    const auto w = static_cast<std::size_t>(width);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    const int kept = std::min(height, 2 * radius + 2);
    std::vector<float> ring(static_cast<std::size_t>(kept) * w);
    // Row r of the input, which the pass overwrites once r is behind it.
    const auto input_row = [&](int r) {
        return ring.data() + static_cast<std::size_t>(r % kept) * w;
    };
    std::vector<float> sums(w, 0.0f);
    int copied = 0; // rows 0 .. copied - 1 are in the ring (the last `kept` of them)
    const auto copy_until = [&](int end) {
        for (; copied < std::min(end, height); ++copied) {
            const float* row = values.data() + static_cast<std::size_t>(copied) * w;
            std::copy(row, row + w, input_row(copied));
        }
    };
    copy_until(std::min(radius, height));
    for (int r = 0; r < std::min(radius, height); ++r) {
        const float* row = input_row(r);
        for (std::size_t x = 0; x < w; ++x) {
            sums[x] += row[x];
        }
    }
    for (int i = 0; i < height; ++i) {
        const int enter = i + radius;
        const int leave = i - radius - 1;
        copy_until(enter + 1);
        if (enter < height) {
            const float* row = input_row(enter);
            for (std::size_t x = 0; x < w; ++x) {
                sums[x] += row[x];
            }
        }
        if (leave >= 0) {
            const float* row = input_row(leave);
            for (std::size_t x = 0; x < w; ++x) {
                sums[x] -= row[x];
            }
        }
        float* const out = values.data() + static_cast<std::size_t>(i) * w;
        for (std::size_t x = 0; x < w; ++x) {
            out[x] = std::max(0.0f, sums[x] * scale);
        }
    }
}

} // namespace

std::vector<float> Canvas::shadow_alpha(float radius, Vec2 offset) const {
    std::vector<float> alpha(pixels_.size());
    const int dx = static_cast<int>(std::lround(offset.x));
    const int dy = static_cast<int>(std::lround(offset.y));
    for (int y = 0; y < height_; ++y) {
        const int sy = y - dy;
        if (sy < 0 || sy >= height_) {
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            const int sx = x - dx;
            if (sx >= 0 && sx < width_) {
                alpha[static_cast<std::size_t>(y) * width_ + x] =
                    pixels_[static_cast<std::size_t>(sy) * width_ + sx].a;
            }
        }
    }
    // Three box passes each way approximate a gaussian.
    const int box = std::max(1, static_cast<int>(std::lround(radius / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        blur_rows(alpha, width_, height_, box);
        blur_columns(alpha, width_, height_, box);
    }
    return alpha;
}

void Canvas::drop_shadow(const Canvas& layer, float radius, Vec2 offset, Rgba colour) {
    if (layer.width_ != width_ || layer.height_ != height_ || pixels_.empty()) {
        return;
    }
    const std::vector<float> alpha = layer.shadow_alpha(radius, offset);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            blend(x, y, colour, std::min(1.0f, alpha[static_cast<std::size_t>(y) * width_ + x]));
        }
    }
}

void Canvas::add_shadow(float radius, Vec2 offset, Rgba colour) {
    if (pixels_.empty()) {
        return;
    }
    // The content over its own shadow, pixel by pixel in place: the shadow blended onto nothing,
    // then the content drawn over it, with the very operations drop_shadow and draw use, without
    // a copy of the canvas.
    const std::vector<float> alpha = shadow_alpha(radius, offset);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        Rgba shadow{0, 0, 0, 0};
        const float a = colour.a * std::min(1.0f, alpha[i]);
        if (a > 0) {
            const float keep = 1 - a;
            shadow = {colour.r * a + shadow.r * keep, colour.g * a + shadow.g * keep,
                      colour.b * a + shadow.b * keep, a + shadow.a * keep};
        }
        const Rgba s = pixels_[i];
        const float keep = 1 - s.a * 1.0f;
        pixels_[i] = {s.r * 1.0f + shadow.r * keep, s.g * 1.0f + shadow.g * keep,
                      s.b * 1.0f + shadow.b * keep, s.a * 1.0f + shadow.a * keep};
    }
}

Image Canvas::to_image() const {
    Image image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(pixels_.size());
    const auto to_byte = [](float v) {
        return channel_byte(v);
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba p = pixels_[i];
        const float a = clamp01(p.a);
        const float inverse = a > 0 ? 1.0f / a : 0.0f;
        image.pixels[i] = to_byte(p.r * inverse) | to_byte(p.g * inverse) << 8 |
                          to_byte(p.b * inverse) << 16 | to_byte(a) << 24;
    }
    return image;
}

} // namespace varnolet::assets::raster
