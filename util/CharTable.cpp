/*
 * Finds character records by code point, through direct indexing for the low values and a linear
 * search for the rest, and offers ASCII tests that do not touch the table. An unknown code point
 * yields the empty last record, so callers get a valid reference either way.
 */
#include "util/CharTable.h"

#include <cstdio>

namespace kelo {
namespace util {

const CharInfo& getCharInfo(std::uint16_t codePoint) {
    if (codePoint < charTableDirectSize) {
        return charTable[codePoint];
    }
    // The upper records are few; the empty last record ends the search.
    std::size_t i = charTableDirectSize;
    // A search for 0xFFFF itself also stops at the empty record.
    while (charTable[i].codePoint != codePoint && charTable[i].codePoint != invalidCodePoint) {
        ++i;
    }
    return charTable[i];
}

bool isDigit(std::uint16_t codePoint) {
    return codePoint >= '0' && codePoint <= '9';
}

bool isAsciiLetter(std::uint16_t codePoint) {
    return (codePoint >= 'A' && codePoint <= 'Z') || (codePoint >= 'a' && codePoint <= 'z');
}

bool isAsciiLetterOrDigit(std::uint16_t codePoint) {
    return isDigit(codePoint) || isAsciiLetter(codePoint);
}

void printCharacterIndex() {
    std::size_t column = 0;
    for (std::size_t i = 0; i < charTableSize; ++i) {
        if (charTable[i].codePoint == invalidCodePoint) continue;
        std::printf(column == 0 ? "0x%04zX" : " 0x%04zX", i);
        if (++column == 16) {
            std::printf("\n");
            column = 0;
        }
    }
    if (column != 0) std::printf("\n");
}

}  // namespace util
}  // namespace kelo
