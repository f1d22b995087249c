#ifndef KELO_HOST_PRINT_PAGEDESCRIPTION_H
#define KELO_HOST_PRINT_PAGEDESCRIPTION_H

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace print2 {

// One element of a parsed page description: name, attributes and children
// (character data is not kept; the vocabulary has none). Owns its children.
// Read-only once parsed, so safe to share for reading.
struct PageNode {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<std::unique_ptr<PageNode>> children;

    // The attribute's value, fallback when absent.
    const std::string& attribute(const std::string& key, const std::string& fallback = empty()) const;
    bool hasAttribute(const std::string& key) const { return attributes.count(key) != 0; }
    // The first child of the name, null when none.
    const PageNode* child(const std::string& childName) const;
    static const std::string& empty();
};

// Parses the page description with the set-up for outside input (no external
// DTD, entity or schema; entity expansion and nesting depth limited). Returns
// null and sets error (with line and column) when the text
// is not well-formed XML. The XML parser library must be initialised.
std::unique_ptr<PageNode> parsePageDescription(const std::string& xml, std::string& error);

}  // namespace print2
}  // namespace kelo

#endif
