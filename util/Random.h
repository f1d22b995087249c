#ifndef KELO_UTIL_RANDOM_H
#define KELO_UTIL_RANDOM_H

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include <boost/random/mersenne_twister.hpp>

namespace kelo {
namespace util {

// The characters of random texts: digits without 0, capitals without O.
constexpr const char* randomAlphabet = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";

// Random integers and texts over a Mersenne twister. One object per use,
// one thread at a time.
class Random {
public:
    // Seeded from the clock, the process id and the processor time.
    Random();
    explicit Random(std::uint32_t seed);

    static std::uint32_t randomSeed();

    // In [min, max); std::range_error when min >= max.
    int randomInRange(int min, int max);
    // In [0, 2147483647].
    int randomInt();
    // length characters of the alphabet containing none of the forbidden
    // texts. std::runtime_error when no such text is found within a bounded
    // number of draws (e.g. forbidden texts that exclude every text).
    std::string randomString(std::size_t length, const std::set<std::string>& forbidden);
    std::string randomString(std::size_t length);

private:
    boost::random::mt19937 generator_;
};

}  // namespace util
}  // namespace kelo

#endif
