// The catalog reader, the language in force and the shown texts.
#include "engine/translation.h"

#include "engine/components.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

#include <cstdint>
#include <utility>

namespace engine {
namespace {

// Read low byte first, as the reader starts out, a little-endian file yields this value and a
// big-endian one yields the next, the same four bytes reversed.
constexpr std::uint32_t mo_magic = 0x950412de;
constexpr std::uint32_t mo_magic_swapped = 0xde120495;
// What separates a context from its English text in a catalog's keys.
constexpr char context_separator = '\x04';

// Constructed at the first call, so a text translated during another file's static initialization
// still finds a valid Language.
Language& language_in_force() {
    static Language current;
    return current;
}

// Without a context the separator is left out too, since a key starting with it would never match
// a context-free entry.
std::string key_of(std::string_view context, std::string_view english) {
    if (context.empty()) {
        return std::string(english);
    }
    std::string key(context);
    key += context_separator;
    key += english;
    return key;
}

// Returns a copy, so the text outlives a catalog released by a later change of language.
std::string lookup(std::string_view context, std::string_view english) {
    const Language& current = language_in_force();
    if (current.catalog != nullptr) {
        if (const std::string* found = current.catalog->find(context, english)) {
            return *found;
        }
    }
    return std::string(english);
}

} // namespace

std::optional<Catalog> Catalog::from_mo(std::span<const unsigned char> bytes) {
    bool swapped = false;
    // A 32-bit word at `at`, or nothing past the end.
    const auto word = [&](std::size_t at) -> std::optional<std::uint32_t> {
        // The first test keeps the unsigned subtraction from wrapping. With 10 bytes, a word at 6
        // is read and one at 7 is refused.
        if (at > bytes.size() || bytes.size() - at < 4) {
            return std::nullopt;
        }
        const std::uint32_t b0 = bytes[at];
        const std::uint32_t b1 = bytes[at + 1];
        const std::uint32_t b2 = bytes[at + 2];
        const std::uint32_t b3 = bytes[at + 3];
        return swapped ? b0 << 24 | b1 << 16 | b2 << 8 | b3 : b3 << 24 | b2 << 16 | b1 << 8 | b0;
    };
    const std::optional<std::uint32_t> magic = word(0);
    if (!magic || (*magic != mo_magic && *magic != mo_magic_swapped)) {
        return std::nullopt;
    }
    // The word reader captures this flag by reference, so it must be set before any later field is
    // read.
    swapped = *magic == mo_magic_swapped;
    const std::optional<std::uint32_t> revision = word(4);
    const std::optional<std::uint32_t> count = word(8);
    const std::optional<std::uint32_t> originals = word(12);
    const std::optional<std::uint32_t> translations = word(16);
    // Only the major revision 0 is the format read here.
    if (!revision || (*revision >> 16) != 0 || !count || !originals || !translations) {
        return std::nullopt;
    }
    // The string that the table entry at `at` describes (its length, then its offset).
    const auto string_at = [&](std::size_t at) -> std::optional<std::string_view> {
        const std::optional<std::uint32_t> length = word(at);
        const std::optional<std::uint32_t> offset = word(at + 4);
        // Comparing the length with what remains avoids an overflowing sum: in 100 bytes, offset
        // 90 allows length 10 but not 11.
        if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset < *length) {
            return std::nullopt;
        }
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + *offset, *length);
    };
    Catalog catalog;
    // A count too large for the file needs no check of its own: an entry past the end fails in
    // string_at, and one bad entry rejects the whole catalog.
    for (std::size_t i = 0; i < *count; ++i) {
        const std::optional<std::string_view> english = string_at(*originals + 8 * i);
        const std::optional<std::string_view> translated = string_at(*translations + 8 * i);
        if (!english || !translated) {
            return std::nullopt;
        }
        // Kept, the header would be shown as the translation of an empty text.
        if (english->empty()) {
            continue; // the header
        }
        // A plural entry holds its forms separated by NUL: the first one stands for them all.
        const std::string_view singular = english->substr(0, english->find('\0'));
        // Without a NUL, find gives npos and substr takes the whole string.
        const std::string_view first_form = translated->substr(0, translated->find('\0'));
        // The views point into the caller's bytes, so both strings are copied here. Of duplicate
        // keys, the first stays.
        catalog.entries_.emplace(std::string(singular), std::string(first_form));
    }
    return catalog;
}

// The pointer refers into this catalog's map and is valid only while the catalog lives.
const std::string* Catalog::find(std::string_view context, std::string_view english) const {
    const auto found = entries_.find(key_of(context, english));
    return found != entries_.end() ? &found->second : nullptr;
}

const Language& language() {
    return language_in_force();
}

// Texts already on screen keep their old strings until show_texts_again runs.
void set_language(Language language) {
    language_in_force() = std::move(language);
}

std::string translate(std::string_view english) {
    return lookup({}, english);
}

std::string translate_in(std::string_view context, std::string_view english) {
    return lookup(context, english);
}

Message::Message(std::string_view english, std::initializer_list<Message> arguments)
    : text_(english), arguments_(arguments) {}

Message Message::in_context(std::string_view context, std::string_view english,
                            std::initializer_list<Message> arguments) {
    Message message(english, arguments);
    message.context_ = context;
    return message;
}

Message Message::verbatim(std::string_view text) {
    Message message(text);
    message.verbatim_ = true;
    return message;
}

std::string Message::shown() const {
    return shown(true);
}

std::string Message::english() const {
    return shown(false);
}

// Arguments are rendered recursively in the same language as the pattern. Lookup comes before
// filling, so a translation may reorder its placeholders.
std::string Message::shown(bool translated) const {
    std::string pattern = verbatim_ || !translated ? text_ : lookup(context_, text_);
    if (arguments_.empty()) {
        return pattern;
    }
    std::vector<std::string> filled;
    filled.reserve(arguments_.size());
    for (const Message& argument : arguments_) {
        filled.push_back(argument.shown(translated));
    }
    return fill_placeholders(pattern, filled);
}

// Objects whose message is empty keep their text, while the others have theirs overwritten.
void show_texts_again(Scene& scene) {
    scene.for_each_object([](SceneObject& object) {
        if (UiText* text = object.ui_text(); text != nullptr && !text->message.empty()) {
            text->text = text->message.shown();
        }
        if (TextMesh* text = object.text_mesh(); text != nullptr && !text->message.empty()) {
            text->text = text->message.shown();
        }
    });
}

// One pass over the pattern: inserted text is not scanned again, so an argument containing "{1}"
// stays literal.
std::string fill_placeholders(std::string_view pattern, std::span<const std::string> arguments) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only one digit is accepted, so "{10}" is copied as written.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (index < arguments.size()) {
                text += arguments[index];
                // With the loop's own increment this skips all three characters of the
                // placeholder.
                i += 2;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

} // namespace engine
