#ifndef KELO_RULES_STRINGUTIL_H
#define KELO_RULES_STRINGUTIL_H

// The rules runtime's byte-wise text helpers and path helpers; its trim and trimLeft are the
// utility library's. Stateless, safe for concurrent use.

#include "util/StringUtil.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// Byte-wise text helpers of the runtime, its formats and verifiers.
namespace StringUtil {

std::string join(const std::vector<std::string>& texts, const std::string& separator);
std::string join2(const std::vector<std::string>& texts, char separator);
// Keeps empty pieces; an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator);

// Byte-wise at both ends; "" for a text of set characters only.
inline std::string trim(const std::string& text, const std::string& chars) {
    return kelo::util::trimBytes(text, chars);
}
using kelo::util::trimLeft;
// Byte-wise, unlike kelo::util::trimRight; a text of set characters only is returned unchanged.
std::string trimRight(const std::string& text, const std::string& chars);

// Trims " ", then "\t", then "\n", then "\r" at both ends; true when nothing is left.
bool isBlank(const std::string& text);
// "" or "null".
bool isNull(const std::string& text);

std::string replaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement);
std::string replaceChar(const std::string& text, char search, char replacement);
int countChar(const std::string& text, char c);

bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
bool matchesAt(const std::string& text, const std::string& other, std::size_t position);

// The text must not be empty.
bool startsWithWhitespace(const std::string& text);
bool endsWithWhitespace(const std::string& text);

std::size_t findFirstNotOf(const std::string& text, const std::string& chars,
                           std::size_t position = 0);
std::size_t findLastNotOf(const std::string& text, const std::string& chars,
                          std::size_t position = std::string::npos);

// Without first and last character; "" below two characters.
std::string unquote(const std::string& text);
// strtol with base 10; 0 when there is no digit.
long toLong(const std::string& text);

// Decimal text in the classic locale, without grouping.
std::string toString(int value);

} // namespace StringUtil

// Call forms used by the formats and the formal check.
inline bool beginntMitBlank(const std::string& text) { return StringUtil::startsWithWhitespace(text); }
inline bool endetMitBlank(const std::string& text) { return StringUtil::endsWithWhitespace(text); }

// The text between the leading "/" and the next "/" (the rest without a second "/").
std::string ersteKomponente(const std::string& path);
// The path cut before its last "/" ("" without "/").
std::string ohneLetzteKomponente(const std::string& path);
// The part after the last "/" (the whole path without "/").
std::string letzteKomponente(const std::string& path);

// Numbers as log texts: classic locale, no grouping.
std::string zahlAlsText(int value);
std::string zahl64AlsText(std::int64_t value);

// The text must not be empty.
std::string dropLastChar(const std::string& text);

} // namespace tarvekrules_35_0

#endif
