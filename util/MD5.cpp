/*
 * Computes MD5 digests over input that may arrive in pieces of varying size. update() sends full
 * 64-byte blocks through transform(), which mixes them into the four words of state_, and keeps
 * the remainder in buffer_. digest() pads that remainder, adds the bit count and writes the state
 * out as 16 bytes. count_ serves both as the length stored in the last block and as the position
 * in buffer_ where the next byte belongs, so the two must stay in step.
 */
#include "util/MD5.h"

#include <cstring>

namespace kelo {
namespace digest {

namespace {

// n must lie in 1 to 31, since shifting a 32-bit value by 32 is undefined; the shifts used here
// run from 4 to 23.
constexpr std::uint32_t rotateLeft(std::uint32_t x, unsigned n) {
    return (x << n) | (x >> (32 - n));
}

constexpr std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
constexpr std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }
constexpr std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
constexpr std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

// Per-step constants and shifts of RFC 1321.
constexpr std::uint32_t sineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr unsigned shifts[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

void storeLittleEndian(std::uint32_t value, std::uint8_t* out) {
    for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

}  // namespace

MD5::MD5()
    : count_{0, 0}, state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, buffer_{}, digest_{} {}

MD5::~MD5() = default;

void MD5::transform(const std::uint8_t* block) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = static_cast<std::uint32_t>(block[4 * i]) | static_cast<std::uint32_t>(block[4 * i + 1]) << 8 |
               static_cast<std::uint32_t>(block[4 * i + 2]) << 16 |
               static_cast<std::uint32_t>(block[4 * i + 3]) << 24;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    // One step of a round; the four rounds apart, so that no step picks its function at run time.
    const auto step = [&a, &b, &c, &d, &x](unsigned i, std::uint32_t f, unsigned g) {
        // f was computed from b, c and d before the call, so moving the variables on below cannot
        // disturb it.
        const std::uint32_t next = b + rotateLeft(a + f + x[g] + sineTable[i], shifts[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    };
    for (unsigned i = 0; i < 16; ++i) step(i, F(b, c, d), i);
    // Each round reads all 16 words once, in its own order: here i = 16, 17, 18 pick words 1, 6,
    // 11.
    for (unsigned i = 16; i < 32; ++i) step(i, G(b, c, d), (5 * i + 1) % 16);
    for (unsigned i = 32; i < 48; ++i) step(i, H(b, c, d), (3 * i + 5) % 16);
    for (unsigned i = 48; i < 64; ++i) step(i, I(b, c, d), (7 * i) % 16);
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void MD5::update(const void* data, std::size_t offset, std::size_t length) {
    if (length == 0) return;
    const auto* input = static_cast<const std::uint8_t*>(data) + offset;
    // Must be read before count_ changes: after 70 bytes the count is 560 bits, and 70 modulo 64
    // gives position 6.
    std::size_t index = (count_[0] >> 3) & 0x3F;
    const std::uint64_t bits = (static_cast<std::uint64_t>(count_[1]) << 32 | count_[0]) +
                               (static_cast<std::uint64_t>(length) << 3);
    count_[0] = static_cast<std::uint32_t>(bits);
    count_[1] = static_cast<std::uint32_t>(bits >> 32);
    std::size_t i = 0;
    const std::size_t room = 64 - index;
    if (length >= room) {
        std::memcpy(buffer_ + index, input, room);
        transform(buffer_);
        // Whole blocks are read straight from the input. With index 10 and length 150, 54 bytes
        // complete the buffer, one block follows, and the last 32 bytes go to the start of the
        // buffer.
        for (i = room; i + 63 < length; i += 64) transform(input + i);
        index = 0;
    }
    if (length > i) std::memcpy(buffer_ + index, input + i, length - i);
}

const std::uint8_t* MD5::digest() {
    std::uint8_t bits[8];
    // The length is saved first because the padding update below raises count_.
    storeLittleEndian(count_[0], bits);
    storeLittleEndian(count_[1], bits + 4);
    static const std::uint8_t padding[64] = {0x80};
    const std::size_t index = (count_[0] >> 3) & 0x3F;
    // Pads up to position 56, leaving 8 bytes for the length: index 3 needs 53 bytes, index 60
    // needs 60 and spills into another block. The result is 1 to 64, so the padding array
    // suffices.
    const std::size_t padLength = index < 56 ? 56 - index : 120 - index;
    // The padding counts as input; the bit count is written into the block
    // without being counted, so the object is not reset.
    update(padding, 0, padLength);
    std::memcpy(buffer_ + 56, bits, 8);
    transform(buffer_);
    for (int k = 0; k < 4; ++k) storeLittleEndian(state_[k], digest_ + 4 * k);
    return digest_;
}

const std::uint8_t* MD5::digest(const void* data, std::size_t offset, std::size_t length) {
    update(data, offset, length);
    return digest();
}

int MD5::compare(const MD5& other) const {
    // The first differing byte decides. digest_ is zero until digest() has run, so two fresh
    // objects compare equal.
    const int order = std::memcmp(digest_, other.digest_, sizeof digest_);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace digest
}  // namespace kelo
