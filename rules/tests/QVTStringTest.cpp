/*
 * Checks that a string value carries its text apart from two marks, and that comparison looks at
 * the text alone. Both shared instances have empty text, so they compare equal and only their
 * marks tell them apart.
 */
#include "rules/QVTString.h"

#include <gtest/gtest.h>

namespace tarvekrules_35_0 {
namespace {

TEST(QVTStringTest, SharedInstancesForAbsentAndUnresolvableFields) {
    EXPECT_EQ(QVTString::NO_VALUE.getText(), "");
    EXPECT_TRUE(QVTString::NO_VALUE.isNoValue());
    EXPECT_FALSE(QVTString::NO_VALUE.isNotResolvable());
    EXPECT_EQ(QVTString::NOT_RESOLVABLE.getText(), "");
    EXPECT_FALSE(QVTString::NOT_RESOLVABLE.isNoValue());
    EXPECT_TRUE(QVTString::NOT_RESOLVABLE.isNotResolvable());
}

TEST(QVTStringTest, ComparesTextsOnly) {
    const QVTString text("S", false, false);
    EXPECT_EQ(text.getText(), "S");
    EXPECT_TRUE(text == QVTString("S", true, true));
    EXPECT_FALSE(text == QVTString("s", false, false));
    EXPECT_TRUE(QVTString("A", false, false) < text);
    // A differing mark gives no order either, so "S" with and without it are equivalent as keys.
    EXPECT_FALSE(text < QVTString("S", false, true));
    EXPECT_TRUE(QVTString::NO_VALUE == QVTString::NOT_RESOLVABLE);
    const QVTString kopie(QVTString::NOT_RESOLVABLE);
    EXPECT_TRUE(kopie.isNotResolvable());
}

}  // namespace
}  // namespace tarvekrules_35_0
