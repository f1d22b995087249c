#ifndef KELO_UTIL_XML_SECURESAXREADER_H
#define KELO_UTIL_XML_SECURESAXREADER_H

// The one parser set-up for XML from outside the process (declarations, earlier result
// documents, path queries, page descriptions). A few hundred bytes of hostile input must not
// stall the process or fill its memory, so:
// - a document type declaration is refused as soon as it starts, before any of its
//   declarations is read: no form of ours has a DTD, and an internal subset lets a small
//   document grow without bound (large entities, attribute defaults on every element). A
//   bare <!DOCTYPE name>, without subset or external identifier, declares nothing; Xerces
//   does not report it, and it is read as before;
// - no external DTD, entity or schema is loaded, nothing is validated;
// - Xerces' SecurityManager, set to end a document after kMaxEntityExpansions entity
//   expansions, is a second fence only: with the DOCTYPE refused no document can declare an
//   entity, so the limit is never reached; it is kept should the refusal ever let one pass;
// - a start tag nested deeper than kMaxElementDepth is refused (namespace processing makes
//   Xerces quadratic in depth);
// - Xerces' memory may grow during a parse by kParseMemoryBase plus kParseMemoryPerByte per
//   byte of the document, and the document is refused where it needs more: Xerces holds all
//   attributes of an element at once, at 20 to 80 times their bytes, so that one element
//   with millions of them would take gigabytes.
// Each refusal ends the parse through the error handler's fatalError, exactly like any
// malformed document, at the position where it happened. An invalid UTF-8 byte is reported
// at the byte itself, shown in hex, where Xerces would name a position ahead of it and the
// raw byte. Namespaces and source offsets are on.
//
// The object owns the Xerces reader, its security manager and the memory manager that counts
// its allocations; the handlers and the bytes parsed stay the caller's. One object serves one
// parse at a time and is not for concurrent use; separate objects may be used from separate
// threads.

#include <cstddef>
#include <memory>

#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax2/ContentHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace kelo {
namespace util {
namespace xml {

// No declaration declares an entity or nests more than a few levels; both limits are
// far above any real document. The entity limit stands behind the DOCTYPE refusal (above).
constexpr unsigned int kMaxEntityExpansions = 100;
constexpr std::size_t kMaxElementDepth = 256;
// Xerces' buffers for a parse take a few hundred KiB; a document of ordinary elements needs
// little more, whatever its length, and a long value up to 14 times its length (UTF-16, a few
// copies).
constexpr std::size_t kParseMemoryBase = 8u << 20;
constexpr std::size_t kParseMemoryPerByte = 16;

class SecureSaxReader {
public:
    SecureSaxReader();
    ~SecureSaxReader();
    SecureSaxReader(const SecureSaxReader&) = delete;
    SecureSaxReader& operator=(const SecureSaxReader&) = delete;

    // Parses the length bytes at data as one document; sourceId names it in Xerces' errors.
    // Whatever the handlers throw passes out.
    void parse(const char* data, std::size_t length, const char* sourceId);

    // Starts a progressive parse of the length bytes at data, as the reader's parseFirst;
    // encoding, unless null, overrides the one the document declares. The bytes must stay
    // unchanged until the parse ends or is reset; go on through reader().parseNext(token).
    bool parseFirst(const char* data, std::size_t length, const char* sourceId, xercesc::XMLPScanToken& token,
                    const XMLCh* encoding = nullptr);

    // The bytes of the document the reader parses, for placing an invalid UTF-8 byte; parse
    // and parseFirst set them; null forgets them, as for a reader put back in the stock.
    void setInput(const char* data, std::size_t length);

    // The configured reader, for its owner: going on with a progressive parse, further
    // features, advanced document handlers. Set the content and error handlers only through
    // the functions below, and no lexical handler at all: the guard stands in those places.
    xercesc::SAX2XMLReader& reader() { return *reader_; }

    // Null detaches the handler.
    void setContentHandler(xercesc::ContentHandler* handler);
    void setErrorHandler(xercesc::ErrorHandler* handler);

    // Whether a parse was refused for its memory. Xerces' state after an allocation refused
    // midway is not known: such a reader is not to be used again.
    bool spent() const;

private:
    class Guard;
    class Memory;

    xercesc::SecurityManager securityManager_;
    std::unique_ptr<Guard> guard_;
    std::unique_ptr<Memory> memory_;
    std::unique_ptr<xercesc::SAX2XMLReader> reader_;
};

// A SecureSaxReader lent for the lease's lifetime from a process-wide stock, so that a
// parse per call does not build and tear down a Xerces reader each time (about a hundred
// allocations). A later parse in the process gets the same reader, so the lease offers only
// what leaves it as the constructor set it up: parsing, the two handlers and, for the
// handlers, the reader to ask (its source offset). At the end of the lease its handlers and
// input are detached and it goes back to the stock, unless the lease ends by an exception or
// the reader is spent (a reader that ran out of memory is not to be used again). The stock
// keeps a few idle readers and, from the first one it keeps, an XMLPlatformUtils::Initialize
// of its own, so that a host's Terminate does not pull Xerces away from under them; it lets go
// of both when the library is unloaded. Leases may be taken from any thread at once (the
// stock's lock is held only to take or give back a reader); one lease is for one thread.
class SecureSaxReaderLease {
public:
    SecureSaxReaderLease();
    ~SecureSaxReaderLease();
    SecureSaxReaderLease(const SecureSaxReaderLease&) = delete;
    SecureSaxReaderLease& operator=(const SecureSaxReaderLease&) = delete;

    void parse(const char* data, std::size_t length, const char* sourceId) const {
        reader_->parse(data, length, sourceId);
    }
    // Null detaches the handler.
    void setContentHandler(xercesc::ContentHandler* handler) const { reader_->setContentHandler(handler); }
    void setErrorHandler(xercesc::ErrorHandler* handler) const { reader_->setErrorHandler(handler); }
    const xercesc::SAX2XMLReader& reader() const { return reader_->reader(); }

private:
    std::unique_ptr<SecureSaxReader> reader_;
    int exceptionsBefore_;
};

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
