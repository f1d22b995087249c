/*
 * Tests whole-text matching with compiled PCRE2 patterns and the cache that shares them. A
 * RegexPattern is compiled with a UTF flag, a RegexMatcher joins it to one text, and groups and
 * error state are read after matchesFully. One test compares the matcher with direct calls to the
 * library's interpreter. The cache tests compare pointers, because equal pointers show that one
 * compiled pattern is being reused, also between threads.
 */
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

// Compiles through RegexPattern directly instead of asking RegexCache, so these cases do not
// depend on what other tests have cached.
bool passt(const std::string& pattern, const std::string& text, bool utf) {
    const RegexPattern compiled(pattern, utf, 0);
    RegexMatcher matcher(compiled, text);
    return matcher.matchesFully();
}

// The alternation has to be limited as a whole: S|O must not accept SO through its first or last
// branch. The newline case matters because a plain $ in PCRE2 also matches before a final newline.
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

// What the interpreter alone finds: whether the whole text matches, and the groups.
std::string perInterpreter(const std::string& pattern, const std::string& text, bool utf) {
    const RegexPattern compiled(pattern, utf, 0);
    pcre2_match_data* daten = pcre2_match_data_create_from_pattern(compiled.getCode(), nullptr);
    // PCRE2_NO_JIT forces the interpreter even if machine code exists. The call sets no anchoring
    // option of its own, so the comparison relies on the compiled pattern itself being limited to
    // whole texts.
    const int rc = pcre2_match(compiled.getCode(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                               PCRE2_NO_JIT, daten, nullptr);
    // On a match, rc is the number of the highest group that took part plus one. A miss and an
    // error are both negative, so invalid UTF-8 also ends up as "-" and the loop below does not
    // run.
    std::string ergebnis = rc < 1 ? "-" : "+";
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(daten);
    for (int i = 0; i < rc; ++i) {
        // A group that took no part has no offsets to cut from the text, so it is written as "_".
        // For (a|(b))+c on abac the result is "+ abac a b": group 2 keeps its value from an
        // earlier round.
        ergebnis += ovector[2 * i] == PCRE2_UNSET ? std::string(" _")
                                                  : " " + text.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]);
    }
    pcre2_match_data_free(daten);
    return ergebnis;
}

std::string perMatcher(const std::string& pattern, const std::string& text, bool utf) {
    const RegexPattern compiled(pattern, utf, 0);
    RegexMatcher matcher(compiled, text);
    if (!matcher.matchesFully()) {
        return "-";
    }
    std::string ergebnis = "+";
    // groupCount covers all groups of the pattern, while the interpreter's count stops at the last
    // one that took part. Cutting off unset groups at the end makes both strings comparable:
    // (a)|(b) on a counts 3 groups, but the interpreter reports 2. Group 0 is set after a match,
    // so 0 is a valid start.
    unsigned letzte = 0;
    for (unsigned i = 0; i < matcher.groupCount(); ++i) {
        if (matcher.groupSpan(i).first != PCRE2_UNSET) {
            letzte = i;
        }
    }
    for (unsigned i = 0; i <= letzte; ++i) {
        ergebnis += matcher.groupSpan(i).first == PCRE2_UNSET ? std::string(" _") : " " + matcher.group(i);
    }
    return ergebnis;
}

// Patterns run as machine code; they match exactly as the interpreter does, also where the
// machine code's stack is too small for the text (the interpreter then takes over).
TEST(RegexTest, MachineCodeMatchesAsTheInterpreter) {
    // Long enough to exhaust the stack of the machine code and so reach the fallback.
    const std::string lang(200000, 'a');
    const struct {
        const char* pattern;
        std::string text;
    } faelle[] = {
        {"([0-9]{2})(.)([0-9]{2})\\2([0-9]{4})", "01.02.2018"}, {"([0-3]?[0-9])(.)([0-1]?[0-9])", "1.2"},
        {"(a|b)*", "abba"},  {"(a|b)*", lang},  {"(a|(b))+c", "abac"}, {"[^\\r\\n]{1,5}", "abc\n"},
        {"#\\d+[+-]\\d+", "#3+1"}, {"\\w+", "\xC3\xA4\xC3\xB6"}, {"(?:.)", "\xFF"}, {"", ""},
    };
    for (const auto& fall : faelle) {
        for (const bool utf : {true, false}) {
            SCOPED_TRACE(std::string(fall.pattern) + " / " + fall.text.substr(0, 20) + " / utf " + (utf ? "1" : "0"));
            EXPECT_EQ(perInterpreter(fall.pattern, fall.text, utf), perMatcher(fall.pattern, fall.text, utf));
        }
    }
    // The comparison above would also hold if both sides failed on the long text; this line makes
    // sure that they match it.
    EXPECT_TRUE(passt("(a|b)*", lang, true));
}

TEST(RegexTest, InvalidPatternNamesItself) {
    try {
        RegexPattern pattern("[", true, 0);
        // Reached only if the constructor does not throw; FAIL then reports and leaves the test.
        FAIL() << "compiled";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Pattern [ nicht valide", e.what());
    }
}

// A match limit is no match, but one that the caller can tell from a plain miss; the next
// attempt that is decided clears it.
TEST(RegexTest, AMatchLimitIsAnErrorNotAMiss) {
    // Each digit can be taken by three equal branches, and the text has no non-digit for the end.
    // Its 13 digits allow 3^13 = 1594323 paths, far beyond the limit of 1000 set inside the
    // pattern.
    const RegexPattern begrenzt("(*LIMIT_MATCH=1000)(\\d|\\d|\\d)*\\D", true, 0);
    const std::string ziffern("9101012345677");
    RegexMatcher matcher(begrenzt, ziffern);
    EXPECT_FALSE(matcher.matchesFully());
    EXPECT_EQ(matcher.error(), PCRE2_ERROR_MATCHLIMIT);
    EXPECT_EQ(matcher.errorText(), "match limit exceeded");

    const std::string kurz("1x");
    RegexMatcher entschieden(begrenzt, kurz);
    EXPECT_TRUE(entschieden.matchesFully());
    EXPECT_EQ(entschieden.error(), 0);

    const RegexPattern ziffernMuster("[0-9]+", true, 0);
    // An ordinary miss also returns false, but leaves the error at 0, so a caller has to ask
    // error() to tell the two apart.
    RegexMatcher verfehlt(ziffernMuster, kurz);
    EXPECT_FALSE(verfehlt.matchesFully());
    EXPECT_EQ(verfehlt.error(), 0);
    EXPECT_EQ(verfehlt.errorText(), "");
}

TEST(RegexTest, GroupsOfTheLastMatch) {
    const RegexPattern pattern("(a)|(b)", true, 0);
    const std::string text("b");
    RegexMatcher matcher(pattern, text);
    ASSERT_TRUE(matcher.matchesFully());
    // Group 0, the whole match, is counted too: two brackets give 3.
    EXPECT_EQ(3u, matcher.groupCount());
    EXPECT_EQ("b", matcher.group(0));
    // An unset group reads as an empty string, just like a group that matched nothing; only its
    // span shows PCRE2_UNSET. A number beyond the last group, such as 7, yields the span (0, 0)
    // and an empty text instead of an exception.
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
        // The source is destroyed at the closing brace, and the copies must go on working after
        // that. The assignment also replaces code that kopie already held.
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
    // The flag has to be part of the key: compiled for bytes, the same text would reject the
    // two-byte letter that the UTF version accepts.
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
    // The second call must throw again, not return an entry left behind by the first or wait on a
    // lock that it never gave back.
    EXPECT_THROW(RegexCache::get("(", true), std::runtime_error);
    EXPECT_NE(nullptr, RegexCache::get("[a-z]+", true));
}

TEST(RegexCacheTest, TwoThreadsShareThePatterns) {
    const int anzahl = 50;
    // Each thread appends only to its own vector, so these need no lock; the error counter is
    // shared and therefore atomic.
    std::vector<const RegexPattern*> ergebnisse[2];
    std::atomic<int> fehler(0);
    auto arbeit = [&](int nummer) {
        for (int i = 0; i < anzahl; ++i) {
            // Both threads ask for the same 50 patterns in the same order, which makes them meet
            // on entries that are not compiled yet. For i = 0 the pattern is [0-9]{1}x and the
            // text 7x.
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
    // Read only after both joins. Equal vectors mean that both threads got the same pointer for
    // each pattern.
    EXPECT_EQ(ergebnisse[0], ergebnisse[1]);
}

}  // namespace
