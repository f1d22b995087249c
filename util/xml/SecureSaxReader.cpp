#include "util/xml/SecureSaxReader.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace kelo {
namespace util {
namespace xml {

// Sits between the reader and the caller's content handler, forwarding every event and
// counting the open elements.
class SecureSaxReader::DepthGuard : public xercesc::ContentHandler {
public:
    explicit DepthGuard(xercesc::SAX2XMLReader& reader) : reader_(reader) {}

    void setHandler(xercesc::ContentHandler* handler) { handler_ = handler; }

    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (handler_ != nullptr) handler_->characters(chars, length);
    }
    void endDocument() override {
        if (handler_ != nullptr) handler_->endDocument();
    }
    void endElement(const XMLCh* const uri, const XMLCh* const localname,
                    const XMLCh* const qname) override {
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
        if (++depth_ > kMaxElementDepth) tooDeep();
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

private:
    // Reported like the parser's own fatal errors; the parse ends even when the error
    // handler returns.
    [[noreturn]] void tooDeep() {
        const std::string text = "element nesting deeper than " + std::to_string(kMaxElementDepth) + " levels";
        XMLCh* message = xercesc::XMLString::transcode(text.c_str());
        const xercesc::SAXParseException error =
            locator_ != nullptr ? xercesc::SAXParseException(message, *locator_)
                                : xercesc::SAXParseException(message, nullptr, nullptr, 0, 0);
        xercesc::XMLString::release(&message);
        if (xercesc::ErrorHandler* errors = reader_.getErrorHandler()) {
            errors->fatalError(error);
        }
        throw error;
    }

    xercesc::SAX2XMLReader& reader_;
    xercesc::ContentHandler* handler_ = nullptr;
    const xercesc::Locator* locator_ = nullptr;
    std::size_t depth_ = 0;
};

SecureSaxReader::SecureSaxReader()
    : reader_(xercesc::XMLReaderFactory::createXMLReader(xercesc::XMLPlatformUtils::fgMemoryManager)) {
    guard_.reset(new DepthGuard(*reader_));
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
}

// The reader goes before the guard and the security manager it points to.
SecureSaxReader::~SecureSaxReader() { reader_.reset(); }

void SecureSaxReader::setContentHandler(xercesc::ContentHandler* handler) { guard_->setHandler(handler); }

void SecureSaxReader::setErrorHandler(xercesc::ErrorHandler* handler) { reader_->setErrorHandler(handler); }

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
        reader->setContentHandler(nullptr);
        reader->setErrorHandler(nullptr);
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
