#include "util/xml/SecureSaxReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace kelo {
namespace util {
namespace xml {

namespace {

// Xerces' own text type; its literals are u"".
using XmlText = std::basic_string<XMLCh>;

XmlText ascii(const std::string& text) { return XmlText(text.begin(), text.end()); }

bool endsWith(const XmlText& text, const XmlText& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

XmlText hexByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return ascii(text);
}

// The first byte of data that Xerces' UTF-8 decoder rejects, with its rules and in its
// order: a bad lead byte, then the second byte's range after E0, ED, F0 and F4 (reported
// together with the lead, so the lead is returned), then each continuation byte.
bool firstInvalidUtf8(const unsigned char* data, std::size_t length, std::size_t& offset) {
    std::size_t i = 0;
    while (i < length) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t size = 0;
        if (lead >= 0xC2 && lead < 0xE0) {
            size = 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            size = 3;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            size = 4;
        } else {
            offset = i;
            return true;
        }
        if (i + 1 < length) {
            const unsigned char second = data[i + 1];
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
                (lead == 0xF4 && second > 0x8F)) {
                offset = i;
                return true;
            }
        }
        for (std::size_t k = 1; k < size; ++k) {
            if (i + k >= length || (data[i + k] & 0xC0) != 0x80) {
                offset = i + k < length ? i + k : i;
                return true;
            }
        }
        i += size;
    }
    return false;
}

// Line and column (both from 1) of the character at offset, counted as Xerces counts them: CR
// LF, CR and LF end a line, a column is a character, a byte order mark is none.
void positionOf(const unsigned char* data, std::size_t offset, XMLFileLoc& line, XMLFileLoc& column) {
    std::size_t i = 0;
    if (offset >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) i = 3;
    line = 1;
    column = 1;
    for (; i < offset; ++i) {
        const unsigned char byte = data[i];
        if (byte == '\n' || (byte == '\r' && (i + 1 >= offset || data[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80 && byte != '\r') {
            ++column;
        }
    }
}

// Xerces' message with each quoted raw byte ('\xFC', quoted as it decoded) replaced by the
// hex of the byte at offset, the one after it and so on; a message without a quoted byte gets
// it appended. Xerces' messages of this kind each end in "-byte sequence".
XmlText withHexBytes(const XmlText& message, const unsigned char* data, std::size_t length, std::size_t offset) {
    XmlText result;
    std::size_t from = 0;
    std::size_t next = offset;
    for (;;) {
        const std::size_t open = message.find(u'\'', from);
        const std::size_t close = open == XmlText::npos ? open : message.find(u"' ", open + 1);
        if (close == XmlText::npos || next >= length) break;
        result.append(message, from, open - from);
        result += hexByte(data[next++]);
        from = close + 1;
    }
    result.append(message, from, XmlText::npos);
    if (next == offset) result += u" at byte " + hexByte(data[offset]);
    return result;
}

}  // namespace

// Stands in the reader's places of content handler, lexical handler and error handler:
// forwards every content event to the caller's handler and counts the open elements, ends
// the parse at a document type declaration, and places an invalid UTF-8 byte in the errors
// it passes on.
class SecureSaxReader::Guard : public xercesc::ContentHandler,
                               public xercesc::LexicalHandler,
                               public xercesc::ErrorHandler {
public:
    void setHandler(xercesc::ContentHandler* handler) { handler_ = handler; }
    void setErrorHandler(xercesc::ErrorHandler* errors) { errors_ = errors; }
    void setInput(const char* data, std::size_t length) {
        input_ = reinterpret_cast<const unsigned char*>(data);
        inputLength_ = data != nullptr ? length : 0;
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (handler_ != nullptr) handler_->characters(chars, length);
    }
    void endDocument() override {
        if (handler_ != nullptr) handler_->endDocument();
    }
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override {
        if (depth_ > 0) --depth_;
        if (handler_ != nullptr) handler_->endElement(uri, localname, qname);
    }
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override {
        if (handler_ != nullptr) handler_->ignorableWhitespace(chars, length);
    }
    void processingInstruction(const XMLCh* const target, const XMLCh* const data) override {
        if (handler_ != nullptr) handler_->processingInstruction(target, data);
    }
    void setDocumentLocator(const xercesc::Locator* const locator) override {
        locator_ = locator;
        if (handler_ != nullptr) handler_->setDocumentLocator(locator);
    }
    void startDocument() override {
        depth_ = 0;
        if (handler_ != nullptr) handler_->startDocument();
    }
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override {
        if (++depth_ > kMaxElementDepth) {
            refuse("element nesting deeper than " + std::to_string(kMaxElementDepth) + " levels");
        }
        if (handler_ != nullptr) handler_->startElement(uri, localname, qname, attrs);
    }
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
        if (handler_ != nullptr) handler_->startPrefixMapping(prefix, uri);
    }
    void endPrefixMapping(const XMLCh* const prefix) override {
        if (handler_ != nullptr) handler_->endPrefixMapping(prefix);
    }
    void skippedEntity(const XMLCh* const name) override {
        if (handler_ != nullptr) handler_->skippedEntity(name);
    }

    // Xerces reports the start of the DOCTYPE before it reads the internal subset.
    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        refuse("document type declaration (DOCTYPE) not allowed");
    }
    void endDTD() override {}
    void comment(const XMLCh* const, const XMLSize_t) override {}
    void startCDATA() override {}
    void endCDATA() override {}
    void startEntity(const XMLCh* const) override {}
    void endEntity(const XMLCh* const) override {}

    // Without a handler of the caller's, errors end the parse as Xerces itself would end it.
    void warning(const xercesc::SAXParseException& error) override {
        if (errors_ != nullptr) errors_->warning(error);
    }
    void error(const xercesc::SAXParseException& error) override {
        if (errors_ == nullptr) throw error;
        errors_->error(error);
    }
    void fatalError(const xercesc::SAXParseException& error) override {
        std::size_t offset = 0;
        const XmlText message = error.getMessage() != nullptr ? error.getMessage() : XmlText();
        if (input_ == nullptr || !endsWith(message, u"-byte sequence") ||
            !firstInvalidUtf8(input_, inputLength_, offset)) {
            forwardFatal(error);
            return;
        }
        // Xerces decodes ahead of where it stands and quotes the raw byte.
        XMLFileLoc line = 0;
        XMLFileLoc column = 0;
        positionOf(input_, offset, line, column);
        const XmlText placed = withHexBytes(message, input_, inputLength_, offset);
        forwardFatal(
            xercesc::SAXParseException(placed.c_str(), error.getPublicId(), error.getSystemId(), line, column));
    }
    void resetErrors() override {
        if (errors_ != nullptr) errors_->resetErrors();
    }

    // Reported like the parser's own fatal errors, where the parse stands; the parse ends
    // even when the error handler returns.
    [[noreturn]] void refuse(const std::string& text) {
        const XmlText message = ascii(text);
        const XMLCh* chars = message.c_str();
        const xercesc::SAXParseException error = locator_ != nullptr
                                                     ? xercesc::SAXParseException(chars, *locator_)
                                                     : xercesc::SAXParseException(chars, nullptr, nullptr, 0, 0);
        forwardFatal(error);
        throw error;
    }

private:
    void forwardFatal(const xercesc::SAXParseException& error) {
        if (errors_ == nullptr) throw error;
        errors_->fatalError(error);
    }

    xercesc::ContentHandler* handler_ = nullptr;
    xercesc::ErrorHandler* errors_ = nullptr;
    const xercesc::Locator* locator_ = nullptr;
    const unsigned char* input_ = nullptr;
    std::size_t inputLength_ = 0;
    std::size_t depth_ = 0;
};

// Every allocation of the reader's Xerces objects, counted so that a parse can be held to its
// budget. Each block carries its cost in front, as deallocate is not told its size. Over the
// budget the parse is refused through the guard and the limit lifted until the next parse:
// Xerces allocates while it unwinds.
class SecureSaxReader::Memory : public xercesc::MemoryManager {
public:
    explicit Memory(Guard& guard) : guard_(guard) {}

    // From now on the bytes in use may grow by the budget of a document of length bytes.
    void budgetFor(std::size_t length) {
        length_ = length;
        budget_ = length > (SIZE_MAX - kParseMemoryBase) / kParseMemoryPerByte
                      ? SIZE_MAX
                      : kParseMemoryBase + kParseMemoryPerByte * length;
        limit_ = budget_ > SIZE_MAX - inUse_ ? SIZE_MAX : inUse_ + budget_;
    }

    bool exceeded() const { return exceeded_; }

    // Exceptions may outlive the reader.
    xercesc::MemoryManager* getExceptionMemoryManager() override { return xercesc::XMLPlatformUtils::fgMemoryManager; }

    void* allocate(XMLSize_t size) override {
        if (size > SIZE_MAX - kOverhead) throw xercesc::OutOfMemoryException();
        const std::size_t cost = size + kOverhead;
        if (cost > limit_ - inUse_) refuse();
        void* block = ::operator new(size + kHeader, std::nothrow);
        if (block == nullptr) throw xercesc::OutOfMemoryException();
        std::memcpy(block, &cost, sizeof cost);
        inUse_ += cost;
        return static_cast<char*>(block) + kHeader;
    }

    void deallocate(void* p) override {
        if (p == nullptr) return;
        char* block = static_cast<char*>(p) - kHeader;
        std::size_t cost = 0;
        std::memcpy(&cost, block, sizeof cost);
        inUse_ -= cost;
        ::operator delete(block);
    }

private:
    // Keeps the blocks aligned for any type.
    static constexpr std::size_t kHeader = alignof(std::max_align_t);
    static_assert(kHeader >= sizeof(std::size_t), "the cost fits in front of the block");
    // What a block costs beyond its bytes: the header and about as much of the allocator's.
    // Xerces' many small blocks (names, values) would otherwise take twice what they count.
    static constexpr std::size_t kOverhead = 2 * kHeader;

    [[noreturn]] void refuse() {
        exceeded_ = true;
        limit_ = SIZE_MAX;
        guard_.refuse("more than " + std::to_string(budget_) +
                      " bytes of parser memory, the budget for a document of " + std::to_string(length_) +
                      " bytes (an element with very many attributes?)");
    }

    Guard& guard_;
    std::size_t inUse_ = 0;
    std::size_t limit_ = SIZE_MAX;  // none while the reader is built
    std::size_t budget_ = 0;
    std::size_t length_ = 0;
    bool exceeded_ = false;
};

SecureSaxReader::SecureSaxReader()
    : guard_(new Guard()),
      memory_(new Memory(*guard_)),
      reader_(xercesc::XMLReaderFactory::createXMLReader(memory_.get())) {
    using xercesc::XMLUni;
    xercesc::SAX2XMLReader& r = *reader_;
    r.setFeature(XMLUni::fgSAX2CoreValidation, false);
    r.setFeature(XMLUni::fgXercesSchema, false);
    r.setFeature(XMLUni::fgXercesLoadSchema, false);
    r.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    r.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    r.setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    r.setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
    securityManager_.setEntityExpansionLimit(kMaxEntityExpansions);
    r.setProperty(XMLUni::fgXercesSecurityManager, &securityManager_);
    r.setContentHandler(guard_.get());
    r.setLexicalHandler(guard_.get());
    r.setErrorHandler(guard_.get());
}

// The reader goes before the memory, guard and security manager it points to.
SecureSaxReader::~SecureSaxReader() { reader_.reset(); }

bool SecureSaxReader::spent() const { return memory_->exceeded(); }

void SecureSaxReader::parse(const char* data, std::size_t length, const char* sourceId) {
    setInput(data, length);
    memory_->budgetFor(length);
    const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(data), length, sourceId, false);
    reader_->parse(source);
}

bool SecureSaxReader::parseFirst(const char* data, std::size_t length, const char* sourceId,
                                 xercesc::XMLPScanToken& token, const XMLCh* encoding) {
    setInput(data, length);
    memory_->budgetFor(length);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(data), length, sourceId, false);
    if (encoding != nullptr) source.setEncoding(encoding);
    return reader_->parseFirst(source, token);
}

void SecureSaxReader::setInput(const char* data, std::size_t length) { guard_->setInput(data, length); }

void SecureSaxReader::setContentHandler(xercesc::ContentHandler* handler) { guard_->setHandler(handler); }

void SecureSaxReader::setErrorHandler(xercesc::ErrorHandler* handler) { guard_->setErrorHandler(handler); }

namespace {

// The idle readers of SecureSaxReaderLease. Readers are made and destroyed outside the lock.
class ReaderStock {
public:
    static ReaderStock& instance() {
        static ReaderStock stock;
        return stock;
    }

    std::unique_ptr<SecureSaxReader> take() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<SecureSaxReader> reader = std::move(idle_.back());
                idle_.pop_back();
                return reader;
            }
        }
        return std::make_unique<SecureSaxReader>();
    }

    void give(std::unique_ptr<SecureSaxReader> reader) {
        if (reader->spent()) return;
        reader->setContentHandler(nullptr);
        reader->setErrorHandler(nullptr);
        reader->setInput(nullptr, 0);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (idle_.size() >= kMaxIdle) return;  // destroyed once the lock is released
        if (!holdsXerces_) {
            // Only counts up while Xerces is initialised, as it is while a reader exists.
            xercesc::XMLPlatformUtils::Initialize();
            holdsXerces_ = true;
        }
        idle_.push_back(std::move(reader));
    }

    ~ReaderStock() {
        idle_.clear();
        if (holdsXerces_) xercesc::XMLPlatformUtils::Terminate();
    }

private:
    // More than the threads that usually check at once; readers beyond are not kept.
    static constexpr std::size_t kMaxIdle = 16;

    std::mutex mutex_;
    std::vector<std::unique_ptr<SecureSaxReader>> idle_;
    bool holdsXerces_ = false;
};

}  // namespace

SecureSaxReaderLease::SecureSaxReaderLease()
    : reader_(ReaderStock::instance().take()), exceptionsBefore_(std::uncaught_exceptions()) {}

SecureSaxReaderLease::~SecureSaxReaderLease() {
    if (std::uncaught_exceptions() > exceptionsBefore_) return;
    try {
        ReaderStock::instance().give(std::move(reader_));
    } catch (...) {
        // Without room in the stock the reader is simply destroyed.
    }
}

}  // namespace xml
}  // namespace util
}  // namespace kelo
