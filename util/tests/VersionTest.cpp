/*
 * Checks how version numbers are parsed, compared and printed, and pins the plugin's own version
 * constants. Four parts count for comparing and printing, although parsing may store more.
 */
#include "util/Version.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kelo {
namespace util {
namespace {

using Parts = std::vector<std::int16_t>;

TEST(Version, ParseReadsRunsOfDigits) {
    struct Case {
        const char* text;
        bool complete;
        Parts parts;
        const char* shown;
    };
    const Case cases[] = {
        {"", false, {0, 0, 0, 0}, ""},
        {"2019, 7, 17, 0", true, {2019, 7, 17, 0}, "2019, 7, 17, 0"},
        {"2019.7.17.0", true, {2019, 7, 17, 0}, "2019, 7, 17, 0"},
        {"V 2019-7-17-0", true, {2019, 7, 17, 0}, "2019, 7, 17, 0"},
        {"30.0.0.0", true, {30, 0, 0, 0}, "30, 0, 0, 0"},
        {"1.2", false, {1, 2, 0, 0}, "1, 2, 0, 0"},
        {"1.2.3.4.5", true, {1, 2, 3, 4, 5}, "1, 2, 3, 4"},
        {"1.2.3.40000", false, {1, 2, 3, 0}, "1, 2, 3, 0"},
        {"40000.1.2.3.4", false, {0, 0, 0, 0}, ""},
        {"32767.007.0.1", true, {32767, 7, 0, 1}, "32767, 7, 0, 1"},
        {"0.0.0.0", true, {0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Version version;
        EXPECT_EQ(version.parse(c.text), c.complete);
        EXPECT_EQ(version.getParts(), c.parts);
        EXPECT_EQ(version.toString(), c.shown);
        // The constructors parse too but cannot report an incomplete text.
        EXPECT_EQ(Version(std::string(c.text)).getParts(), c.parts);
        EXPECT_EQ(Version(c.text).getParts(), c.parts);
    }
    EXPECT_EQ(Version(static_cast<const char*>(nullptr)).getParts(), Parts({0, 0, 0, 0}));
    EXPECT_EQ(Version().getParts(), Parts({0, 0, 0, 0}));
}

TEST(Version, ComparesTheFirstFourPartsByValue) {
    EXPECT_EQ(Version("30.0.0.0"), Version(30, 0, 0, 0));
    // Compared as text, "1.10" would come before "1.9".
    EXPECT_GT(Version("1.10.0.0"), Version("1.9.9.9"));
    EXPECT_EQ(Version("1.2.3.4.5"), Version("1.2.3.4"));
    EXPECT_LT(Version("1.2.3.4"), Version("1.2.3.5"));
    EXPECT_LE(Version("1.2.3.4"), Version("1.2.3.4"));
    EXPECT_GE(Version("2"), Version("1.9"));
    EXPECT_NE(Version("2"), Version("2.0.0.1"));
    EXPECT_EQ(Version("1.2").compare(Version("1.3")), -1);
    EXPECT_EQ(Version("1.3").compare(Version("1.2")), 1);
    EXPECT_EQ(Version(-1, 0, 0, 0).compare(Version(0, 0, 0, 0)), -1);  // signed parts
}

TEST(Version, SettersAndText) {
    Version version;
    version.setMajor(2019);
    version.setMinor(7);
    version.setBuild(17);
    version.setRevision(1);
    EXPECT_EQ(version.toString(), "2019, 7, 17, 1");
    std::ostringstream out;
    out << version;
    EXPECT_EQ(out.str(), "2019, 7, 17, 1");
    const Version copy = version;
    EXPECT_EQ(copy, version);
}

TEST(Version, ConstantsOfThePlugin) {
    // These values have to be changed together with the constants they check.
    EXPECT_EQ(pluginApiVersion(), "30.0.0.0");
    EXPECT_EQ(createFileVersion()->toString(), "2019, 7, 17, 0");
    EXPECT_EQ(*createProductVersion(), Version(30, 2, 6, 0));
}

}  // namespace
}  // namespace util
}  // namespace kelo
