#ifndef KELO_UTIL_STRINGUTIL_H
#define KELO_UTIL_STRINGUTIL_H

// The utility library's text and number conversions. Stateless functions over UTF-8 texts,
// safe for concurrent use.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelo {
namespace util {

// Number to text. Integers are written through a classic-locale stream;
// float and double use general notation (precision 4 and 13) with "," as
// the decimal separator.
std::string toString(short value);
std::string toString(unsigned short value);
std::string toString(int value);
std::string toString(unsigned int value);
std::string toString(long value);
std::string toString(unsigned long value);
std::string toString(long long value);
std::string toString(unsigned long long value);
std::string toString(float value);
std::string toString(double value);
std::string toString(bool value);
std::string toString(const void* pointer);

// printf "%.*f", then every "." replaced by ",".
std::string formatDecimal(double value, int precision);

// Strict parsers: the whole text must convert, else boost::bad_lexical_cast.
// The "Or" twins return the fallback instead of throwing any std::bad_cast.
std::int32_t toInt(const std::string& text);
std::int32_t toIntOr(const std::string& text, std::int32_t fallback);
// Same 32-bit range as toInt: callers rely on values outside it failing.
std::int32_t toLong(const std::string& text);
std::int32_t toLongOr(const std::string& text, std::int32_t fallback);
std::int64_t toInt64(const std::string& text);
std::int64_t toInt64Or(const std::string& text, std::int64_t fallback);
std::uint32_t toUnsignedInt(const std::string& text);
std::uint32_t toUnsignedIntOr(const std::string& text, std::uint32_t fallback);
std::uint32_t toUnsignedLong(const std::string& text);
std::uint32_t toUnsignedLongOr(const std::string& text, std::uint32_t fallback);
double parseDouble(const std::string& text);
double parseDoubleOr(const std::string& text, double fallback);
float parseFloat(const std::string& text);
float parseFloatOr(const std::string& text, float fallback);
bool parseBool(const std::string& text);
bool parseBoolOr(const std::string& text, bool fallback);

// atoi-like: leading white space skipped, reading stops at the first
// non-digit, 0 when nothing is read; out-of-range values saturate.
std::int32_t toIntLenient(const std::string& text);
std::int32_t toLongLenient(const std::string& text);
// True exactly when parseBool would give true.
bool isTrueWord(const std::string& text);

// Number texts with a decimal comma.
std::string stripSign(const std::string& text);
std::string magnitudeText(const std::string& text);
std::string padMagnitude(const std::string& text, std::size_t width);
std::string formatInteger(const std::string& text, std::size_t width);
std::string signedNumberText(const std::string& text);
std::string normalizeNumberText(const std::string& text);
std::string normalizeDecimalText(const std::string& text);
bool isAllDigits(const std::string& text);
bool isInteger(const std::string& text);
bool isDecimalText(const std::string& text);
bool hasTwoDecimals(const std::string& text);
double parseDecimalText(const std::string& text);
float parseDecimalTextAsFloat(const std::string& text);
std::int64_t parseIntegerPart(const std::string& text);
std::string localeDecimalPoint();
unsigned digitSum(const std::string& text);

// Texts. Positions are byte indices, std::string::npos for none.
// Both ends without the code points of the set; "" when the text, or the set, is not valid
// UTF-8 (the right end cannot be read then). For ASCII text and set the same as trimBytes.
std::string trim(const std::string& text, const std::string& set);
// Both ends without the bytes of the set, whatever the encoding; "" for a text of set bytes only.
std::string trimBytes(const std::string& text, const std::string& set);
// Leading bytes of the set removed (byte-wise, so for any text).
std::string trimLeft(const std::string& text, const std::string& set);
// Trailing code points of the set removed; "" for text or set that is not valid UTF-8.
std::string trimRight(const std::string& text, const std::string& set);
std::string joinAlternatives(const std::vector<std::string>& alternatives);
std::string replaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement);
std::string removeAll(const std::string& text, const std::string& needle);
std::string removeCharacter(const std::string& text, std::uint16_t codePoint);
std::string removeAnyOf(const std::string& text, const std::string& set);
bool startsWith(const std::string& text, const std::string& part);
bool endsWith(const std::string& text, const std::string& part);
std::string ensurePrefix(const std::string& text, const std::string& part);
std::string ensureSuffix(const std::string& text, const std::string& part);
std::string substringBefore(const std::string& text, const std::string& delimiter);
std::string substringFrom(const std::string& text, const std::string& delimiter);
std::string substringBeforeLast(const std::string& text, const std::string& delimiter);
std::string substringAfterLast(const std::string& text, const std::string& delimiter);
void splitAtFirst(const std::string& separator, const std::string& text,
                  std::string& before, std::string& after);
std::string takeLeftUtf8(std::string& text, std::size_t n);
std::string takeRightUtf8(std::string& text, std::size_t n);
std::string takeBefore(std::string& text, const std::string& delimiter);
std::string takeAfterLast(std::string& text, const std::string& delimiterSet);
std::size_t lastIndexOf(const std::string& text, const std::string& part);
std::size_t indexOfWithin(const std::string& text, const std::string& part, std::size_t n);
std::string padLeft(const std::string& text, std::size_t width, std::uint16_t fill);
std::string padRight(const std::string& text, std::size_t width, std::uint16_t fill);
std::string escapeUrlCharacters(const std::string& text);
std::string unescapeUrlCharacters(const std::string& text);
int compareIgnoreCase(const std::string& a, const std::string& b);
// At most maxLength bytes of the printf output; '' for a null format or a
// formatting error.
std::string formatText(std::size_t maxLength, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Reversible obfuscation: n bytes to 2n bytes and back. Not encryption.
std::string scrambleText(const std::string& text);
std::string unscrambleText(const std::string& text);

}  // namespace util
}  // namespace kelo

#endif
