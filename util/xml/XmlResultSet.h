#ifndef KELO_UTIL_XML_XMLRESULTSET_H
#define KELO_UTIL_XML_XMLRESULTSET_H

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {
namespace util {
namespace xml {

using XmlNamespaceMap = std::map<std::string, std::string>;

// What one query item matched within one row of its parent. Values and
// element ranges are views into the caller's input text.
struct XmlResultEntry {
    // Path text of the item; null while the entry never received a value.
    std::shared_ptr<const std::string> name;
    // Raw content of a matched element or raw value of a matched attribute.
    std::vector<std::string_view> values;
    // Per value: the namespace declarations of the matched element's start tag.
    std::vector<XmlNamespaceMap> namespaces;
    // Name texts handed to the entries of child items, shared with them.
    std::vector<std::shared_ptr<const std::string>> childNames;
    // For an item with children: one row per matched element, each with one
    // entry per child item.
    std::vector<std::vector<XmlResultEntry>> rows;
    // Per value: the whole matched element; empty at the input's start for an
    // attribute value.
    std::vector<std::string_view> elementRanges;
};

enum class XmlResultSetStatus : int {
    Ok = 0,
    WrongEncoding = 1,
    XmlError = 2,
    ParseError = 3,
    HandlerError = 4,
    NoResults = 5,
};

// Decodes the five predefined entity references and permitted character
// references of a raw text. A reference that does not decode gives the empty
// text; a character reference to a character that is not permitted raises
// XmlResultSet::ParseException.
std::string decodeXmlText(std::string_view raw);

// The results of one query item: one entry per child item. Values are read
// from the caller's input, which must stay alive and unchanged.
class XmlResultSet {
public:
    class ParseException : public std::runtime_error {
    public:
        explicit ParseException(const std::string& message);
        // Name of the entry being read, filled in by getValue by name.
        std::string xpath;
    };

    XmlResultSet();
    XmlResultSet(std::vector<XmlResultEntry> entries, bool declaredEncoding);
    XmlResultSet(XmlResultSetStatus status, const std::string& message, bool declaredEncoding);
    // A failed read that keeps the entries recorded before the failure.
    XmlResultSet(XmlResultSetStatus status, const std::string& message,
                 std::vector<XmlResultEntry> entries, bool declaredEncoding);

    XmlResultSetStatus getStatus() const;
    std::string getMessage() const;
    bool hasError() const;
    bool hasDeclaredEncoding() const;

    // Index of the first entry carrying this name, -1 when none does.
    int indexOf(const std::string& name) const;

    bool hasValue(int index) const;
    bool hasValue(const std::string& name) const;
    std::size_t getValueCount(int index) const;
    std::size_t getValueCount(const std::string& name) const;
    std::string getValue(int index) const;
    std::string getValue(const std::string& name) const;
    std::vector<std::string> getValues(int index) const;
    std::vector<std::string> getValues(const std::string& name) const;
    bool getValueRange(int index, const char*& start, std::size_t& length) const;
    bool getValueRange(const std::string& name, const char*& start, std::size_t& length) const;
    std::vector<std::string_view> getValueRanges(int index) const;
    std::vector<std::string_view> getValueRanges(const std::string& name) const;
    bool getElementRange(int index, std::size_t valueIndex, const char*& start,
                         std::size_t& length) const;
    bool getElementRange(const std::string& name, std::size_t valueIndex, const char*& start,
                         std::size_t& length) const;
    std::vector<XmlNamespaceMap> getNamespaces(int index) const;
    std::vector<XmlNamespaceMap> getNamespaces(const std::string& name) const;
    std::string getName(int index) const;
    XmlResultSet getResult(int index) const;
    XmlResultSet getResult(const std::string& name) const;
    std::vector<XmlResultSet> getResults(int index) const;
    std::vector<XmlResultSet> getResults(const std::string& name) const;

private:
    const XmlResultEntry* entry(int index) const;

    std::vector<XmlResultEntry> entries_;
    std::string message_;
    XmlResultSetStatus status_ = XmlResultSetStatus::Ok;
    bool declaredEncoding_ = false;
};

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
