// The notices' sentences with their blanks filled, where a blank has no word or a place no
// sentence of its own, and which of them are prompts; how long a notice stays.
#include "engine/notice_look.h"
#include "game/notices.h"

#include <gtest/gtest.h>

namespace {

using varnolet::Notice;
using varnolet::NoticeKind;

TEST(Notices, FillEveryBlankOfTheirSentence) {
    struct Case {
        Notice notice;
        const char* text;
    };
    for (const Case& c : {
             Case{{NoticeKind::no_move, "Red", {}, 3}, "Red rolled 3: no move"},
             Case{{NoticeKind::capture, "Yellow", "Green"}, "Yellow captured Green"},
             Case{{NoticeKind::capture, "Yellow"}, "Yellow captured a token"},
             Case{{NoticeKind::snake, "Blue", {}, 99, 12}, "Snake 99 to 12"},
             Case{{NoticeKind::finished, "Blue", {}, 2}, "Blue finished second"},
             Case{{NoticeKind::finished, "Blue", {}, 4}, "Blue finished in place 4"},
             Case{{NoticeKind::pick_token, "Green", {}, 6}, "Green, pick a token to move 6"},
             Case{{NoticeKind::no_more_games}, "No more games to show"},
         }) {
        EXPECT_EQ(varnolet::notice_text(c.notice), c.text);
    }
    EXPECT_TRUE(varnolet::is_prompt(NoticeKind::roll_again));
    EXPECT_TRUE(varnolet::is_prompt(NoticeKind::pick_token));
    EXPECT_FALSE(varnolet::is_prompt(NoticeKind::no_move));
}

TEST(Notices, StayLongEnoughToReadAndNotForEver) {
    EXPECT_DOUBLE_EQ(engine::notice_reading_seconds(""), 2.5);
    EXPECT_DOUBLE_EQ(engine::notice_reading_seconds("Red rolled 3: no move"), 1.5 + 21.0 / 16);
    EXPECT_DOUBLE_EQ(engine::notice_reading_seconds(std::string(200, 'x')), 5);
    // Characters count, not bytes: "é" is two bytes of UTF-8.
    EXPECT_DOUBLE_EQ(engine::notice_reading_seconds("\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 "
                                                    "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 "
                                                    "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9"),
                     1.5 + 23.0 / 16);
}

} // namespace
