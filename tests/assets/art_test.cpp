// Generated art: every sprite renders, the pixel format, seat colours and marks, and the board
// overlay agreeing with the snakes and ladders table and the board layout.
#include "assets/art.h"
#include "snakes/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace varnolet::assets {
namespace {

using snakes::board_cell;
using snakes::BoardCell;
using snakes::Jump;
using snakes::jumps;

// Renders the generated sprites in memory and checks their pixels directly, without stored
// reference pictures. Most checks go from render_sprite through pixel_at, which unpacks a pixel,
// to nearest_seat or white_mark, which reduce pixels to a seat number or a mask that can be
// compared. The overlay tests share one board image drawn before the first of them, and find their
// pixels through board_cell and the jump table, so the picture is held against the rules
// themselves.
struct Rgba8 {
    int r, g, b, a;
};

Rgba8 pixel_at(const Image& image, int x, int y) {
    // Rows are stored from the top, one after another: (8, 45) in an image 90 wide is index 45 *
    // 90 + 8 = 4058. Nothing checks the range, so callers must stay inside the image.
    const std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
    // Red is the lowest byte and alpha the highest: 0xff0080ff gives r 255, g 128, b 0, a 255.
    return {static_cast<int>(p & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>((p >> 16) & 0xff), static_cast<int>(p >> 24)};
}

// The seat whose colour is nearest to the pixel.
int nearest_seat(Rgba8 p) {
    int best = -1;
    float best_distance = 1e9f;
    for (int seat = 0; seat < 4; ++seat) {
        const Colour c = seat_colour(seat);
        // Seat colours run from 0 to 1 and are scaled to the pixel's 0 to 255. Alpha plays no
        // part, so even a transparent pixel gets a seat; callers pick points that are drawn.
        const float dr = c.r * 255 - static_cast<float>(p.r);
        const float dg = c.g * 255 - static_cast<float>(p.g);
        const float db = c.b * 255 - static_cast<float>(p.b);
        const float distance = dr * dr + dg * dg + db * db;
        // The squared distance is enough to compare by. It is at most 3 * 255² = 195075, well
        // under the starting value, so some seat is always found, and a tie goes to the lower
        // number.
        if (distance < best_distance) {
            best_distance = distance;
            best = seat;
        }
    }
    return best;
}

TEST(Art, KnowsEverySpriteTheScenesUse) {
    std::vector<std::string> expected{"square",
                                      "cell",
                                      "circle",
                                      "ring",
                                      "panel",
                                      "button",
                                      "star",
                                      "arrow",
                                      "token_0",
                                      "token_1",
                                      "token_2",
                                      "token_3",
                                      "piece_0",
                                      "piece_1",
                                      "piece_2",
                                      "piece_3",
                                      "yard",
                                      "home_centre",
                                      "chip_1",
                                      "chip_2",
                                      "chip_3",
                                      "chip_4",
                                      "chip_5",
                                      "chip_6",
                                      "die_face_1",
                                      "die_face_2",
                                      "die_face_3",
                                      "die_face_4",
                                      "die_face_5",
                                      "die_face_6",
                                      "avatar_person",
                                      "avatar_computer",
                                      "tray_slot",
                                      "marker",
                                      "win_person",
                                      "win_computer",
                                      "win_ranking",
                                      "background",
                                      "icon_settings",
                                      "icon_sound_on",
                                      "icon_sound_off",
                                      "icon_music_on",
                                      "icon_music_off",
                                      "icon_back",
                                      "icon_share",
                                      "icon_rate",
                                      "icon_more",
                                      "icon_language",
                                      "logo",
                                      "dice_logo_ludo",
                                      "dice_logo_snakes",
                                      "snl_board_overlay"};
    // Sixteen more names, token_offer_0_1 to token_offer_3_4: seats count from 0 but token numbers
    // from 1.
    for (int seat = 0; seat < 4; ++seat) {
        for (int number = 1; number <= 4; ++number) {
            expected.push_back("token_offer_" + std::to_string(seat) + "_" +
                               std::to_string(number));
        }
    }
    const auto names = sprite_names();
    // As the expected names are all different, an equal count together with finding each of them
    // means that there is no further sprite. A new sprite therefore has to be listed here too.
    EXPECT_EQ(names.size(), expected.size());
    for (const std::string& name : expected) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST(Art, EverySpriteRendersAtSmallAndOddSizes) {
    for (const std::string_view name : sprite_names()) {
        for (const auto& [width, height] :
             {std::pair{24, 24}, std::pair{40, 17}, std::pair{3, 5}}) {
            const Image image = render_sprite(name, width, height);
            ASSERT_EQ(image.width, width) << name;
            ASSERT_EQ(image.height, height) << name;
            ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(width * height)) << name;
            // At 3x5 only the size is checked, as fine shapes may leave no pixel more than half
            // opaque there. The flat 40x17 image is still looked at.
            if (width >= 24) {
                const bool drawn = std::any_of(image.pixels.begin(), image.pixels.end(),
                                               [](std::uint32_t p) { return (p >> 24) > 128; });
                EXPECT_TRUE(drawn) << name << " at " << width << "x" << height;
            }
        }
    }
}

TEST(Art, UnknownNamesAndBadSizesGiveAnEmptyImage) {
    // token_4 is one past the last seat. The last case asks for 2^40 pixels, too many for a 32-bit
    // int and 4 TiB at four bytes each, so it has to be refused before any memory is taken.
    for (const auto& [name, width, height] :
         {std::tuple{std::string_view{"no_such_sprite"}, 32, 32},
          std::tuple{std::string_view{""}, 32, 32}, std::tuple{std::string_view{"token_4"}, 32, 32},
          std::tuple{std::string_view{"square"}, 0, 32},
          std::tuple{std::string_view{"square"}, 32, -1},
          std::tuple{std::string_view{"square"}, 1 << 20, 1 << 20}}) {
        const Image image = render_sprite(name, width, height);
        EXPECT_EQ(image.width, 0) << name;
        EXPECT_EQ(image.height, 0) << name;
        EXPECT_TRUE(image.pixels.empty()) << name;
    }
}

TEST(Art, PixelsAreRedInTheLowByteWithStraightAlpha) {
    const Image square = render_sprite("square", 4, 4);
    for (const std::uint32_t p : square.pixels) {
        EXPECT_EQ(p, 0xffffffffu);
    }
    // The left of the home centre is yellow: much red and green, little blue.
    const Image centre = render_sprite("home_centre", 90, 90);
    const Rgba8 left = pixel_at(centre, 8, 45);
    EXPECT_GT(left.r, 200);
    EXPECT_GT(left.g, 150);
    EXPECT_LT(left.b, 100);
    EXPECT_EQ(left.a, 255);
    // A half-covered edge pixel of a white disc stays white rather than turning grey.
    const Image circle = render_sprite("circle", 64, 64);
    for (const std::uint32_t p : circle.pixels) {
        // Coverage belongs in alpha alone: a half-covered white pixel is 0x80ffffff, where
        // premultiplied colour would give 0x80808080. Pixels with no alpha are skipped because
        // their colour is never seen.
        if ((p >> 24) > 0) {
            EXPECT_EQ(p & 0xffffff, 0xffffffu);
        }
    }
}

TEST(Art, HomeCentreTrianglesFaceTheirSeats) {
    const Image image = render_sprite("home_centre", 90, 90);
    EXPECT_EQ(nearest_seat(pixel_at(image, 10, 45)), 0); // left: yellow
    EXPECT_EQ(nearest_seat(pixel_at(image, 45, 10)), 1); // top: blue
    EXPECT_EQ(nearest_seat(pixel_at(image, 80, 45)), 2); // right: red
    EXPECT_EQ(nearest_seat(pixel_at(image, 45, 80)), 3); // bottom: green
}

// Which pixels of the middle of a sprite are near white: the seat mark, whatever the colour.
std::vector<bool> white_mark(const Image& image) {
    std::vector<bool> mask;
    // Keeps the middle four tenths each way, which leaves out a token's white rim. At 96 pixels
    // that is 28 to 66, so the mask holds 39 * 39 = 1521 entries.
    for (int y = image.height * 3 / 10; y < image.height * 7 / 10; ++y) {
        for (int x = image.width * 3 / 10; x < image.width * 7 / 10; ++x) {
            const Rgba8 p = pixel_at(image, x, y);
            // All three channels have to be high, so a bright seat colour that is low in one of
            // them does not count as white.
            mask.push_back(p.a > 200 && std::min({p.r, p.g, p.b}) > 225);
        }
    }
    return mask;
}

TEST(Art, TokensAndPiecesCarryADifferentMarkPerSeat) {
    for (const std::string prefix : {"token_", "piece_"}) {
        std::array<std::vector<bool>, 4> marks;
        for (int seat = 0; seat < 4; ++seat) {
            // All marks are drawn at one size, which makes the masks equally long, so that they
            // can be compared entry by entry.
            marks[seat] = white_mark(render_sprite(prefix + std::to_string(seat), 96, 96));
            // A mark that was missing altogether would still differ from the other three, so each
            // one must first show some white of its own.
            EXPECT_GT(std::count(marks[seat].begin(), marks[seat].end(), true), 20)
                << prefix << seat;
        }
        for (int a = 0; a < 4; ++a) {
            // Starting after a visits each of the six pairs of seats once and never compares a
            // seat with itself.
            for (int b = a + 1; b < 4; ++b) {
                int differing = 0;
                for (std::size_t i = 0; i < marks[a].size(); ++i) {
                    differing += marks[a][i] != marks[b][i] ? 1 : 0;
                }
                EXPECT_GT(differing, 40) << prefix << a << " and " << prefix << b;
            }
        }
    }
}

TEST(Art, TokensAndPiecesAreInTheirSeatColour) {
    for (int seat = 0; seat < 4; ++seat) {
        // Token: the face between the mark and the white rim. Piece: the base, below the mark.
        const Image token = render_sprite("token_" + std::to_string(seat), 100, 100);
        EXPECT_EQ(nearest_seat(pixel_at(token, 50, 72)), seat);
        const Image piece = render_sprite("piece_" + std::to_string(seat), 100, 100);
        EXPECT_EQ(nearest_seat(pixel_at(piece, 50, 82)), seat);
    }
}

// The overlay at a size where a square is `cell` pixels wide and high.
class Overlay : public ::testing::Test {
protected:
    // A square is 50 pixels wide and 40 high. The two differ, so mixing up the axes would show.
    static constexpr int width = 500;
    static constexpr int height = 400;
    static void SetUpTestSuite() {
        // Drawn once for the whole suite and owned by it until the tear-down. The tests share the
        // image and only read it.
        image_ = new Image(render_sprite("snl_board_overlay", width, height));
    }
    static void TearDownTestSuite() {
        delete image_;
        image_ = nullptr;
    }

    // Image-space centre of a square: column 0 on the left, row 0 at the bottom.
    static std::pair<float, float> centre(int square) {
        const BoardCell cell = board_cell(square);
        // The half moves to the middle of the square, and 9 minus the row turns the board's upward
        // rows into the image's downward ones: column 0, row 0 gives x = 0.5 * 50 = 25 and y = 9.5
        // * 40 = 380.
        return {(static_cast<float>(cell.column) + 0.5f) * width / 10.0f,
                (9.0f - static_cast<float>(cell.row) + 0.5f) * height / 10.0f};
    }

    static int alpha_at_centre(int square) {
        const auto [x, y] = centre(square);
        return pixel_at(*image_, static_cast<int>(x), static_cast<int>(y)).a;
    }

    static Image* image_;
};

Image* Overlay::image_ = nullptr;

TEST_F(Overlay, DrawsSomethingOnEveryJumpStartAndEnd) {
    for (const Jump& jump : jumps()) {
        // More than half opaque, so the faint edge of a shape is not enough.
        EXPECT_GT(alpha_at_centre(jump.from), 128) << "start " << jump.from;
        EXPECT_GT(alpha_at_centre(jump.to), 128) << "end " << jump.to;
    }
}

TEST_F(Overlay, LeavesSquaresFarFromEveryJumpClear) {
    // In square units, with (column, row) as coordinates.
    const auto distance_to_jump = [](int square, const Jump& jump) {
        const auto at = [](int n) {
            const BoardCell c = board_cell(n);
            return std::pair{static_cast<float>(c.column), static_cast<float>(c.row)};
        };
        const auto [px, py] = at(square);
        const auto [ax, ay] = at(jump.from);
        const auto [bx, by] = at(jump.to);
        const float dx = bx - ax;
        const float dy = by - ay;
        // Where along the jump, from 0 at its start to 1 at its end, the nearest point lies. For a
        // jump from (0, 0) to (0, 4), the square at (2, 2) gives 8 / 16 = 0.5 and a distance of 2;
        // one at (0, 6) gives 1.5, clamped to 1, and again 2. A jump must not end where it starts,
        // or this divides by zero.
        const float h =
            std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - ax - dx * h, py - ay - dy * h);
    };
    int clear_squares = 0;
    for (int square = 1; square <= 100; ++square) {
        float nearest = 1e9f;
        for (const Jump& jump : jumps()) {
            nearest = std::min(nearest, distance_to_jump(square, jump));
        }
        // Snakes and ladders have a width and may reach into the squares beside their line, so
        // only squares more than one unit away have to be clear.
        if (nearest > 1.0f) {
            ++clear_squares;
            EXPECT_LT(alpha_at_centre(square), 8) << "square " << square;
        }
    }
    // Squares 51, 81, 87 and 97 with this table: the check above must not be empty.
    EXPECT_GE(clear_squares, 4);
    // The first and last squares are not among the four above, being too near a jump for the loop
    // to test, so they are checked on their own.
    EXPECT_LT(alpha_at_centre(1), 8);
    EXPECT_LT(alpha_at_centre(100), 8);
}

TEST_F(Overlay, IsMostlyTransparent) {
    // Counts pixels with no alpha at all. The image has 500 * 400 = 200000 pixels, so more than
    // 66666 of them must be fully clear.
    const auto transparent = std::count_if(image_->pixels.begin(), image_->pixels.end(),
                                           [](std::uint32_t p) { return (p >> 24) == 0; });
    EXPECT_GT(transparent, static_cast<long>(image_->pixels.size() / 3));
}

} // namespace
} // namespace varnolet::assets
