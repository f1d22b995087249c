/*
 * Checks with tables of literal codes how the codes of successive steps are merged and which of
 * them let processing go on.
 */
#include <gtest/gtest.h>

#include "comp/keloqvt2/ResultCode.h"

namespace {

using kelo::qvt2::isContinuable;
using kelo::qvt2::mergeResultCode;

const int OK = 0;
// Severity does not follow the numbers: ERRORS outranks HINTS although it is smaller, so a plain
// maximum would merge them wrongly.
const int HINTS = 610001003;
const int ERRORS = 610001002;
const int HARD = 610301006;
const int OTHER_HARD = 610001032;

// Argument order matters between two hard codes, where the accumulated one stays.
TEST(ResultCodeTest, MergeKeepsTheWorstAndTheFirstHardCode) {
    struct Case {
        int accumulated;
        int code;
        int expected;
    } cases[] = {
        {OK, OK, OK},
        {OK, HINTS, HINTS},
        {OK, ERRORS, ERRORS},
        {OK, HARD, HARD},
        {HINTS, OK, HINTS},
        {HINTS, HINTS, HINTS},
        {HINTS, ERRORS, ERRORS},
        {ERRORS, HINTS, ERRORS},
        {ERRORS, OK, ERRORS},
        {ERRORS, HARD, HARD},
        {HARD, OK, HARD},
        {HARD, HINTS, HARD},
        {HARD, ERRORS, HARD},
        {HARD, OTHER_HARD, HARD},
        {OTHER_HARD, HARD, OTHER_HARD},
        // Any value outside the three continuable ones counts as hard.
        {OK, -1, -1},
        {-1, ERRORS, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mergeResultCode(c.accumulated, c.code), c.expected)
            << c.accumulated << " merged with " << c.code;
    }
}

TEST(ResultCodeTest, OnlySuccessErrorsAndHintsAreContinuable) {
    for (int code : {OK, HINTS, ERRORS}) {
        EXPECT_TRUE(isContinuable(code)) << code;
    }
    // Neighbours such as 610001001 are hard too, so the check has to match exact values, not a
    // range.
    for (int code : {HARD, OTHER_HARD, 610001001, 610001017, 610301001, 1, -1}) {
        EXPECT_FALSE(isContinuable(code)) << code;
    }
}

}  // namespace
