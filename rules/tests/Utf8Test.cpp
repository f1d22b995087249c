/*
 * Fixes how the UTF-8 helpers count, decode and cut text whose characters fit into 16 bits.
 * Decoding is the basic step: it returns one character and moves the position, or returns the
 * error mark and leaves the position alone. Malformed input raises nothing; the length falls back
 * to bytes, and a substring shows each bad byte as U+FFFF.
 */
#include "rules/Utf8.h"

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace tarvekrules_35_0 {
namespace {

const std::string GRUESSE = "Gr\xC3\xBC\xC3\x9F" "e";
// U+FFFF written as UTF-8, three bytes long.
const std::string FEHLERZEICHEN = "\xEF\xBF\xBF";
// As a character count this means up to the end. Added to a start of 1 it would wrap to 0 in 32
// bits, so the sum must not be used as a limit.
const std::uint32_t UNBEGRENZT = std::numeric_limits<std::uint32_t>::max();

TEST(Utf8Test, LengthCountsCharactersOrBytesOfMalformedText) {
    // An overlong form such as C1 81 counts as one character. A four-byte sequence is treated as
    // malformed and gives 4, and "x" plus U+FFFF gives 1 + 3 = 4 bytes.
    const struct {
        std::string text;
        std::uint32_t laenge;
    } faelle[] = {
        {GRUESSE, 5},
        {"", 0},
        {"abc", 3},
        {"\xE2\x82\xAC" "5", 2},
        {"\xC1\x81", 1},
        // Malformed: the byte length.
        {"a\x80" "b", 3},
        {"ab\xC3", 3},
        {"a\xE2\x82", 3},
        {"\xC3\x28", 2},
        {"\xF0\x9F\x98\x80", 4},
        // U+FFFF itself is the error mark.
        {"x" + FEHLERZEICHEN, 4},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(utf8Length(fall.text), fall.laenge);
    }
}

// C1 81 decodes to (1 << 6) | 1 = 0x41, and a lone surrogate such as 0xD800 is passed on as it is.
// Position 3 of the greeting lies inside a character, so it is an error. A start at or past the
// end sets the position to npos.
TEST(Utf8Test, DecodingMovesBehindTheCharacterOrStays) {
    const struct {
        std::string text;
        std::string::size_type start;
        std::uint16_t zeichen;
        std::string::size_type danach;
    } faelle[] = {
        {GRUESSE, 2, 0xFC, 4},
        {GRUESSE, 0, 'G', 1},
        {"\xE2\x82\xAC", 0, 0x20AC, 3},
        {"\xC1\x81", 0, 0x41, 2},
        {"\xED\xA0\x80", 0, 0xD800, 3},
        {GRUESSE, 3, UTF8_FEHLER, 3},
        {"\xF0\x9F\x98\x80", 0, UTF8_FEHLER, 0},
        {"\xE2\x82", 0, UTF8_FEHLER, 0},
        {"\xC3" "A", 0, UTF8_FEHLER, 0},
        {"abc", 3, UTF8_FEHLER, std::string::npos},
        {"abc", 7, UTF8_FEHLER, std::string::npos},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text + " @" + std::to_string(fall.start));
        // The call changes the position, so it works on a copy of the table value. After an error
        // the position has not moved, and a loop has to step on by itself.
        std::string::size_type position = fall.start;
        EXPECT_EQ(utf8NaechstesZeichen(position, fall.text), fall.zeichen);
        EXPECT_EQ(position, fall.danach);
    }
}

TEST(Utf8Test, SubstringByCharacterPositions) {
    // Characters are encoded anew, not copied: the overlong C1 81 comes out as plain "A". A start
    // at or behind the end gives an empty text, and a count that is too large stops at the end.
    const struct {
        std::string text;
        std::uint32_t start;
        std::uint32_t anzahl;
        std::string teil;
    } faelle[] = {
        {GRUESSE, 2, 2, "\xC3\xBC\xC3\x9F"},
        {GRUESSE, 3, 10, "\xC3\x9F" "e"},
        {GRUESSE, 0, 0, ""},
        {GRUESSE, 5, 1, ""},
        {GRUESSE, 1, UNBEGRENZT, "r\xC3\xBC\xC3\x9F" "e"},
        {GRUESSE, UNBEGRENZT, UNBEGRENZT, ""},
        {"DE12", 0, 2, "DE"},
        {"", 0, 3, ""},
        {"\xC1\x81" "B", 0, 2, "AB"},
        // A malformed byte is one character, written as U+FFFF once.
        {"a\x80" "bc", 0, 10, "a" + FEHLERZEICHEN + "bc"},
        {"a\x80" "bc", 2, 2, "bc"},
        {"\xF0\x9F\x98\x80!", 0, UNBEGRENZT, FEHLERZEICHEN + FEHLERZEICHEN + FEHLERZEICHEN + FEHLERZEICHEN + "!"},
        {"ab\xC3", 1, UNBEGRENZT, "b" + FEHLERZEICHEN},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text + " " + std::to_string(fall.start) + " " + std::to_string(fall.anzahl));
        EXPECT_EQ(utf8Substring(fall.text, fall.start, fall.anzahl), fall.teil);
    }
}

TEST(Utf8Test, SubstringOfALongMalformedTextEndsWithTheText) {
    // Each of the 100000 bytes is a bad character of its own, so a start of 99998 leaves two
    // marks. The unlimited count must not run past the text.
    const std::string text(100000, '\x80');
    const std::string teil = utf8Substring(text, 99998, UNBEGRENZT);
    EXPECT_EQ(teil, FEHLERZEICHEN + FEHLERZEICHEN);
}

}  // namespace
}  // namespace tarvekrules_35_0
