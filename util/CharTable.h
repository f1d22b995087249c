#ifndef KELO_UTIL_CHARTABLE_H
#define KELO_UTIL_CHARTABLE_H

#include <cstddef>
#include <cstdint>

namespace kelo {
namespace util {

// Major class of a code point (Unicode 6.0 general category).
enum class CharCategory : std::uint32_t {
    Control = 0,
    Number = 2,
    Punctuation = 4,
    Letter = 5,
    Symbol = 8,
    Separator = 14,
    None = 20
};

// Minor class of a code point; only UpperCase and LowerCase are read by code.
enum class CharSubclass : std::uint32_t {
    Other = 0,
    Control = 1,
    DecimalDigit = 3,
    UpperCase = 6,
    LowerCase = 7,
    ModifierSymbol = 9,
    MathSymbol = 10,
    InitialQuote = 11,
    FinalQuote = 12,
    CurrencySymbol = 13,
    Space = 15,
    OpenBracket = 16,
    CloseBracket = 17,
    Dash = 18,
    Connector = 19,
    None = 20
};

struct CharInfo {
    std::uint16_t codePoint;   // 0xFFFF: the record describes nothing
    CharCategory category;
    CharSubclass subclass;
    std::uint8_t isoByte;      // byte in ISO-8859-15, 0 where there is none
    bool permitted;            // may appear in a declaration
    std::uint16_t casePartner; // other-case letter, 0 for none
};

constexpr std::uint16_t invalidCodePoint = 0xFFFF;
constexpr std::size_t charTableSize = 650;
// Records below charTableDirectSize are indexed by code point.
constexpr std::size_t charTableDirectSize = 512;

// Generated at build time. Records 0..511 by code point, then the code
// points from U+0200 upward in ascending order, then one empty record.
extern const CharInfo charTable[charTableSize];

// The record of the code point, or the empty record when it is not in the table.
const CharInfo& getCharInfo(std::uint16_t codePoint);

bool isDigit(std::uint16_t codePoint);
bool isAsciiLetter(std::uint16_t codePoint);
bool isAsciiLetterOrDigit(std::uint16_t codePoint);

// Diagnostic aid: the table index of every code point in the table,
// sixteen per line, to stdout.
void printCharacterIndex();

}  // namespace util
}  // namespace kelo

#endif
