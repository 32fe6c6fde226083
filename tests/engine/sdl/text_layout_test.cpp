// Text in other scripts: the order of a line's runs in each direction, the forms and the order a
// build of SDL2_ttf without HarfBuzz is given, and the start of a line in each direction.
#include "engine/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::sdl::FontFace;
using engine::sdl::without_shaper;

TEST(VisualOrder, ArabicReadsFromTheRightWithNumbersAndLatinWordsFromTheLeft) {
    // No script's face: the runs are told apart by script and direction alone.
    const engine::sdl::FontOfFace no_faces = [](FontFace) -> TTF_Font* {
        return nullptr;
    };
    struct Case {
        const char* line;
        bool right_to_left;
        std::vector<std::string> drawn; // the runs from the left
    };
    for (const Case& c : {
             // "3 players": the number first, so at the right
             Case{"3 لاعبين", true, {"لاعبين", " ", "3"}},
             // "Turn 12": the number last, at the left, its digits still from the left
             Case{"الدور 12", true, {"12", "الدور "}},
             // "Exit Varnolet?": the Latin name inside, the question mark at the far left
             Case{"الخروج من Varnolet؟", true, {"؟", "Varnolet", "الخروج من "}},
             Case{"Varnolet", true, {"Varnolet"}},
             // An Arabic word and the number after it inside a line that reads from the left
             Case{"Ludo العربية 2", false, {"Ludo ", "2", "العربية "}},
             // Latin and Devanagari with their numbers: one run each, as written
             Case{"Player 1", false, {"Player 1"}},
             Case{"खिलाड़ी 2", false, {"खिलाड़ी 2"}},
         }) {
        EXPECT_EQ(engine::sdl::visual_runs(c.line, c.right_to_left, no_faces), c.drawn) << c.line;
    }
}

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
