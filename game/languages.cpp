// Matching language tags to the app's languages, and putting one in force.
#include "game/languages.h"

#include "engine/engine.h"
#include "engine/translation.h"
#include "game/catalogs.h"
#include "game/prefrence_sc.h"

#include <algorithm>
#include <map>
#include <memory>

namespace varnolet {
namespace {

// Turns a language tag into an entry of app_languages and makes that entry the engine's language.
// Tags are normalised first, then compared whole, then by primary subtag; start_language() tries
// its sources in order through this same lookup and passes the winner to use_language(). The
// engine alone holds the language in force, and current_language() finds the entry again from its
// code.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "pt_BR.UTF-8@euro" and "PT-br" alike read "pt-br".
std::string normalised(std::string_view tag) {
    // With neither mark in the tag both searches give npos, and substr() then keeps the whole tag.
    // In "pt_BR.UTF-8@euro" the dot at 5 comes first, which leaves "pt_BR".
    const std::size_t end = std::min(tag.find('.'), tag.find('@'));
    std::string result;
    for (const char c : tag.substr(0, end)) {
        result += c == '_' ? '-' : lower(c);
    }
    return result;
}

std::string_view primary_subtag(std::string_view tag) {
    return tag.substr(0, tag.find('-'));
}

// The parsed catalogs, each read once from the program's data.
std::shared_ptr<const engine::Catalog> catalog_of(const AppLanguage& language) {
    static std::map<std::string_view, std::shared_ptr<const engine::Catalog>> parsed;
    if (language.catalog.empty()) {
        return nullptr;
    }
    // The keys are views, so the text behind language.catalog must outlive this static map; the
    // literals in app_languages do.
    const auto found = parsed.find(language.catalog);
    if (found != parsed.end()) {
        return found->second;
    }
    std::optional<engine::Catalog> catalog =
        engine::Catalog::from_mo(compiled_catalog(language.catalog));
    auto shared = catalog ? std::make_shared<const engine::Catalog>(std::move(*catalog)) : nullptr;
    // A catalog that did not parse is stored too, as null, so later calls return that null without
    // parsing again.
    parsed.emplace(language.catalog, shared);
    return shared;
}

} // namespace

const AppLanguage* find_app_language(std::string_view tag) {
    const std::string wanted = normalised(tag);
    for (const AppLanguage& language : app_languages) {
        if (normalised(language.code) == wanted) {
            return &language;
        }
    }
    // No whole tag matched, so the part before the first hyphen decides: "pt-PT" gives "pt", which
    // meets the "pt" of "pt-BR". The first entry in list order wins.
    std::string_view primary = primary_subtag(wanted);
    if (primary == "in") {
        primary = "id";
    }
    for (const AppLanguage& language : app_languages) {
        if (primary_subtag(normalised(language.code)) == primary) {
            return &language;
        }
    }
    return nullptr;
}

const AppLanguage& preferred_language(std::span<const std::string> preferred) {
    for (const std::string& tag : preferred) {
        if (const AppLanguage* language = find_app_language(tag)) {
            return *language;
        }
    }
    return app_languages.front();
}

std::size_t language_index(const AppLanguage& language) {
    // Pointer subtraction needs `language` to be an element of app_languages itself, not a copy of
    // one.
    return static_cast<std::size_t>(&language - app_languages.data());
}

void use_language(const AppLanguage& language) {
    engine::Language in_force;
    in_force.code = language.code;
    in_force.script = language.script;
    in_force.right_to_left = language.right_to_left;
    in_force.catalog = catalog_of(language);
    engine::set_language(std::move(in_force));
}

const AppLanguage& current_language() {
    const AppLanguage* found = find_app_language(engine::language().code);
    return found != nullptr ? *found : app_languages.front();
}

const AppLanguage& start_language(engine::Engine& engine, std::string_view command_line,
                                  std::span<const std::string> system_languages) {
    const AppLanguage* chosen = nullptr;
    if (!command_line.empty()) {
        chosen = find_app_language(command_line);
    }
    // A command-line tag that names none of the app's languages leaves `chosen` null and falls
    // through to the remembered choice, just as an absent one does.
    if (chosen == nullptr) {
        const std::optional<std::string> remembered =
            engine.preferences().get_string(prefrence_sc::language_key);
        chosen = remembered ? find_app_language(*remembered) : nullptr;
    }
    const AppLanguage& language =
        chosen != nullptr ? *chosen : preferred_language(system_languages);
    use_language(language);
    return language;
}

} // namespace varnolet
