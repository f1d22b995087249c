#ifndef KELO_UTIL_BASE64_H
#define KELO_UTIL_BASE64_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelo {
namespace util {

// Decodes standard Base64 (RFC 4648 alphabet, "=" padding). CR and LF are
// skipped wherever they stand. Throws std::runtime_error when the remaining
// length is not a multiple of 4.
std::string base64Decode(const std::string& text);

// Decodes length bytes of source into destination, which holds capacity
// bytes. All three bytes of every group are written, so capacity must be at
// least three bytes per group; the returned count excludes the padding.
// Throws std::runtime_error for a null pointer, a length (without CR/LF)
// that is not a multiple of 4, or a destination that is too small; nothing is
// written in those cases.
std::size_t base64DecodeInto(std::uint8_t* destination, std::size_t capacity,
                             const char* source, std::size_t length);

// Upper bound of the bytes that base64DecodeInto writes for length bytes.
std::size_t base64DecodedSize(std::size_t length);

}  // namespace util
}  // namespace kelo

#endif
