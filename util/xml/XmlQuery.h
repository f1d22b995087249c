#ifndef KELO_UTIL_XML_XMLQUERY_H
#define KELO_UTIL_XML_XMLQUERY_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/xml/XmlPath.h"
#include "util/xml/XmlResultSet.h"

namespace kelo {
namespace util {
namespace xml {

// One item of a path query. An item with children stands for a repeated
// record (a row), its children for the fields of each record (the columns).
class XmlQueryItem {
public:
    // A root item: path "/", no limit, no children.
    XmlQueryItem();
    // An item with the given path (relative to its parent) and value limit
    // per result entry; -1 means no limit.
    XmlQueryItem(const std::string& path, std::int32_t maxMatches);
    // A root item with one unlimited child at the path.
    explicit XmlQueryItem(const std::string& path);

    // A root item whose only child is a copy of child (the copy constructor
    // already takes an item, so this form has a name).
    static XmlQueryItem rootOf(const XmlQueryItem& child);

    // Appends a copy of item; returns its column index in the results.
    int appendChild(const XmlQueryItem& item);
    int addChild(const XmlQueryItem& item);

    std::string getPath() const;
    std::int32_t getMaxMatches() const;
    const std::vector<XmlQueryItem>& getChildren() const;

private:
    std::vector<XmlQueryItem> children_;
    std::string path_;
    std::int32_t maxMatches_;
};

// A query item compiled for one read: its full steps from the document
// element down and the entry receiving its next values.
struct XmlQueryNode {
    std::vector<XmlPathStep> steps;
    std::string path;
    std::int32_t maxMatches = -1;
    std::vector<std::unique_ptr<XmlQueryNode>> children;
    XmlResultEntry* entry = nullptr;
    XmlQueryNode* parent = nullptr;
    std::size_t index = 0;  // position among the parent's children
};

// The compiled query of one read together with the entries it records.
class XmlCompiledQuery {
public:
    // A path position that is not a number raises toInt's conversion error.
    explicit XmlCompiledQuery(const XmlQueryItem& root);

    XmlCompiledQuery(const XmlCompiledQuery&) = delete;
    XmlCompiledQuery& operator=(const XmlCompiledQuery&) = delete;

    // Records value and element for every item whose path fully matches
    // currentPath; true when anything was recorded.
    bool recordMatches(const std::vector<XmlPathStep>& currentPath,
                       const XmlNamespaceMap& namespaces, std::string_view value,
                       std::string_view element);

    // Every item has all the values its limit asks for.
    bool isComplete() const;
    // No item below the root is unlimited, so a read may stop once complete.
    bool earlyStoppingAllowed() const;

    // The entries of the root entry's first row, none when nothing matched.
    std::vector<XmlResultEntry> firstRow() const;

private:
    bool record(XmlQueryNode& node, const std::vector<XmlPathStep>& currentPath,
                const XmlNamespaceMap& namespaces, std::string_view value,
                std::string_view element);

    XmlResultEntry rootEntry_;
    XmlQueryNode root_;
    bool earlyStoppingAllowed_ = true;
};

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
