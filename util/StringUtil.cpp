/*
 * Converts between numbers and texts, tests and normalizes number texts with a decimal comma, and
 * cuts, pads, searches, escapes and scrambles strings. Strict integer parses run through
 * readMagnitude, which guards the range; the throwing ones add conversionFailed on top, and their
 * fallback twins do without an exception. The floating-point and bool twins instead catch what the
 * throwing parse throws. The number-text functions share trim, stripSign and magnitudeText, so
 * they agree on white space and signs. Byte searches are used where they suffice, and the Utf8
 * helpers where a character must not be split.
 */
#include "util/StringUtil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <typeinfo>

#include <boost/algorithm/string/replace.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include "util/Utf8.h"

namespace kelo {
namespace util {

namespace {

constexpr std::size_t npos = std::string::npos;
const std::string whiteSpace = " \t\r\n";

// Writes with the classic locale, so the global locale can add no grouping or other decimal sign.
// A negative precision leaves the stream's default in force.
template <typename T>
std::string streamText(const T& value, int precision = -1) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.exceptions(std::ios_base::badbit);
    if (precision >= 0) out << std::setprecision(precision);
    out << value;
    return out.str();
}

std::string decimalComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The thrown type derives from std::bad_cast, which is what orFallback catches; another type here
// would escape the "Or" functions.
template <typename T>
[[noreturn]] void conversionFailed() {
    throw boost::bad_lexical_cast(typeid(std::string), typeid(T));
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// In ASCII text a byte is a code point: the byte searches of std::string give what the
// code point searches give, without decoding.
bool isAsciiOnly(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Reads digits from text[i..] into a magnitude no greater than limit; false
// when there are none, a non-digit follows, or the value exceeds the limit.
bool readMagnitude(const std::string& text, std::size_t i, std::uint64_t limit, std::uint64_t& value) {
    if (i >= text.size()) return false;
    value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i])) return false;
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // Tests before multiplying, so value cannot overflow. For limit 2147483647 and value
        // 214748364, digit 7 passes because (limit - 7) / 10 is 214748364; digit 8 gives 214748363
        // and is refused. The limit has to be at least 9, or limit - digit could wrap.
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// The parses below without an exception: false where they throw. The fallback
// conversions use them, since a thrown and caught exception costs far more than the parse.
template <typename T>
bool tryParseSigned(const std::string& text, T& result) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    const auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    std::uint64_t magnitude = 0;
    // The negative range reaches one further than the positive one: "-2147483648" fits 32 bits,
    // "2147483648" does not.
    if (!readMagnitude(text, i, negative ? max + 1 : max, magnitude)) return false;
    if (!negative) {
        result = static_cast<T>(magnitude);
    } else if (magnitude == max + 1) {
        // This magnitude has no positive counterpart in T, so it cannot be cast and negated like
        // the others.
        result = std::numeric_limits<T>::min();
    } else {
        result = static_cast<T>(-static_cast<T>(magnitude));
    }
    return true;
}

// One leading '+' is accepted, a minus is refused even for "-0", and blanks are not skipped, so "
// 7" fails.
template <typename T>
bool tryParseUnsigned(const std::string& text, T& result) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first != npos && text[first] == '-') return false;
    const std::size_t i = (!text.empty() && text[0] == '+') ? 1 : 0;
    std::uint64_t magnitude = 0;
    if (!readMagnitude(text, i, std::numeric_limits<T>::max(), magnitude)) return false;
    result = static_cast<T>(magnitude);
    return true;
}

template <typename T>
T parseSigned(const std::string& text) {
    T result{};
    if (!tryParseSigned(text, result)) conversionFailed<T>();
    return result;
}

template <typename T>
T parseUnsigned(const std::string& text) {
    T result{};
    if (!tryParseUnsigned(text, result)) conversionFailed<T>();
    return result;
}

template <typename T>
T signedOr(const std::string& text, T fallback) {
    T result{};
    return tryParseSigned(text, result) ? result : fallback;
}

template <typename T>
T unsignedOr(const std::string& text, T fallback) {
    T result{};
    return tryParseUnsigned(text, result) ? result : fallback;
}

// atoi semantics without undefined behaviour: the value saturates.
template <typename T>
T parseLenient(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    const std::uint64_t limit = negative ? max + 1 : max;
    std::uint64_t value = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // Once the limit is reached, further digits keep it there: "99999999999" read as 32 bits
        // ends at 2147483647. With a minus the limit is one higher, which the return below turns
        // into the type's minimum.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if (!negative) return static_cast<T>(value);
    if (value == max + 1) return std::numeric_limits<T>::min();
    return static_cast<T>(-static_cast<T>(value));
}

// Catches std::bad_cast alone; other exceptions, such as std::bad_alloc, still reach the caller.
template <typename F, typename T>
T orFallback(F convert, const std::string& text, T fallback) {
    try {
        return convert(text);
    } catch (const std::bad_cast&) {
        return fallback;
    }
}

// Accepts comma and point alike as the decimal sign: ",5" is normalized to "0,5" and read as 0.5.
// "1.234,5" becomes "1.234.5" and fails, so grouping signs are not supported. Blank text stays
// empty and fails, and "nan" fails as "0nan".
template <typename T>
T parseFloating(const std::string& text) {
    std::string t = normalizeNumberText(text);
    std::replace(t.begin(), t.end(), ',', '.');
    // Under another global locale the text is read through a stream with the classic one, so the
    // point stays the decimal sign whatever the host uses.
    if (std::locale() == std::locale::classic()) {
        return boost::lexical_cast<T>(t);
    }
    if (t.empty() || !(isAsciiDigit(t[0]) || t[0] == '+' || t[0] == '-')) conversionFailed<T>();
    std::istringstream in(t);
    in.imbue(std::locale::classic());
    T value{};
    // A number followed by more text is refused; peek must find the end of the stream.
    if (!(in >> value) || in.peek() != std::char_traits<char>::eof()) conversionFailed<T>();
    return value;
}

bool startsWithMinus(const std::string& text) {
    const std::string t = trim(text, whiteSpace);
    return !t.empty() && t[0] == '-';
}

std::string repeatCodePoint(std::uint16_t codePoint, std::size_t count) {
    std::string one;
    writeUtf8(one, codePoint);
    std::string result;
    result.reserve(one.size() * count);
    for (std::size_t k = 0; k < count; ++k) result += one;
    return result;
}

// Gives -1 for a character that is no hex digit. Callers have to test for >= 0, since 0 is the
// valid value of '0'.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Depends on the text's length alone, so both directions can compute it without storing it. For
// length 1 it is 131 + 71 = 202; longer lengths wrap modulo 256.
std::uint8_t scrambleKey(std::size_t length) {
    return static_cast<std::uint8_t>((length * 131u + 71u) & 0xFFu);
}

std::uint8_t positionKey(std::size_t index) {
    return static_cast<std::uint8_t>((index * 29u + 17u) & 0xFFu);
}

}  // namespace

// Whole numbers in the classic locale are plain digits: no stream (and no locale) needed.
std::string toString(short value) { return std::to_string(value); }
std::string toString(unsigned short value) { return std::to_string(value); }
std::string toString(int value) { return std::to_string(value); }
std::string toString(unsigned int value) { return std::to_string(value); }
std::string toString(long value) { return std::to_string(value); }
std::string toString(unsigned long value) { return std::to_string(value); }
std::string toString(long long value) { return std::to_string(value); }
std::string toString(unsigned long long value) { return std::to_string(value); }
std::string toString(float value) { return decimalComma(streamText(value, 4)); }
// Thirteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0,3".
std::string toString(double value) { return decimalComma(streamText(value, 13)); }
std::string toString(bool value) { return value ? "true" : "false"; }
std::string toString(const void* pointer) { return streamText(pointer); }

// The first snprintf call measures, the second writes. The extra byte holds the terminating null,
// which resize then removes. A formatting error gives an empty text.
std::string formatDecimal(double value, int precision) {
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
    if (length < 0) return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.*f", precision, value);
    text.resize(static_cast<std::size_t>(length));
    return decimalComma(text);
}

std::int32_t toInt(const std::string& text) { return parseSigned<std::int32_t>(text); }
std::int32_t toIntOr(const std::string& text, std::int32_t fallback) {
    return signedOr(text, fallback);
}
std::int32_t toLong(const std::string& text) { return parseSigned<std::int32_t>(text); }
std::int32_t toLongOr(const std::string& text, std::int32_t fallback) {
    return signedOr(text, fallback);
}
std::int64_t toInt64(const std::string& text) { return parseSigned<std::int64_t>(text); }
std::int64_t toInt64Or(const std::string& text, std::int64_t fallback) {
    return signedOr(text, fallback);
}
std::uint32_t toUnsignedInt(const std::string& text) { return parseUnsigned<std::uint32_t>(text); }
std::uint32_t toUnsignedIntOr(const std::string& text, std::uint32_t fallback) {
    return unsignedOr(text, fallback);
}
std::uint32_t toUnsignedLong(const std::string& text) { return parseUnsigned<std::uint32_t>(text); }
std::uint32_t toUnsignedLongOr(const std::string& text, std::uint32_t fallback) {
    return unsignedOr(text, fallback);
}
double parseDouble(const std::string& text) { return parseFloating<double>(text); }
double parseDoubleOr(const std::string& text, double fallback) {
    return orFallback(parseDouble, text, fallback);
}
float parseFloat(const std::string& text) { return parseFloating<float>(text); }
float parseFloatOr(const std::string& text, float fallback) {
    return orFallback(parseFloat, text, fallback);
}

// Ignores case but does not trim, so "JA" is true and " ja" throws. No return follows the last
// call because conversionFailed is declared noreturn.
bool parseBool(const std::string& text) {
    const std::string word = toLowerUtf8(text);
    if (word == "true" || word == "yes" || word == "ja" || word == "ok" || word == "1") return true;
    if (word == "false" || word == "no" || word == "nein" || word == "0") return false;
    conversionFailed<bool>();
}

bool parseBoolOr(const std::string& text, bool fallback) {
    return orFallback(parseBool, text, fallback);
}

std::int32_t toIntLenient(const std::string& text) { return parseLenient<std::int32_t>(text); }
std::int32_t toLongLenient(const std::string& text) { return parseLenient<std::int32_t>(text); }

// Unknown words count as false here, just like the false words.
bool isTrueWord(const std::string& text) {
    return parseBoolOr(text, false);
}

// Removes a single sign and the white space on both sides of it: "- 5" gives "5", while "--5"
// gives "-5".
std::string stripSign(const std::string& text) {
    std::string t = trim(text, whiteSpace);
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) t = trim(t.substr(1), whiteSpace);
    return t;
}

// A blank text or a lone sign becomes "0". The rest is not checked for digits.
std::string magnitudeText(const std::string& text) {
    const std::string t = stripSign(trim(text, whiteSpace));
    return t.empty() ? std::string("0") : t;
}

std::string padMagnitude(const std::string& text, std::size_t width) {
    return padLeft(magnitudeText(text), width, '0');
}

// The sign comes on top of the width: "-7" with width 3 gives "-007", four characters. Longer
// numbers are not cut.
std::string formatInteger(const std::string& text, std::size_t width) {
    return (startsWithMinus(text) ? "-" : "") + padMagnitude(text, width);
}

// Puts the sign directly before the digits and drops a plus: " - 5" gives "-5", "+5" gives "5".
std::string signedNumberText(const std::string& text) {
    return (startsWithMinus(text) ? "-" : "") + magnitudeText(text);
}

// Brings a text into a form the floating-point parsers can read. For "-,5" the sign is set aside,
// ",5" gets a leading zero, and the result is "-0,5". A lone "+" gives "0", but blank text stays
// empty, which lets parseFloating refuse it. Letters are not rejected here: "abc" becomes "0abc".
std::string normalizeNumberText(const std::string& text) {
    std::string t = trim(text, whiteSpace);
    std::string sign;
    if (!t.empty()) {
        if (t[0] == '-') sign = "-";
        if (t[0] == '+' || t[0] == '-') t = trim(t.substr(1), whiteSpace);
        if (t.empty() || !isAsciiDigit(t[0])) t = "0" + t;
    }
    return sign + t;
}

// Drops leading zeros but keeps one before the comma or for zero itself: "-007,50" gives "-7,50",
// "0,5" loses its zero and gets it back, "000" gives "0". Unlike normalizeNumberText, blank text
// gives "0".
std::string normalizeDecimalText(const std::string& text) {
    std::string t = trim(text, whiteSpace);
    const std::string sign = (!t.empty() && t[0] == '-') ? "-" : "";
    t = magnitudeText(t);
    if (!t.empty() && t[0] == '0') {
        t = trimLeft(t, "0");
        if (t.empty() || t[0] == ',') t = "0" + t;
    }
    return sign + t;
}

// True for an empty text as well, so callers that need a digit must test for emptiness, as
// isInteger does.
bool isAllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

bool isInteger(const std::string& text) {
    const std::string rest = stripSign(trim(text, whiteSpace));
    return !rest.empty() && isAllDigits(rest);
}

// Requires no digit: a lone sign or comma passes, and parseDecimalText reads it as zero. A point
// is refused.
bool isDecimalText(const std::string& text) {
    const std::string t = trim(text, whiteSpace);
    if (t.empty()) return false;
    const std::string rest = stripSign(t);
    return std::all_of(rest.begin(), rest.end(), [](char c) { return isAsciiDigit(c) || c == ','; }) &&
           std::count(rest.begin(), rest.end(), ',') <= 1;
}

// isDecimalText has already ruled out a second comma and other characters, so a comma third from
// the end leaves exactly two digits after it: "3,50" passes, "3,5" does not.
bool hasTwoDecimals(const std::string& text) {
    if (!isDecimalText(text)) return false;
    const std::string t = trim(text, whiteSpace);
    return t.size() >= 3 && t[t.size() - 3] == ',';
}

// Gives 0 instead of throwing, both for text that is no number and for a value beyond the range of
// double.
double parseDecimalText(const std::string& text) {
    if (!isDecimalText(text) && !isInteger(text)) return 0.0;
    // The stream below takes the global locale, so the comma has to become that locale's decimal
    // point. Imbuing another locale would need a change here too.
    const std::string t = replaceAll(normalizeNumberText(text), ",", localeDecimalPoint());
    std::istringstream in(t);
    in.exceptions(std::ios_base::badbit);
    double value = 0.0;
    if (!(in >> value)) return 0.0;
    return value;
}

// numeric_cast throws when the value lies outside the range of float, unlike parseDecimalText,
// which reports no error.
float parseDecimalTextAsFloat(const std::string& text) {
    return boost::numeric_cast<float>(parseDecimalText(text));
}

// Cuts the decimals without rounding: "12,9" gives 12 and "-12,9" gives -12. signedNumberText is
// needed first because parseLenient would stop at the blank in "- 5" and return 0. Values beyond
// 64 bits saturate.
std::int64_t parseIntegerPart(const std::string& text) {
    if (isInteger(text)) return parseLenient<std::int64_t>(signedNumberText(text));
    if (isDecimalText(text)) {
        return parseLenient<std::int64_t>(signedNumberText(substringBefore(trim(text, whiteSpace), ",")));
    }
    return 0;
}

std::string localeDecimalPoint() {
    return std::string(1, std::use_facet<std::numpunct<char>>(std::locale()).decimal_point());
}

// Other characters are skipped, so "12,50" gives 8.
unsigned digitSum(const std::string& text) {
    unsigned sum = 0;
    for (char c : text) {
        if (isAsciiDigit(c)) sum += static_cast<unsigned>(c - '0');
    }
    return sum;
}

std::string trim(const std::string& text, const std::string& set) {
    if (isAsciiOnly(text) && isAsciiOnly(set)) return trimBytes(text, set);
    return trimRight(trimLeft(text, set), set);
}

std::string trimBytes(const std::string& text, const std::string& set) {
    const std::size_t first = text.find_first_not_of(set);
    if (first == npos) return std::string();
    // Since first exists, find_last_not_of must find something too. In "  ab " first is 2 and the
    // last match 3, which gives length 2.
    return text.substr(first, text.find_last_not_of(set) + 1 - first);
}

std::string trimLeft(const std::string& text, const std::string& set) {
    const std::size_t p = text.find_first_not_of(set);
    return p == npos ? std::string() : text.substr(p);
}

std::string trimRight(const std::string& text, const std::string& set) {
    if (isAsciiOnly(text) && isAsciiOnly(set)) {
        const std::size_t last = text.find_last_not_of(set);
        return last == npos ? std::string() : text.substr(0, last + 1);
    }
    const std::size_t p = findLastNotOfUtf8(text, set, 0);
    if (p == npos) return std::string();
    // p is the start of the last code point to keep. Moving end past that code point keeps its
    // remaining bytes: a two-byte character starting at 1 gives end 3.
    std::size_t end = p;
    nextUtf8CodePoint(end, text);
    return text.substr(0, end);
}

// The loop stops before the last entry, which is joined by " oder ": three entries a, b, c give
// "a, b oder c".
std::string joinAlternatives(const std::vector<std::string>& alternatives) {
    if (alternatives.empty()) return "{ leer! }";
    std::string result = alternatives.front();
    for (std::size_t i = 1; i + 1 < alternatives.size(); ++i) result += ", " + alternatives[i];
    if (alternatives.size() >= 2) result += " oder " + alternatives.back();
    return result;
}

// Works in one pass and does not search the inserted text again, so replacing "a" by "aa" ends. An
// empty search text changes nothing.
std::string replaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement) {
    if (search.empty()) return text;
    return boost::algorithm::replace_all_copy(text, search, replacement);
}

// Also removes occurrences that form through a removal: taking "ab" out of "aabb" leaves "ab" at
// first, which is then removed as well. replaceAll with an empty replacement would stop after the
// first step.
std::string removeAll(const std::string& text, const std::string& needle) {
    if (needle.empty()) return text;
    std::string result = text;
    std::size_t from = 0;
    for (;;) {
        const std::size_t p = result.find(needle, from);
        if (p == npos) return result;
        result.erase(p, needle.size());
        // A new occurrence can only form across the gap, so searching again
        // from just before it finds what a search from the start would.
        from = p >= needle.size() - 1 ? p - (needle.size() - 1) : 0;
    }
}

std::string removeCharacter(const std::string& text, std::uint16_t codePoint) {
    std::string needle;
    writeUtf8(needle, codePoint);
    return removeAll(text, needle);
}

// Compares code points, so a set character cannot match part of another character's bytes. The
// value 0xFFFF is left out of the set and kept in the text.
std::string removeAnyOf(const std::string& text, const std::string& set) {
    if (set.empty() || text.empty()) return text;
    std::vector<std::uint16_t> codePoints;
    for (std::size_t i = 0; i < set.size();) {
        const std::uint16_t cp = nextUtf8CodePoint(i, set);
        if (cp != 0xFFFF) codePoints.push_back(cp);
    }
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const std::uint16_t cp = nextUtf8CodePoint(i, text);
        const bool remove = cp != 0xFFFF &&
                            std::find(codePoints.begin(), codePoints.end(), cp) != codePoints.end();
        // Copies the original bytes instead of encoding cp again. If the decoder sets i to npos,
        // this takes the remaining text and the loop ends.
        if (!remove) result.append(text, start, i - start);
    }
    return result;
}

bool startsWith(const std::string& text, const std::string& part) {
    return text.size() >= part.size() && text.compare(0, part.size(), part) == 0;
}

// The size test has to come first, or the subtraction would wrap for a part longer than the text.
// An empty part matches.
bool endsWith(const std::string& text, const std::string& part) {
    return text.size() >= part.size() && text.compare(text.size() - part.size(), part.size(), part) == 0;
}

std::string ensurePrefix(const std::string& text, const std::string& part) {
    return startsWith(text, part) ? text : part + text;
}

std::string ensureSuffix(const std::string& text, const std::string& part) {
    return endsWith(text, part) ? text : text + part;
}

// Without a match the whole text is returned, so a caller cannot tell a missing delimiter from one
// at the end. An empty delimiter matches at 0 and gives "".
std::string substringBefore(const std::string& text, const std::string& delimiter) {
    const std::size_t p = text.find(delimiter);
    return p == npos ? text : text.substr(0, p);
}

// The delimiter stays in the result: "a=b" cut at "=" gives "=b".
std::string substringFrom(const std::string& text, const std::string& delimiter) {
    const std::size_t p = text.find(delimiter);
    return p == npos ? text : text.substr(p);
}

std::string substringBeforeLast(const std::string& text, const std::string& delimiter) {
    const std::size_t p = text.rfind(delimiter);
    return p == npos ? text : text.substr(0, p);
}

std::string substringAfterLast(const std::string& text, const std::string& delimiter) {
    if (text.empty() || delimiter.empty()) return text;
    const std::size_t p = text.rfind(delimiter);
    return p == npos ? text : text.substr(p + delimiter.size());
}

// Without a match the whole text goes to before; with an empty separator it goes to after.
void splitAtFirst(const std::string& separator, const std::string& text, std::string& before,
                  std::string& after) {
    std::string head;
    std::string tail;
    if (separator.empty()) {
        tail = text;
    } else {
        const std::size_t p = text.find(separator);
        if (p == npos) {
            head = text;
        } else {
            head = text.substr(0, p);
            tail = text.substr(p + separator.size());
        }
    }
    // The outputs are assigned last because either may be the same object as text or separator,
    // which must stay intact while it is read.
    before = std::move(head);
    after = std::move(tail);
}

// Returns the front part and shortens text by it. The part has to be copied before text is
// overwritten.
std::string takeLeftUtf8(std::string& text, std::size_t n) {
    std::string taken = leftUtf8(text, n);
    text = dropLeftUtf8(text, n);
    return taken;
}

std::string takeRightUtf8(std::string& text, std::size_t n) {
    std::string taken = rightUtf8(text, n);
    text = dropRightUtf8(text, n);
    return taken;
}

std::string takeBefore(std::string& text, const std::string& delimiter) {
    const std::size_t p = text.find(delimiter);
    // Without a delimiter the rest is handed out and text becomes empty, so a loop over the pieces
    // can stop at an empty text.
    if (text.empty() || p == npos) {
        std::string taken = text;
        text.clear();
        return taken;
    }
    std::string taken = text.substr(0, p);
    std::size_t skip = 0;
    // Just the delimiter's first code point is removed along with the piece: "a::b" at "::"
    // returns "a" and leaves ":b". If the delimiter cannot be decoded, its full length is skipped.
    if (!delimiter.empty()) {
        nextUtf8CodePoint(skip, delimiter);
        if (skip == npos) skip = delimiter.size();
    }
    text.erase(0, p + skip);
    return taken;
}

// Treats the second argument as a set of characters, not as one string: "a/b;c" with "/;" returns
// "c" and leaves "a/b". The character found is in neither part. With no match, or an empty set,
// the whole text is taken.
std::string takeAfterLast(std::string& text, const std::string& delimiterSet) {
    const std::size_t p = delimiterSet.empty() ? npos : findLastOfUtf8(text, delimiterSet, 0);
    if (p == npos) {
        std::string taken = text;
        text.clear();
        return taken;
    }
    std::size_t end = p;
    nextUtf8CodePoint(end, text);
    std::string taken = text.substr(end);
    text.erase(p);
    return taken;
}

std::size_t lastIndexOf(const std::string& text, const std::string& part) {
    return text.rfind(part);
}

// The match must lie wholly inside the shortened text: "bc" in "abcd" is not found for n = 2 and
// is at 1 for n = 3. An empty part is found at 0 even in an empty text.
std::size_t indexOfWithin(const std::string& text, const std::string& part, std::size_t n) {
    if (part.empty()) return 0;
    if (text.empty() || n == 0) return npos;
    return leftUtf8(text, n).find(part);
}

// Measures with lengthUtf8, not in bytes, and returns longer texts uncut; that test also keeps
// width - length from wrapping. "7" with width 3 and fill '0' gives "007".
std::string padLeft(const std::string& text, std::size_t width, std::uint16_t fill) {
    const std::size_t length = lengthUtf8(text);
    return length >= width ? text : repeatCodePoint(fill, width - length) + text;
}

std::string padRight(const std::string& text, std::size_t width, std::uint16_t fill) {
    const std::size_t length = lengthUtf8(text);
    return length >= width ? text : text + repeatCodePoint(fill, width - length);
}

// '%' belongs to the escaped characters so that unescapeUrlCharacters can restore the text: "50%"
// becomes "50%25". Bytes outside the list, including those of non-ASCII characters, pass
// unchanged.
std::string escapeUrlCharacters(const std::string& text) {
    static const std::string special = "$&+,/:;=?@ #%";
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (special.find(c) != npos) {
            const auto byte = static_cast<unsigned char>(c);
            result += '%';
            result += hex[byte >> 4];
            result += hex[byte & 0x0F];
        } else {
            result += c;
        }
    }
    return result;
}

std::string unescapeUrlCharacters(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits after it is copied as it stands, so "%4" and "%zz" survive.
        // A plus is not turned into a blank.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            result += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Orders by the bytes of the lower-cased texts, not by a language's dictionary rules, and reduces
// the result to -1, 0 or 1.
int compareIgnoreCase(const std::string& a, const std::string& b) {
    const int order = toLowerUtf8(a).compare(toLowerUtf8(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string formatText(std::size_t maxLength, const char* format, ...) {
    if (format == nullptr) return std::string();
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
    // second call.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        va_end(args);
        return std::string();
    }
    // With maxLength 3 and an output of "12345", needed is 5 and length 3, so "123" is returned.
    // vsnprintf still reports 5 the second time, which is why resize uses length and not written.
    const std::size_t length = std::min(static_cast<std::size_t>(needed), maxLength);
    std::string text(length + 1, '\0');
    const int written = std::vsnprintf(&text[0], text.size(), format, args);
    va_end(args);
    if (written < 0) return std::string();
    text.resize(length);
    return text;
}

// Turns byte i into two: the even one holds the byte XORed with both keys, the odd one a sum with
// the byte mirrored from the other end. For "A" (0x41) the keys are 0xCA and 0x11, giving 0x9A and
// then 0x4C.
std::string scrambleText(const std::string& text) {
    const std::size_t n = text.size();
    const std::uint8_t key = scrambleKey(n);
    std::string result(2 * n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        const auto own = static_cast<std::uint8_t>(text[i]);
        const auto mirrored = static_cast<std::uint8_t>(text[n - 1 - i]);
        result[2 * i] = static_cast<char>(own ^ key ^ positionKey(i));
        result[2 * i + 1] = static_cast<char>((own + mirrored + key) & 0xFF);
    }
    return result;
}

// Halving the size restores the length that scrambleKey was given, and the same XOR undoes itself:
// 0x9A with 0xCA and 0x11 is 0x41 again. The even bytes are enough for this; an odd size gives an
// empty text.
std::string unscrambleText(const std::string& text) {
    if (text.empty() || text.size() % 2 != 0) return std::string();
    const std::size_t n = text.size() / 2;
    const std::uint8_t key = scrambleKey(n);
    std::string result(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        result[i] = static_cast<char>(static_cast<std::uint8_t>(text[2 * i]) ^ key ^ positionKey(i));
    }
    return result;
}

}  // namespace util
}  // namespace kelo
