#ifndef KELO_UTIL_XML_XMLREADER_H
#define KELO_UTIL_XML_XMLREADER_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/framework/XMLDocumentHandler.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>

#include "util/xml/SecureSaxReader.h"
#include "util/xml/Transcoder.h"
#include "util/xml/XmlPath.h"
#include "util/xml/XmlQuery.h"
#include "util/xml/XmlResultSet.h"
#include "util/xml/XmlTransformations.h"

namespace kelo {
namespace util {
namespace xml {

// The declared encoding of a document differs from the expected one.
class WrongEncodingException : public std::runtime_error {
public:
    explicit WrongEncodingException(const std::string& message);
};

// An advanced document handler that ignores every event.
class AbstractXmlDocumentHandler : public xercesc::XMLDocumentHandler {
public:
    ~AbstractXmlDocumentHandler() override;
    void docCharacters(const XMLCh* const chars, const XMLSize_t length,
                       const bool cdataSection) override;
    void docComment(const XMLCh* const comment) override;
    void docPI(const XMLCh* const target, const XMLCh* const data) override;
    void endDocument() override;
    void endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int uriId,
                    const bool isRoot, const XMLCh* const prefixName) override;
    void endEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length,
                             const bool cdataSection) override;
    void resetDocument() override;
    void startDocument() override;
    void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int uriId,
                      const XMLCh* const prefixName,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                      const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) override;
    void startEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
    void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr,
                 const XMLCh* const standaloneStr, const XMLCh* const autoEncodingStr) override;
};

// Checks the encoding named by the XML declaration against an expected one
// (none expected: no check).
class XmlEncodingHandler : public AbstractXmlDocumentHandler {
public:
    XmlEncodingHandler(const std::string& expectedEncoding, const Transcoder& transcoder);

    void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr,
                 const XMLCh* const standaloneStr, const XMLCh* const autoEncodingStr) override;

    bool hasDeclaredEncoding() const;
    std::string getDeclaredEncoding() const;

private:
    Transcoder transcoder_;
    std::string expectedEncoding_;
    std::string declaredEncoding_;
    bool hasDeclaredEncoding_ = false;
};

// An element whose start tag has been read and whose end tag has not.
struct XmlOpenElement {
    std::uint32_t contentStart = 0;  // just after the start tag
    std::uint32_t tagStart = 0;      // where the start tag's parse step began
};

// The reading position in one document, kept by a caller that reads it in
// several calls. Every call with a context must pass the same input. Not safe
// for concurrent use; readXml without a context makes its own, so separate
// calls may run in separate threads.
class XmlReaderContext {
public:
    XmlReaderContext();
    ~XmlReaderContext();

    XmlReaderContext(const XmlReaderContext&) = delete;
    XmlReaderContext& operator=(const XmlReaderContext&) = delete;

    Transcoder transcoder;
    std::unique_ptr<SecureSaxReader> reader;
    xercesc::XMLPScanToken scanToken;
    std::uint32_t lastOffset = 0;
    std::vector<std::map<std::string, std::uint32_t>> siblingCounters;
    std::vector<XmlOpenElement> openElements;
    std::vector<XmlPathStep> currentPath;
    bool moreToParse = true;
    std::vector<XmlNamespaceMap> namespaceScopes;
};

std::unique_ptr<XmlReaderContext> createXmlReaderContext();

// Reads the document in one SAX pass (or, with a context, on from where the
// last call stopped) and records the matches of the query. With an output
// text the document is copied into it with the transformations applied. The
// read stops after the start tag at stopPath (when not empty) or, when every
// query item has a limit, as soon as all are reached. A non-empty expected
// encoding is forced on the parser and checked against the declared one.
// Parser failures become the status and message of the result set.
XmlResultSet readXml(const char* input, std::size_t length, const XmlQueryItem& root,
                     XmlTransformations& transformations, std::string* output,
                     const std::string& stopPath, XmlReaderContext* context,
                     const std::string& expectedEncoding);
XmlResultSet readXml(const char* input, std::size_t length, const XmlQueryItem& root,
                     XmlTransformations& transformations, std::string& output,
                     const std::string& stopPath, XmlReaderContext* context,
                     const std::string& expectedEncoding);

XmlResultSet readXmlQuery(const char* input, std::size_t length, const XmlQueryItem& root,
                          const std::string& stopPath, XmlReaderContext* context,
                          const std::string& expectedEncoding);

// The decoded text of the first element or attribute at path, empty when
// there is none; std::runtime_error when the document cannot be read up to it
// or the value does not decode.
std::string readXmlValue(const char* input, std::size_t length, const std::string& path);
std::string readXmlValue(const std::string& input, const std::string& path);

// The same without decoding.
std::string readXmlRawValue(const char* input, std::size_t length, const std::string& path);
std::string readXmlRawValue(const std::string& input, const std::string& path);

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
