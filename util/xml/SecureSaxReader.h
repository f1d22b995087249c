#ifndef KELO_UTIL_XML_SECURESAXREADER_H
#define KELO_UTIL_XML_SECURESAXREADER_H

// The one parser set-up for XML from outside the process (declarations, earlier result
// documents, path queries). A few hundred bytes of hostile input must not stall the
// process, so:
// - no external DTD, entity or schema is loaded, nothing is validated;
// - Xerces' SecurityManager ends a document after kMaxEntityExpansions entity expansions
//   (billion laughs);
// - a start tag nested deeper than kMaxElementDepth is reported to the error handler as a
//   fatal parse error (namespace processing makes Xerces quadratic in depth).
// Both limits end the parse through the error handler's fatalError, exactly like any
// malformed document. Namespaces and source offsets are on.
//
// The object owns the Xerces reader and its security manager; the handlers stay the
// caller's. One object serves one parse at a time and is not for concurrent use; separate
// objects may be used from separate threads.

#include <cstddef>
#include <memory>

#include <xercesc/sax2/ContentHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace kelo {
namespace util {
namespace xml {

// No declaration declares an entity or nests more than a few levels; both limits are
// far above any real document.
constexpr unsigned int kMaxEntityExpansions = 100;
constexpr std::size_t kMaxElementDepth = 256;

class SecureSaxReader {
public:
    SecureSaxReader();
    ~SecureSaxReader();
    SecureSaxReader(const SecureSaxReader&) = delete;
    SecureSaxReader& operator=(const SecureSaxReader&) = delete;

    // The configured reader: parse through it, set further features on it. Set the content
    // handler only through setContentHandler, which keeps the depth check in front of it.
    xercesc::SAX2XMLReader& reader() { return *reader_; }
    xercesc::SAX2XMLReader* get() { return reader_.get(); }

    // Null detaches the handler.
    void setContentHandler(xercesc::ContentHandler* handler);
    void setErrorHandler(xercesc::ErrorHandler* handler);

private:
    class DepthGuard;

    xercesc::SecurityManager securityManager_;
    std::unique_ptr<DepthGuard> guard_;
    std::unique_ptr<xercesc::SAX2XMLReader> reader_;
};

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
