// The path-query reader over documents from outside. The first input line holds the query
// paths, separated by '|': the first a repeated record whose fields are the paths after
// it, separated by ','; the rest of the input is the document. It is read as the plug-in
// reads: a plain query, a single value, a copy with one element's content replaced, and
// a read in two steps with one context. Read errors are answers; a query path with a
// position that is not a number raises the conversion error of toInt.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>

#include "fuzz/FuzzSupport.h"
#include "util/xml/XmlReader.h"

namespace {

using namespace kelo::util::xml;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

void readAll(const std::string& paths, const std::string& document) {
    const std::vector<std::string> items = split(paths, '|');
    XmlQueryItem root;
    const std::vector<std::string> record = split(items[0], ',');
    XmlQueryItem row(record[0], -1);
    for (std::size_t i = 1; i < record.size(); ++i) row.appendChild(XmlQueryItem(record[i], 2));
    root.appendChild(row);
    for (std::size_t i = 1; i < items.size(); ++i) root.appendChild(XmlQueryItem(items[i], 1));

    const XmlResultSet plain = readXmlQuery(document.data(), document.size(), root, std::string(), nullptr,
                                            std::string());
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (!plain.hasValue(i)) continue;
        try {
            plain.getValue(i);
        } catch (const XmlResultSet::ParseException&) {
        }
    }

    try {
        readXmlValue(document, record[0]);
    } catch (const std::runtime_error&) {
    }
    try {
        readXmlRawValue(document, items.back());
    } catch (const std::runtime_error&) {
    }

    XmlTransformations transformations;
    transformations.addStatic(items.back(), "ersetzt");
    std::string copy;
    readXml(document.data(), document.size(), root, transformations, copy, std::string(), nullptr, "UTF-8");

    std::unique_ptr<XmlReaderContext> context = createXmlReaderContext();
    readXmlQuery(document.data(), document.size(), root, record[0], context.get(), std::string());
    readXmlQuery(document.data(), document.size(), root, std::string(), context.get(), std::string());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kelo::fuzz::initialiseParserPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = kelo::fuzz::text(data, size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string::npos) return 0;
    try {
        readAll(input.substr(0, lineEnd), input.substr(lineEnd + 1));
    } catch (const boost::bad_lexical_cast&) {
    }
    return 0;
}
