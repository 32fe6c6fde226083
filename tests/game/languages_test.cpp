// The app's languages: the tags that name them, the language a window starts in, and the catalogs
// built into the program, each complete and with the placeholders of its English texts.
#include "engine/engine.h"
#include "engine/translation.h"
#include "game/catalogs.h"
#include "game/languages.h"
#include "game/prefrence_sc.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using varnolet::app_languages;
using varnolet::AppLanguage;

// The placeholders {0} to {9} of a text.
std::multiset<std::string> placeholders(const std::string& text) {
    // A multiset keeps repeats, so a translation that uses {0} once where the English has it twice
    // does not match.
    std::multiset<std::string> found;
    // Adding to i instead of subtracting from size() matters: the size is unsigned, and for a text
    // shorter than two characters size() - 2 would wrap to a huge number.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        // Just one digit fits between the braces, so "{10}" is not counted.
        if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '0' && text[i + 1] <= '9') {
            found.insert(text.substr(i, 3));
        }
    }
    return found;
}

class LanguagesTest : public ::testing::Test {
protected:
    // The language in force is shared by the whole process, so each test puts the default back, or
    // Arabic or Spanish would carry over into the next one.
    void TearDown() override { engine::set_language({}); }
};

TEST(LanguageTags, NameTheAppsLanguagesInEitherSpellingAndRegion) {
    struct Case {
        const char* tag;
        const char* code; // null: none of the app's
    };
    // The tags vary in case, in separator and in what follows the language, such as an encoding or
    // "@euro". "in" is the old code for Indonesian. Portuguese of any region leads to pt-BR, the
    // one the app has.
    for (const Case& c :
         {Case{"en", "en"}, Case{"EN-gb", "en"}, Case{"en_US.UTF-8", "en"}, Case{"pt-BR", "pt-BR"},
          Case{"pt_BR", "pt-BR"}, Case{"pt", "pt-BR"}, Case{"pt-PT", "pt-BR"}, Case{"es-419", "es"},
          Case{"fr_CA@euro", "fr"}, Case{"in", "id"}, Case{"id-ID", "id"}, Case{"ar-EG", "ar"},
          Case{"hi_IN", "hi"}, Case{"de-DE", nullptr}, Case{"C", nullptr}, Case{"POSIX", nullptr},
          Case{"", nullptr}, Case{"-", nullptr}}) {
        const AppLanguage* found = varnolet::find_app_language(c.tag);
        if (c.code == nullptr) {
            EXPECT_EQ(found, nullptr) << c.tag;
        } else {
            ASSERT_NE(found, nullptr) << c.tag;
            EXPECT_EQ(found->code, c.code) << c.tag;
        }
    }
}

TEST(LanguageTags, TheFirstSpokenOfTheSystemsLanguagesWins) {
    const std::vector<std::string> none;
    const std::vector<std::string> german_then_french{"de-DE", "fr-FR", "ar"};
    const std::vector<std::string> unknown{"zz", "C"};
    EXPECT_EQ(varnolet::preferred_language(none).code, "en");
    // German is passed over because the app lacks it, and French wins over Arabic by coming
    // earlier in the list.
    EXPECT_EQ(varnolet::preferred_language(german_then_french).code, "fr");
    EXPECT_EQ(varnolet::preferred_language(unknown).code, "en");
}

TEST_F(LanguagesTest, AWindowStartsInTheCommandLinesThenTheChosenThenTheSystemsLanguage) {
    testing_support::HeadlessEngine app;
    const std::vector<std::string> system{"hi-IN"};
    // An empty command line tag counts as no choice, and nothing is stored yet, so the system's
    // list decides.
    EXPECT_EQ(varnolet::start_language(app.engine, "", system).code, "hi");
    app.engine.preferences().set_string(varnolet::prefrence_sc::language_key, "ar");
    EXPECT_EQ(varnolet::start_language(app.engine, "", system).code, "ar");
    // start_language also puts its result in force, which is why the engine's language can be
    // checked right after it.
    EXPECT_EQ(engine::language().code, "ar");
    EXPECT_TRUE(engine::language().right_to_left);
    EXPECT_EQ(engine::language().script, "Arab");
    // The stored "ar" is still there; the command line overrides it.
    EXPECT_EQ(varnolet::start_language(app.engine, "pt_BR", system).code, "pt-BR");
    // A remembered code the app does not know is no choice.
    app.engine.preferences().set_string(varnolet::prefrence_sc::language_key, "xx");
    EXPECT_EQ(varnolet::start_language(app.engine, "", system).code, "hi");
    // The stored "xx" is skipped and the system's list is empty, so English is left, which has no
    // catalog.
    EXPECT_EQ(varnolet::start_language(app.engine, "", {}).code, "en");
    EXPECT_EQ(engine::language().catalog, nullptr);
}

TEST_F(LanguagesTest, EveryCatalogIsBuiltInAndKeepsThePlaceholdersOfItsTexts) {
    for (const AppLanguage& language : app_languages) {
        if (language.catalog.empty()) {
            continue;
        }
        const std::optional<engine::Catalog> catalog =
            engine::Catalog::from_mo(varnolet::compiled_catalog(language.catalog));
        ASSERT_TRUE(catalog.has_value()) << language.code;
        EXPECT_GT(catalog->entries().size(), 50U) << language.code;
        for (const auto& [key, translated] : catalog->entries()) {
            // A key may begin with a context that ends in the byte 4. Without one, find returns
            // npos, and adding 1 wraps it to 0, so the whole key is taken as the English text.
            const std::string english = key.substr(key.find('\x04') + 1);
            // The comparison ignores order, since a translation may need its placeholders in
            // another sequence.
            EXPECT_EQ(placeholders(translated), placeholders(english))
                << language.code << ": " << english << " -> " << translated;
            EXPECT_FALSE(translated.empty()) << language.code << ": " << english;
        }
    }
    // An unknown name yields empty data, not an error.
    EXPECT_TRUE(varnolet::compiled_catalog("xx").empty());
}

TEST_F(LanguagesTest, ALanguageInForceTranslatesAndEnglishComesBack) {
    const AppLanguage* spanish = varnolet::find_app_language("es");
    ASSERT_NE(spanish, nullptr);
    varnolet::use_language(*spanish);
    EXPECT_EQ(engine::translate("Yes"), "Sí");
    // Addresses are compared: the language in force must be the very entry that find_app_language
    // returned, not a copy.
    EXPECT_EQ(&varnolet::current_language(), spanish);
    EXPECT_EQ(varnolet::language_index(*spanish), 2U);
    varnolet::use_language(app_languages.front());
    EXPECT_EQ(engine::translate("Yes"), "Yes");
}

} // namespace
