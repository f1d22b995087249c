/*
 * Implements small string helpers for joining, splitting, trimming, testing and replacing,
 * followed by path and number helpers. They work on single bytes, so a multi-byte character counts
 * as several units. The functions keep no state and return new values instead of changing their
 * arguments. Some have preconditions on empty text that the caller must meet.
 */
#include "rules/StringUtil.h"

#include "util/StringUtil.h"

#include <boost/algorithm/string/replace.hpp>

#include <algorithm>
#include <cstdlib>

namespace tarvekrules_35_0 {

namespace StringUtil {

// Empty texts still get their separators, so joining the pieces of split with the same separator
// restores the original text.
std::string join(const std::vector<std::string>& texts, const std::string& separator)
{
    std::string result;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            result += separator;
        }
        result += texts[i];
    }
    return result;
}

std::string join2(const std::vector<std::string>& texts, char separator)
{
    return join(texts, std::string(1, separator));
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type pos = text.find(separator, start);
        if (pos == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, pos - start));
        // May equal the text's size after a trailing separator. The next round then adds an empty
        // piece: "a//b/" gives "a", "", "b", "".
        start = pos + 1;
    }
}

std::string trimRight(const std::string& text, const std::string& chars)
{
    std::string::size_type pos = text.find_last_not_of(chars);
    return pos == std::string::npos ? text : text.substr(0, pos + 1);
}

bool isBlank(const std::string& text)
{
    std::string rest = text;
    const char kinds[] = {' ', '\t', '\n', '\r'};
    for (char c : kinds) {
        // Each kind is trimmed once, in array order. " \t " is blank, but "\t \t" is not: the tab
        // pass leaves " " and no later pass removes spaces.
        rest = trim(rest, std::string(1, c));
    }
    return rest.empty();
}

bool isNull(const std::string& text) { return text.empty() || text == "null"; }

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement)
{
    std::string copy = text;
    boost::algorithm::replace_all(copy, search, replacement);
    return copy;
}

std::string replaceChar(const std::string& text, char search, char replacement)
{
    std::string copy = text;
    std::replace(copy.begin(), copy.end(), search, replacement);
    return copy;
}

int countChar(const std::string& text, char c)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

bool matchesAt(const std::string& text, const std::string& other, std::size_t position)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a longer
    // other. With sizes 5 and 3 the last possible position is 2.
    return text.size() >= other.size() && position <= text.size() - other.size() &&
           text.compare(position, other.size(), other) == 0;
}

bool startsWith(const std::string& text, const std::string& prefix) { return matchesAt(text, prefix, 0); }

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && matchesAt(text, suffix, text.size() - suffix.size());
}

bool startsWithWhitespace(const std::string& text) { return text[0] == ' ' || text[0] == '\t'; }

bool endsWithWhitespace(const std::string& text)
{
    // On an empty text size() - 1 would wrap to a huge index, hence the precondition.
    char last = text[text.size() - 1];
    return last == ' ' || last == '\t';
}

std::size_t findFirstNotOf(const std::string& text, const std::string& chars, std::size_t position)
{
    return text.find_first_not_of(chars, position);
}

// Searches backwards, and position is the last byte considered; npos means from the end.
std::size_t findLastNotOf(const std::string& text, const std::string& chars, std::size_t position)
{
    return text.find_last_not_of(chars, position);
}

// Does not check which characters it drops: "abc" gives "b" just as a quoted b does.
std::string unquote(const std::string& text)
{
    return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
}

// Stops at the first character that is no digit, so "12a" gives 12. Values out of range are
// clamped to the limits of long.
long toLong(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

std::string toString(int value) { return zahlAlsText(value); }

} // namespace StringUtil

std::string ersteKomponente(const std::string& path)
{
    // Skips one leading slash at most: "/a/b" and "a/b" both give "a", but "//b" gives "".
    std::string::size_type start = (!path.empty() && path[0] == '/') ? 1 : 0;
    std::string::size_type end = path.find('/', start);
    return end == std::string::npos ? path.substr(start) : path.substr(start, end - start);
}

std::string letzteKomponente(const std::string& path)
{
    const std::string::size_type pos = path.rfind('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

// Complements letzteKomponente: "/a/b" splits into "/a" and "b", "/a" into "" and "a".
std::string ohneLetzteKomponente(const std::string& path)
{
    std::string::size_type pos = path.rfind('/');
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

std::string zahlAlsText(int value) { return kelo::util::toString(value); }

// std::int64_t is long on some platforms and long long on others, so the cast fixes the type
// passed on.
std::string zahl64AlsText(std::int64_t value) { return kelo::util::toString(static_cast<long long>(value)); }

std::string dropLastChar(const std::string& text) { return text.substr(0, text.size() - 1); }

} // namespace tarvekrules_35_0
