// How long a notice stays: long enough to read, and not for ever.
#include "engine/notice_look.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NoticeLook, ANoticeStaysLongEnoughToReadAndNotForEver) {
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
