/*
 * Describes a query as a tree of items and collects the matches of one read into nested result
 * entries. XmlCompiledQuery turns the items into nodes that carry their full steps from the
 * document element down. For each path the reader reports, record walks these nodes, links a
 * matching one to an entry in its parent's current row and adds the value there. Nodes hold raw
 * pointers to entries, so links are dropped whenever a row is finished and made again on the next
 * match.
 */
#include "util/xml/XmlQuery.h"

namespace kelo {
namespace util {
namespace xml {

XmlQueryItem::XmlQueryItem() : path_("/"), maxMatches_(-1) {}

XmlQueryItem::XmlQueryItem(const std::string& path, std::int32_t maxMatches)
    : path_(path), maxMatches_(maxMatches) {}

// The child is built with the two-argument constructor; the one-argument form would create another
// root and recurse without end.
XmlQueryItem::XmlQueryItem(const std::string& path) : XmlQueryItem() {
    appendChild(XmlQueryItem(path, -1));
}

XmlQueryItem XmlQueryItem::rootOf(const XmlQueryItem& child) {
    XmlQueryItem root;
    root.appendChild(child);
    return root;
}

int XmlQueryItem::appendChild(const XmlQueryItem& item) {
    children_.push_back(item);
    return static_cast<int>(children_.size()) - 1;
}

int XmlQueryItem::addChild(const XmlQueryItem& item) { return appendChild(item); }

std::string XmlQueryItem::getPath() const { return path_; }

std::int32_t XmlQueryItem::getMaxMatches() const { return maxMatches_; }

const std::vector<XmlQueryItem>& XmlQueryItem::getChildren() const { return children_; }

namespace {

// The limit is compared as unsigned, so -1 acts as no limit.
bool belowLimit(std::size_t count, std::int32_t maxMatches) {
    return count < static_cast<std::uint32_t>(maxMatches);
}

void compileChildren(XmlQueryNode& node, const XmlQueryItem& item, bool& earlyStoppingAllowed) {
    const std::vector<XmlQueryItem>& items = item.getChildren();
    node.children.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto child = std::make_unique<XmlQueryNode>();
        // A child's steps begin with its parent's, so "b" below "/a" becomes a, b. record relies
        // on this when it skips the whole subtree of a node that does not match.
        child->steps = node.steps;
        const std::vector<XmlPathStep> own = parseXmlPath(items[i].getPath());
        child->steps.insert(child->steps.end(), own.begin(), own.end());
        child->path = items[i].getPath();
        child->maxMatches = items[i].getMaxMatches();
        // Stays valid because nodes live behind unique_ptr, and the root is a member of a query
        // that cannot be copied.
        child->parent = &node;
        child->index = i;
        if (child->maxMatches == -1) earlyStoppingAllowed = false;
        compileChildren(*child, items[i], earlyStoppingAllowed);
        node.children.push_back(std::move(child));
    }
}

std::vector<XmlResultEntry> emptyRow(const XmlQueryNode& node) {
    return std::vector<XmlResultEntry>(node.children.size());
}

// Links node, and every node above it up to the first one that has an entry,
// to an entry in the rows of its parent's entry.
void ensureEntry(XmlQueryNode& node) {
    std::vector<XmlQueryNode*> chain;
    XmlQueryNode* upper = &node;
    // Ends at the root at the latest: its entry is set in the constructor and not cleared
    // afterwards, as only nodes below it are released.
    while (upper->entry == nullptr) {
        chain.push_back(upper);
        upper = upper->parent;
    }
    bool firstStep = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        XmlQueryNode& lower = **it;
        XmlResultEntry& upperEntry = *upper->entry;
        std::shared_ptr<const std::string> name;
        for (const auto& known : upperEntry.childNames) {
            if (*known == lower.path) {
                name = known;
                break;
            }
        }
        if (!name) {
            name = std::make_shared<const std::string>(lower.path);
            upperEntry.childNames.push_back(name);
        }
        // The topmost missing link joins the current last row; each level below it gets a new row.
        // With item and its columns a and b, the first a links item and opens row 0, and b joins
        // row 0. Once item's value has released the links, the next a finds the same item entry
        // again but opens row 1.
        if (!firstStep || upperEntry.rows.empty()) upperEntry.rows.push_back(emptyRow(*upper));
        lower.entry = &upperEntry.rows.back()[lower.index];
        lower.entry->name = name;
        upper = &lower;
        firstStep = false;
    }
}

void clearLinks(XmlQueryNode& node) {
    for (auto& child : node.children) {
        // The old links point into the finished row; if one stayed, the next record's value would
        // be added there.
        child->entry = nullptr;
        clearLinks(*child);
    }
}

// After a value of a row item, its next value starts a new row.
void releaseEntries(XmlQueryNode& node) {
    // An item without children keeps its entry, so repeated matches add up as several values of
    // one entry.
    if (node.children.empty()) return;
    node.entry = nullptr;
    clearLinks(node);
}

bool nodeComplete(const XmlQueryNode& node) {
    // The root has no steps and waits for no value of its own. Other items count as open while
    // they have no entry, be it before their first match or, for a row item, right after a
    // release.
    if (!node.steps.empty() &&
        (node.entry == nullptr || belowLimit(node.entry->values.size(), node.maxMatches))) {
        return false;
    }
    for (const auto& child : node.children) {
        if (!nodeComplete(*child)) return false;
    }
    return true;
}

}  // namespace

XmlCompiledQuery::XmlCompiledQuery(const XmlQueryItem& root) {
    rootEntry_.name = std::make_shared<const std::string>(root.getPath());
    root_.path = root.getPath();
    root_.maxMatches = root.getMaxMatches();
    root_.entry = &rootEntry_;
    compileChildren(root_, root, earlyStoppingAllowed_);
}

bool XmlCompiledQuery::recordMatches(const std::vector<XmlPathStep>& currentPath,
                                     const XmlNamespaceMap& namespaces, std::string_view value,
                                     std::string_view element) {
    return record(root_, currentPath, namespaces, value, element);
}

bool XmlCompiledQuery::record(XmlQueryNode& node, const std::vector<XmlPathStep>& currentPath,
                              const XmlNamespaceMap& namespaces, std::string_view value,
                              std::string_view element) {
    bool recorded = false;
    for (auto& childPtr : node.children) {
        XmlQueryNode& child = *childPtr;
        const XmlPathMatch match = matchXmlPath(child.steps, currentPath);
        if (match == XmlPathMatch::Full) {
            if (child.entry == nullptr) ensureEntry(child);
            XmlResultEntry& entry = *child.entry;
            if (belowLimit(entry.values.size(), child.maxMatches)) {
                entry.namespaces.push_back(namespaces);
                entry.values.push_back(value);
                entry.elementRanges.push_back(element);
                // A record in which no column matched still gets an empty row, so that rows do not
                // fall behind values: a second item without a or b makes two values but has just
                // one row until here.
                if (!child.children.empty() && entry.rows.size() < entry.values.size()) {
                    entry.rows.push_back(emptyRow(child));
                }
                releaseEntries(child);
                recorded = true;
            }
        } else if (match == XmlPathMatch::Below) {
            // The path lies deeper than this item, so one of its columns may be meant; the item's
            // own value comes later, when its end tag brings the path back to it.
            if (record(child, currentPath, namespaces, value, element)) recorded = true;
        }
    }
    return recorded;
}

bool XmlCompiledQuery::isComplete() const { return nodeComplete(root_); }

bool XmlCompiledQuery::earlyStoppingAllowed() const { return earlyStoppingAllowed_; }

std::vector<XmlResultEntry> XmlCompiledQuery::firstRow() const {
    return rootEntry_.rows.empty() ? std::vector<XmlResultEntry>() : rootEntry_.rows.front();
}

}  // namespace xml
}  // namespace util
}  // namespace kelo
