#ifndef KELO_UTIL_XML_XMLTRANSFORMATIONS_H
#define KELO_UTIL_XML_XMLTRANSFORMATIONS_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace util {
namespace xml {

// Gives the new content of an element from its old raw content.
class ITransformationFunction {
public:
    virtual ~ITransformationFunction();
    virtual std::string apply(const std::string& current) = 0;
};

// Where a replacement text landed in the output text.
struct XmlRange {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

// Paths paired with transformation functions: while a read copies the
// document into an output text, the content of every element whose path
// fully matches an entry's path is replaced by what its function returns.
// Paths are read from the document element down.
class XmlTransformations {
public:
    XmlTransformations();
    ~XmlTransformations();

    XmlTransformations(const XmlTransformations&) = delete;
    XmlTransformations& operator=(const XmlTransformations&) = delete;

    // Replaces the content at path with a fixed text; returns the entry index.
    std::size_t addStatic(const std::string& path, const std::string& text);
    // Uses a function the caller owns; it must outlive the set's use.
    std::size_t add(const std::string& path, ITransformationFunction* function);

    void addRange(std::size_t index, const XmlRange& range);
    // Empty when the index is out of range.
    std::vector<XmlRange> getRanges(std::size_t index) const;
    // The ranges of the first entry with this path; empty when there is none.
    std::vector<XmlRange> getRanges(const std::string& path) const;

    std::size_t size() const;
    const std::string& getPath(std::size_t index) const;
    ITransformationFunction& getFunction(std::size_t index) const;

private:
    struct Entry {
        std::string path;
        ITransformationFunction* function;
    };

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<ITransformationFunction>> ownedFunctions_;
    std::vector<std::vector<XmlRange>> ranges_;
};

// The document with the content of every element at path replaced by text
// (inserted unescaped). A document that cannot be read raises
// std::runtime_error with the reader's message.
std::string transformXmlValue(const char* input, std::size_t length, const std::string& path,
                              const std::string& text);
std::string transformXmlValue(const std::string& input, const std::string& path,
                              const std::string& text);

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
