// The translation runtime: compiled catalogs read (and refused when damaged), the lookup with its
// English fallback, contexts, placeholders and the texts shown again when the language changes.
#include "engine/components.h"
#include "engine/translation.h"
#include "tests/engine/test_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// A compiled catalog (.mo, little-endian) of `entries` (key, translation), keys sorted as msgfmt
// writes them.
std::vector<unsigned char>
mo_file(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<unsigned char> bytes;
    const auto word = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<unsigned char>(value >> shift));
        }
    };
    const auto count = static_cast<std::uint32_t>(entries.size());
    // The header is seven 4-byte words, 28 bytes, followed by two tables of 8 bytes an entry and
    // then the strings. With one entry the tables start at 28 and 36 and the strings at 44.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t strings = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    // A hash table size of 0 means there is none, so the offset after it merely points at the
    // strings.
    word(0);
    word(strings);
    std::string pool;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> values;
    // A length leaves out the closing NUL, though the NUL takes a byte in the pool. For Red and
    // Rojo alone, the key is 3 bytes at 44 and the translation 4 bytes at 48.
    for (const auto& [key, value] : entries) {
        keys.emplace_back(static_cast<std::uint32_t>(key.size()),
                          strings + static_cast<std::uint32_t>(pool.size()));
        pool += key;
        pool += '\0';
    }
    for (const auto& [key, value] : entries) {
        values.emplace_back(static_cast<std::uint32_t>(value.size()),
                            strings + static_cast<std::uint32_t>(pool.size()));
        pool += value;
        pool += '\0';
    }
    for (const auto& [length, offset] : keys) {
        word(length);
        word(offset);
    }
    for (const auto& [length, offset] : values) {
        word(length);
        word(offset);
    }
    // The pool must come directly after both tables, since the offsets already written count on it
    // starting at strings.
    bytes.insert(bytes.end(), pool.begin(), pool.end());
    return bytes;
}

// The empty key holds the catalog's header, and \x04 parts a context from its text. The plural
// entry has a NUL between its two forms, so its length is given, 11 + 1 + 13 = 25 bytes; without
// it the string would end after the first form.
std::vector<unsigned char> sample_catalog() {
    return mo_file({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                    {"Red", "Rojo"},
                    {"seat colour in a sentence\x04Red", "del Rojo"},
                    {"{0} turn", "Turno {0}"},
                    {"{0} captured {1}", "{1} fue capturado por {0}"},
                    {"{0} Players", std::string("{0} jugador\0{0} jugadores", 25)}});
}

// Puts a language in force for one test and English back after it.
class TranslationTest : public ::testing::Test {
protected:
    void use(std::vector<unsigned char> bytes) {
        std::optional<engine::Catalog> catalog = engine::Catalog::from_mo(bytes);
        // A failed ASSERT returns from use() alone, so the calling test would go on in the
        // language it had.
        ASSERT_TRUE(catalog.has_value());
        engine::Language language;
        language.code = "es";
        language.catalog = std::make_shared<const engine::Catalog>(std::move(*catalog));
        engine::set_language(std::move(language));
    }
    // The language in force outlives a test, so without this the next one would start in Spanish.
    void TearDown() override { engine::set_language({}); }
};

TEST_F(TranslationTest, EnglishUntilALanguageIsInForce) {
    EXPECT_EQ(engine::language().code, "en");
    EXPECT_EQ(engine::translate("Red"), "Red");
    EXPECT_EQ(engine::Message("{0} turn", {engine::Message("Red")}).shown(), "Red turn");
}

TEST_F(TranslationTest, LooksUpTextsAndContextsAndFallsBackToEnglish) {
    use(sample_catalog());
    EXPECT_EQ(engine::translate("Red"), "Rojo");
    EXPECT_EQ(engine::translate_in("seat colour in a sentence", "Red"), "del Rojo");
    // An unknown context gives the English text, not the translation Red has without a context.
    EXPECT_EQ(engine::translate_in("another context", "Red"), "Red");
    EXPECT_EQ(engine::translate("Blue"), "Blue");
    // The header is no text; a plural entry stands for its first form.
    EXPECT_EQ(engine::translate(""), "");
    EXPECT_EQ(engine::translate("{0} Players"), "{0} jugador");
}

TEST_F(TranslationTest, MessagesFillTheirPlaceholdersInTheTranslatedOrder) {
    use(sample_catalog());
    using engine::Message;
    const Message capture(
        "{0} captured {1}",
        {Message::in_context("seat colour in a sentence", "Red"), Message::verbatim("Red")});
    // {0} is found in its context as del Rojo, {1} is verbatim and stays Red though the catalog
    // has that key, and the Spanish pattern puts {1} first.
    EXPECT_EQ(capture.shown(), "Red fue capturado por del Rojo");
    EXPECT_EQ(capture.english(), "Red captured Red");
    EXPECT_EQ(Message("{0} turn", {Message("Blue")}).shown(), "Turno Blue");
}

TEST(Placeholders, OnlyDigitsInBracesWithAnArgumentAreFilled) {
    const std::vector<std::string> arguments{"a", "b"};
    struct Case {
        const char* pattern;
        const char* filled;
    };
    // With two arguments, {2} and {10} are past the end, and {x} and {} hold no number; these and
    // an unclosed brace stay as written.
    for (const Case& c : {Case{"{0}{1}{0}", "aba"}, Case{"{2} {x} {} {10}", "{2} {x} {} {10}"},
                          Case{"{", "{"}, Case{"end {1", "end {1"}, Case{"", ""}}) {
        EXPECT_EQ(engine::fill_placeholders(c.pattern, arguments), c.filled) << c.pattern;
    }
}

TEST(CatalogReader, RefusesWhatIsNoCompiledCatalog) {
    const std::vector<unsigned char> good = mo_file({{"Red", "Rojo"}});
    EXPECT_TRUE(engine::Catalog::from_mo(good).has_value());
    // Too short, a wrong magic number, an unknown major revision, a string past the end.
    EXPECT_FALSE(engine::Catalog::from_mo(std::span(good).first(10)).has_value());
    std::vector<unsigned char> damaged = good;
    damaged[0] ^= 0xff;
    EXPECT_FALSE(engine::Catalog::from_mo(damaged).has_value());
    damaged = good;
    // Bytes 4 to 7 are the revision, its major number in the upper half, so a 1 in byte 6 makes
    // that major number 1.
    damaged[6] = 1;
    EXPECT_FALSE(engine::Catalog::from_mo(damaged).has_value());
    damaged = good;
    // The length goes from 3 to 255, which from offset 44 runs past the file's 53 bytes.
    damaged[28] = 0xff; // the first key's length
    EXPECT_FALSE(engine::Catalog::from_mo(damaged).has_value());
    EXPECT_FALSE(engine::Catalog::from_mo({}).has_value());
}

TEST(CatalogReader, ReadsBigEndianCatalogs) {
    std::vector<unsigned char> little = mo_file({{"Red", "Rojo"}});
    std::vector<unsigned char> big = little;
    // Turns the 28 bytes of header and the 16 of the two one-entry tables word by word: 3 0 0 0
    // becomes 0 0 0 3. The strings after them are single bytes and read the same in either order.
    for (std::size_t at = 0; at + 4 <= 28 + 16; at += 4) {
        std::swap(big[at], big[at + 3]);
        std::swap(big[at + 1], big[at + 2]);
    }
    const std::optional<engine::Catalog> catalog = engine::Catalog::from_mo(big);
    ASSERT_TRUE(catalog.has_value());
    ASSERT_NE(catalog->find({}, "Red"), nullptr);
    EXPECT_EQ(*catalog->find({}, "Red"), "Rojo");
}

TEST_F(TranslationTest, TextsShowingAMessageAreShownAgainInTheNewLanguage) {
    engine_testing::TestEngine runner;
    engine::Engine& engine = runner.engine;
    engine::SceneObject& label = engine.create_object("label");
    label.add_ui_rect({100, 40});
    label.add_ui_text().show(engine::Message("{0} turn", {engine::Message("Red")}));
    engine::SceneObject& plain = engine.create_object("plain");
    // Set as bare text with no message behind it, so a change of language must leave it alone.
    plain.add_text_mesh().text = "100";
    EXPECT_EQ(label.ui_text()->text, "Red turn");
    use(sample_catalog());
    engine::show_texts_again(engine);
    EXPECT_EQ(label.ui_text()->text, "Turno Rojo");
    EXPECT_EQ(plain.text_mesh()->text, "100");
}

} // namespace
