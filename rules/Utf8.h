#ifndef KELO_RULES_UTF8_H
#define KELO_RULES_UTF8_H

#include <cstdint>
#include <ostream>
#include <string>

namespace tarvekrules_35_0 {

// The runtime's own UTF-8 reader and writer: one- to three-byte sequences,
// 16-bit code points, 0xFFFF for a decoding error.
const std::uint16_t UTF8_FEHLER = 0xFFFF;

// Decodes the character at byte position and moves position behind it. On a
// malformed sequence position stays; at or behind the end it becomes npos.
std::uint16_t utf8NaechstesZeichen(std::string::size_type& position, const std::string& text);

// Number of characters; the byte length when the text holds a malformed
// sequence (or U+FFFF).
std::uint32_t utf8Length(const std::string& text);

// At most count characters from character position start on. A malformed
// byte counts as one character and is written as U+FFFF.
std::string utf8Substring(const std::string& text, std::uint32_t start, std::uint32_t count);

// Appends the UTF-8 form of one code point.
void utf8SchreibeZeichen(std::ostream& stream, std::uint16_t codePoint);

}  // namespace tarvekrules_35_0

#endif
