// Runs, bidirectional order, line breaks and the composition of the shaped runs.
#include "engine/sdl/text_layout.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {
namespace {

// The bidirectional classes the layout tells apart: strong left-to-right, strong right-to-left,
// numbers, and the neutrals (spaces, punctuation, symbols) that take their neighbours' direction.
enum class Direction { left, right, number, neutral };

struct Character {
    char32_t code = 0;
    std::size_t begin = 0; // its bytes in the text
    std::size_t end = 0;
    FontFace face = FontFace::base;   // the face that draws it
    FontFace script = FontFace::base; // the script it is shaped as, whatever face draws it
    Direction direction = Direction::neutral;
    int level = 0; // the embedding level: even reads from the left, odd from the right
};

bool is_devanagari(char32_t c) {
    return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) ||
           (c >= 0x1CD0 && c <= 0x1CFF);
}

bool is_arabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

bool is_number(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

Direction direction_of(char32_t c) {
    if (is_number(c)) {
        return Direction::number;
    }
    if (is_arabic(c)) {
        // The Arabic comma is a separator like any comma; the other Arabic signs are letters.
        return c == 0x060C ? Direction::neutral : Direction::right;
    }
    if (is_devanagari(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) ||
        (c >= 0x0370 && c <= 0x052F)) {
        return Direction::left;
    }
    return Direction::neutral;
}

// The text's characters; a byte that starts no valid UTF-8 sequence reads as U+FFFD.
std::vector<Character> decode(std::string_view text) {
    std::vector<Character> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        char32_t code = 0xFFFD;
        std::size_t size = 1;
        if (length == 1) {
            code = lead;
        } else if (length > 1 && i + static_cast<std::size_t>(length) <= text.size()) {
            code = lead & (0x3F >> (length - 1));
            bool valid = true;
            for (int k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                valid = valid && (next & 0xC0) == 0x80;
                code = code << 6 | (next & 0x3F);
            }
            if (valid) {
                size = static_cast<std::size_t>(length);
            } else {
                code = 0xFFFD;
            }
        }
        Character character;
        character.code = code;
        character.begin = i;
        character.end = i + size;
        character.face = is_devanagari(code) ? FontFace::devanagari
                         : is_arabic(code)   ? FontFace::arabic
                                             : FontFace::base;
        character.script = character.face;
        character.direction = direction_of(code);
        characters.push_back(character);
        i += size;
    }
    return characters;
}

// Gives every character its embedding level (the resolution of weak and neutral types of the
// bidirectional algorithm, for a paragraph without explicit embeddings) and the face that draws
// it: a space, sign or digit among Devanagari or Arabic letters is drawn in their face when that
// face has it, so that a run is not broken for it.
void resolve(std::vector<Character>& characters, bool right_to_left, const FontOfFace& fonts) {
    const int paragraph = right_to_left ? 1 : 0;
    const Direction edge = right_to_left ? Direction::right : Direction::left;
    // The strong direction before each character (numbers count as right-to-left for neutrals).
    Direction before = edge;
    Direction last_strong = edge;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Character& c = characters[i];
        if (c.direction == Direction::left) {
            c.level = paragraph == 1 ? 2 : 0;
            before = last_strong = Direction::left;
        } else if (c.direction == Direction::right) {
            c.level = 1;
            before = last_strong = Direction::right;
        } else if (c.direction == Direction::number) {
            // A number after Latin letters (or at the start of a left-to-right paragraph) reads
            // as those letters do; otherwise it stands one level above the paragraph.
            c.level = paragraph == 0 && last_strong == Direction::left ? 0 : 2;
            before = Direction::right;
        } else {
            std::size_t next = i;
            while (next < characters.size() && characters[next].direction == Direction::neutral) {
                ++next;
            }
            Direction after = edge;
            if (next < characters.size()) {
                after = characters[next].direction == Direction::number
                            ? Direction::right
                            : characters[next].direction;
            }
            const Direction resolved = before == after ? before : edge;
            const int level = resolved == Direction::right ? 1 : (paragraph == 1 ? 2 : 0);
            for (std::size_t k = i; k < next; ++k) {
                characters[k].level = level;
            }
            i = next - 1;
        }
    }
    // Faces: signs and digits join the face of the letters they stand by.
    FontFace previous = FontFace::base;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Character& c = characters[i];
        if (c.face != FontFace::base) {
            previous = c.face;
            continue;
        }
        // Signs and digits are shaped as the letters beside them.
        if (c.direction != Direction::left) {
            c.script = previous;
        }
        if (c.direction == Direction::left) {
            previous = FontFace::base;
            continue;
        }
        FontFace wanted = previous;
        if (wanted == FontFace::base) {
            for (std::size_t k = i + 1; k < characters.size(); ++k) {
                if (characters[k].face != FontFace::base ||
                    characters[k].direction == Direction::left) {
                    wanted = characters[k].face;
                    break;
                }
            }
        }
        if (wanted != FontFace::base) {
            TTF_Font* font = fonts(wanted);
            if (font != nullptr && TTF_GlyphIsProvided32(font, c.code) != 0) {
                c.face = wanted;
            }
        }
    }
    // A letter whose face is missing, or lacks it, falls back to the base face.
    for (Character& c : characters) {
        if (c.face != FontFace::base) {
            TTF_Font* font = fonts(c.face);
            if (font == nullptr || TTF_GlyphIsProvided32(font, c.code) == 0) {
                c.face = FontFace::base;
            }
        }
    }
}

// A run of one face, one script and one level, as its characters' bytes.
struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
    FontFace face = FontFace::base;
    FontFace script = FontFace::base;
    int level = 0;
};

const char* script_of(FontFace face) {
    switch (face) {
    case FontFace::devanagari:
        return "Deva";
    case FontFace::arabic:
        return "Arab";
    case FontFace::base:
        break;
    }
    return "Latn";
}

// The font of a run, told the run's script and direction.
TTF_Font* prepared(const Run& run, const FontOfFace& fonts) {
    TTF_Font* font = fonts(run.face);
    if (font == nullptr && run.face != FontFace::base) {
        font = fonts(FontFace::base);
    }
    if (font != nullptr) {
        TTF_SetFontScriptName(font, script_of(run.script));
        TTF_SetFontDirection(font, run.level % 2 == 1 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    }
    return font;
}

// The runs of characters [first, last), in logical order.
std::vector<Run> runs_of(const std::vector<Character>& characters, std::size_t first,
                         std::size_t last) {
    std::vector<Run> runs;
    for (std::size_t i = first; i < last; ++i) {
        const Character& c = characters[i];
        if (!runs.empty() && runs.back().face == c.face && runs.back().script == c.script &&
            runs.back().level == c.level) {
            runs.back().end = c.end;
        } else {
            runs.push_back({c.begin, c.end, c.face, c.script, c.level});
        }
    }
    return runs;
}

// The runs in visual order: from the highest level down to the lowest odd one, every stretch of
// runs at that level or above is reversed.
void reorder(std::vector<Run>& runs) {
    int highest = 0;
    int lowest_odd = 1000;
    for (const Run& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2 == 1) {
            lowest_odd = std::min(lowest_odd, run.level);
        }
    }
    for (int level = highest; level >= lowest_odd && level >= 1; --level) {
        std::size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < runs.size() && runs[end].level >= level) {
                ++end;
            }
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
}

// The runs of the line of characters [first, last) in the order they are drawn from the left.
std::vector<Run> visual_order(const std::vector<Character>& characters, std::size_t first,
                              std::size_t last) {
    std::vector<Run> runs = runs_of(characters, first, last);
    reorder(runs);
    return runs;
}

// Without a shaper (a build of SDL2_ttf without HarfBuzz), a run is given to SDL_ttf as a shaper
// would have laid it out, as far as Unicode can say it: Arabic letters in the presentation forms
// of their place in the word, the lam-alef ligatures, in visual order; Devanagari's vowel sign i
// before the consonant it follows. Enough for short texts such as the names of the languages; a
// language written in these scripts is shown by a build with the shaper.

// The presentation forms of the Arabic letters U+0621 to U+064A: the isolated form, and whether
// the letter joins the one after it (dual-joining: isolated, final, initial, medial forms follow
// each other from it) or only the one before (isolated, final). 0: no forms (not a letter).
struct ArabicForms {
    char32_t isolated;
    bool dual;
};
constexpr ArabicForms arabic_forms[] = {
    {0xFE80, false}, {0xFE81, false}, {0xFE83, false}, {0xFE85, false}, {0xFE87, false},
    {0xFE89, true},  {0xFE8D, false}, {0xFE8F, true},  {0xFE93, false}, {0xFE95, true},
    {0xFE99, true},  {0xFE9D, true},  {0xFEA1, true},  {0xFEA5, true},  {0xFEA9, false},
    {0xFEAB, false}, {0xFEAD, false}, {0xFEAF, false}, {0xFEB1, true},  {0xFEB5, true},
    {0xFEB9, true},  {0xFEBD, true},  {0xFEC1, true},  {0xFEC5, true},  {0xFEC9, true},
    {0xFECD, true},  {0, false},      {0, false},      {0, false},      {0, false},
    {0, false},      {0, false},      {0xFED1, true},  {0xFED5, true},  {0xFED9, true},
    {0xFEDD, true},  {0xFEE1, true},  {0xFEE5, true},  {0xFEE9, true},  {0xFEED, false},
    {0xFEEF, false}, {0xFEF1, true},
};

const ArabicForms* forms_of(char32_t c) {
    if (c < 0x0621 || c > 0x064A || arabic_forms[c - 0x0621].isolated == 0) {
        return nullptr;
    }
    return &arabic_forms[c - 0x0621];
}

// Marks that sit on a letter and do not break its joining (the short vowels and their kin).
bool is_arabic_mark(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The hamza stands alone: it joins neither side.
constexpr char32_t hamza = 0x0621;
constexpr char32_t hamza_form = 0xFE80;

// An Arabic run in presentation forms, clusters (a letter with its marks) in visual order.
std::string arabic_without_shaper(std::string_view part) {
    std::vector<Character> characters = decode(part);
    // The letter before and after each one that it could join, marks skipped.
    const auto joins_after = [&](std::size_t i) {
        const ArabicForms* forms = forms_of(characters[i].code);
        return forms != nullptr && forms->dual && characters[i].code != hamza;
    };
    const auto neighbour = [&](std::size_t i, int step) -> const ArabicForms* {
        for (auto k = static_cast<std::ptrdiff_t>(i) + step;
             k >= 0 && k < static_cast<std::ptrdiff_t>(characters.size()); k += step) {
            const char32_t c = characters[static_cast<std::size_t>(k)].code;
            if (!is_arabic_mark(c)) {
                return forms_of(c);
            }
        }
        return nullptr;
    };
    std::vector<std::vector<char32_t>> clusters;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i].code;
        if (is_arabic_mark(c) && !clusters.empty()) {
            clusters.back().push_back(c);
            continue;
        }
        const ArabicForms* forms = forms_of(c);
        if (forms == nullptr || c == hamza) {
            clusters.push_back({forms != nullptr ? forms->isolated : c});
            continue;
        }
        std::size_t before = i;
        while (before > 0 && is_arabic_mark(characters[before - 1].code)) {
            --before;
        }
        const bool joined_before = before > 0 && joins_after(before - 1);
        const ArabicForms* next = neighbour(i, 1);
        const bool joined_after = forms->dual && next != nullptr && next->isolated != hamza_form;
        // Lam and the alef after it make one ligature.
        std::size_t alef = i + 1;
        if (c == 0x0644 && alef < characters.size()) {
            const char32_t a = characters[alef].code;
            const int ligature = a == 0x0622   ? 0
                                 : a == 0x0623 ? 1
                                 : a == 0x0625 ? 2
                                 : a == 0x0627 ? 3
                                               : -1;
            if (ligature >= 0) {
                clusters.push_back(
                    {static_cast<char32_t>(0xFEF5 + 2 * ligature + (joined_before ? 1 : 0))});
                ++i;
                continue;
            }
        }
        char32_t shown = forms->isolated;
        if (joined_before && joined_after) {
            shown += 3;
        } else if (joined_after) {
            shown += 2;
        } else if (joined_before) {
            shown += 1;
        }
        clusters.push_back({shown});
    }
    std::string out;
    for (auto cluster = clusters.rbegin(); cluster != clusters.rend(); ++cluster) {
        for (const char32_t c : *cluster) {
            append_utf8(out, c);
        }
    }
    return out;
}

// A Devanagari run with each vowel sign i moved before the consonant (or conjunct) it follows.
std::string devanagari_without_shaper(std::string_view part) {
    const std::vector<Character> characters = decode(part);
    std::vector<char32_t> codes;
    codes.reserve(characters.size());
    for (const Character& c : characters) {
        codes.push_back(c.code);
    }
    constexpr char32_t sign_i = 0x093F;
    constexpr char32_t virama = 0x094D;
    const auto consonant = [](char32_t c) {
        return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F);
    };
    for (std::size_t i = 1; i < codes.size(); ++i) {
        if (codes[i] != sign_i) {
            continue;
        }
        // The start of the cluster: back over a nukta and over "consonant virama" pairs.
        std::size_t start = i - 1;
        if (codes[start] == 0x093C && start > 0) {
            --start;
        }
        while (start >= 2 && codes[start - 1] == virama && consonant(codes[start - 2])) {
            start -= 2;
        }
        if (consonant(codes[start])) {
            codes.erase(codes.begin() + static_cast<std::ptrdiff_t>(i));
            codes.insert(codes.begin() + static_cast<std::ptrdiff_t>(start), sign_i);
        }
    }
    std::string out;
    for (const char32_t c : codes) {
        append_utf8(out, c);
    }
    return out;
}

// What SDL_ttf is given for a run: the run itself, or without a shaper its laid-out form.
std::string drawn_text(std::string_view text, const Run& run) {
    const std::string_view part = text.substr(run.begin, run.end - run.begin);
    static const bool shaper = shapes_text();
    return shaper ? std::string(part) : without_shaper(part, run.script);
}

int run_width(std::string_view text, const Run& run, const FontOfFace& fonts) {
    TTF_Font* font = prepared(run, fonts);
    if (font == nullptr) {
        return 0;
    }
    const std::string part = drawn_text(text, run);
    int width = 0;
    int height = 0;
    return TTF_SizeUTF8(font, part.c_str(), &width, &height) == 0 ? width : 0;
}

int width_of(std::string_view text, const std::vector<Character>& characters, std::size_t first,
             std::size_t last, const FontOfFace& fonts) {
    int width = 0;
    for (const Run& run : runs_of(characters, first, last)) {
        width += run_width(text, run, fonts);
    }
    return width;
}

// A line: characters [first, last) of the text.
struct Line {
    std::size_t first = 0;
    std::size_t last = 0;
};

// The lines: breaks at spaces, the first word of a line kept whole even when it is too wide.
std::vector<Line> break_lines(std::string_view text, const std::vector<Character>& characters,
                              int wrap_pixels, const FontOfFace& fonts) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start <= characters.size()) {
        // The end of this paragraph of the text.
        std::size_t paragraph_end = start;
        while (paragraph_end < characters.size() && characters[paragraph_end].code != '\n') {
            ++paragraph_end;
        }
        std::size_t line_start = start;
        while (true) {
            std::size_t line_end = paragraph_end;
            if (wrap_pixels > 0 &&
                width_of(text, characters, line_start, paragraph_end, fonts) > wrap_pixels) {
                // The last space before which the line still fits; when even the first word is
                // too wide, the space after it.
                std::size_t fitting = 0;
                std::size_t first_space = 0;
                for (std::size_t i = line_start + 1; i < paragraph_end; ++i) {
                    if (characters[i].code != ' ') {
                        continue;
                    }
                    if (first_space == 0) {
                        first_space = i;
                    }
                    if (width_of(text, characters, line_start, i, fonts) > wrap_pixels) {
                        break;
                    }
                    fitting = i;
                }
                if (fitting != 0) {
                    line_end = fitting;
                } else if (first_space != 0) {
                    line_end = first_space;
                }
            }
            lines.push_back({line_start, line_end});
            if (line_end >= paragraph_end) {
                break;
            }
            line_start = line_end;
            while (line_start < paragraph_end && characters[line_start].code == ' ') {
                ++line_start;
            }
        }
        start = paragraph_end + 1;
    }
    return lines;
}

// Copies `part` onto `target` at (x, y), keeping the greater coverage where glyphs overlap: both
// hold white pixels, so coverage is all that differs.
void merge(SDL_Surface* part, SDL_Surface* target, int x, int y) {
    if (SDL_LockSurface(part) != 0) {
        return;
    }
    for (int row = 0; row < part->h; ++row) {
        const int to_row = y + row;
        if (to_row < 0 || to_row >= target->h) {
            continue;
        }
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(part->pixels) + row * part->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                    to_row * target->pitch);
        for (int column = 0; column < part->w; ++column) {
            const int to_column = x + column;
            if (to_column < 0 || to_column >= target->w) {
                continue;
            }
            const std::uint32_t alpha = std::max(from[column] >> 24, to[to_column] >> 24);
            to[to_column] = alpha << 24 | 0x00FFFFFFU;
        }
    }
    SDL_UnlockSurface(part);
}

} // namespace

bool needs_layout(std::string_view text, bool right_to_left) {
    if (right_to_left) {
        return true;
    }
    for (const Character& c : decode(text)) {
        if (c.face != FontFace::base) {
            return true;
        }
    }
    return false;
}

std::string without_shaper(std::string_view run, FontFace script) {
    switch (script) {
    case FontFace::arabic:
        return arabic_without_shaper(run);
    case FontFace::devanagari:
        return devanagari_without_shaper(run);
    case FontFace::base:
        break;
    }
    return std::string(run);
}

bool shapes_text() {
    int major = 0;
    int minor = 0;
    int patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    return major != 0 || minor != 0 || patch != 0;
}

TextAlign resolved_align(TextAlign align, bool right_to_left) {
    if (align == TextAlign::start) {
        return right_to_left ? TextAlign::right : TextAlign::left;
    }
    return align;
}

SDL_Surface* render_text(std::string_view text, const TextStyle& style, const FontOfFace& fonts) {
    TTF_Font* base = fonts(FontFace::base);
    if (base == nullptr || text.empty()) {
        return nullptr;
    }
    std::vector<Character> characters = decode(text);
    resolve(characters, style.right_to_left, fonts);
    // Every line as tall as the tallest face in the text needs, on one baseline.
    int ascent = TTF_FontAscent(base);
    int line_height = TTF_FontLineSkip(base);
    for (const FontFace face : {FontFace::devanagari, FontFace::arabic}) {
        const bool used = std::any_of(characters.begin(), characters.end(),
                                      [face](const Character& c) { return c.face == face; });
        if (TTF_Font* font = used ? fonts(face) : nullptr) {
            ascent = std::max(ascent, TTF_FontAscent(font));
            line_height = std::max(line_height, TTF_FontLineSkip(font));
        }
    }
    const std::vector<Line> lines = break_lines(text, characters, style.wrap_pixels, fonts);
    struct Placed {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<std::vector<Placed>> rendered(lines.size());
    std::vector<int> widths(lines.size(), 0);
    int widest = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        for (const Run& run : visual_order(characters, lines[l].first, lines[l].last)) {
            TTF_Font* font = prepared(run, fonts);
            const std::string part = drawn_text(text, run);
            SDL_Surface* surface =
                font != nullptr ? TTF_RenderUTF8_Blended(font, part.c_str(), {255, 255, 255, 255})
                                : nullptr;
            if (surface != nullptr) {
                rendered[l].push_back({surface, TTF_FontAscent(font)});
                widths[l] += surface->w;
            }
        }
        widest = std::max(widest, widths[l]);
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, widest), std::max(1, line_height * static_cast<int>(lines.size())), 32,
        SDL_PIXELFORMAT_ARGB8888);
    const TextAlign align = resolved_align(style.align, style.right_to_left);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        int x = 0;
        if (align == TextAlign::center) {
            x = (widest - widths[l]) / 2;
        } else if (align == TextAlign::right) {
            x = widest - widths[l];
        }
        const int baseline = static_cast<int>(l) * line_height + ascent;
        for (const Placed& placed : rendered[l]) {
            if (target != nullptr) {
                merge(placed.surface, target, x, baseline - placed.ascent);
            }
            x += placed.surface->w;
            SDL_FreeSurface(placed.surface);
        }
    }
    return target;
}

std::vector<std::string> visual_runs(std::string_view line, bool right_to_left,
                                     const FontOfFace& fonts) {
    std::vector<Character> characters = decode(line);
    resolve(characters, right_to_left, fonts);
    std::vector<std::string> parts;
    for (const Run& run : visual_order(characters, 0, characters.size())) {
        parts.emplace_back(line.substr(run.begin, run.end - run.begin));
    }
    return parts;
}

int widest_word(std::string_view text, const TextStyle& style, const FontOfFace& fonts) {
    std::vector<Character> characters = decode(text);
    resolve(characters, style.right_to_left, fonts);
    int widest = 0;
    std::size_t word = 0;
    for (std::size_t i = 0; i <= characters.size(); ++i) {
        if (i == characters.size() || characters[i].code == ' ' || characters[i].code == '\n') {
            if (i > word) {
                widest = std::max(widest, width_of(text, characters, word, i, fonts));
            }
            word = i + 1;
        }
    }
    return widest;
}

} // namespace engine::sdl
