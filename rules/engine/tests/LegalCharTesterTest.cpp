/*
 * Tests whether a text consists only of characters from a given set, in two readings: each byte as
 * one character, or the bytes decoded as UTF-8. The same set serves both testers, so a differing
 * answer comes from the reading alone.
 */
#include "rules/engine/CheckCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvekrules_35_0 {
namespace {

struct ZeichenFall {
    bool utf8;
    std::string wert;
    bool erlaubt;
};

// ASCII characters at both ends of the table's range, and characters above it: the byte
// 0xE4 alone, and the code points U+00E4 and U+20AC.
LegalCharSet zeichensatz() {
    return LegalCharSet{'a', 'b', ' ', 0x7F, 0xE4, 0x20AC};
}

TEST(LegalCharTester, AsciiAndOtherCharactersAgainstTheSet) {
    // The bytes C3 A4 are U+00E4 in UTF-8 and allowed, but as single bytes neither is in the set.
    // E4 alone is the reverse: allowed as a byte, refused as incomplete UTF-8.
    const std::vector<ZeichenFall> faelle = {
        {false, "", true},
        {false, "ab a", true},
        {false, "\x7F", true},
        {false, "abc", false},
        {false, "a\x01", false},
        {false, "a\xE4", true},
        {false, "\xFC", false},
        {false, "\xC3\xA4", false},
        {true, "", true},
        {true, "ab a\x7F", true},
        {true, "abc", false},
        {true, "a\xC3\xA4 b", true},
        {true, "\xE2\x82\xAC", true},
        {true, "\xC3\xBC", false},
        {true, "a\xC3", false},
        {true, "\xA4", false},
        {true, "\xE4", false},
        {true, "\xC3\xA4x", false},
    };
    const LegalCharSet satz = zeichensatz();
    // The testers take a pointer to the set, which is declared first and so outlives them.
    const LegalCharTester bytes(&satz, false);
    const LegalCharTester utf8(&satz, true);
    for (const ZeichenFall& fall : faelle) {
        SCOPED_TRACE((fall.utf8 ? "UTF-8 " : "bytes ") + fall.wert);
        EXPECT_EQ(fall.erlaubt, (fall.utf8 ? utf8 : bytes).test(fall.wert));
    }
}

TEST(LegalCharTester, AnEmptySetAllowsOnlyTheEmptyValue) {
    const LegalCharSet leer;
    for (const bool modus : {false, true}) {
        const LegalCharTester tester(&leer, modus);
        EXPECT_TRUE(tester.test(""));
        EXPECT_FALSE(tester.test("a"));
        EXPECT_FALSE(tester.test("\xC3\xA4"));
    }
}

}  // namespace
}  // namespace tarvekrules_35_0
