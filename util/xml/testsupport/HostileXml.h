#ifndef KELO_UTIL_XML_TESTSUPPORT_HOSTILEXML_H
#define KELO_UTIL_XML_TESTSUPPORT_HOSTILEXML_H

// Small documents that stall an unguarded parser or fill its memory, for the tests of every
// reader of outside input. Plain functions without state.

#include <cstddef>
#include <string>

namespace kelo {
namespace util {
namespace xml {
namespace test {

// count copies of text, one after the other.
inline std::string repeated(const std::string& text, std::size_t count) {
    std::string result;
    result.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

// The entity reference that expands to 10^9 copies of "lol" under entityBombDoctype.
inline std::string entityBombReference() { return "&lol9;"; }

// An internal DTD subset of ten entity levels, each ten references to the level below
// ("billion laughs"); put it before the root element.
inline std::string entityBombDoctype() {
    std::string dtd = "<!DOCTYPE d [\n<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        dtd += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) dtd += "&lol" + std::to_string(level - 1) + ";";
        dtd += "\">\n";
    }
    return dtd + "]>\n";
}

// An internal DTD subset declaring the entity "big" of bytes characters, for a document of
// root; each largeEntityReferences copy of it costs an unguarded reader (and its handlers)
// the entity's size again, under any entity-expansion count.
inline std::string largeEntityDoctype(const std::string& root, std::size_t bytes) {
    return "<!DOCTYPE " + root + " [<!ENTITY big \"" + std::string(bytes, 'x') + "\">]>\n";
}

inline std::string largeEntityReferences(std::size_t count) { return repeated("&big;", count); }

// An internal DTD subset that gives every element an attribute "d" of bytes characters by
// default, for a document of root: each such element costs an unguarded reader the default's
// size again, without any entity.
inline std::string attributeDefaultDoctype(const std::string& root, const std::string& element, std::size_t bytes) {
    return "<!DOCTYPE " + root + " [<!ATTLIST " + element + " d CDATA \"" + std::string(bytes, 'x') + "\">]>\n";
}

// count attributes a0="" a1="" ... for one start tag, each with a blank in front: Xerces holds
// an element's attributes all at once, at 20 to 80 times their bytes.
inline std::string manyAttributes(std::size_t count) {
    std::string text;
    text.reserve(count * 12);
    for (std::size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"\"";
    return text;
}

// depth nested <x> elements around inner.
inline std::string nested(std::size_t depth, const std::string& inner = std::string()) {
    std::string text;
    text.reserve(depth * 7 + inner.size());
    for (std::size_t i = 0; i < depth; ++i) text += "<x>";
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) text += "</x>";
    return text;
}

}  // namespace test
}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
