#ifndef KELO_UTIL_UTF8_H
#define KELO_UTIL_UTF8_H

// The utility library's UTF-8 reader and writer, the code-point text functions built on them,
// case mapping and the permitted-character tests. Stateless, safe for concurrent use.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kelo {
namespace util {

// Sequences of one to three bytes; a code point is 16 bits and 0xFFFF
// stands for an invalid sequence. Positions are byte indices,
// std::string::npos for none.

// The code point of the sequence at index and its length in bytes; length 0 (and 0xFFFF)
// when the bytes there form no sequence, or index is at or beyond the end. Overlong forms and
// surrogates are read as they come. The one decoder of the library and the rules runtime:
// their readers differ only in where they go on after an invalid sequence.
std::uint16_t decodeUtf8(const std::string& text, std::size_t index, std::size_t& length);
// The code point at index; moves index behind it: one byte on past an invalid sequence
// (the runtime's utf8NaechstesZeichen stays), npos at the end of the text.
std::uint16_t nextUtf8CodePoint(std::size_t& index, const std::string& text);
// Start of the following code point, at most the text length; npos when
// index is at or beyond the end.
std::size_t nextCodePointStart(std::size_t index, const std::string& text);
// Start of the preceding code point; npos at the start of the text. An index
// of npos or beyond the end counts as the length.
std::size_t previousCodePointStart(std::size_t index, const std::string& text);
void writeUtf8(std::ostream& out, std::uint16_t codePoint);
void writeUtf8(std::string& out, std::uint16_t codePoint);
bool isValidUtf8(const std::string& text);
bool isValidUtf8(const std::string& text, std::size_t& errorPosition);
// The first byte from start where no well-formed sequence of at most maxBytes (1 to 4) bytes
// begins: a stray or missing continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF, or a longer sequence; npos when there is none. Stricter than the readers
// above, for texts that are refused rather than read as they come.
std::size_t firstMalformedUtf8(const std::string& text, std::size_t start, std::size_t maxBytes);

// Code-point texts.
// The number of code points; the byte length when the text holds an invalid sequence (an
// encoded U+FFFF is a valid one).
std::size_t lengthUtf8(const std::string& text);
// The same, except that an encoded U+FFFF also gives the byte length: the count of a reader
// whose error value 0xFFFF cannot be told from that character (the runtime's utf8Length).
std::size_t lengthUtf8TakingFfffAsInvalid(const std::string& text);
std::string leftUtf8(const std::string& text, std::size_t n);
std::string dropLeftUtf8(const std::string& text, std::size_t n);
std::string rightUtf8(const std::string& text, std::size_t n);
std::string dropRightUtf8(const std::string& text, std::size_t n);
std::string reverseUtf8(const std::string& text);
std::vector<std::string> splitUtf8(const std::string& text, const std::string& delimiters);

// Searches; the set is a UTF-8 text whose code points form the set.
std::size_t findFirstOfUtf8(const std::string& text, const std::string& set, std::size_t start);
std::size_t findFirstNotOfUtf8(const std::string& text, const std::string& set, std::size_t start);
std::size_t findLastOfUtf8(const std::string& text, const std::string& set, std::size_t start);
std::size_t findLastNotOfUtf8(const std::string& text, const std::string& set, std::size_t start);

// Filters.
std::string keepDigits(const std::string& text);
std::string keepLettersAndDigits(const std::string& text);
std::string keepGermanLettersAndDigits(const std::string& text);

// Case mapping through the character table.
std::string toLowerUtf8(const std::string& text);
std::string toUpperUtf8(const std::string& text);

// Permitted-character tests.
// Byte index just behind the first code point that is not permitted, or npos.
std::size_t findFirstInvalidCharacter(const std::string& text, bool allowLineBreaks);
bool isPermittedText(const std::string& text, bool strict);
bool isPermittedText(const std::string& text, bool strict, std::size_t& errorPosition);
bool startsWithByteOrderMark(const char* bytes);

}  // namespace util
}  // namespace kelo

#endif
