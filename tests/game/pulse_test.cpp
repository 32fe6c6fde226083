// The shared pulse: its factor's range and the fold of a chip's or an avatar's phase.
#include "game/pulse.h"

#include <gtest/gtest.h>

namespace {

TEST(Pulse, FactorSpansPointEightToOnePointTwo) {
    EXPECT_FLOAT_EQ(varnolet::pulse_factor(0), 0.8F);
    EXPECT_NEAR(varnolet::pulse_factor(90), 1.2F, 1e-6);
    EXPECT_NEAR(varnolet::pulse_factor(270), 0.4F, 1e-6);
}

TEST(Pulse, PhaseReaches180AndFoldsOnlyBeyondIt) {
    struct Case {
        float before;
        float after;
        bool folded;
    };
    for (const Case& c : {Case{0, 5, false}, Case{170, 175, false}, Case{175, 180, false},
                          Case{180, 5, true}, Case{178, 3, true}}) {
        float angle = c.before;
        EXPECT_EQ(varnolet::advance_pulse(angle), c.folded) << c.before;
        EXPECT_FLOAT_EQ(angle, c.after) << c.before;
    }
}

} // namespace
