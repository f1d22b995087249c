/*
 * Checks the string helpers against literal inputs and expected results, mostly in tables where
 * one row drives several related functions. Sets, counts and widths are measured in code points
 * while returned positions are byte offsets, so the fixtures mix one-, two- and three-byte
 * characters. Many rows pin edge cases: an empty delimiter, a delimiter that does not occur, or
 * bytes that are not valid UTF-8. The tests share only constants, so they can run in any order.
 */
#include "util/StringUtil.h"

#include <gtest/gtest.h>

namespace kelo {
namespace util {
namespace {

constexpr std::size_t npos = std::string::npos;
const std::string ws = " \t\r\n";
// Spelled as bytes, so that the expected values do not depend on the encoding the compiler assumes
// for the source.
const std::string aUml = "\xC3\xA4";  // ä
const std::string euro = "\xE2\x82\xAC";

// The set is a collection of code points, not a string to match as a whole: trimming "ab" by "ab"
// leaves nothing, and a two-byte ä in the set never takes half a character. On invalid text the
// left trim still works, but trimRight and trim give an empty string, and only trimBytes keeps
// "a\xFF".
TEST(Trim, BothEndsAndOneEnd) {
    struct Case {
        std::string text;
        std::string set;
        std::string left;
        std::string right;
        std::string both;
        std::string bytes;  // trimBytes: byte-wise, whatever the encoding
    };
    const Case cases[] = {
        {"  ", ws, "", "", "", ""},
        {"   ", " ", "", "", "", ""},
        {"\tx\r\n", ws, "x\r\n", "\tx", "x", "x"},
        {" a b ", ws, "a b ", " a b", "a b", "a b"},
        {"", ws, "", "", "", ""},
        {"xx" + aUml + "xx", "x", aUml + "xx", "xx" + aUml, aUml, aUml},
        {aUml + euro + aUml, aUml, euro + aUml, aUml + euro, euro, euro},
        {"abc", "", "abc", "abc", "abc", "abc"},
        {"", "", "", "", "", ""},
        {"xax", "x", "ax", "xa", "a", "a"},
        {"ab", "ab", "", "", "", ""},
        {" a" + aUml + " ", " ", "a" + aUml + " ", " a" + aUml, "a" + aUml, "a" + aUml},
        {aUml + "a" + aUml, aUml + "b", "a" + aUml, aUml + "a", "a", "a"},
        {" a\xFF ", ws, "a\xFF ", "", "", "a\xFF"},  // invalid UTF-8: the right end cannot be read
        {" a ", "\xFF", " a ", "", "", " a "},       // invalid set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimLeft(c.text, c.set), c.left);
        EXPECT_EQ(trimRight(c.text, c.set), c.right);
        EXPECT_EQ(trim(c.text, c.set), c.both);
        EXPECT_EQ(trimBytes(c.text, c.set), c.bytes);
    }
}

// The last two entries are joined by " oder ", the earlier ones by commas. An empty list gives a
// visible placeholder, not an empty string.
TEST(Texts, JoinAlternatives) {
    EXPECT_EQ(joinAlternatives({}), "{ leer! }");
    EXPECT_EQ(joinAlternatives({"A"}), "A");
    EXPECT_EQ(joinAlternatives({"A", "B"}), "A oder B");
    EXPECT_EQ(joinAlternatives({"a", "b", "c", "d"}), "a, b, c oder d");
}

TEST(Texts, ReplaceAndRemove) {
    // The scan goes from left to right and resumes behind each match: "aa" at 0 becomes "b", and
    // the single "a" left over no longer matches.
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("a%tb%t", "%t", "X1"), "aX1bX1");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(replaceAll("abab", "ab", "ab"), "abab");  // the replacement is not searched again

    // Removal also takes matches that arise from removing: "aabb" loses the inner "ab", which
    // leaves another "ab", which goes too.
    EXPECT_EQ(removeAll("aabb", "ab"), "");
    EXPECT_EQ(removeAll("xaabbx", "ab"), "xx");
    EXPECT_EQ(removeAll("AAAB", "AAB"), "A");
    EXPECT_EQ(removeAll("abc", ""), "abc");
    EXPECT_EQ(removeAll("abcabc", "b"), "acac");

    // The character is given as a code point, so 0x00E4 removes both bytes of each ä.
    EXPECT_EQ(removeCharacter("a" + aUml + "b" + aUml, 0x00E4), "ab");
    EXPECT_EQ(removeCharacter("a-b", '-'), "ab");

    EXPECT_EQ(removeAnyOf("a,b;c" + euro, ",;" + euro), "abc");
    EXPECT_EQ(removeAnyOf("abc", ""), "abc");
    EXPECT_EQ(removeAnyOf("", "a"), "");
    // Text that is not valid UTF-8 comes back unchanged, even though "b" is in the set. The
    // literal is split because "\xFFb" would be read as one longer hex escape.
    EXPECT_EQ(removeAnyOf("a\xFF" "b", "b"), "a\xFF");
}

TEST(Texts, PrefixesAndSuffixes) {
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_TRUE(startsWith("abc", "ab"));
    EXPECT_FALSE(startsWith("ab", "abc"));
    EXPECT_TRUE(endsWith("abc", ""));
    EXPECT_TRUE(endsWith("abc", "bc"));
    EXPECT_FALSE(endsWith("c", "bc"));
    // The affix is added only where it is missing, so a second call changes nothing.
    EXPECT_EQ(ensurePrefix("path", "/"), "/path");
    EXPECT_EQ(ensurePrefix("/path", "/"), "/path");
    EXPECT_EQ(ensureSuffix("dir", "/"), "dir/");
    EXPECT_EQ(ensureSuffix("dir/", "/"), "dir/");
}

// The first two functions cut at the first occurrence, the other two at the last. substringFrom
// keeps the delimiter, substringAfterLast drops it. Without a match all four return the whole
// text. An empty delimiter matches at 0 for the first pair, so substringBefore gives "", but
// counts as not found for the last pair.
TEST(Texts, Substrings) {
    struct Case {
        std::string text;
        std::string delimiter;
        std::string before;
        std::string from;
        std::string beforeLast;
        std::string afterLast;
    };
    const Case cases[] = {
        {"a.b.c", ".", "a", ".b.c", "a.b", "c"},
        {"abc", ".", "abc", "abc", "abc", "abc"},
        {"a::b::c", "::", "a", "::b::c", "a::b", "c"},
        {"", ".", "", "", "", ""},
        {"abc", "", "", "abc", "abc", "abc"},
        {"x.", ".", "x", ".", "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.delimiter);
        EXPECT_EQ(substringBefore(c.text, c.delimiter), c.before);
        EXPECT_EQ(substringFrom(c.text, c.delimiter), c.from);
        EXPECT_EQ(substringBeforeLast(c.text, c.delimiter), c.beforeLast);
        EXPECT_EQ(substringAfterLast(c.text, c.delimiter), c.afterLast);
    }
}

TEST(Texts, SplitAtFirst) {
    struct Case {
        std::string separator;
        std::string text;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {" ", "24.12.2018 07:05:09", "24.12.2018", "07:05:09"},
        {" ", "24.12.2018", "24.12.2018", ""},
        {"", "abc", "", "abc"},
        {"--", "a--b--c", "a", "b--c"},
    };
    for (const Case& c : cases) {
        // Both outputs start with old content, so the row without a separator proves that the
        // second one is emptied and not left as it was.
        std::string before = "old";
        std::string after = "old";
        splitAtFirst(c.separator, c.text, before, after);
        EXPECT_EQ(before, c.before) << c.text;
        EXPECT_EQ(after, c.after) << c.text;
    }
    std::string text = "key=value";
    std::string rest;
    splitAtFirst("=", text, text, rest);  // the output may be the input
    EXPECT_EQ(text, "key");
    EXPECT_EQ(rest, "value");
}

TEST(Texts, TakingPartsOutOfAText) {
    struct Case {
        std::string text;
        std::string taken;
        std::string left;
    };
    // Checks both halves of a take function, the returned part and what stays in the argument. The
    // parameter is a plain function pointer, so the lambdas passed in cannot capture; counts and
    // delimiters stand inside them.
    auto check = [](const char* what, const Case& c, std::string (*take)(std::string&)) {
        std::string text = c.text;
        EXPECT_EQ(take(text), c.taken) << what << ": " << c.text;
        EXPECT_EQ(text, c.left) << what << ": " << c.text;
    };
    // Two code points are taken, here up to five bytes for the euro sign and ä. A shorter text is
    // taken whole and left empty.
    const Case right2[] = {{"1212", "12", "12"}, {"7", "7", ""}, {"a" + euro + aUml, euro + aUml, "a"}};
    for (const Case& c : right2) check("takeRightUtf8", c, [](std::string& t) { return takeRightUtf8(t, 2); });
    const Case left2[] = {{"1212", "12", "12"}, {aUml, aUml, ""}, {aUml + "bc", aUml + "b", "c"}};
    for (const Case& c : left2) check("takeLeftUtf8", c, [](std::string& t) { return takeLeftUtf8(t, 2); });
    // The delimiter ends up in neither part: "24.12.2018" splits into "24" and "12.2018". Without
    // one, the whole text is taken.
    const Case beforeDot[] = {{"24.12.2018", "24", "12.2018"}, {"2018", "2018", ""}, {"", "", ""},
                              {".5", "", "5"}};
    for (const Case& c : beforeDot) check("takeBefore", c, [](std::string& t) { return takeBefore(t, "."); });
    // With a delimiter of two euro signs, one of them still stands at the head of what is left.
    const Case beforeEuro[] = {{"1" + euro + euro + "2", "1", euro + "2"}};
    for (const Case& c : beforeEuro) {
        check("takeBefore euro", c, [](std::string& t) { return takeBefore(t, euro + euro); });
    }
    const Case afterColon[] = {{":30", "30", ""}, {"07:05:09", "09", "07:05"}, {"0705", "0705", ""},
                               {"a:", "", "a"}};
    for (const Case& c : afterColon) {
        check("takeAfterLast", c, [](std::string& t) { return takeAfterLast(t, ":"); });
    }
    std::string text = "a:b";
    // An empty delimiter acts like one that does not occur: everything is taken.
    EXPECT_EQ(takeAfterLast(text, ""), "a:b");
    EXPECT_EQ(text, "");
}

// indexOfWithin takes its limit in code points but returns a byte offset. In "äbc" the "b" is the
// second code point, so limit 2 finds it, at byte 2; "c" is the third and is missed.
TEST(Texts, Positions) {
    EXPECT_EQ(lastIndexOf("a.b.c", "."), 3u);
    EXPECT_EQ(lastIndexOf("abc", "x"), npos);
    EXPECT_EQ(indexOfWithin("abc", "", 0), 0u);
    EXPECT_EQ(indexOfWithin("", "a", 5), npos);
    EXPECT_EQ(indexOfWithin("abc", "a", 0), npos);
    EXPECT_EQ(indexOfWithin(aUml + "bc", "b", 2), 2u);
    EXPECT_EQ(indexOfWithin(aUml + "bc", "c", 2), npos);
    EXPECT_EQ(indexOfWithin("abcd", "cd", 3), npos);  // must lie within the first n code points
    EXPECT_EQ(indexOfWithin("abcd", "cd", 4), 2u);
}

// The width is a minimum: ä counts as one, so width 3 adds two zeros, while "abc" is not cut to
// width 2. The fill character is a code point and may itself take several bytes.
TEST(Texts, PaddingCountsCodePoints) {
    EXPECT_EQ(padLeft(aUml, 3, '0'), "00" + aUml);
    EXPECT_EQ(padRight(aUml, 3, ' '), aUml + "  ");
    EXPECT_EQ(padLeft("abc", 2, '0'), "abc");
    EXPECT_EQ(padLeft("", 2, 0x20AC), euro + euro);
    EXPECT_EQ(padRight("ab", 2, '0'), "ab");
}

TEST(Texts, UrlEscaping) {
    EXPECT_EQ(escapeUrlCharacters("a b"), "a%20b");
    EXPECT_EQ(escapeUrlCharacters("%"), "%25");
    EXPECT_EQ(escapeUrlCharacters("$&+,/:;=?@ #%"), "%24%26%2B%2C%2F%3A%3B%3D%3F%40%20%23%25");
    // Non-ASCII bytes pass through unescaped, although unescaping does decode "%C3%A4". The round
    // trip therefore holds from plain text to escaped and back, not the other way round.
    EXPECT_EQ(escapeUrlCharacters("az09-_." + aUml), "az09-_." + aUml);
    EXPECT_EQ(unescapeUrlCharacters("a%20b%2f%2F"), "a b//");
    EXPECT_EQ(unescapeUrlCharacters("%C3%A4"), aUml);
    // A percent sign without two hex digits behind it is kept as text and is no error.
    EXPECT_EQ(unescapeUrlCharacters("100%"), "100%");
    EXPECT_EQ(unescapeUrlCharacters("%2"), "%2");
    EXPECT_EQ(unescapeUrlCharacters("%zz"), "%zz");
    const std::string all = "x$&+,/:;=?@ #%y" + aUml;
    EXPECT_EQ(unescapeUrlCharacters(escapeUrlCharacters(all)), all);
}

TEST(Texts, CompareIgnoreCase) {
    EXPECT_EQ(compareIgnoreCase("ABC", "abc"), 0);
    EXPECT_EQ(compareIgnoreCase("\xC3\x84rger", aUml + "RGER"), 0);
    // By bytes "a" (0x61) would come after "B" (0x42), so this holds only if case is folded before
    // the order is decided.
    EXPECT_LT(compareIgnoreCase("a", "B"), 0);
    EXPECT_GT(compareIgnoreCase("b", "A"), 0);
    EXPECT_LT(compareIgnoreCase("", "a"), 0);
}

TEST(Texts, FormatText) {
    EXPECT_EQ(formatText(100, "%s-%04d", "ab", 7), "ab-0007");
    // The first argument caps the length of the result: "123456" is cut to its first three
    // characters.
    EXPECT_EQ(formatText(3, "%d", 123456), "123");
    EXPECT_EQ(formatText(0, "%d", 1), "");
    EXPECT_EQ(formatText(10, nullptr), "");
}

TEST(Texts, ScrambleRoundTrips) {
    // The explicit length 3 is needed because the sample begins with a zero byte, at which a plain
    // literal would end.
    const std::string samples[] = {"a", "Druckvorlage", std::string("\0\xFF\x01", 3), aUml + euro};
    for (const std::string& sample : samples) {
        const std::string scrambled = scrambleText(sample);
        EXPECT_EQ(scrambled.size(), 2 * sample.size());
        EXPECT_EQ(scrambled.find(sample), npos);
        EXPECT_EQ(unscrambleText(scrambled), sample);
    }
    EXPECT_EQ(scrambleText(""), "");
    EXPECT_EQ(unscrambleText(""), "");
    // Scrambled text has two characters for each input byte, so a text of odd length cannot be one
    // and gives an empty result.
    EXPECT_EQ(unscrambleText("abc"), "");
}

}  // namespace
}  // namespace util
}  // namespace kelo
