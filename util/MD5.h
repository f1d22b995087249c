#ifndef KELO_UTIL_MD5_H
#define KELO_UTIL_MD5_H

#include <cstddef>
#include <cstdint>

namespace kelo {
namespace digest {

// MD5 message digest (RFC 1321). digest() does not reset the object: the
// padding it appends counts as input, and later updates continue behind it.
class MD5 {
public:
    MD5();
    virtual ~MD5();

    void update(const void* data, std::size_t offset, std::size_t length);
    // Finalises and returns the 16 digest bytes, valid until the next
    // finalisation of this object.
    const std::uint8_t* digest();
    const std::uint8_t* digest(const void* data, std::size_t offset, std::size_t length);
    // Byte-wise comparison of the last digests: -1, 0 or 1.
    int compare(const MD5& other) const;

private:
    void transform(const std::uint8_t* block);

    std::uint32_t count_[2];  // bit count of the input, low word first
    std::uint32_t state_[4];  // chaining words A, B, C, D
    std::uint8_t buffer_[64];
    std::uint8_t digest_[16];
};

}  // namespace digest
}  // namespace kelo

#endif
