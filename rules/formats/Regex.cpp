#include "rules/formats/Regex.h"

#include <mutex>
#include <shared_mutex>
#include <stdexcept>

#include <boost/unordered_map.hpp>

namespace tarvekrules_35_0 {

RegexPattern::RegexPattern(const std::string& pattern, bool utf, std::uint32_t options)
    : code_(nullptr) {
    std::uint32_t flags = options | PCRE2_ANCHORED | PCRE2_ENDANCHORED;
    if (utf) {
        flags |= PCRE2_UTF;
    }
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), PCRE2_ZERO_TERMINATED,
                          flags, &errorCode, &errorOffset, nullptr);
    if (code_ == nullptr) {
        throw std::runtime_error("Pattern " + pattern + " nicht valide");
    }
    uebersetzeMaschinencode(code_);
}

RegexPattern::RegexPattern(const RegexPattern& other)
    : code_(other.code_ != nullptr ? pcre2_code_copy(other.code_) : nullptr) {
    // A copy does not take the machine code over.
    uebersetzeMaschinencode(code_);
}

void RegexPattern::uebersetzeMaschinencode(pcre2_code* code) {
    // Matching machine code needs no heap for backtracking and runs several times faster; the
    // matches are the same. Where the library or the pattern cannot have it, matching
    // interprets the pattern as before.
    if (code != nullptr) {
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    }
}

RegexPattern& RegexPattern::operator=(RegexPattern other) {
    std::swap(code_, other.code_);
    return *this;
}

RegexPattern::~RegexPattern() { release(); }

void RegexPattern::release() {
    if (code_ != nullptr) {
        pcre2_code_free(code_);
        code_ = nullptr;
    }
}

RegexMatcher::RegexMatcher(const RegexPattern& pattern, const std::string& subject)
    : subject_(&subject),
      pattern_(&pattern),
      matchData_(pattern.getCode() != nullptr ? pcre2_match_data_create_from_pattern(pattern.getCode(), nullptr)
                                              : nullptr),
      offset_(0),
      error_(0) {}

RegexMatcher::~RegexMatcher() {
    if (matchData_ != nullptr) {
        pcre2_match_data_free(matchData_);
    }
}

bool RegexMatcher::findNext() {
    if (matchData_ == nullptr || pattern_->getCode() == nullptr) {
        return false;
    }
    const PCRE2_SPTR text = reinterpret_cast<PCRE2_SPTR>(subject_->data());
    int rc = pcre2_match(pattern_->getCode(), text, subject_->size(), offset_, 0, matchData_, nullptr);
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
        // The machine code's stack is small; the interpreter's heap takes what it cannot.
        rc = pcre2_match(pattern_->getCode(), text, subject_->size(), offset_, PCRE2_NO_JIT, matchData_, nullptr);
    }
    error_ = rc < 0 && rc != PCRE2_ERROR_NOMATCH ? rc : 0;
    if (rc < 1) {
        return false;
    }
    offset_ = static_cast<std::uint32_t>(groupSpan(0).second);
    return true;
}

bool RegexMatcher::matchesFully() {
    offset_ = 0;
    if (!findNext()) {
        return false;
    }
    const Span whole = groupSpan(0);
    return whole.first == 0 && whole.second == subject_->size();
}

RegexMatcher::Span RegexMatcher::groupSpan(unsigned i) const {
    if (i >= groupCount()) {
        return Span(0, 0);
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
    return Span(ovector[2 * i], ovector[2 * i + 1]);
}

std::string RegexMatcher::group(unsigned i) const {
    const Span span = groupSpan(i);
    if (span.first == PCRE2_UNSET || span.second == PCRE2_UNSET || span.second < span.first ||
        span.second > subject_->size()) {
        return std::string();
    }
    return subject_->substr(span.first, span.second - span.first);
}

std::string RegexMatcher::errorText() const {
    if (error_ == 0) {
        return std::string();
    }
    PCRE2_UCHAR text[256];
    const int length = pcre2_get_error_message(error_, text, sizeof(text));
    return length < 0 ? "PCRE2-Fehler " + std::to_string(error_)
                      : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

unsigned RegexMatcher::groupCount() const {
    return matchData_ != nullptr ? pcre2_get_ovector_count(matchData_) : 0;
}

namespace {

// One map per UTF flag: the same text compiled with and without UTF mode
// matches differently, and a hit needs no key built from the text.
// Hits (nearly every lookup: the patterns come from the rule set's tables) share the lock,
// so that threads checking at once do not wait for each other.
struct PatternCache {
    std::shared_mutex mutex;
    boost::unordered_map<std::string, RegexPattern> patterns[2];
};

PatternCache& patternCache() {
    static PatternCache cache;
    return cache;
}

}  // namespace

const RegexPattern* RegexCache::get(const std::string& pattern, bool utf) {
    PatternCache& cache = patternCache();
    boost::unordered_map<std::string, RegexPattern>& patterns = cache.patterns[utf ? 1 : 0];
    {
        std::shared_lock<std::shared_mutex> lock(cache.mutex);
        const auto found = patterns.find(pattern);
        if (found != patterns.end()) return &found->second;
    }
    std::unique_lock<std::shared_mutex> lock(cache.mutex);
    auto found = patterns.find(pattern);
    if (found == patterns.end()) {
        found = patterns
                    .emplace(std::piecewise_construct, std::forward_as_tuple(pattern),
                             std::forward_as_tuple(pattern, utf, 0u))
                    .first;
    }
    return &found->second;
}

}  // namespace tarvekrules_35_0
