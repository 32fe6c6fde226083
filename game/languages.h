// The languages the app speaks, how a system's or a person's language names one of them, and the
// choice of the language in force at start-up and on the settings panel. Their translations are
// the catalogs compiled from po/*.po into the program (game/catalogs.h).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace varnolet {

struct AppLanguage {
    std::string_view code;        // BCP 47: what --lang takes, the preferences and the state hold
    std::string_view catalog;     // the po/ file of its translations (empty for English)
    std::string_view native_name; // how its speakers name it, as the language choice shows it
    std::string_view script;      // ISO 15924, for the text shaper
    bool right_to_left;
};

// In the order the language choice lists them; English, the source language, first.
inline constexpr std::array<AppLanguage, 7> app_languages{{
    {"en", "", "English", "Latn", false},
    {"hi", "hi", "\u0939\u093f\u0902\u0926\u0940", "Deva", false},
    {"es", "es", "Espa\u00f1ol", "Latn", false},
    {"pt-BR", "pt_BR", "Portugu\u00eas (Brasil)", "Latn", false},
    {"fr", "fr", "Fran\u00e7ais", "Latn", false},
    {"id", "id", "Bahasa Indonesia", "Latn", false},
    {"ar", "ar", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629", "Arab", true},
}};

// The app's language that a language tag names: BCP 47 ("pt-BR", "es-419") or POSIX ("fr_CA.UTF-8",
// "pt_PT@euro"), in any case. A tag of a language the app has in another region names that one
// ("pt-PT" names Brazilian Portuguese); "in" is the old code of Indonesian. Null for any other
// tag, and for "C" and "POSIX".
const AppLanguage* find_app_language(std::string_view tag);

// The first of `preferred` (a system's languages, most wanted first) that the app speaks, else
// English.
const AppLanguage& preferred_language(std::span<const std::string> preferred);

// The index of `language` in app_languages.
std::size_t language_index(const AppLanguage& language);

// Puts `language` in force: its catalog, script and direction.
void use_language(const AppLanguage& language);

// The language in force, as one of the app's.
const AppLanguage& current_language();

// The language a window starts in: the one given on the command line, else the one chosen on the
// settings panel and remembered in `engine`'s preferences, else the first of the system's that the
// app speaks, else English. Put in force before the first scene is built.
const AppLanguage& start_language(engine::Engine& engine, std::string_view command_line,
                                  std::span<const std::string> system_languages);

} // namespace varnolet
