/*
 * Reads version numbers out of free text, then compares and prints them. The constructors and
 * parse leave at least four entries in parts_, and compare, toString and the setters index the
 * first four without checking, so that minimum must hold after any change. The operators all rest
 * on compare.
 */
#include "util/Version.h"

#include <locale>
#include <sstream>

#include <boost/lexical_cast.hpp>

namespace kelo {
namespace util {

namespace {
constexpr std::size_t minimumParts = 4;
}

Version::Version() : parts_(minimumParts, 0) {}

Version::Version(std::int16_t major, std::int16_t minor, std::int16_t build, std::int16_t revision)
    : parts_{major, minor, build, revision} {}

// The result of parse is dropped: a text with too few numbers becomes a version padded with zeros.
Version::Version(const std::string& text) { parse(text); }

Version::Version(const char* text) { parse(text == nullptr ? std::string() : std::string(text)); }

Version::~Version() = default;

bool Version::parse(const std::string& text) {
    parts_.clear();
    std::string run;
    bool overflow = false;
    // Turns the collected digits into a part. Adjacent separators leave run empty and add nothing,
    // so "2019, 7" gives two parts.
    auto endRun = [&]() {
        if (run.empty()) return;
        try {
            // run holds digits only, so the conversion can fail only on a value above 32767.
            parts_.push_back(boost::lexical_cast<std::int16_t>(run));
        } catch (const boost::bad_lexical_cast&) {
            overflow = true;  // the number does not fit: stop reading
        }
        run.clear();
    };
    for (std::size_t i = 0; i < text.size() && !overflow; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            run += text[i];
        } else {
            endRun();
        }
    }
    // The last number has no separator behind it to end it.
    if (!overflow) endRun();
    // Taken before the padding, which would hide missing numbers: "1.40000.3" ends as 1, 0, 0, 0
    // and returns false.
    const bool complete = parts_.size() >= minimumParts;
    while (parts_.size() < minimumParts) parts_.push_back(0);
    return complete;
}

int Version::compare(const Version& other) const {
    for (std::size_t i = 0; i < minimumParts; ++i) {
        if (parts_[i] < other.parts_[i]) return -1;
        if (parts_[i] > other.parts_[i]) return 1;
    }
    return 0;
}

std::string Version::toString() const {
    if (parts_[0] == 0 && parts_[1] == 0 && parts_[2] == 0 && parts_[3] == 0) return std::string();
    std::ostringstream out;
    // The classic locale has no digit grouping; another global locale could print 2019 with a
    // separator inside, which parse would read as two numbers.
    out.imbue(std::locale::classic());
    out << parts_[0] << ", " << parts_[1] << ", " << parts_[2] << ", " << parts_[3];
    return out.str();
}

void Version::setMajor(std::int16_t value) { parts_[0] = value; }
void Version::setMinor(std::int16_t value) { parts_[1] = value; }
void Version::setBuild(std::int16_t value) { parts_[2] = value; }
void Version::setRevision(std::int16_t value) { parts_[3] = value; }

bool operator==(const Version& a, const Version& b) { return a.compare(b) == 0; }
bool operator!=(const Version& a, const Version& b) { return a.compare(b) != 0; }
bool operator<(const Version& a, const Version& b) { return a.compare(b) < 0; }
bool operator<=(const Version& a, const Version& b) { return a.compare(b) <= 0; }
bool operator>(const Version& a, const Version& b) { return a.compare(b) > 0; }
bool operator>=(const Version& a, const Version& b) { return a.compare(b) >= 0; }

// A version of four zeros prints nothing.
std::ostream& operator<<(std::ostream& out, const Version& version) {
    return out << version.toString();
}

std::string pluginApiVersion() { return pluginInterfaceVersionText; }

std::unique_ptr<Version> createFileVersion() {
    return std::make_unique<Version>(fileVersionText);
}

std::unique_ptr<Version> createProductVersion() {
    return std::make_unique<Version>(productVersionText);
}

}  // namespace util
}  // namespace kelo
