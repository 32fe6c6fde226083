// The rasteriser's faster paths give exactly what the plain ones gave: the channel rounding, the
// soft shadow's blur, whose column passes walk the rows in memory order, and a canvas's shadow of
// its own content, made in place.
#include "assets/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using varnolet::assets::raster::Canvas;
using varnolet::assets::raster::channel_byte;
using varnolet::assets::raster::Rgba;
using varnolet::assets::raster::Vec2;

// Checks channel_byte against a plain clamp, scale and lround, on special values and around the
// 255 points where the byte changes.
TEST(Canvas, ChannelBytesRoundAsLroundDoesAtEveryBoundary) {
    const auto expected = [](float value) {
        // Clamping first turns the infinities into 0 and 255. A NaN would pass through the clamp
        // and leave lround without a defined result, so it is checked apart at the end.
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    std::vector<float> values{0.0f,
                              -0.0f,
                              -1.0f,
                              1.0f,
                              2.0f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::denorm_min()};
    // Around each half-way point, a few floats either side.
    for (int k = 0; k < 255; ++k) {
        // For k = 0 this is about 0.00196, where the byte turns from 0 to 1. The division rounds,
        // so the real turning point may be a neighbouring float.
        float value = (static_cast<float>(k) + 0.5f) / 255.0f;
        for (int step = 0; step < 4; ++step) {
            value = std::nextafter(value, 0.0f);
        }
        // Starting four floats down, nine values take in four below the point, the point itself
        // and four above.
        for (int step = 0; step < 9; ++step) {
            values.push_back(value);
            value = std::nextafter(value, 1.0f);
        }
    }
    for (const float value : values) {
        EXPECT_EQ(channel_byte(value), expected(value)) << value;
    }
    EXPECT_EQ(channel_byte(std::numeric_limits<float>::quiet_NaN()), 0U);
}

// The shadow as it was first written: three box passes each way, each column blurred on its own.
void reference_blur(std::vector<float>& values, int width, int height, int radius,
                    bool along_rows) {
    const int lines = along_rows ? height : width;
    const int count = along_rows ? width : height;
    const std::size_t stride = along_rows ? 1 : static_cast<std::size_t>(width);
    // Results overwrite values in place, yet the window must still subtract the unblurred entry it
    // leaves behind, hence the copy.
    std::vector<float> line(static_cast<std::size_t>(count));
    // The divisor stays the full window at the borders too, so whatever lies outside counts as
    // zero and the blur fades there.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        const std::size_t base = along_rows ? static_cast<std::size_t>(l) * width : l;
        for (int i = 0; i < count; ++i) {
            line[i] = values[base + i * stride];
        }
        float sum = 0;
        // The entry at index radius is left for the main loop to add. With radius 1 and a line a,
        // b, c the sums become a+b, a+b+c and b+c.
        for (int i = 0; i < std::min(radius, count); ++i) {
            sum += line[i];
        }
        for (int i = 0; i < count; ++i) {
            if (i + radius < count) {
                sum += line[i + radius];
            }
            if (i - radius - 1 >= 0) {
                sum -= line[i - radius - 1];
            }
            // Running float sums can end slightly below zero where the true sum is zero, so the
            // result is held at zero.
            values[base + i * stride] = std::max(0.0f, sum * scale);
        }
    }
}

TEST(Canvas, ShadowsAreTheColumnByColumnBlurExactly) {
    struct Case {
        int width;
        int height;
        float radius;
    };
    // Blurs narrower and wider than the canvas, one row or column, odd shapes.
    for (const Case c : {Case{1, 1, 2}, Case{7, 3, 2}, Case{3, 7, 9}, Case{64, 40, 6},
                         Case{40, 64, 11}, Case{33, 5, 30}, Case{5, 33, 30}}) {
        Canvas layer(c.width, c.height);
        const Vec2 centre{static_cast<float>(c.width) * 0.4f, static_cast<float>(c.height) * 0.6f};
        const float size = static_cast<float>(std::min(c.width, c.height));
        layer.fill(
            [&](Vec2 p) { return varnolet::assets::raster::sd_circle(p, centre, size * 0.3f); },
            Rgba{1, 1, 1, 0.8f});
        const Rgba colour{0, 0, 0, 0.3f};
        Canvas shadow(c.width, c.height);
        shadow.drop_shadow(layer, c.radius, {1, 2}, colour);

        std::vector<float> alpha(static_cast<std::size_t>(c.width) * c.height, 0.0f);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // The offset {1, 2} means a shadow pixel takes its alpha from one column left and
                // two rows up. Pixels with no such source stay 0, which leaves the 1 by 1 case
                // without any shadow.
                if (x - 1 >= 0 && y - 2 >= 0) {
                    alpha[static_cast<std::size_t>(y) * c.width + x] = layer.pixel(x - 1, y - 2).a;
                }
            }
        }
        // Half the radius, rounded and at least 1: radius 2 gives 1, 9 gives 5, and 30 gives 15, a
        // window of 31 over a side of only 5.
        const int box = std::max(1, static_cast<int>(std::lround(c.radius / 2)));
        for (int pass = 0; pass < 3; ++pass) {
            // Rows and columns alternate in each round; float rounding depends on that order, and
            // the comparison below allows no tolerance.
            reference_blur(alpha, c.width, c.height, box, true);
            reference_blur(alpha, c.width, c.height, box, false);
        }
        Canvas expected(c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                expected.blend(x, y, colour,
                               std::min(1.0f, alpha[static_cast<std::size_t>(y) * c.width + x]));
            }
        }
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(shadow.pixel(x, y).a, expected.pixel(x, y).a)
                    << c.width << "x" << c.height << " radius " << c.radius << " at " << x << ","
                    << y;
                ASSERT_EQ(shadow.pixel(x, y).r, expected.pixel(x, y).r);
            }
        }
    }
}

// The two circles overlap, one translucent and one opaque, so the shadow is tested under both
// kinds of content.
TEST(Canvas, AShadowOfItsOwnContentIsTheLayeredOneMadeInPlace) {
    Canvas canvas(48, 30);
    canvas.fill(
        [](Vec2 p) {
            return varnolet::assets::raster::sd_circle(p, {20, 14}, 9);
        },
        Rgba{0.9f, 0.5f, 0.2f, 0.7f});
    canvas.fill(
        [](Vec2 p) {
            return varnolet::assets::raster::sd_circle(p, {30, 16}, 6);
        },
        Rgba{1, 1, 1, 1});
    // As first written: the content lifted off, its shadow drawn, the content put back over it.
    Canvas expected(48, 30);
    // The expected canvas has to be finished before add_shadow runs, because that call changes the
    // canvas it is made from.
    expected.drop_shadow(canvas, 5, {2, 3}, Rgba{0, 0, 0, 0.3f});
    expected.draw(canvas);
    canvas.add_shadow(5, {2, 3}, Rgba{0, 0, 0, 0.3f});
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 48; ++x) {
            const Rgba a = canvas.pixel(x, y);
            const Rgba b = expected.pixel(x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << x << "," << y;
        }
    }
}

} // namespace
