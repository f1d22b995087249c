#ifndef KELO_UTIL_XML_XMLPATH_H
#define KELO_UTIL_XML_XMLPATH_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelo {
namespace util {
namespace xml {

enum class XmlPathStepKind : int { Element = 0, Attribute = 1, AnyDepth = 2 };

// One level of a path: an element (optionally at a position among its
// same-named siblings, counted from 1), an attribute, or any number of
// element levels.
struct XmlPathStep {
    std::string name;
    std::int32_t position = -1;
    XmlPathStepKind kind = XmlPathStepKind::Element;
};

// Outcome of matching a pattern against a path; larger is better.
enum class XmlPathMatch : int {
    None = 0,
    Below = 1,  // the pattern is used up and the path goes deeper
    Full = 2,
};

// Takes the segment that starts at position and moves position past the
// following '/' (or to npos at the end); false when no segment is left.
bool nextXmlPathSegment(const std::string& path, std::size_t& position, std::string& segment);

// Parses one segment: "" (any depth), "@name", "name[n]" or "name". A
// position that is not a number raises the conversion error of toInt.
XmlPathStep parseXmlPathStep(const std::string& segment);

// Parses a path text such as "/a[1]/b", "a//c" or "@id"; "/" is the empty
// path and a leading '/' is dropped.
std::vector<XmlPathStep> parseXmlPath(const std::string& path);

XmlPathMatch matchXmlPath(const std::vector<XmlPathStep>& pattern,
                          const std::vector<XmlPathStep>& path);

// The text form of a step list: "/name[n]", "/name", "/@name" and "//".
std::string xmlPathToString(const std::vector<XmlPathStep>& steps);

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
