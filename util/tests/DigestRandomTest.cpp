/*
 * Checks MD5 digests and random draws against fixed results and general properties. One table of
 * messages drives two digest tests: the first feeds each message whole, in one call and in pieces,
 * the second calls digest() twice on one object. Random tests with exact expectations depend on
 * the seed and on the order of calls on that object. The others check bounds, alphabet, forbidden
 * texts and errors over many rounds.
 */
#include "util/MD5.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace kelo {
namespace {

// The caller must pass 16 readable bytes. buf holds two digits and the terminating null, and %02x
// keeps a leading zero, so byte 0x0c becomes "0c" and the text has 32 characters.
std::string hex(const std::uint8_t* digest) {
    std::string out;
    char buf[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", digest[i]);
        out += buf;
    }
    return out;
}

struct Vector {
    std::string message;
    const char* digest;
    // The second digest() without new input. The first padding counts as
    // input, so it continues behind it at block offset 56: the compression
    // runs on the first 56 bytes of the last block, 0x80 and zeros, then a
    // block ending in the bit count of message plus first padding.
    // (Computed with an independent MD5 compression function.)
    const char* secondDigest;
};

// The lengths around the 64-byte block matter: 56 bytes plus 0x80 and the 8-byte bit count make
// 65, so the padding of the last row spills into a second block. The row of 80 digits already
// fills one block before padding.
const Vector vectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e", "5d2735c78b4ad61d0f6b5933aef45e4f"},
    {"a", "0cc175b9c0f1b6a831c399e269772661", nullptr},
    {"abc", "900150983cd24fb0d6963f7d28e17f72", "ab32b7d610b8276088dc6cdcfe9adbf3"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", nullptr},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b", nullptr},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f",
     nullptr},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a", "2b1c956bc88ba528f3f38e576a698677"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218", "68659628a1ec2b4918c0a7536b4f4749"},
};

TEST(MD5, Rfc1321Vectors) {
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.message);
        digest::MD5 md5;
        md5.update(v.message.data(), 0, v.message.size());
        EXPECT_EQ(hex(md5.digest()), v.digest);

        digest::MD5 oneCall;
        EXPECT_EQ(hex(oneCall.digest(v.message.data(), 0, v.message.size())), v.digest);

        // Pieces of every size, read through the offset.
        for (std::size_t piece = 1; piece <= 65; piece += 16) {
            digest::MD5 pieces;
            // The piece sizes are 1, 17, 33, 49 and 65, the last one longer than a block. With 33,
            // the 80-byte message goes in as 33, 33 and 14 bytes. The empty message gets no
            // update() here and must still match.
            for (std::size_t at = 0; at < v.message.size(); at += piece) {
                pieces.update(v.message.data(), at, std::min(piece, v.message.size() - at));
            }
            EXPECT_EQ(hex(pieces.digest()), v.digest) << piece;
        }
    }
}

TEST(MD5, DigestDoesNotReset) {
    for (const Vector& v : vectors) {
        if (v.secondDigest == nullptr) continue;
        SCOPED_TRACE(v.message);
        digest::MD5 md5;
        md5.update(v.message.data(), 0, v.message.size());
        const std::string first = hex(md5.digest());
        EXPECT_EQ(hex(md5.digest()), v.secondDigest);
        EXPECT_NE(first, v.secondDigest);
    }
}

TEST(MD5, CompareOrdersTheLastDigests) {
    digest::MD5 a;
    digest::MD5 b;
    digest::MD5 c;
    a.digest("abc", 0, 3);  // 90 01 ...
    // Offset 1 skips the x, so b hashes the same three bytes as a.
    b.digest("xabc", 1, 3);
    c.digest("a", 0, 1);    // 0c c1 ...
    EXPECT_EQ(a.compare(b), 0);
    // The first bytes decide, 0x0c against 0x90. They must compare as unsigned values: as a signed
    // char 0x90 would be -112 and the order would turn round.
    EXPECT_EQ(c.compare(a), -1);
    EXPECT_EQ(a.compare(c), 1);
}

namespace util_tests {

using util::Random;

TEST(Random, SequencesFollowMt19937AndBoostUniformDraws) {
    Random fixed(5489);
    EXPECT_EQ(fixed.randomString(8), "T5WU5YX8");
    Random other(42);
    EXPECT_EQ(other.randomInt(), 804318771);
    EXPECT_EQ(other.randomInt(), 1710563033);
    EXPECT_EQ(other.randomInt(), 2041643438);
    // These draws continue from the state that the three randomInt() calls left behind, so adding
    // or removing a call above changes them.
    const int expected[] = {-4, 2, 2, 0, 0};
    for (int e : expected) EXPECT_EQ(other.randomInRange(-5, 5), e);

    Random a(7);
    Random b(7);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.randomInt(), b.randomInt());
        ASSERT_EQ(a.randomString(5), b.randomString(5));
        ASSERT_EQ(a.randomInRange(-100, 100), b.randomInRange(-100, 100));
    }
}

TEST(Random, RangeBoundsAndErrors) {
    Random random(1);
    for (int i = 0; i < 100; ++i) {
        // The upper bound is exclusive, which leaves 5 as the one possible result.
        EXPECT_EQ(random.randomInRange(5, 6), 5);
        const int digit = random.randomInRange(0, 10);
        EXPECT_GE(digit, 0);
        EXPECT_LT(digit, 10);
        EXPECT_GE(random.randomInt(), 0);
    }
    // The widest interval: its width, 4294967295, does not fit in an int. The minimum is written
    // as a difference because 2147483648 is not an int literal.
    const int full = random.randomInRange(-2147483647 - 1, 2147483647);
    EXPECT_LT(full, 2147483647);
    for (const auto& bounds : {std::make_pair(5, 5), std::make_pair(6, 5)}) {
        try {
            random.randomInRange(bounds.first, bounds.second);
            FAIL() << bounds.first << ", " << bounds.second;
        } catch (const std::range_error& e) {
            EXPECT_STREQ(e.what(),
                         "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
        }
    }
}

TEST(Random, StringsUseTheAlphabetAndAvoidForbiddenTexts) {
    const std::string alphabet = util::randomAlphabet;
    ASSERT_EQ(alphabet.size(), 34u);
    Random random(2024);
    EXPECT_EQ(random.randomString(0), "");
    EXPECT_EQ(random.randomString(0, {"A"}), "");
    for (int i = 0; i < 300; ++i) {
        const std::string text = random.randomString(3, {"A"});
        ASSERT_EQ(text.size(), 3u);
        EXPECT_EQ(text.find('A'), std::string::npos);
        EXPECT_EQ(text.find_first_not_of(alphabet), std::string::npos) << text;
        // Checked apart from the alphabet, since the line above would accept 0 or O if the
        // alphabet itself contained them.
        EXPECT_EQ(text.find_first_of("0O"), std::string::npos) << text;
    }
    EXPECT_EQ(random.randomString(40).find_first_not_of(alphabet), std::string::npos);
}

TEST(Random, RemovalThatJoinsAForbiddenTextNeverReturnsIt) {
    // Only A, B and C survive the single-character texts; removing "C" from
    // "ACB" would join a new "AB".
    std::set<std::string> forbidden = {"AB", "C"};
    for (char c : std::string(util::randomAlphabet)) {
        if (c != 'A' && c != 'B' && c != 'C') forbidden.insert(std::string(1, c));
    }
    Random random(99);
    for (int i = 0; i < 300; ++i) {
        const std::string text = random.randomString(3, forbidden);
        ASSERT_EQ(text.size(), 3u);
        // C is forbidden on its own too, so the possible results are AAA, BAA, BBA and BBB: once
        // an A appears, no B may follow.
        EXPECT_EQ(text.find_first_not_of("AB"), std::string::npos) << text;
        EXPECT_EQ(text.find("AB"), std::string::npos) << text;
    }
}

TEST(Random, ForbiddenTextsThatLeaveNoTextEndWithAnError) {
    std::set<std::string> everyCharacter;
    for (char c : std::string(util::randomAlphabet)) everyCharacter.insert(std::string(1, c));
    std::set<std::string> onlyZ = everyCharacter;
    onlyZ.erase("Z");
    std::set<std::string> noLongZ = onlyZ;
    noLongZ.insert("ZZ");

    Random random(3);
    EXPECT_THROW(random.randomString(3, everyCharacter), std::runtime_error);
    EXPECT_THROW(random.randomString(2, noLongZ), std::runtime_error);
    EXPECT_EQ(random.randomString(1, noLongZ), "Z");
    // ZZZ is a single text among 34 * 34 * 34 = 39304, so giving up after a few random attempts
    // would most likely fail here.
    EXPECT_EQ(random.randomString(3, onlyZ), "ZZZ");  // rare but possible texts are still found
}

TEST(Random, ClockSeededObjectsDraw) {
    Random random;
    const std::string text = random.randomString(3);
    EXPECT_EQ(text.size(), 3u);
    // Not deterministic; only its use as a seed is checked.
    Random seeded(Random::randomSeed());
    EXPECT_GE(seeded.randomInRange(0, 10), 0);
}

}  // namespace util_tests
}  // namespace
}  // namespace kelo
