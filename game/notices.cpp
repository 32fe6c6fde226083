// The sentences of the notices and the one place where their blanks are filled.
#include "game/notices.h"

#include "game/prefrence_sc.h"

#include <array>
#include <string>

namespace varnolet {
namespace {

// The sentence of a notice, its blanks written {seat}, {other}, {value} and {to}.
std::string_view sentence(const Notice& notice) {
    // Each sentence is a literal or a constant, so the returned view stays valid after `notice` is
    // gone. The switch has no default, which lets a compiler warn about a kind without a sentence;
    // a value outside the enum gets the empty view at the end.
    switch (notice.kind) {
    case NoticeKind::no_move:
        return "{seat} rolled {value}: no move";
    case NoticeKind::third_six:
        return "{seat} rolled a third six: turn lost";
    case NoticeKind::roll_again:
        return "{seat} rolled a six: roll again";
    case NoticeKind::pick_token:
        return "{seat}, pick a token to move {value}";
    case NoticeKind::capture:
        return notice.other.empty() ? "{seat} captured a token" : "{seat} captured {other}";
    case NoticeKind::token_home:
        return "{seat} token home";
    case NoticeKind::overshoot:
        return "{seat} rolled {value}: too far for 100";
    case NoticeKind::ladder:
        return "Ladder {value} to {to}";
    case NoticeKind::snake:
        return "Snake {value} to {to}";
    case NoticeKind::finished: {
        constexpr std::array<std::string_view, 3> places{
            "{seat} finished first", "{seat} finished second", "{seat} finished third"};
        // The range is tested before the index is formed, since a place of 0 would wrap to a huge
        // index. Place 2 reads places[1], "finished second"; place 4 keeps its number as a blank.
        return notice.value >= 1 && notice.value <= 3
                   ? places[static_cast<std::size_t>(notice.value - 1)]
                   : "{seat} finished in place {value}";
    }
    case NoticeKind::no_browser:
        return "No browser could be opened";
    case NoticeKind::no_more_games:
        return "No more games to show";
    case NoticeKind::settings_unsaved:
        return settings_unsaved_notice;
    }
    return {};
}

} // namespace

bool is_prompt(NoticeKind kind) {
    return kind == NoticeKind::roll_again || kind == NoticeKind::pick_token;
}

std::string notice_text(const Notice& notice) {
    const std::string_view words = sentence(notice);
    std::string text;
    text.reserve(words.size() + notice.seat.size() + notice.other.size());
    std::size_t at = 0;
    while (at < words.size()) {
        // Each pass copies the plain words up to a blank, then fills it. "Ladder {value} to {to}"
        // with 4 and 14 grows as "Ladder ", "4", " to ", "14". Without a complete pair of braces
        // ahead, the rest is copied as it stands.
        const std::size_t open = words.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : words.find('}', open);
        if (close == std::string_view::npos) {
            text += words.substr(at);
            break;
        }
        text += words.substr(at, open - at);
        const std::string_view blank = words.substr(open + 1, close - open - 1);
        // A blank of any other name adds nothing. Filled-in text is not scanned again, so braces
        // inside a seat's name stay as they are.
        if (blank == "seat") {
            text += notice.seat;
        } else if (blank == "other") {
            text += notice.other;
        } else if (blank == "value") {
            text += std::to_string(notice.value);
        } else if (blank == "to") {
            text += std::to_string(notice.to);
        }
        at = close + 1;
    }
    return text;
}

} // namespace varnolet
