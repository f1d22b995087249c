/*
 * Answers lookups by index or by name on recorded query entries and decodes their raw text on
 * request. Lookups by name pass through indexOf to the index overload, which asks entry() for the
 * entry; an unknown name becomes -1, then a null entry, then an empty, false or NoResults answer.
 * Values stay as raw views into the input until getValue or getValues runs them through
 * decodeXmlText, which repeats the work on every call. The range methods skip decoding and hand
 * out the raw text. Nested rows are copied into result sets of their own, so one level of a query
 * is read just like the next.
 */
#include "util/xml/XmlResultSet.h"

#include <cstdint>

#include "util/CharTable.h"
#include "util/Utf8.h"

namespace kelo {
namespace util {
namespace xml {

namespace {

// Folds ASCII letters only and does not depend on the locale; other bytes, including those of
// UTF-8 sequences, pass unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when raw continues at pos with the expected text, letters compared
// without regard to case; the text must lie wholly inside raw.
bool continuesWith(std::string_view raw, std::size_t pos, std::string_view expected) {
    // Testing pos first keeps the unsigned subtraction from wrapping to a huge remainder.
    if (pos > raw.size() || raw.size() - pos < expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Only the raw side is folded, so the expected text must be given in lower case or it can
        // never match.
        if (lower(raw[pos + i]) != expected[i]) return false;
    }
    return true;
}

// Returns -1 for a character that is no digit in the given base, which ends the digit loop of the
// caller. The letters a to f count only in base 16.
int digitValue(char c, std::uint32_t base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16) {
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    }
    return -1;
}

// Decodes the character reference whose '#' stands at pos into out and moves
// pos behind its ';'. False when the reference does not decode.
bool decodeCharacterReference(std::string_view raw, std::size_t& pos, std::string& out) {
    ++pos;  // '#'
    std::uint32_t base = 10;
    // Only a lower-case x selects hexadecimal. After "#X" the decimal loop stops at once on the X,
    // the ';' test fails and the reference counts as undecodable.
    if (pos < raw.size() && raw[pos] == 'x') {
        base = 16;
        ++pos;
    }
    std::uint32_t value = 0;
    bool anyDigit = false;
    for (; pos < raw.size(); ++pos) {
        const int digit = digitValue(raw[pos], base);
        if (digit < 0) break;
        // For "&#x41;" the value goes from 0 to 4 and then to 4 * 16 + 1 = 65, the letter A.
        value = value * base + static_cast<std::uint32_t>(digit);
        anyDigit = true;
    }
    // A missing ';' is tested before the value, so "&#" at the end of the text returns false,
    // whereas "&#;" gets past this test and throws below for want of a digit.
    if (pos >= raw.size() || raw[pos] != ';') return false;
    ++pos;
    // The range test must come before the permitted lookup: the cast to 16 bits would otherwise
    // cut a larger value down to some other character. Throwing, rather than returning false, lets
    // callers tell a forbidden character from a malformed reference.
    if (!anyDigit || value > 0xFFFF ||
        !kelo::util::getCharInfo(static_cast<std::uint16_t>(value)).permitted) {
        throw XmlResultSet::ParseException("Fehler beim Aufloesen einer XML-Entitaet: Zeichen #" +
                                           std::to_string(value) + " nicht zulaessig bei ");
    }
    kelo::util::writeUtf8(out, static_cast<std::uint16_t>(value));
    return true;
}

// Decodes the named reference whose first letter stands at pos.
bool decodeNamedReference(std::string_view raw, std::size_t& pos, std::string& out) {
    if (pos >= raw.size()) return false;
    struct Reference {
        std::string_view text;  // without the '&'
        char replacement;
    };
    // Each text includes its ';', so "&amp" without one does not match. As continuesWith ignores
    // case, "&AMP;" decodes as well. No text is the beginning of another, so their order has no
    // effect.
    static const Reference references[] = {
        {"amp;", '&'}, {"apos;", '\''}, {"gt;", '>'}, {"lt;", '<'}, {"quot;", '"'},
    };
    for (const Reference& reference : references) {
        if (continuesWith(raw, pos, reference.text)) {
            out.push_back(reference.replacement);
            pos += reference.text.size();
            return true;
        }
    }
    return false;
}

// Gives getValueRanges an empty vector of the same type as an entry's values to return when there
// is no entry.
const std::vector<std::string_view> kNoViews;

}  // namespace

// Works in one pass and never rescans what it has written: "&amp;lt;" becomes "&lt;", because pos
// already stands behind "amp;" when the remaining "lt;" is copied as plain text.
std::string decodeXmlText(std::string_view raw) {
    std::string out;
    std::size_t pos = 0;
    while (pos < raw.size()) {
        const std::size_t amp = raw.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(raw.data() + pos, raw.size() - pos);
            break;
        }
        out.append(raw.data() + pos, amp - pos);
        pos = amp + 1;
        // Both helpers move pos behind the reference when they succeed, which is what lets the
        // loop advance. An '&' as the last character goes to decodeNamedReference, which returns
        // false there.
        const bool decoded = (pos < raw.size() && raw[pos] == '#')
                                 ? decodeCharacterReference(raw, pos, out)
                                 : decodeNamedReference(raw, pos, out);
        // One undecodable reference discards the text decoded so far too: "a&b" yields an empty
        // string, not "a". Callers cannot tell this from a value that is really empty.
        if (!decoded) return std::string();
    }
    return out;
}

XmlResultSet::ParseException::ParseException(const std::string& message)
    : std::runtime_error(message) {}

XmlResultSet::XmlResultSet() = default;

// The status keeps its default of Ok, so a set built from entries alone reports no error even when
// it has no entries.
XmlResultSet::XmlResultSet(std::vector<XmlResultEntry> entries, bool declaredEncoding)
    : entries_(std::move(entries)), declaredEncoding_(declaredEncoding) {}

XmlResultSet::XmlResultSet(XmlResultSetStatus status, const std::string& message,
                           bool declaredEncoding)
    : message_(message), status_(status), declaredEncoding_(declaredEncoding) {}

XmlResultSet::XmlResultSet(XmlResultSetStatus status, const std::string& message,
                           std::vector<XmlResultEntry> entries, bool declaredEncoding)
    : entries_(std::move(entries)),
      message_(message),
      status_(status),
      declaredEncoding_(declaredEncoding) {}

XmlResultSetStatus XmlResultSet::getStatus() const { return status_; }

std::string XmlResultSet::getMessage() const { return message_; }

// NoResults counts as an error too, so a set returned by getResult for an absent row answers true
// here.
bool XmlResultSet::hasError() const { return status_ != XmlResultSetStatus::Ok; }

bool XmlResultSet::hasDeclaredEncoding() const { return declaredEncoding_; }

// Entries whose name is null are skipped, so an item that never received a value looks the same as
// a name that was never asked for. With duplicate names only the first entry can be reached by
// name.
int XmlResultSet::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name && *entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The single bounds check for all index overloads. The pointer refers into entries_, so it must
// not outlive the set or be kept across an assignment to it.
const XmlResultEntry* XmlResultSet::entry(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

bool XmlResultSet::hasValue(int index) const {
    const XmlResultEntry* e = entry(index);
    return e != nullptr && !e->values.empty();
}

bool XmlResultSet::hasValue(const std::string& name) const { return hasValue(indexOf(name)); }

std::size_t XmlResultSet::getValueCount(int index) const {
    const XmlResultEntry* e = entry(index);
    return e == nullptr ? 0 : e->values.size();
}

std::size_t XmlResultSet::getValueCount(const std::string& name) const {
    return getValueCount(indexOf(name));
}

std::string XmlResultSet::getValue(int index) const {
    const XmlResultEntry* e = entry(index);
    if (e == nullptr || e->values.empty()) return std::string();
    return decodeXmlText(e->values.front());
}

// Catches by reference and rethrows with a bare throw, so the caller receives the same exception
// object with xpath filled in. The index overload and both getValues overloads leave xpath empty.
std::string XmlResultSet::getValue(const std::string& name) const {
    try {
        return getValue(indexOf(name));
    } catch (ParseException& e) {
        e.xpath = name;
        throw;
    }
}

std::vector<std::string> XmlResultSet::getValues(int index) const {
    std::vector<std::string> values;
    const XmlResultEntry* e = entry(index);
    if (e == nullptr) return values;
    values.reserve(e->values.size());
    // A value that does not decode still adds an empty string, so positions match those of
    // getValueRanges. A ParseException from any value abandons the whole list.
    for (const std::string_view raw : e->values) values.push_back(decodeXmlText(raw));
    return values;
}

std::vector<std::string> XmlResultSet::getValues(const std::string& name) const {
    return getValues(indexOf(name));
}

// On false, start and length are left untouched. On true they describe raw, undecoded text inside
// the input, which is not null-terminated at length.
bool XmlResultSet::getValueRange(int index, const char*& start, std::size_t& length) const {
    const XmlResultEntry* e = entry(index);
    if (e == nullptr || e->values.empty()) return false;
    start = e->values.front().data();
    length = e->values.front().size();
    return true;
}

bool XmlResultSet::getValueRange(const std::string& name, const char*& start,
                                 std::size_t& length) const {
    return getValueRange(indexOf(name), start, length);
}

std::vector<std::string_view> XmlResultSet::getValueRanges(int index) const {
    const XmlResultEntry* e = entry(index);
    return e == nullptr ? kNoViews : e->values;
}

std::vector<std::string_view> XmlResultSet::getValueRanges(const std::string& name) const {
    return getValueRanges(indexOf(name));
}

bool XmlResultSet::getElementRange(int index, std::size_t valueIndex, const char*& start,
                                   std::size_t& length) const {
    const XmlResultEntry* e = entry(index);
    // valueIndex is checked against elementRanges itself, the vector it indexes. A true result can
    // still carry a length of 0, as for an attribute value.
    if (e == nullptr || e->values.empty() || valueIndex >= e->elementRanges.size()) return false;
    start = e->elementRanges[valueIndex].data();
    length = e->elementRanges[valueIndex].size();
    return true;
}

bool XmlResultSet::getElementRange(const std::string& name, std::size_t valueIndex,
                                   const char*& start, std::size_t& length) const {
    return getElementRange(indexOf(name), valueIndex, start, length);
}

std::vector<XmlNamespaceMap> XmlResultSet::getNamespaces(int index) const {
    const XmlResultEntry* e = entry(index);
    return e == nullptr ? std::vector<XmlNamespaceMap>() : e->namespaces;
}

std::vector<XmlNamespaceMap> XmlResultSet::getNamespaces(const std::string& name) const {
    return getNamespaces(indexOf(name));
}

std::string XmlResultSet::getName(int index) const {
    const XmlResultEntry* e = entry(index);
    return (e == nullptr || !e->name) ? std::string() : *e->name;
}

// Only the first row is returned, as a copy that no longer depends on this set, though its views
// still need the input. The copy starts with status Ok even if this set holds an error; only the
// declared-encoding flag is carried over.
XmlResultSet XmlResultSet::getResult(int index) const {
    const XmlResultEntry* e = entry(index);
    if (e == nullptr || e->rows.empty()) {
        return XmlResultSet(XmlResultSetStatus::NoResults, "No results", declaredEncoding_);
    }
    return XmlResultSet(e->rows.front(), declaredEncoding_);
}

XmlResultSet XmlResultSet::getResult(const std::string& name) const {
    return getResult(indexOf(name));
}

// Without an entry or rows the list is empty, unlike getResult, which reports the same case as a
// set with status NoResults.
std::vector<XmlResultSet> XmlResultSet::getResults(int index) const {
    std::vector<XmlResultSet> results;
    const XmlResultEntry* e = entry(index);
    if (e == nullptr) return results;
    results.reserve(e->rows.size());
    for (const std::vector<XmlResultEntry>& row : e->rows) {
        results.emplace_back(row, declaredEncoding_);
    }
    return results;
}

std::vector<XmlResultSet> XmlResultSet::getResults(const std::string& name) const {
    return getResults(indexOf(name));
}

}  // namespace xml
}  // namespace util
}  // namespace kelo
