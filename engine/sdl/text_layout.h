// Lines of text in more than one script and direction: what SDL_ttf's own wrapped rendering does
// not do. A text is split into runs of one font and one direction (Devanagari and Arabic letters
// in the faces that have them, the rest in the base face), its lines are broken between words,
// the runs of each line are put in visual order as the Unicode bidirectional algorithm orders them
// (numbers and Latin words read left to right inside Arabic), and each run is shaped by SDL_ttf
// for its script and direction. Texts of the base face that read left to right keep SDL_ttf's own
// rendering, so their pixels stay exactly as they were.
#pragma once

#include "engine/components.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// The font faces a text may need, by the script of its letters.
enum class FontFace { base, devanagari, arabic };

// The font of a face at the size and weight being laid out; null when that face is missing.
using FontOfFace = std::function<TTF_Font*(FontFace face)>;

struct TextStyle {
    int wrap_pixels = 0; // 0: one line, however long
    TextAlign align = TextAlign::center;
    bool right_to_left = false; // the paragraph reads from the right
};

// Whether `text` needs the layout below: it holds Devanagari or Arabic letters, or the paragraph
// reads from the right.
bool needs_layout(std::string_view text, bool right_to_left);

// The text as white pixels with coverage in alpha (ARGB8888), lines aligned as `style` says and
// as wide as the widest; null when no font could draw it. The caller frees it.
SDL_Surface* render_text(std::string_view text, const TextStyle& style, const FontOfFace& fonts);

// The runs of one line, each in its characters' logical order, in the order they are drawn from
// the left: a run reads in one direction and is shaped in one face.
std::vector<std::string> visual_runs(std::string_view line, bool right_to_left,
                                     const FontOfFace& fonts);

// The width of the text's widest word as laid out: wider than the wrap width, the word is broken.
int widest_word(std::string_view text, const TextStyle& style, const FontOfFace& fonts);

// Whether SDL_ttf shapes text (it was built with HarfBuzz). Without, Devanagari and Arabic are not
// drawn as they are written: a host that lacks it loads the build that has it for them.
bool shapes_text();

// A run of one script as a build without a shaper gives it to SDL_ttf: Arabic letters in the
// presentation forms of their place in the word (and the lam-alef ligatures), in visual order;
// Devanagari's vowel sign i before its consonant. Other scripts as they are.
std::string without_shaper(std::string_view run, FontFace script);

// Where a text aligned `align` in a paragraph of this direction starts: `start` is the left of a
// paragraph that reads from the left, the right of one that reads from the right.
TextAlign resolved_align(TextAlign align, bool right_to_left);

} // namespace engine::sdl
