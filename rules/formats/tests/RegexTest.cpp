#include "rules/formats/Regex.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace tarvekrules_35_0;

bool passt(const std::string& pattern, const std::string& text, bool utf) {
    const RegexPattern compiled(pattern, utf, 0);
    RegexMatcher matcher(compiled, text);
    return matcher.matchesFully();
}

TEST(RegexTest, OnlyWholeTextsMatch) {
    const struct {
        const char* pattern;
        std::string text;
        bool utf;
        bool passt;
    } faelle[] = {
        {"[0-9]{5}", "12345", true, true},
        {"[0-9]{5}", "123456", true, false},
        {"[0-9]{5}", "a12345", true, false},
        {"S|O", "S", true, true},
        {"S|O", "O", true, true},
        {"S|O", "SO", true, false},
        // No match before a trailing newline.
        {"[0-9]+", "123\n", true, false},
        {"[0-9]*", "", true, true},
        // One character in UTF mode, two bytes without it.
        {".", "\xC3\xBC", true, true},
        {".", "\xC3\xBC", false, false},
        {"..", "\xC3\xBC", false, true},
        // Invalid UTF-8 is no match in UTF mode, plain bytes otherwise.
        {".", "\xFF", true, false},
        {".", "\xFF", false, true},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.passt, passt(fall.pattern, fall.text, fall.utf))
            << fall.pattern << " / " << fall.text << " / utf " << fall.utf;
    }
}

TEST(RegexTest, InvalidPatternNamesItself) {
    try {
        RegexPattern pattern("[", true, 0);
        FAIL() << "compiled";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Pattern [ nicht valide", e.what());
    }
}

TEST(RegexTest, GroupsOfTheLastMatch) {
    const RegexPattern pattern("(a)|(b)", true, 0);
    const std::string text("b");
    RegexMatcher matcher(pattern, text);
    ASSERT_TRUE(matcher.matchesFully());
    EXPECT_EQ(3u, matcher.groupCount());
    EXPECT_EQ("b", matcher.group(0));
    EXPECT_EQ("", matcher.group(1));
    EXPECT_EQ(PCRE2_UNSET, matcher.groupSpan(1).first);
    EXPECT_EQ("b", matcher.group(2));
    EXPECT_EQ(RegexMatcher::Span(0, 0), matcher.groupSpan(7));
    EXPECT_EQ("", matcher.group(7));
}

TEST(RegexTest, CopiesOwnTheirCode) {
    RegexPattern kopie("x", true, 0);
    {
        const RegexPattern original("[0-9]+", true, 0);
        kopie = original;
    }
    const RegexPattern zweite(kopie);
    const std::string text("42");
    RegexMatcher matcher(zweite, text);
    EXPECT_TRUE(matcher.matchesFully());
    kopie.release();
    EXPECT_EQ(nullptr, kopie.getCode());
}

TEST(RegexCacheTest, CompilesEachTextOnceAndKeysOnTheUtfFlag) {
    const RegexPattern* erster = RegexCache::get("(?:.)", false);
    EXPECT_EQ(erster, RegexCache::get("(?:.)", false));
    const RegexPattern* mitUtf = RegexCache::get("(?:.)", true);
    EXPECT_NE(erster, mitUtf);

    const std::string umlaut("\xC3\xBC");
    RegexMatcher ohne(*erster, umlaut);
    RegexMatcher mit(*mitUtf, umlaut);
    EXPECT_FALSE(ohne.matchesFully());
    EXPECT_TRUE(mit.matchesFully());
}

// A shared pattern cannot be freed or overwritten by one of its users.
static_assert(std::is_same<decltype(RegexCache::get("", true)), const RegexPattern*>::value,
              "the cache hands out const access only");

TEST(RegexCacheTest, FailedCompileLeavesTheCacheUsable) {
    EXPECT_THROW(RegexCache::get("(", true), std::runtime_error);
    EXPECT_THROW(RegexCache::get("(", true), std::runtime_error);
    EXPECT_NE(nullptr, RegexCache::get("[a-z]+", true));
}

TEST(RegexCacheTest, TwoThreadsShareThePatterns) {
    const int anzahl = 50;
    std::vector<const RegexPattern*> ergebnisse[2];
    std::atomic<int> fehler(0);
    auto arbeit = [&](int nummer) {
        for (int i = 0; i < anzahl; ++i) {
            const std::string pattern = "[0-9]{" + std::to_string(i + 1) + "}x";
            const RegexPattern* compiled = RegexCache::get(pattern, true);
            ergebnisse[nummer].push_back(compiled);
            const std::string text = std::string(static_cast<std::size_t>(i + 1), '7') + "x";
            RegexMatcher matcher(*compiled, text);
            if (!matcher.matchesFully()) {
                ++fehler;
            }
        }
    };
    std::thread erster(arbeit, 0);
    std::thread zweiter(arbeit, 1);
    erster.join();
    zweiter.join();
    EXPECT_EQ(0, fehler.load());
    EXPECT_EQ(ergebnisse[0], ergebnisse[1]);
}

}  // namespace
