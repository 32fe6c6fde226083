// The colour words of the four seats, in both forms.
#include "game/seat_words.h"

#include <algorithm>
#include <array>

namespace varnolet {
namespace {

constexpr const char* sentence_context = "seat colour in a sentence";

constexpr std::array<const char*, 4> plain{
    engine::translatable("Yellow"),
    engine::translatable("Blue"),
    engine::translatable("Red"),
    engine::translatable("Green"),
};
// Never read: it marks the in-sentence forms for the translators' catalogue.
[[maybe_unused]] constexpr std::array<const char*, 4> in_sentence{
    // TRANSLATORS: a seat colour as the one who acts or owns in a sentence ("Red turn", "Red
    // captured Yellow", "Red token home", "Red Player Won"): the form those sentences need.
    engine::translatable_in("seat colour in a sentence", "Yellow"),
    engine::translatable_in("seat colour in a sentence", "Blue"),
    engine::translatable_in("seat colour in a sentence", "Red"),
    engine::translatable_in("seat colour in a sentence", "Green"),
};

bool is_seat_colour(std::string_view tag) {
    return std::find(plain.begin(), plain.end(), tag) != plain.end();
}

} // namespace

engine::Message seat_colour(std::string_view tag) {
    return is_seat_colour(tag) ? engine::Message(tag) : engine::Message::verbatim(tag);
}

engine::Message seat_in_sentence(std::string_view tag) {
    return is_seat_colour(tag) ? engine::Message::in_context(sentence_context, tag)
                               : engine::Message::verbatim(tag);
}

} // namespace varnolet
