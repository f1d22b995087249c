#ifndef KELO_RULES_FORMATS_REGEX_H
#define KELO_RULES_FORMATS_REGEX_H

#include <cstdint>
#include <string>
#include <utility>

#ifndef PCRE2_CODE_UNIT_WIDTH
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

namespace tarvekrules_35_0 {

// One compiled regular expression, translated to machine code where the library can. Every
// pattern is anchored at both ends, so it only ever matches a whole text. Matching only reads
// it, so one pattern may be matched from many threads at once; changing it (assignment,
// release) may not.
class RegexPattern {
public:
    // Throws std::runtime_error "Pattern <text> nicht valide" when PCRE2
    // rejects the text.
    RegexPattern(const std::string& pattern, bool utf, std::uint32_t options);
    RegexPattern(const RegexPattern& other);
    RegexPattern& operator=(RegexPattern other);
    ~RegexPattern();

    void release();
    const pcre2_code* getCode() const { return code_; }

private:
    static void uebersetzeMaschinencode(pcre2_code* code);

    pcre2_code* code_;
};

// One match of a pattern against a text; both must outlive the matcher. One
// matcher per thread: it holds the match state.
class RegexMatcher {
public:
    typedef std::pair<PCRE2_SIZE, PCRE2_SIZE> Span;

    RegexMatcher(const RegexPattern& pattern, const std::string& subject);
    RegexMatcher(const RegexMatcher&) = delete;
    RegexMatcher& operator=(const RegexMatcher&) = delete;
    ~RegexMatcher();

    // True when the pattern covers the whole subject. PCRE2 errors (invalid
    // UTF-8 in UTF mode, match limits) count as no match; error() tells them apart.
    bool matchesFully();
    // One attempt from the current offset.
    bool findNext();
    // (0, 0) for a group number out of range; PCRE2_UNSET for a group that
    // did not take part in the match.
    Span groupSpan(unsigned i) const;
    std::string group(unsigned i) const;
    unsigned groupCount() const;
    // PCRE2's error code of the last attempt, 0 when it ended in a match or no match. A caller
    // for whom "no match" means "valid" must not take an error (a match limit) for one.
    int error() const { return error_; }
    // PCRE2's text of that error; empty without one.
    std::string errorText() const;

private:
    const std::string* subject_;
    const RegexPattern* pattern_;
    pcre2_match_data* matchData_;
    std::uint32_t offset_;
    int error_;
};

// Process-wide cache of compiled patterns for patterns tested very often. Safe
// for concurrent use: lookups share one lock, a first compile takes it alone, and
// the patterns it hands out are shared by every thread, so only const access is
// given.
class RegexCache {
public:
    // The cached pattern for (text, utf), compiled on the first request; the
    // pointer stays valid until unload. Throws like the RegexPattern constructor.
    static const RegexPattern* get(const std::string& pattern, bool utf);
};

}  // namespace tarvekrules_35_0

#endif
