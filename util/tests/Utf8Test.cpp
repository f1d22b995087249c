/*
 * Checks UTF-8 reading, writing, stepping, searching and case mapping, and the tests for permitted
 * characters. Code points are 16 bits wide, so most functions treat four-byte sequences as
 * invalid; firstMalformedUtf8 accepts them when its limit allows. 0xFFFF doubles as the mark for
 * an invalid sequence, which is why encoded U+FFFF has rows of its own. Positions are byte
 * offsets, with npos for "none". Many fixtures are built with writeUtf8, whose own output is
 * compared with literal bytes.
 */
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kelo {
namespace util {
namespace {

constexpr std::size_t npos = std::string::npos;

// UTF-8 of a code point, for building fixtures.
std::string u8(std::uint16_t cp) {
    std::string out;
    writeUtf8(out, cp);
    return out;
}

const std::string aUml = u8(0x00E4);   // ä
const std::string euro = u8(0x20AC);   // €
// This and the caron are combining marks: separate code points that follow their base letter.
const std::string circumflex = u8(0x0302);
const std::string caron = u8(0x030C);

// decodeUtf8 gives the sequence's length, 0 for none; nextUtf8CodePoint moves on by it, or by
// one byte past an invalid sequence.
TEST(Utf8Reader, DecodesSequencesAndMarksInvalidOnes) {
    struct Case {
        std::string text;
        std::size_t start;
        std::uint16_t codePoint;
        std::size_t length;
        std::size_t next;
    };
    // The overlong pair shows the plain bit arithmetic: 0xC1 gives 1 and 0x81 gives 1, so 1 * 64 +
    // 1 = 0x41. Encoded U+FFFF returns the same code point as an invalid sequence, and only its
    // length 3 tells them apart. A start at or behind the end moves the index to npos, also when
    // it was npos already.
    const Case cases[] = {
        {"a", 0, 'a', 1, 1},
        {aUml, 0, 0x00E4, 2, 2},
        {euro, 0, 0x20AC, 3, 3},
        {"x" + euro, 1, 0x20AC, 3, 4},
        {"\xC1\x81", 0, 'A', 2, 2},                    // overlong, read as it comes
        {"\xC3", 0, 0xFFFF, 0, 1},                     // cut off at the end
        {"\xE2\x82", 0, 0xFFFF, 0, 1},                 // cut off at the end
        {std::string("\xC3") + "a", 0, 0xFFFF, 0, 1},  // no continuation byte
        {"\x80", 0, 0xFFFF, 0, 1},                     // lone continuation byte
        {"\xF0\x9F\x98\x80", 0, 0xFFFF, 0, 1},         // four-byte sequences are not read
        {"\xEF\xBF\xBF", 0, 0xFFFF, 3, 3},             // encoded U+FFFF
        {"ab", 2, 0xFFFF, 0, npos},
        {"ab", npos, 0xFFFF, 0, npos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A value no sequence can have, so a length left unwritten on failure would show.
        std::size_t length = 99;
        EXPECT_EQ(decodeUtf8(c.text, c.start, length), c.codePoint);
        EXPECT_EQ(length, c.length);
        std::size_t index = c.start;
        EXPECT_EQ(nextUtf8CodePoint(index, c.text), c.codePoint);
        EXPECT_EQ(index, c.next);
    }
}

TEST(Utf8Reader, WriterEncodesOneToThreeBytesAndRoundTrips) {
    EXPECT_EQ(u8(0x41), "A");
    EXPECT_EQ(u8(0x7FF), "\xDF\xBF");
    EXPECT_EQ(u8(0x800), "\xE0\xA0\x80");
    EXPECT_EQ(u8(0xFFFF), "\xEF\xBF\xBF");
    // Samples every seventh code point and stops short of 0xFFFF, the mark for invalid input. The
    // range includes surrogates, which this reader gives back, although firstMalformedUtf8 rejects
    // them. ASSERT ends the test at the first mismatch instead of reporting thousands.
    for (unsigned cp = 1; cp < 0xFFFF; cp += 7) {
        const std::string text = u8(static_cast<std::uint16_t>(cp));
        std::size_t index = 0;
        ASSERT_EQ(nextUtf8CodePoint(index, text), cp);
        ASSERT_EQ(index, text.size());
    }
    std::ostringstream stream;
    writeUtf8(stream, 0x20AC);
    EXPECT_EQ(stream.str(), euro);
}

// The rows sit on both sides of the length changes, 0x7F to 0x80 and 0x7FF to 0x800. For 0xFC the
// top bits give 0xC0 + 3 = 0xC3 and the low six give 0x80 + 0x3C = 0xBC.
TEST(Utf8Writer, WritesOneToThreeBytes) {
    const struct {
        std::uint16_t codePoint;
        std::string bytes;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xFC, "\xC3\xBC"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        writeUtf8(out, c.codePoint);
        EXPECT_EQ(out.str(), c.bytes) << c.codePoint;
    }
    // Code point 0 must come out as one real zero byte, so the expected string is built by count;
    // the literal "\0" would convert to an empty string.
    std::ostringstream nul;
    writeUtf8(nul, 0);
    EXPECT_EQ(nul.str(), std::string(1, '\0'));
}

// The result is the offset where the bad sequence begins, not the byte that spoils it. This check
// is stricter than decodeUtf8: "\xE0\x81\x81" would decode to 0x41, which fits in one byte, and is
// therefore rejected.
TEST(Utf8Strict, FindsTheFirstMalformedSequence) {
    const struct {
        std::string text;
        std::size_t start;
        // The longest sequence accepted, in bytes.
        std::size_t maxBytes;
        std::size_t expected;
    } cases[] = {
        {"a" + aUml + euro, 0, 3, npos},
        {"a\xF0\x9F\x98\x80", 0, 4, npos},
        {"a\xF0\x9F\x98\x80", 0, 3, 1},  // four bytes where three are the most
        {"ab\xC0\xAF", 0, 4, 2},           // overlong
        {"\xE0\x81\x81", 0, 4, 0},         // overlong
        {"x\xED\xA0\x80", 0, 4, 1},        // surrogate
        {"\xF4\x90\x80\x80", 0, 4, 0},     // beyond U+10FFFF
        {"a\x80", 0, 4, 1},                 // stray continuation
        {"a\xE2\x82", 0, 4, 1},             // cut short
        {"\xFC" + euro, 1, 4, npos},         // from start on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstMalformedUtf8(c.text, c.start, c.maxBytes), c.expected) << c.text;
    }
}

// Stepping forward from the last code point gives the text length, and only the next step gives
// npos. Stepping back treats npos and offsets behind the end as the end, so a backward loop can
// start from npos, and it finishes with npos at offset 0.
TEST(Utf8Reader, StepsToNeighbouringCodePointsWithoutLeavingTheText) {
    const std::string text = "a" + aUml + euro;  // starts 0, 1, 3; length 6
    EXPECT_EQ(nextCodePointStart(0, text), 1u);
    EXPECT_EQ(nextCodePointStart(1, text), 3u);
    EXPECT_EQ(nextCodePointStart(3, text), 6u);
    EXPECT_EQ(nextCodePointStart(6, text), npos);
    EXPECT_EQ(nextCodePointStart(npos, text), npos);
    EXPECT_EQ(nextCodePointStart(0, std::string("\xE2\x82")), 2u);  // cut-off lead stays inside

    EXPECT_EQ(previousCodePointStart(6, text), 3u);
    EXPECT_EQ(previousCodePointStart(npos, text), 3u);
    EXPECT_EQ(previousCodePointStart(3, text), 1u);
    EXPECT_EQ(previousCodePointStart(1, text), 0u);
    EXPECT_EQ(previousCodePointStart(0, text), npos);
    EXPECT_EQ(previousCodePointStart(3, std::string()), npos);
    EXPECT_EQ(previousCodePointStart(99, text), 3u);
    // Continuation bytes at the start: no lead byte before the text is read.
    EXPECT_EQ(previousCodePointStart(1, std::string("\x80")), 0u);
    // With no lead byte to be found, a step back covers a single byte.
    EXPECT_EQ(previousCodePointStart(2, std::string("\x80\x80")), 1u);
}

// The position names the byte at which reading fails, not the start of the sequence as in
// firstMalformedUtf8: for "a\xC3" followed by "b" it is 2, the "b", and not 1.
TEST(Utf8Reader, ValidityAndErrorPosition) {
    struct Case {
        std::string text;
        bool valid;
        std::size_t position;
    };
    const Case cases[] = {
        {"", true, 0},
        {"a" + aUml + euro, true, 0},
        {"ab\xFF", false, 2},
        {"a\x80", false, 1},
        {"ab\xE2\x82", false, 3},  // cut off: the last byte
        {"a\xC3" "b", false, 2},   // the byte that is no continuation
        {"\xF0\x9F\x98\x80", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t position = 12345;
        EXPECT_EQ(isValidUtf8(c.text, position), c.valid);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
        // The position is compared only for invalid text; the 0 in the valid rows is a filler.
        if (!c.valid) {
            EXPECT_EQ(position, c.position);
        }
    }
}

// The byte length for text with an invalid sequence; only the second count takes an encoded
// U+FFFF for one.
TEST(Utf8Text, Lengths) {
    struct Case {
        std::string text;
        std::size_t length;
        std::size_t takingFfffAsInvalid;
    };
    // One bad byte switches the whole text to counting bytes: ä followed by "\xFF" gives 3, not 2.
    // For "x" and an encoded U+FFFF the first function counts 2 code points, the second falls back
    // to 4 bytes.
    const Case cases[] = {
        {"", 0, 0},
        {aUml + "b", 2, 2},
        {"x" + euro + aUml, 3, 3},
        {"a\xC3", 2, 2},
        {aUml + "\xFF", 3, 3},
        {std::string("\x80") + "abc", 4, 4},
        {"x\xEF\xBF\xBF", 2, 4},
        {"\xEF\xBF\xBF\xFF", 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lengthUtf8(c.text), c.length);
        EXPECT_EQ(lengthUtf8TakingFfffAsInvalid(c.text), c.takingFfffAsInvalid);
    }
}

// Counts are code points, and a count beyond the end is no error: the left and right cuts then
// give the whole text, the drops an empty one.
TEST(Utf8Text, Cuts) {
    const std::string abc = aUml + "bc";
    EXPECT_EQ(leftUtf8(abc, 2), aUml + "b");
    EXPECT_EQ(leftUtf8(abc, 9), abc);
    EXPECT_EQ(dropLeftUtf8(abc, 1), "bc");
    EXPECT_EQ(dropLeftUtf8(abc, 3), "");
    EXPECT_EQ(rightUtf8("abc", 5), "abc");
    EXPECT_EQ(rightUtf8("a" + euro, 1), euro);
    EXPECT_EQ(dropRightUtf8("abc", 5), "");
    EXPECT_EQ(dropRightUtf8("a" + euro, 1), "a");
    EXPECT_EQ(rightUtf8("", 0), "");
}

// Reversing code point by code point would turn "N", circumflex, "o" into "o", circumflex, "N" and
// move the mark onto the "o". A base and the marks behind it therefore move as one unit.
TEST(Utf8Text, ReverseKeepsCombiningMarksBehindTheirBase) {
    EXPECT_EQ(reverseUtf8("N" + circumflex + "o"), "oN" + circumflex);
    EXPECT_EQ(reverseUtf8("xD" + circumflex), "D" + circumflex + "x");
    EXPECT_EQ(reverseUtf8("aJ" + caron + "b"), "bJ" + caron + "a");
    EXPECT_EQ(reverseUtf8(aUml + "b" + euro), euro + "b" + aUml);
    EXPECT_EQ(reverseUtf8(circumflex + "a"), "a" + circumflex);  // a leading mark is an ordinary code point
    EXPECT_EQ(reverseUtf8(""), "");
}

// Each code point of the set separates on its own, and empty pieces are kept, so n separators give
// n + 1 pieces and an empty text gives one empty piece. An empty or invalid set never splits.
TEST(Utf8Text, SplitAtSetCodePoints) {
    struct Case {
        std::string text;
        std::string set;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a,b,", ",", {"a", "b", ""}},
        {"", ",", {""}},
        {"a,b;c:d", ",:;", {"a", "b", "c", "d"}},
        {",,", ",", {"", "", ""}},
        {"a" + euro + "b", euro, {"a", "b"}},
        {"a,b", "", {"a,b"}},
        {"a,b", "\xFF", {"a,b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.set);
        EXPECT_EQ(splitUtf8(c.text, c.set), c.pieces);
    }
}

TEST(Utf8Search, FindsByCodePoint) {
    const std::string text = "a" + aUml + "b" + aUml;  // starts 0, 1, 3, 4
    EXPECT_EQ(findFirstOfUtf8(text, aUml, 0), 1u);
    // Offset 2 is the second byte of the first ä. It cannot be read as a code point by itself, so
    // the search passes over it to the ä at 4.
    EXPECT_EQ(findFirstOfUtf8(text, aUml, 2), 4u);
    EXPECT_EQ(findFirstOfUtf8(text, "xy", 0), npos);
    EXPECT_EQ(findFirstOfUtf8(text, "", 0), npos);
    // A search by bytes would match the lead byte of the ä at 1.
    EXPECT_EQ(findFirstOfUtf8(text, "\xC3", 0), npos);     // invalid set
    EXPECT_EQ(findFirstOfUtf8("\xC3\xC3" "a", "a", 0), 2u);  // invalid bytes never match
    EXPECT_EQ(findFirstOfUtf8(text, "a", 99), npos);

    EXPECT_EQ(findFirstNotOfUtf8(text, "a", 0), 1u);
    EXPECT_EQ(findFirstNotOfUtf8("aaa", "a", 0), npos);
    EXPECT_EQ(findFirstNotOfUtf8(text, "", 0), 0u);
    EXPECT_EQ(findFirstNotOfUtf8(text, "\xFF", 0), npos);

    EXPECT_EQ(findLastOfUtf8("/ab", "/", 0), 0u);
    EXPECT_EQ(findLastOfUtf8("ab", "/", 0), npos);
    // A third argument of 0 covers the whole text here, up to the last code point.
    EXPECT_EQ(findLastOfUtf8(text, aUml, 0), 4u);
    // An empty set gives 0, not npos as in findFirstOfUtf8, so a 0 from this function does not
    // prove a match at the start.
    EXPECT_EQ(findLastOfUtf8(text, "", 0), 0u);
    EXPECT_EQ(findLastOfUtf8(text, "\xFF", 0), npos);

    EXPECT_EQ(findLastNotOfUtf8(text, aUml, 0), 3u);
    EXPECT_EQ(findLastNotOfUtf8(text, "", 0), 4u);
    EXPECT_EQ(findLastNotOfUtf8("  ", " ", 0), npos);
    EXPECT_EQ(findLastNotOfUtf8("a\xFF ", " ", 0), npos);  // invalid text
    EXPECT_EQ(findLastNotOfUtf8("ab", "\xFF", 0), npos);
}

// Unlike the searches from the end, the filters drop the invalid last byte and keep the rest. Only
// ASCII letters count as letters, except that the German filter also keeps ä and ß; the É (U+00C9)
// is dropped by all three.
TEST(Utf8Text, Filters) {
    const std::string text = "a1-" + aUml + u8(0x00DF) + u8(0x00C9) + "Z9 " + euro + "\xFF";
    EXPECT_EQ(keepDigits(text), "19");
    EXPECT_EQ(keepLettersAndDigits(text), "a1Z9");
    EXPECT_EQ(keepGermanLettersAndDigits(text), "a1" + aUml + u8(0x00DF) + "Z9");
}

// Mapping can change the number of code points: "J" with a caron becomes the single U+01F0 in
// lower case, and that becomes the pair again in upper case. It is not always reversible: U+1E9E
// lowers to ß, but ß stays as it is in upper case. Characters without a mapping pass through
// unchanged.
TEST(Utf8Case, MapsThroughTheTable) {
    struct Case {
        std::string input;
        std::string lower;
        std::string upper;
    };
    const std::string oUml = u8(0x00F6), uUml = u8(0x00FC), sz = u8(0x00DF);
    const Case cases[] = {
        {u8(0x00C4) + u8(0x00D6) + u8(0x00DC) + "SS", aUml + oUml + uUml + "ss",
         u8(0x00C4) + u8(0x00D6) + u8(0x00DC) + "SS"},
        {"stra" + sz + "e", "stra" + sz + "e", "STRA" + sz + "E"},
        {"J" + caron, u8(0x01F0), "J" + caron},
        {":" + caron, ":" + caron, ":" + caron},
        {u8(0x01F0), u8(0x01F0), "J" + caron},
        {u8(0x00FF), u8(0x00FF), u8(0x0178)},
        {u8(0x1E9E), u8(0x00DF), u8(0x1E9E)},
        {u8(0x0130) + u8(0x0131), u8(0x0130) + u8(0x0131), u8(0x0130) + u8(0x0131)},
        {u8(0x4E00) + u8(0x0410), u8(0x4E00) + u8(0x0410), u8(0x4E00) + u8(0x0410)},  // not in the table
        {"Mixed 123 " + euro, "mixed 123 " + euro, "MIXED 123 " + euro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(toLowerUtf8(c.input), c.lower);
        EXPECT_EQ(toUpperUtf8(c.input), c.upper);
    }
}

// The result is the offset just behind the offending character: in "ab\t" the tab is at 2 and the
// result is 3, and the two-byte © at 1 gives 3 as well. The flag for line breaks also decides
// about tabs.
TEST(PermittedCharacters, FindFirstInvalidCharacter) {
    struct Case {
        std::string text;
        bool allowLineBreaks;
        std::size_t result;
    };
    const Case cases[] = {
        {"ab\t", true, npos},
        {"ab\t", false, 3},
        {"a\r\nb", true, npos},
        {"a\nb", false, 2},
        {"a" + u8(0x00A9) + "b", true, 3},
        {"x\xFF", true, 2},
        {"x\xC3" "a", true, 2},     // invalid sequence: behind its first byte
        {"", false, npos},
        {aUml + euro + u8(0x0152), false, npos},
        {"a" + u8(0x0101), false, 3},  // in the table, not permitted
        {"a\x7F", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(findFirstInvalidCharacter(c.text, c.allowLineBreaks), c.result);
    }
}

// Here the position is the start of the offending character, not the offset behind it as in
// findFirstInvalidCharacter. Lenient mode accepts a combining mark only behind certain bases: "J"
// with a caron passes, "j" with a caron fails at the mark. Strict mode also refuses marks, tabs
// and U+0101.
TEST(PermittedCharacters, IsPermittedText) {
    struct Case {
        std::string text;
        bool strict;
        bool permitted;
        std::size_t position;
    };
    const Case cases[] = {
        {"", true, true, npos},
        {"", false, true, npos},
        {"D" + circumflex, false, true, npos},
        {"n" + circumflex, false, true, npos},
        {"D" + circumflex + circumflex, false, true, npos},  // marks do not become the base
        {"J" + caron, false, true, npos},
        {"j" + caron, false, false, 1},
        {"A" + circumflex, false, false, 1},
        {circumflex, false, false, 0},
        {"D" + circumflex, true, false, 1},
        {"a" + u8(0x0101), true, false, 1},
        {"a" + u8(0x0101), false, true, npos},
        {"a" + euro, true, true, npos},
        {"a\tb", true, false, 1},
        {"a\tb", false, true, npos},
        {"ab" + u8(0x4E00), false, false, 2},
        {"a\xFF", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + (c.strict ? " strict" : " lenient"));
        // Starts at 0 because permitted text must set it to npos; an untouched value would fail.
        std::size_t position = 0;
        EXPECT_EQ(isPermittedText(c.text, c.strict, position), c.permitted);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(isPermittedText(c.text, c.strict), c.permitted);
    }
}

// Only the beginning of the text is compared, so content may follow the mark. An incomplete mark
// does not count: the three bytes 2B 2F 76 need one of four particular bytes behind them, and 0x30
// is none of them.
TEST(PermittedCharacters, ByteOrderMarks) {
    const char* marks[] = {"\xEF\xBB\xBF<x/>", "\xFE\xFF", "\xFF\xFE", "\xF7\x64\x4C", "\x2B\x2F\x76\x38",
                           "\x2B\x2F\x76\x39", "\x2B\x2F\x76\x2B", "\x2B\x2F\x76\x2F", "\xDD\x73\x66\x73"};
    for (const char* mark : marks) EXPECT_TRUE(startsWithByteOrderMark(mark)) << mark;
    const char* others[] = {"", "<x/>", "\xEF\xBB", "\x2B\x2F\x76", "\x2B\x2F\x76\x30", "\xFE"};
    for (const char* other : others) EXPECT_FALSE(startsWithByteOrderMark(other)) << other;
    EXPECT_FALSE(startsWithByteOrderMark(nullptr));
}

}  // namespace
}  // namespace util
}  // namespace kelo
