/*
 * Produces random integers and texts from one generator per object, which every draw advances.
 * Without a given seed, the generator starts from an MD5 digest over the time, process id and
 * processor time. Texts are built by drawing characters, cutting out forbidden parts and refilling
 * until a pass leaves the full length standing.
 */
#include "util/Random.h"

#include <ctime>
#include <stdexcept>

#include <unistd.h>

#include <boost/random/uniform_int_distribution.hpp>

#include "util/KeloDate.h"
#include "util/MD5.h"
#include "util/StringUtil.h"

namespace kelo {
namespace util {

namespace {

// Must match the length of randomAlphabet (9 digits and 25 letters), as it bounds the index drawn.
constexpr int alphabetSize = 34;
// Draws allowed per requested character before the forbidden texts are
// taken to leave no text at all.
constexpr std::size_t drawsPerCharacter = 1000;

template <typename T>
void littleEndianBytes(T value, std::uint8_t* out) {
    for (std::size_t k = 0; k < sizeof(T); ++k) {
        out[k] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * k));
    }
}

// One pass over the forbidden texts in set order. The caller returns only
// when a pass removed nothing, so no forbidden text is left then.
void removeForbidden(std::string& text, const std::set<std::string>& forbidden) {
    // A removal can join characters into a text already checked: with AB and XY forbidden, AXYB
    // becomes AB. The shortened result makes the caller run another pass.
    for (const std::string& part : forbidden) {
        text = removeAll(text, part);
    }
}

}  // namespace

Random::Random() : generator_(randomSeed()) {}

Random::Random(std::uint32_t seed) : generator_(seed) {}

std::uint32_t Random::randomSeed() {
    digest::MD5 md5;
    const KeloDate now;
    std::uint8_t millis[8];
    littleEndianBytes(static_cast<std::uint64_t>(now.toMilliseconds()), millis);
    std::uint8_t pid[4];
    littleEndianBytes(static_cast<std::uint32_t>(::getpid()), pid);
    std::uint8_t cpu[4];
    littleEndianBytes(static_cast<std::uint32_t>(std::clock()), cpu);
    // The returned bytes are ignored here; each call leaves its input in the running state, so the
    // final digest depends on all three values.
    md5.digest(millis, 0, sizeof millis);
    md5.digest(pid, 0, sizeof pid);
    md5.digest(cpu, 0, sizeof cpu);
    const std::uint8_t* bytes = md5.digest();
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

int Random::randomInRange(int min, int max) {
    if (min >= max) {
        throw std::range_error(
            "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
    }
    // The distribution includes both ends, hence max - 1: the range 3, 5 yields 3 or 4. The check
    // above also keeps the subtraction from overflowing.
    return boost::random::uniform_int_distribution<int>(min, max - 1)(generator_);
}

int Random::randomInt() {
    return boost::random::uniform_int_distribution<int>(0, 2147483647)(generator_);
}

std::string Random::randomString(std::size_t length, const std::set<std::string>& forbidden) {
    std::string result;
    if (length == 0) return result;
    boost::random::uniform_int_distribution<int> pick(0, alphabetSize - 1);
    // Length 8 allows 9000 draws; the comparison avoids overflow in the product.
    const std::size_t maxDraws =
        length > SIZE_MAX / drawsPerCharacter - 1 ? SIZE_MAX : (length + 1) * drawsPerCharacter;
    for (std::size_t draws = 0; draws < maxDraws;) {
        while (result.size() < length && draws < maxDraws) {
            result += randomAlphabet[pick(generator_)];
            ++draws;
        }
        removeForbidden(result, forbidden);
        if (result.size() == length) return result;
    }
    throw std::runtime_error("Kein Zufallstext der Laenge " + toString(length) +
                             " ohne die gesperrten Zeichenfolgen gefunden");
}

std::string Random::randomString(std::size_t length) {
    return randomString(length, std::set<std::string>());
}

}  // namespace util
}  // namespace kelo
