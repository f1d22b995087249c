/*
 * Turns Base64 text into bytes, either as a new string or in a buffer of the caller. Both ways
 * drop line breaks first, insist on whole groups of four characters and hand each group to
 * decodeGroup, which writes three bytes and reports how many of them are data. The sum of those
 * reports is the final length.
 */
#include "util/Base64.h"

#include <stdexcept>

namespace kelo {
namespace util {

namespace {

const char* const kSizeError = "Invalid source, size is not a multiple of 4";

// Value of one Base64 character; "=" is 64. Characters outside the alphabet
// count as 0: valid Base64 never holds them, and decoding goes on.
std::uint32_t sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return 64;
    return 0;
}

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// Decodes one group of four characters into out[0..2]; returns how many of
// the three bytes are real data.
std::size_t decodeGroup(const char* group, std::uint8_t* out) {
    const std::uint32_t a = sextet(static_cast<unsigned char>(group[0]));
    const std::uint32_t b = sextet(static_cast<unsigned char>(group[1]));
    const std::uint32_t c = sextet(static_cast<unsigned char>(group[2]));
    const std::uint32_t d = sextet(static_cast<unsigned char>(group[3]));
    // At the end of a group, the 64 that "=" yields reaches only bytes that the count leaves out.
    // In "TWE=" the values 19, 22, 4 and 64 give the bytes 77 and 97, the text "Ma", with count 2.
    out[0] = static_cast<std::uint8_t>((a << 2 | b >> 4) & 0xFF);
    out[1] = static_cast<std::uint8_t>((b << 4 | c >> 2) & 0xFF);
    out[2] = static_cast<std::uint8_t>((c << 6 | d) & 0xFF);
    std::size_t count = 3;
    if (group[3] == '=') {
        --count;
        if (group[2] == '=') --count;
    }
    return count;
}

std::string withoutLineBreaks(const char* source, std::size_t length) {
    std::string clean;
    clean.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        if (!isLineBreak(source[i])) clean.push_back(source[i]);
    }
    return clean;
}

}  // namespace

std::string base64Decode(const std::string& text) {
    const std::string clean = withoutLineBreaks(text.data(), text.size());
    if (clean.size() % 4 != 0) throw std::runtime_error(kSizeError);
    std::string result;
    result.reserve(clean.size() / 4 * 3);
    std::size_t counted = 0;
    std::uint8_t bytes[3];
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        counted += decodeGroup(clean.data() + i, bytes);
        result.append(reinterpret_cast<const char*>(bytes), 3);
    }
    // Padded groups appended three bytes as well, so the surplus is cut here: "TQ==" appends 3
    // bytes and keeps 1.
    result.resize(counted);
    return result;
}

std::size_t base64DecodeInto(std::uint8_t* destination, std::size_t capacity,
                             const char* source, std::size_t length) {
    if (destination == nullptr || source == nullptr) {
        throw std::runtime_error("Invalid parameter");
    }
    // Declared outside the branch below because source may point into it until the last group is
    // decoded.
    std::string copy;
    bool hasLineBreaks = false;
    for (std::size_t i = 0; i < length && !hasLineBreaks; ++i) {
        hasLineBreaks = isLineBreak(source[i]);
    }
    if (hasLineBreaks) {
        copy = withoutLineBreaks(source, length);
        source = copy.data();
        length = copy.size();
    }
    if (length % 4 != 0) throw std::runtime_error(kSizeError);
    // Asks for the full three bytes per group, since decodeGroup writes the padding bytes too.
    if (length / 4 * 3 > capacity) {
        throw std::runtime_error("Invalid destination, capacity is too small");
    }
    std::size_t written = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        written += decodeGroup(source + i, destination + i / 4 * 3);
    }
    return written;
}

// Rounds up to whole groups: 5 characters count as two groups, so 6 bytes.
std::size_t base64DecodedSize(std::size_t length) { return (length + 3) / 4 * 3; }

}  // namespace util
}  // namespace kelo
