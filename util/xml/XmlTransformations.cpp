/*
 * Keeps a list of replacements for XML values, each pairing a path with a function that yields the
 * new text, and offers a one-call form for replacing with a fixed text. Registering returns an
 * index, which later selects the path, the function and the ranges recorded for that entry.
 * transformXmlValue registers a single fixed text, has readXml fill the output string and turns a
 * reported error into an exception.
 */
#include "util/xml/XmlTransformations.h"

#include <stdexcept>

#include "util/xml/XmlQuery.h"
#include "util/xml/XmlReader.h"

namespace kelo {
namespace util {
namespace xml {

namespace {

class StaticTransformationFunction : public ITransformationFunction {
public:
    explicit StaticTransformationFunction(const std::string& text) : text_(text) {}
    ~StaticTransformationFunction() override = default;
    std::string apply(const std::string& /*current*/) override { return text_; }

private:
    std::string text_;
};

}  // namespace

ITransformationFunction::~ITransformationFunction() = default;

XmlTransformations::XmlTransformations() = default;

XmlTransformations::~XmlTransformations() = default;

std::size_t XmlTransformations::addStatic(const std::string& path, const std::string& text) {
    // The entry keeps only a raw pointer; ownedFunctions_ keeps the object alive, and its heap
    // address stays the same when the vector grows.
    ownedFunctions_.push_back(std::make_unique<StaticTransformationFunction>(text));
    return add(path, ownedFunctions_.back().get());
}

// The function is not taken over: it must be non-null and outlive its use through getFunction.
std::size_t XmlTransformations::add(const std::string& path, ITransformationFunction* function) {
    entries_.push_back(Entry{path, function});
    // Both vectors grow together, so an index valid in entries_ is valid in ranges_ too; getRanges
    // by path relies on this.
    ranges_.emplace_back();
    return entries_.size() - 1;
}

void XmlTransformations::addRange(std::size_t index, const XmlRange& range) {
    // An unknown index is ignored here, while getPath and getFunction throw std::out_of_range.
    if (index < ranges_.size()) ranges_[index].push_back(range);
}

std::vector<XmlRange> XmlTransformations::getRanges(std::size_t index) const {
    return index < ranges_.size() ? ranges_[index] : std::vector<XmlRange>();
}

std::vector<XmlRange> XmlTransformations::getRanges(const std::string& path) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // With a path registered twice, the first entry wins; the ranges of the second are
        // reachable only by index.
        if (entries_[i].path == path) return ranges_[i];
    }
    return std::vector<XmlRange>();
}

std::size_t XmlTransformations::size() const { return entries_.size(); }

const std::string& XmlTransformations::getPath(std::size_t index) const {
    return entries_.at(index).path;
}

ITransformationFunction& XmlTransformations::getFunction(std::size_t index) const {
    return *entries_.at(index).function;
}

std::string transformXmlValue(const char* input, std::size_t length, const std::string& path,
                              const std::string& text) {
    XmlTransformations transformations;
    transformations.addStatic(path, text);
    std::string output;
    const XmlResultSet result = readXml(input, length, XmlQueryItem(), transformations, &output,
                                        std::string(), nullptr, std::string());
    if (result.hasError()) {
        throw std::runtime_error("Fehler beim Transformieren der XML-Daten (XPath: " + path +
                                 "): " + result.getMessage());
    }
    return output;
}

std::string transformXmlValue(const std::string& input, const std::string& path,
                              const std::string& text) {
    return transformXmlValue(input.data(), input.size(), path, text);
}

}  // namespace xml
}  // namespace util
}  // namespace kelo
