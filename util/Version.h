#ifndef KELO_UTIL_VERSION_H
#define KELO_UTIL_VERSION_H

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kelo {
namespace util {

constexpr const char* pluginInterfaceVersionText = "30.0.0.0";
constexpr const char* fileVersionText = "2019, 7, 17, 0";
constexpr const char* productVersionText = "30, 2, 6, 0";

// Four-part version number (major, minor, build, revision). Every
// constructor leaves at least four parts.
class Version {
public:
    Version();
    Version(std::int16_t major, std::int16_t minor, std::int16_t build, std::int16_t revision);
    explicit Version(const std::string& text);
    explicit Version(const char* text);
    Version(const Version&) = default;
    Version& operator=(const Version&) = default;
    virtual ~Version();

    // Reads every run of digits as the next part; true when there were at
    // least four. A number above 32767 stops the reading.
    bool parse(const std::string& text);
    // Compares the first four parts: -1, 0 or 1.
    int compare(const Version& other) const;
    // "major, minor, build, revision"; '' when all four are 0.
    std::string toString() const;

    void setMajor(std::int16_t value);
    void setMinor(std::int16_t value);
    void setBuild(std::int16_t value);
    void setRevision(std::int16_t value);

    const std::vector<std::int16_t>& getParts() const { return parts_; }

private:
    std::vector<std::int16_t> parts_;
};

bool operator==(const Version& a, const Version& b);
bool operator!=(const Version& a, const Version& b);
bool operator<(const Version& a, const Version& b);
bool operator<=(const Version& a, const Version& b);
bool operator>(const Version& a, const Version& b);
bool operator>=(const Version& a, const Version& b);
std::ostream& operator<<(std::ostream& out, const Version& version);

// The version of the host interface this plug-in implements.
std::string pluginApiVersion();
std::unique_ptr<Version> createFileVersion();
std::unique_ptr<Version> createProductVersion();

}  // namespace util
}  // namespace kelo

#endif
