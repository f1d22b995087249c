/*
 * Checks Base64 decoding through two entry points: base64Decode, which returns a string, and
 * base64DecodeInto, which fills a buffer of the caller. CR and LF are skipped, the remaining
 * characters have to form groups of four, and padding shortens the result. Bad input is reported
 * by std::runtime_error, whose exact message is compared.
 */
#include "util/Base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kelo::util::base64Decode;
using kelo::util::base64DecodedSize;
using kelo::util::base64DecodeInto;

// expected is a std::string with its own length because decoded data may hold a zero byte:
// AP+A/w== gives 00 FF 80 FF, which a plain C string would cut to nothing.
struct DecodeCase {
    const char* input;
    std::string expected;
};

TEST(Base64Decode, DecodesValidText) {
    const DecodeCase cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TW\r\nFu", "Man"},
        {"\nTWFu\r\n", "Man"},
        {"SGFsbG8gV2VsdA==", "Hallo Welt"},
        {"AP+A/w==", std::string("\x00\xff\x80\xff", 4)},
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(c.expected, base64Decode(c.input)) << c.input;
    }
}

TEST(Base64Decode, RejectsIncompleteGroup) {
    // Line breaks do not count towards a group: the last input has five characters, but only three
    // that count.
    for (const char* input : {"TW", "T", "TWFuT", "TW\r\nF"}) {
        try {
            base64Decode(input);
            ADD_FAILURE() << "no exception for " << input;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ("Invalid source, size is not a multiple of 4", e.what());
        }
    }
}

TEST(Base64Decode, BlankCountsAsCharacter) {
    // Not valid Base64, but four characters: decoded without complaint.
    std::string result;
    ASSERT_NO_THROW(result = base64Decode("TWF "));
    EXPECT_EQ(3u, result.size());
    EXPECT_EQ("Ma", result.substr(0, 2));
}

TEST(Base64DecodeInto, WritesGroupsAndCountsPadding) {
    const struct {
        const char* input;
        std::string expected;
    } cases[] = {
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"SGFs\r\nbG8=", "Hallo"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The extra byte keeps the vector non-empty for the empty input, where data() could
        // otherwise be the null pointer that the function refuses.
        std::vector<std::uint8_t> out(base64DecodedSize(std::strlen(c.input)) + 1, 0xAA);
        const std::size_t n = base64DecodeInto(out.data(), out.size(), c.input, std::strlen(c.input));
        EXPECT_EQ(c.expected, std::string(reinterpret_cast<const char*>(out.data()), n)) << c.input;
        EXPECT_EQ(base64Decode(c.input), std::string(reinterpret_cast<const char*>(out.data()), n));
    }
}

TEST(Base64DecodeInto, ExactCapacityOfWholeGroupsSuffices) {
    std::uint8_t out[3] = {0, 0, 0};
    // Capacity is counted in whole groups, three bytes for four characters: only one byte comes
    // out here, yet the test below expects a capacity of 1 to be refused.
    EXPECT_EQ(1u, base64DecodeInto(out, sizeof out, "TQ==", 4));
    EXPECT_EQ('M', out[0]);
}

TEST(Base64DecodeInto, RefusesBadArgumentsWithoutWriting) {
    const struct {
        const char* source;
        std::size_t length;
        std::size_t capacity;
        bool nullDestination;
        const char* message;
    } cases[] = {
        {"TWFu", 4, 3, true, "Invalid parameter"},
        {nullptr, 4, 3, false, "Invalid parameter"},
        {"TWF", 3, 3, false, "Invalid source, size is not a multiple of 4"},
        {"TW\r\nF", 5, 3, false, "Invalid source, size is not a multiple of 4"},
        {"TWFuTWFu", 8, 5, false, "Invalid destination, capacity is too small"},
        {"TWFu", 4, 2, false, "Invalid destination, capacity is too small"},
        {"TQ==", 4, 1, false, "Invalid destination, capacity is too small"},
    };
    for (const auto& c : cases) {
        // The 0xAA fill shows that nothing is written before the refusal: even eight characters
        // with room for five bytes must not leave their first group behind.
        std::vector<std::uint8_t> out(8, 0xAA);
        try {
            base64DecodeInto(c.nullDestination ? nullptr : out.data(), c.capacity, c.source, c.length);
            ADD_FAILURE() << "no exception, case " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(c.message, e.what());
        }
        EXPECT_EQ(std::vector<std::uint8_t>(8, 0xAA), out);
    }
}

}  // namespace
