// Text in other scripts without a shaper: the forms and the order a build of SDL2_ttf without
// HarfBuzz is given, and the start of a line in each direction.
#include "engine/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::sdl::FontFace;
using engine::sdl::without_shaper;

TEST(WithoutShaper, ArabicTakesThePresentationFormsOfItsPlacesInVisualOrder) {
    struct Case {
        const char* logical;
        const char* drawn;
    };
    for (const Case& c : {
             // alef alone, lam initial, ain medial, reh final; beh initial, yeh medial, teh
             // marbuta final: "Arabic"
             Case{"\u0627\u0644\u0639\u0631\u0628\u064a\u0629",
                  "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D"},
             // lam and alef make one ligature, alone and after a joining letter
             Case{"\u0644\u0627", "\uFEFB"},
             Case{"\u0628\u0644\u0627", "\uFEFC\uFE91"},
             // a letter with a vowel mark keeps it after itself; hamza joins neither side
             Case{"\u0628\u064e\u0621\u0628", "\uFE8F\uFE80\uFE8F\u064e"},
             // digits and spaces stay, only their order turns
             Case{"\u0628 1", "1 \uFE8F"},
         }) {
        EXPECT_EQ(without_shaper(c.logical, FontFace::arabic), c.drawn) << c.logical;
    }
}

TEST(WithoutShaper, DevanagariPutsTheVowelSignIBeforeItsConsonantOrConjunct) {
    // "Hindi": the sign i before ha.
    EXPECT_EQ(without_shaper("\u0939\u093f\u0902\u0926\u0940", FontFace::devanagari),
              "\u093f\u0939\u0902\u0926\u0940");
    // ksha (ka virama ssa) with i: before the whole conjunct.
    EXPECT_EQ(without_shaper("\u0915\u094d\u0937\u093f", FontFace::devanagari),
              "\u093f\u0915\u094d\u0937");
    // Latin is given as it is.
    EXPECT_EQ(without_shaper("Varnolet 1", FontFace::base), "Varnolet 1");
}

TEST(LineStart, IsTheLeftOrTheRightByTheParagraphsDirection) {
    using engine::TextAlign;
    using engine::sdl::resolved_align;
    EXPECT_EQ(resolved_align(TextAlign::start, false), TextAlign::left);
    EXPECT_EQ(resolved_align(TextAlign::start, true), TextAlign::right);
    EXPECT_EQ(resolved_align(TextAlign::left, true), TextAlign::left);
    EXPECT_EQ(resolved_align(TextAlign::center, true), TextAlign::center);
}

} // namespace
