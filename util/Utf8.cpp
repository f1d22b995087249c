/*
 * Reads and writes code points of at most 16 bits as one to three bytes, and builds cutting,
 * searching, filtering, case mapping and character checks on top. decodeUtf8 does the decoding;
 * nextUtf8CodePoint and decodeAt wrap it and move the index, by one byte where nothing decodes, so
 * that loops end on damaged input too. Functions that change characters collect code points and
 * write them back through writeUtf8, while cutting and searching work on byte positions in the
 * original text. Case mapping and the permission checks look code points up with getCharInfo.
 * firstMalformedUtf8 stands apart, with its own stricter rules for up to four bytes.
 */
#include "util/Utf8.h"

#include <algorithm>

#include "util/CharTable.h"

namespace kelo {
namespace util {

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr std::uint16_t combiningCircumflex = 0x0302;
constexpr std::uint16_t combiningCaron = 0x030C;
// A lower-case letter without a single upper-case partner: toLowerUtf8 composes it from j and
// U+030C, toUpperUtf8 takes it apart again.
constexpr std::uint16_t jWithCaron = 0x01F0;

// nextUtf8CodePoint for an index inside the text, telling whether the bytes formed a valid
// sequence (an encoded U+FFFF is valid).
std::uint16_t decodeAt(const std::string& text, std::size_t& index, bool& valid) {
    std::size_t length = 0;
    const std::uint16_t cp = decodeUtf8(text, index, length);
    valid = length != 0;
    // The step must never be 0, or the loop in filter would not end on an invalid byte.
    index += valid ? length : 1;
    return cp;
}

std::vector<std::uint16_t> decodeAll(const std::string& text) {
    std::vector<std::uint16_t> result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) result.push_back(nextUtf8CodePoint(i, text));
    return result;
}

// An invalid byte that was read as 0xFFFF is written as the three bytes EF BF BF, so a damaged
// text can grow on its way through the list.
std::string encodeAll(const std::vector<std::uint16_t>& codePoints) {
    std::string result;
    result.reserve(codePoints.size());
    for (std::uint16_t cp : codePoints) writeUtf8(result, cp);
    return result;
}

// The code points of a set text; false when the set is not valid UTF-8.
bool decodeSet(const std::string& set, std::vector<std::uint16_t>& codePoints) {
    // On failure codePoints stays untouched. A four-byte character in the set is enough to fail.
    if (!isValidUtf8(set)) return false;
    codePoints = decodeAll(set);
    // inSet uses a binary search, which needs sorted input; duplicates do not disturb it.
    std::sort(codePoints.begin(), codePoints.end());
    return true;
}

// Invalid sequences (and U+FFFF) never match a set.
bool inSet(const std::vector<std::uint16_t>& set, std::uint16_t cp) {
    return cp != invalidCodePoint && std::binary_search(set.begin(), set.end(), cp);
}

// Byte index behind the first n code points.
std::size_t advance(const std::string& text, std::size_t n) {
    // An invalid byte uses up one of the n steps. For "äbc" and n = 2 the index goes 0, 2, 3; a
    // text with fewer code points gives its length.
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < text.size(); ++k) nextUtf8CodePoint(i, text);
    return std::min(i, text.size());
}

// The starts are in rising order, "aäb" giving 0, 1, 3. Counting from the right needs this list,
// because the number of code points is known only after a pass over the text.
std::vector<std::size_t> codePointStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < text.size()) {
        starts.push_back(i);
        nextUtf8CodePoint(i, text);
    }
    return starts;
}

// The case partner of a letter of the given case, else the code point itself.
std::uint16_t casePartnerFrom(std::uint16_t cp, CharSubclass from) {
    if (cp > 0x20AC) return cp;
    const CharInfo& info = getCharInfo(cp);
    // The subclass test fixes the direction: "a" has the partner "A" but stays as it is when from
    // is UpperCase. A partner of 0 means none, as for U+00DF, which upper-casing therefore leaves
    // alone.
    return info.subclass == from && info.casePartner != 0 ? info.casePartner : cp;
}

template <typename Keep>
std::string filter(const std::string& text, Keep keep) {
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        bool valid = false;
        const std::uint16_t cp = decodeAt(text, i, valid);
        // Bytes that form no sequence are dropped without asking keep, so the result holds
        // decodable characters only.
        if (valid && keep(cp)) writeUtf8(result, cp);
    }
    return result;
}

}  // namespace

std::uint16_t decodeUtf8(const std::string& text, std::size_t index, std::size_t& length) {
    length = 0;
    if (index >= text.size()) return invalidCodePoint;
    const auto lead = static_cast<unsigned char>(text[index]);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    std::size_t bytes = 0;
    unsigned value = 0;
    // The top bits of the lead byte give the length: 110xxxxx starts two bytes and carries 5 bits,
    // 1110xxxx starts three and carries 4. A stray continuation byte or a four-byte lead is
    // refused, which keeps the value within 16 bits (4 + 6 + 6).
    if ((lead & 0xE0) == 0xC0) {
        bytes = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        bytes = 3;
        value = lead & 0x0F;
    } else {
        return invalidCodePoint;
    }
    // index is below the size here, so the subtraction cannot wrap around.
    if (text.size() - index < bytes) return invalidCodePoint;
    for (std::size_t k = 1; k < bytes; ++k) {
        const auto c = static_cast<unsigned char>(text[index + k]);
        if ((c & 0xC0) != 0x80) return invalidCodePoint;
        // Each continuation byte appends six bits: E2 82 AC takes the value from 0x02 to 0x82 to
        // 0x20AC.
        value = (value << 6) | (c & 0x3F);
    }
    // Set only after all bytes have passed, so every failure above leaves 0. Callers need that to
    // tell a failure from an encoded U+FFFF, as both return 0xFFFF.
    length = bytes;
    return static_cast<std::uint16_t>(value);
}

std::uint16_t nextUtf8CodePoint(std::size_t& index, const std::string& text) {
    if (index >= text.size()) {
        // npos is itself beyond every text, so a further call with this index gives the same
        // answer.
        index = npos;
        return invalidCodePoint;
    }
    std::size_t length = 0;
    const std::uint16_t cp = decodeUtf8(text, index, length);
    index += length == 0 ? 1 : length;
    return cp;
}

// Goes by the lead byte alone and does not check what follows: for the bytes C3 41 and index 0 it
// gives 2, where nextUtf8CodePoint moves to 1.
std::size_t nextCodePointStart(std::size_t index, const std::string& text) {
    if (index >= text.size()) return npos;
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    }
    // A sequence cut off at the end ends at the end.
    return std::min(index + length, text.size());
}

std::size_t previousCodePointStart(std::size_t index, const std::string& text) {
    if (text.empty() || index == 0) return npos;
    if (index > text.size()) index = text.size();
    // k counts back from index, so index must be at least k; the tests below check that before
    // they look two or three bytes back.
    auto byteBefore = [&](std::size_t k) { return static_cast<unsigned char>(text[index - k]); };
    if (byteBefore(1) < 0x80) return index - 1;
    // A lead byte counts only at the distance its length asks for. In "aä" with index 3 the byte
    // two back is C3, so the result is 1. When no lead fits, the last line steps back a single
    // byte.
    if (index >= 2 && (byteBefore(2) & 0xE0) == 0xC0) return index - 2;
    if (index >= 3 && (byteBefore(3) & 0xF0) == 0xE0) return index - 3;
    return index - 1;
}

// Splits the value into groups of six bits from the right: U+00E4 becomes C3 A4 and U+20AC becomes
// E2 82 AC. Three bytes hold any 16-bit value, so no longer form is needed.
void writeUtf8(std::string& out, std::uint16_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void writeUtf8(std::ostream& out, std::uint16_t codePoint) {
    std::string bytes;
    writeUtf8(bytes, codePoint);
    out << bytes;
}

namespace {

// The length of the well-formed sequence at i, 0 when none starts there.
std::size_t wellFormedLength(const std::string& text, std::size_t i) {
    // i must be below the text length; the following bytes are checked one by one further down.
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // The second byte's range; the others are always 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only encode values below 0x80, which have a
    // one-byte form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would give a value under 0x800, which fits in two bytes.
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80 would be U+D800, the first surrogate, so 9F is the last second byte allowed.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would give a value under U+10000, which fits in three
        // bytes.
        if (lead == 0xF0) low = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code point there is.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) return 0;
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

}  // namespace

std::size_t firstMalformedUtf8(const std::string& text, std::size_t start, std::size_t maxBytes) {
    for (std::size_t i = start; i < text.size();) {
        const std::size_t length = wellFormedLength(text, i);
        // A well-formed but too long sequence is reported like a broken one: with maxBytes 3, F0
        // 9F 98 80 is found at its first byte.
        if (length == 0 || length > maxBytes) return i;
        i += length;
    }
    return std::string::npos;
}

bool isValidUtf8(const std::string& text) {
    std::size_t ignored = 0;
    return isValidUtf8(text, ignored);
}

// errorPosition is written only on failure and names the byte that broke the sequence, not its
// lead: 1 for the bytes C3 41. The byte patterns accepted are those of decodeUtf8, so a text that
// passes here decodes without failure.
bool isValidUtf8(const std::string& text, std::size_t& errorPosition) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else {
            errorPosition = i;
            return false;
        }
        if (text.size() - i < length) {
            // A sequence that needs more bytes than remain is reported at the last byte of the
            // text, before its continuation bytes are looked at.
            errorPosition = text.size() - 1;
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                errorPosition = i + k;
                return false;
            }
        }
        i += length;
    }
    return true;
}

namespace {

// The code points of text; its byte length at the first sequence that is invalid, or that
// decodes to U+FFFF when ffffIsInvalid.
std::size_t countCodePoints(const std::string& text, bool ffffIsInvalid) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // An ASCII byte is one code point: no decoding (nearly every field value is ASCII).
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else {
            std::size_t length = 0;
            const std::uint16_t cp = decodeUtf8(text, i, length);
            // A pure ASCII text also gives its byte length, so the result alone does not tell a
            // caller that the text was invalid.
            if (length == 0 || (ffffIsInvalid && cp == invalidCodePoint)) return text.size();
            i += length;
        }
        ++count;
    }
    return count;
}

}  // namespace

std::size_t lengthUtf8(const std::string& text) { return countCodePoints(text, false); }

std::size_t lengthUtf8TakingFfffAsInvalid(const std::string& text) { return countCodePoints(text, true); }

std::string leftUtf8(const std::string& text, std::size_t n) {
    return text.substr(0, advance(text, n));
}

std::string dropLeftUtf8(const std::string& text, std::size_t n) {
    return text.substr(advance(text, n));
}

std::string rightUtf8(const std::string& text, std::size_t n) {
    const std::vector<std::size_t> starts = codePointStarts(text);
    if (starts.size() <= n) return text;
    // For "aäb" and n = 2 the starts are 0, 1, 3, and starts[3 - 2] = 1 cuts in front of the "ä".
    return text.substr(starts[starts.size() - n]);
}

std::string dropRightUtf8(const std::string& text, std::size_t n) {
    const std::vector<std::size_t> starts = codePointStarts(text);
    if (starts.size() <= n) return std::string();
    // The same cut as in rightUtf8, keeping the other side: "aäb" with n = 1 ends at byte 3 and
    // leaves "aä".
    return text.substr(0, starts[starts.size() - n]);
}

std::string reverseUtf8(const std::string& text) {
    std::vector<std::uint16_t> list;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint16_t cp = nextUtf8CodePoint(i, text);
        // A mark goes before its base so that it follows it after reversal.
        if ((cp == combiningCircumflex || cp == combiningCaron) && !list.empty()) {
            // For a, N, U+0302, b the list becomes a, U+0302, N, b, and reversed b, N, U+0302, a.
            // A mark at the very start has no base and is treated as an ordinary character.
            list.insert(list.end() - 1, cp);
        } else {
            list.push_back(cp);
        }
    }
    std::reverse(list.begin(), list.end());
    return encodeAll(list);
}

// There is always one piece more than delimiters found: "a,b," gives "a", "b" and an empty piece,
// and an empty text gives one empty piece. With no usable delimiters the whole text is the only
// piece.
std::vector<std::string> splitUtf8(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = findFirstOfUtf8(text, delimiters, start);
        if (p == npos) {
            pieces.push_back(start < text.size() ? text.substr(start) : std::string());
            return pieces;
        }
        pieces.push_back(text.substr(start, p - start));
        start = p;
        // Steps over the whole delimiter, which may be two or three bytes long.
        nextUtf8CodePoint(start, text);
        if (start == npos) start = text.size();
    }
}

std::size_t findFirstOfUtf8(const std::string& text, const std::string& set, std::size_t start) {
    std::vector<std::uint16_t> codePoints;
    if (set.empty() || !decodeSet(set, codePoints)) return npos;
    std::size_t i = start;
    while (i < text.size()) {
        const std::size_t p = i;
        if (inSet(codePoints, nextUtf8CodePoint(i, text))) return p;
    }
    return npos;
}

std::size_t findFirstNotOfUtf8(const std::string& text, const std::string& set, std::size_t start) {
    // An empty set gives 0 whatever start is, while findFirstOfUtf8 answers npos.
    if (set.empty()) return 0;
    std::vector<std::uint16_t> codePoints;
    if (!decodeSet(set, codePoints)) return npos;
    std::size_t i = start;
    while (i < text.size()) {
        const std::size_t p = i;
        // Invalid bytes are in no set, so the search stops at the first of them.
        if (!inSet(codePoints, nextUtf8CodePoint(i, text))) return p;
    }
    return npos;
}

std::size_t findLastOfUtf8(const std::string& text, const std::string& set, std::size_t start) {
    if (set.empty()) return 0;
    std::vector<std::uint16_t> codePoints;
    if (!decodeSet(set, codePoints)) return npos;
    std::size_t found = npos;
    std::size_t i = start;
    while (i < text.size()) {
        const std::size_t p = i;
        // The scan runs forward to the end and keeps the latest hit, so that every position comes
        // from decoding in sequence from start.
        if (inSet(codePoints, nextUtf8CodePoint(i, text))) found = p;
    }
    return found;
}

std::size_t findLastNotOfUtf8(const std::string& text, const std::string& set, std::size_t start) {
    std::vector<std::uint16_t> codePoints;
    if (!decodeSet(set, codePoints)) return npos;
    std::size_t found = npos;
    std::size_t i = start;
    while (i < text.size()) {
        const std::size_t p = i;
        bool valid = false;
        const std::uint16_t cp = decodeAt(text, i, valid);
        // One invalid byte anywhere from start on voids the search, even after a hit;
        // findFirstNotOfUtf8 would return such a byte instead.
        if (!valid) return npos;
        if (codePoints.empty() || !inSet(codePoints, cp)) found = p;
    }
    return found;
}

std::string keepDigits(const std::string& text) {
    return filter(text, [](std::uint16_t cp) { return isDigit(cp); });
}

std::string keepLettersAndDigits(const std::string& text) {
    return filter(text, [](std::uint16_t cp) { return isAsciiLetterOrDigit(cp); });
}

std::string keepGermanLettersAndDigits(const std::string& text) {
    return filter(text, [](std::uint16_t cp) {
        switch (cp) {
            // Only the single code points of the umlauts and the sharp s are matched, not a vowel
            // followed by a combining mark.
            case 0x00E4: case 0x00F6: case 0x00FC:
            case 0x00C4: case 0x00D6: case 0x00DC:
            case 0x00DF:
                return true;
            default:
                return isAsciiLetterOrDigit(cp);
        }
    });
}

std::string toLowerUtf8(const std::string& text) {
    std::vector<std::uint16_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint16_t cp = nextUtf8CodePoint(i, text);
        // Tested against the output, where "J" has already become "j", so both cases of the letter
        // with the mark end as U+01F0.
        if (cp == combiningCaron && !out.empty() && out.back() == 'j') {
            out.back() = jWithCaron;
            continue;
        }
        out.push_back(casePartnerFrom(cp, CharSubclass::UpperCase));
    }
    return encodeAll(out);
}

std::string toUpperUtf8(const std::string& text) {
    std::vector<std::uint16_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint16_t cp = nextUtf8CodePoint(i, text);
        if (cp == jWithCaron) {
            // No single upper-case letter exists for it.
            out.push_back('J');
            out.push_back(combiningCaron);
            continue;
        }
        // U+00DF keeps its form here, although toLowerUtf8 maps U+1E9E to it; lowering and raising
        // a text need not restore it.
        out.push_back(casePartnerFrom(cp, CharSubclass::LowerCase));
    }
    return encodeAll(out);
}

std::size_t findFirstInvalidCharacter(const std::string& text, bool allowLineBreaks) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint16_t cp = nextUtf8CodePoint(i, text);
        // Let through ahead of the lookup, because the table marks these control characters as not
        // permitted.
        if (allowLineBreaks && (cp == '\t' || cp == '\n' || cp == '\r')) continue;
        // i has already moved behind cp, unlike the errorPosition of isPermittedText, which is the
        // character's first byte.
        if (!getCharInfo(cp).permitted) return i;
    }
    return npos;
}

bool isPermittedText(const std::string& text, bool strict) {
    std::size_t ignored = 0;
    return isPermittedText(text, strict, ignored);
}

bool isPermittedText(const std::string& text, bool strict, std::size_t& errorPosition) {
    errorPosition = npos;
    bool haveBase = false;
    std::uint16_t base = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t p = i;
        const std::uint16_t cp = nextUtf8CodePoint(i, text);
        const CharInfo& info = getCharInfo(cp);
        bool ok = false;
        if (strict) {
            // Strict mode makes no exception for combining marks; it asks for the permitted flag,
            // while the other mode accepts any character in the table.
            ok = cp <= 0x20AC && info.codePoint != invalidCodePoint && info.permitted;
        } else if (cp == combiningCircumflex) {
            ok = haveBase && (base == 'D' || base == 'L' || base == 'M' || base == 'N' ||
                              base == 'd' || base == 'l' || base == 'm' || base == 'n');
        } else if (cp == combiningCaron) {
            // Only the capital needs the mark, since the lower-case letter exists as U+01F0.
            ok = haveBase && base == 'J';
        } else {
            ok = info.codePoint != invalidCodePoint;
            // Marks do not become the base, so a second mark in a row is tested against the same
            // letter.
            haveBase = true;
            base = cp;
        }
        if (!ok) {
            errorPosition = p;
            return false;
        }
    }
    return true;
}

// No length is passed, so bytes must end with a zero byte. An input shorter than a mark does not
// match it.
bool startsWithByteOrderMark(const char* bytes) {
    if (bytes == nullptr) return false;
    static const char* const marks[] = {
        "\xEF\xBB\xBF", "\xFE\xFF",         "\xFF\xFE",         "\xF7\x64\x4C",     "\x2B\x2F\x76\x38",
        "\x2B\x2F\x76\x39", "\x2B\x2F\x76\x2B", "\x2B\x2F\x76\x2F", "\xDD\x73\x66\x73",
    };
    for (const char* mark : marks) {
        std::size_t k = 0;
        // Marks hold no zero byte, so a mismatch stops at the input's end.
        while (mark[k] != '\0' && bytes[k] == mark[k]) ++k;
        if (mark[k] == '\0') return true;
    }
    return false;
}

}  // namespace util
}  // namespace kelo
