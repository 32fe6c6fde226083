// The texts the app shows, in the language in force. English is the source language: every shown
// text is written in English in the code, marked for the extraction step (scripts/translations.sh
// collects the marked texts into po/varnolet.pot), and looked up here in the catalog of the
// language in force at the moment it is shown; a text the catalog lacks is shown in English.
//
// Marking: `translate("Yes")` translates at once; `translatable("Yes")` only marks a literal that
// is translated later (a table's entry); `Message("{0} turn", {...})` keeps a text with
// placeholders and its arguments, so that it can be shown again when the language changes. The
// `_in` forms take a context first, for an English word that other languages say in more than
// one way ("Red" on a button and "Red" inside a sentence).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

// The translations of one language, read from a compiled gettext catalog (.mo).
class Catalog {
public:
    // The catalog in `bytes` (a .mo file in either byte order); nothing when they are not one.
    // Untranslated and fuzzy entries are not in a compiled catalog, and its header is dropped.
    static std::optional<Catalog> from_mo(std::span<const unsigned char> bytes);

    // The translation of `english` in `context` (empty: none), or null.
    const std::string* find(std::string_view context, std::string_view english) const;
    // Every translation, keyed as gettext stores them: "context\x04english", or the English alone.
    const std::unordered_map<std::string, std::string>& entries() const { return entries_; }

private:
    std::unordered_map<std::string, std::string> entries_;
};

// The language texts are shown in, and how its script is written.
struct Language {
    std::string code = "en";                // BCP 47, as the driver's state names it
    std::string script = "Latn";            // ISO 15924, for the text shaper
    bool right_to_left = false;             // lines read from the right; text starts at the right
    std::shared_ptr<const Catalog> catalog; // none: English
};

// The language in force. Set by a host before the scene is built and by the language choice
// between frames; read by every shown text and by the renderers. English until set.
const Language& language();
void set_language(Language language);

// Marks `english` for the extraction step and returns it untranslated.
constexpr const char* translatable(const char* english) {
    return english;
}
constexpr const char* translatable_in(const char* /*context*/, const char* english) {
    return english;
}

// `english` in the language in force (as written when the catalog lacks it).
std::string translate(std::string_view english);
std::string translate_in(std::string_view context, std::string_view english);

// A shown text kept in English: a marked text with an optional context whose placeholders {0} to
// {9} take the arguments, themselves messages; or a verbatim text (a number) shown as it is.
class Message {
public:
    Message() = default;
    // The argument is a marked English text; a literal here is marked by this very call.
    explicit Message(std::string_view english, std::initializer_list<Message> arguments = {});
    static Message in_context(std::string_view context, std::string_view english,
                              std::initializer_list<Message> arguments = {});
    static Message verbatim(std::string_view text);

    // The text in the language in force, the arguments put in their places.
    std::string shown() const;
    // The same in English.
    std::string english() const;

    bool empty() const { return text_.empty() && arguments_.empty(); }
    bool operator==(const Message&) const = default;

private:
    std::string shown(bool translated) const;

    std::string context_;
    std::string text_;
    std::vector<Message> arguments_;
    bool verbatim_ = false;
};

// Shows every text of `scene` that holds a message again, in the language in force: what a change
// of language does to what is on screen.
void show_texts_again(Scene& scene);

// Puts the arguments into the placeholders {0} to {9} of `pattern`; a placeholder without an
// argument, and any other brace, stays as written.
std::string fill_placeholders(std::string_view pattern, std::span<const std::string> arguments);

} // namespace engine
