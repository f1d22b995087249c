/*
 * Fixes the exact results of the string helpers, above all at their edges: empty text, a text made
 * up of separators or blanks, a search text longer than the text itself. Input and expected output
 * stand side by side in tables or single checks. Several results are narrower than a helper's name
 * suggests, so callers should go by the values here.
 */
#include "rules/StringUtil.h"

#include <gtest/gtest.h>

using namespace tarvekrules_35_0;

namespace {

TEST(StringUtilTest, SplitKeepsEmptyPiecesAndJoinIsItsInverse)
{
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // A text with n separators gives n + 1 pieces: "a;;b;" has three and gives four. The empty
    // text therefore gives one empty piece, not an empty list, and joining restores the text
    // exactly.
    const Case cases[] = {
        {"a;;b;", {"a", "", "b", ""}},
        {"", {""}},
        {";a", {"", "a"}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.pieces, StringUtil::split(c.text, ';'));
        EXPECT_EQ(c.text, StringUtil::join2(c.pieces, ';'));
    }
    EXPECT_EQ("a, b, c", StringUtil::join({"a", "b", "c"}, ", "));
    EXPECT_EQ("", StringUtil::join({}, ", "));
}

TEST(StringUtilTest, TrimFamily)
{
    struct Case {
        const char* text;
        const char* trim;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"  x  ", "x", "x  ", "  x"},
        {"   ", "", "", "   "},  // trimRight leaves a text of set characters unchanged
        {"x", "x", "x", "x"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.trim, StringUtil::trim(c.text, " "));
        EXPECT_EQ(c.left, StringUtil::trimLeft(c.text, " "));
        EXPECT_EQ(c.right, StringUtil::trimRight(c.text, " "));
    }
}

TEST(StringUtilTest, BlankAndNullTests)
{
    struct Case {
        const char* text;
        bool blank;
    };
    // Blank is not the same as whitespace only: " \t " counts as blank, "\t \t" does not.
    const Case cases[] = {
        {"", true}, {" \t\r\n", true}, {" \t ", true}, {"\t \t", false}, {" x ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.blank, StringUtil::isBlank(c.text)) << '[' << c.text << ']';
    }
    EXPECT_TRUE(StringUtil::isNull("null"));
    EXPECT_TRUE(StringUtil::isNull(""));
    // The word is matched with its case, so only the lower-case form and the empty text count as
    // null.
    EXPECT_FALSE(StringUtil::isNull("NULL"));
}

TEST(StringUtilTest, ReplaceCountAndAffixes)
{
    EXPECT_EQ("b-b-a", StringUtil::replaceAll("aa-aa-a", "aa", "b"));
    // Inserted text is not searched again; otherwise replacing "a" by "aa" would never end.
    EXPECT_EQ("aaaa", StringUtil::replaceAll("aa", "a", "aa"));
    EXPECT_EQ("a;b;c", StringUtil::replaceChar("a,b,c", ',', ';'));
    EXPECT_EQ(3, StringUtil::countChar("/a/b/c", '/'));

    EXPECT_TRUE(StringUtil::startsWith("/USt2A", "/"));
    // A prefix or suffix longer than the text gives false, with no read past its end.
    EXPECT_FALSE(StringUtil::startsWith("/", "/USt2A"));
    EXPECT_TRUE(StringUtil::endsWith("USt_30070", "070"));
    EXPECT_FALSE(StringUtil::endsWith("70", "30070"));
    EXPECT_TRUE(StringUtil::matchesAt("abcd", "bc", 1));
    // Only "d" is left from position 3, too short for "bc".
    EXPECT_FALSE(StringUtil::matchesAt("abcd", "bc", 3));
    EXPECT_TRUE(StringUtil::startsWithWhitespace("\tx"));
    // A trailing line feed does not count here, whereas the leading tab above does.
    EXPECT_FALSE(StringUtil::endsWithWhitespace("x\n"));
    EXPECT_TRUE(endetMitBlank("x "));
    EXPECT_FALSE(beginntMitBlank("x "));
    EXPECT_EQ(2u, StringUtil::findFirstNotOf("  x", " ", 0));
    // A text made up only of the given characters has no match, which is reported as npos.
    EXPECT_EQ(std::string::npos, StringUtil::findLastNotOf("   ", " "));
}

TEST(StringUtilTest, UnquoteAndToLong)
{
    // The first and last characters go without a check that they are quotes: "abc" becomes "b",
    // and a single character leaves nothing.
    EXPECT_EQ("", StringUtil::unquote("a"));
    EXPECT_EQ("ab", StringUtil::unquote("'ab'"));
    EXPECT_EQ("b", StringUtil::unquote("abc"));

    struct Case {
        const char* text;
        long value;
    };
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    // Text without a number gives 0, so 0 does not tell "0" from unusable input.
    const Case cases[] = {{" 42abc", 42}, {"abc", 0}, {"-7", -7}, {"+3", 3}, {"", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, StringUtil::toLong(c.text)) << c.text;
    }
}

TEST(StringUtilTest, PathComponentsAndNumberTexts)
{
    EXPECT_EQ("USt2A", ersteKomponente("/USt2A/Allgemeine_Angaben/3000901"));
    EXPECT_EQ("Vorsatzdat", ersteKomponente("/Vorsatzdat"));
    EXPECT_EQ("/USt2A/Allgemeine_Angaben", ohneLetzteKomponente("/USt2A/Allgemeine_Angaben/3000901"));
    // Without a slash the last component is the whole text and nothing remains in front of it.
    EXPECT_EQ("", ohneLetzteKomponente("3000901"));
    EXPECT_EQ("3000901", letzteKomponente("/USt2A/Allgemeine_Angaben/3000901"));
    EXPECT_EQ("3000901", letzteKomponente("3000901"));
    EXPECT_EQ("1234567", zahlAlsText(1234567));
    EXPECT_EQ("-2", StringUtil::toString(-2));
    // The value does not fit into 32 bits, so it needs the 64-bit function.
    EXPECT_EQ("-9000000000", zahl64AlsText(-9000000000LL));
    EXPECT_EQ("ab", dropLastChar("abc"));
}

} // namespace
