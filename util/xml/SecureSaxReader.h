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

// A SecureSaxReader lent for the lease's lifetime from a process-wide stock, so that a
// parse per call does not build and tear down a Xerces reader each time (about a hundred
// allocations). The reader comes as the constructor sets it up: change no feature or
// property on it. At the end of the lease its handlers are detached and it goes back to
// the stock, unless the lease ends by an exception (a reader that ran out of memory is not
// to be used again). The stock keeps a few idle readers and, from the first one it keeps,
// an XMLPlatformUtils::Initialize of its own, so that a host's Terminate does not pull
// Xerces away from under them; it lets go of both when the library is unloaded. Leases may
// be taken from any thread at once (the stock's lock is held only to take or give back a
// reader); one lease is for one thread.
class SecureSaxReaderLease {
public:
    SecureSaxReaderLease();
    ~SecureSaxReaderLease();
    SecureSaxReaderLease(const SecureSaxReaderLease&) = delete;
    SecureSaxReaderLease& operator=(const SecureSaxReaderLease&) = delete;

    SecureSaxReader& operator*() const { return *reader_; }
    SecureSaxReader* operator->() const { return reader_.get(); }

private:
    std::unique_ptr<SecureSaxReader> reader_;
    int exceptionsBefore_;
};

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
