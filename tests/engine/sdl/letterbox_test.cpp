// The letterbox that maps the logical screen into any window, both ways.
#include "engine/math.h"
#include "engine/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::Vec2;
using engine::sdl::Letterbox;

TEST(LetterboxTest, FitsTheLogicalScreenAndMapsPointsBothWays) {
    struct Case {
        int width;
        int height;
        float scale;
        float offset_x;
        float offset_y;
    };
    const Case cases[] = {
        {720, 1280, 1, 0, 0},      // the design size
        {1440, 2560, 2, 0, 0},     // a high-DPI output
        {1000, 1280, 1, 140, 0},   // bars left and right
        {720, 1600, 1, 0, 160},    // bars above and below
        {360, 1280, 0.5F, 0, 320}, // narrower: scaled down, bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Letterbox box = Letterbox::fit(c.width, c.height, 720, 1280);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offset_x, c.offset_x);
        EXPECT_FLOAT_EQ(box.offset_y, c.offset_y);
        // The logical origin is the bottom left corner of the picture.
        const Vec2 origin = box.to_output({0, 0});
        EXPECT_FLOAT_EQ(origin.x, c.offset_x);
        EXPECT_FLOAT_EQ(origin.y, c.offset_y + 1280 * c.scale);
        const std::optional<Vec2> back = box.to_logical(box.to_output({100, 200}));
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, 100, 1e-3);
        EXPECT_NEAR(back->y, 200, 1e-3);
    }
    const Letterbox wide = Letterbox::fit(1000, 1280, 720, 1280);
    EXPECT_FALSE(wide.to_logical({50, 600})) << "a click on the bar is no touch";
    EXPECT_FALSE(Letterbox::fit(0, 0, 720, 1280).to_logical({-1, -1}));
}

} // namespace
