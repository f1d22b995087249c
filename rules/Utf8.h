#ifndef KELO_RULES_UTF8_H
#define KELO_RULES_UTF8_H

// The rules runtime's UTF-8 readers: one- to three-byte sequences, 16-bit code
// points, 0xFFFF for a decoding error. They decode with the utility library's decoder and
// differ from its readers only where their names and comments say. Stateless.

#include "util/CharTable.h"
#include "util/Utf8.h"

#include <cstdint>
#include <string>

namespace tarvekrules_35_0 {

const std::uint16_t UTF8_FEHLER = kelo::util::invalidCodePoint;

// Decodes the character at byte position and moves position behind it. On a malformed
// sequence position stays where it is (kelo::util::nextUtf8CodePoint moves on one byte); at
// or behind the end it becomes npos.
std::uint16_t utf8NaechstesZeichen(std::string::size_type& position, const std::string& text);

// Number of characters; the byte length when the text holds a malformed sequence or U+FFFF
// (kelo::util::lengthUtf8 counts an encoded U+FFFF as one character).
inline std::uint32_t utf8Length(const std::string& text) {
    return static_cast<std::uint32_t>(kelo::util::lengthUtf8TakingFfffAsInvalid(text));
}

// At most count characters from character position start on. A malformed byte counts as one
// character and is written as U+FFFF.
std::string utf8Substring(const std::string& text, std::uint32_t start, std::uint32_t count);

}  // namespace tarvekrules_35_0

#endif
