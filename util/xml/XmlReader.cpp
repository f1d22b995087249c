/*
 * Reads an XML text with Xerces one parse step at a time, records the raw input ranges that a
 * query asks for and can write a copy of the text with the contents of chosen elements replaced.
 * readXml stores the source offset before every step; the handler takes it as the start of the tag
 * being reported and the reader's current offset as its end. Open elements, path, counters and
 * namespace scopes live in the XmlReaderContext, so a later call with the same context can go on
 * where a read stopped. The remaining read functions are shorter forms of readXml.
 */
#include "util/xml/XmlReader.h"

#include <algorithm>
#include <new>
#include <string_view>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace kelo {
namespace util {
namespace xml {

namespace {

const char* const kInputSourceId = "XML Document";
const char* const kWhiteSpace = " \t\r\n";

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The handler's own error type; mapped to a status like the parser's errors.
class XmlReaderHandlerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Content and error handler for one call of readXml. What must survive the call, such as the
// current path and the open elements, is kept in context_; the query, the stop flag and the copy
// position are the handler's own and start anew with each call.
class XmlReaderHandler : public xercesc::DefaultHandler, public AbstractXmlDocumentHandler {
public:
    XmlReaderHandler(XmlReaderContext& context, const char* input, std::size_t length,
                     const XmlQueryItem& root, const std::string& stopPath,
                     XmlTransformations& transformations, std::string* output)
        : context_(context),
          input_(input),
          length_(length),
          query_(root),
          stopPath_(parseXmlPath(stopPath)),
          earlyStoppingAllowed_(query_.earlyStoppingAllowed()),
          transformations_(transformations),
          output_(output) {
        // Parsed once here because every start and end tag is compared with these paths. The index
        // in this list is also the index in transformations_.
        transformationPaths_.reserve(transformations.size());
        for (std::size_t i = 0; i < transformations.size(); ++i) {
            transformationPaths_.push_back(parseXmlPath(transformations.getPath(i)));
        }
    }

    // Has to be called before each parse step, with the offset at which that step begins.
    void setLastOffset(std::uint32_t offset) { lastOffset_ = offset; }
    bool stopped() const { return stop_; }
    std::vector<XmlResultEntry> firstRow() const { return query_.firstRow(); }

    // Appends what the transformations have not copied yet.
    void copyRest() {
        if (output_ != nullptr && lastCopied_ < length_) {
            output_->append(input_ + lastCopied_, length_ - lastCopied_);
            lastCopied_ = static_cast<std::uint32_t>(length_);
        }
    }

    void startElement(const XMLCh* const /*uri*/, const XMLCh* const localName,
                      const XMLCh* const /*qualifiedName*/,
                      const xercesc::Attributes& attributes) override {
        const std::string name = toUtf8(localName);
        // The last counter map belongs to the parent's level. A new name starts at 0 and is
        // incremented before use, so the third item below one parent gets position 3, counted
        // separately from siblings with other names.
        const std::uint32_t position = ++context_.siblingCounters.back()[name];
        context_.currentPath.push_back(
            XmlPathStep{name, static_cast<std::int32_t>(position), XmlPathStepKind::Element});
        // A fresh map for the children of this element; endElement removes it again.
        context_.siblingCounters.emplace_back();
        // The reader has consumed the start tag by now, so its offset is where the content begins,
        // while lastOffset_ still marks the '<'.
        const std::uint32_t contentStart = sourceOffset();
        context_.openElements.push_back(XmlOpenElement{contentStart, lastOffset_});

        // The attributes see the scope that holds this element's prefix
        // mappings; the new scope takes those of its children.
        const bool stopHere =
            (!stopPath_.empty() && matchXmlPath(stopPath_, context_.currentPath) == XmlPathMatch::Full) ||
            recordAttributes(attributes, contentStart);
        context_.namespaceScopes.emplace_back();
        if (stopHere) {
            // The element stays open in the context with its path, counters and scope complete, so
            // a later call can continue inside it.
            stop_ = true;
            return;
        }
        if (output_ != nullptr) copyAtStartTag();
    }

    void endElement(const XMLCh* const /*uri*/, const XMLCh* const /*localName*/,
                    const XMLCh* const qualifiedName) override {
        if (context_.openElements.empty()) return;
        // Copied, not referenced, since the entry is popped further down.
        const XmlOpenElement open = context_.openElements.back();
        const std::uint32_t end = sourceOffset();
        // Drops the scope of the children first, so that the last scope is again the one with this
        // element's own prefix mappings, as it was for its attributes.
        if (context_.namespaceScopes.size() > 1) context_.namespaceScopes.pop_back();
        // lastOffset_ is the start of the end tag and so the end of the content. In
        // <r><a>xy</a></r>, a has tagStart 3 and contentStart 6; at its end tag lastOffset_ is 8
        // and end is 12, giving the content "xy" of length 2 and the element of length 9. For <a/>
        // both events come from one step, lastOffset_ lies before contentStart, and the length is
        // 0.
        const std::uint32_t contentLength =
            lastOffset_ > open.contentStart ? lastOffset_ - open.contentStart : 0;
        const std::uint32_t elementLength = end > open.tagStart ? end - open.tagStart : 0;
        if (query_.recordMatches(context_.currentPath, context_.namespaceScopes.back(),
                                 view(open.contentStart, contentLength),
                                 view(open.tagStart, elementLength)) &&
            earlyStoppingAllowed_ && query_.isComplete()) {
            stop_ = true;
        }
        context_.openElements.pop_back();
        // Must run before the path is shortened, because the transformations are matched against
        // the path that still ends in this element.
        if (output_ != nullptr) transformAtEndTag(toUtf8(qualifiedName));
        if (!context_.currentPath.empty()) context_.currentPath.pop_back();
        // The first map, for the document level, stays, so back() is valid in startElement.
        if (context_.siblingCounters.size() > 1) context_.siblingCounters.pop_back();
    }

    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
        // SAX reports the mappings before the startElement they belong to, so they land in the
        // scope opened by the parent.
        context_.namespaceScopes.back()[toUtf8(prefix)] = toUtf8(uri);
    }

    void endPrefixMapping(const XMLCh* const prefix) override {
        // SAX reports this after endElement, which has already removed the children's scope; the
        // mapping is therefore found in the last one.
        context_.namespaceScopes.back().erase(toUtf8(prefix));
    }

    // Leaves the parse step as an exception, which readXml turns into a ParseError result.
    void fatalError(const xercesc::SAXParseException& e) override { throw e; }

private:
    std::string toUtf8(const XMLCh* text) const {
        // In Ascii mode a name that cannot be converted becomes question marks and does not end
        // the read.
        return xmlChToUtf8(text, -1, context_.transcoder, TranscodeErrorMode::Ascii);
    }

    // The reader's offset, never beyond the input.
    std::uint32_t sourceOffset() const {
        const XMLFilePos offset = context_.reader->reader().getSrcOffset();
        return static_cast<std::uint32_t>(std::min<XMLFilePos>(offset, length_));
    }

    std::string_view view(std::uint32_t start, std::uint32_t length) const {
        // Both bounds are cut to the input: a start beyond the end gives an empty view at the end.
        const std::size_t from = std::min<std::size_t>(start, length_);
        return std::string_view(input_ + from, std::min<std::size_t>(length, length_ - from));
    }

    // Finds each attribute's raw value in the start tag, which lies between
    // lastOffset_ and contentStart, and records it. True when the query has
    // become complete and the read may stop.
    bool recordAttributes(const xercesc::Attributes& attributes, std::uint32_t contentStart) {
        // The second operand keeps end from falling below the start of the tag, whatever the
        // reader's offset says.
        const std::size_t end = std::max<std::size_t>(std::min<std::size_t>(contentStart, length_),
                                                      std::min<std::size_t>(lastOffset_, length_));
        // First moves to the '<' and then past the element name. In <a id="7" x='q'> this leaves
        // pos at the blank before id. If no '<' is found, pos ends up beyond end, the later loops
        // do nothing, and the first attribute returns false.
        std::size_t pos = lastOffset_;
        while (pos < end && !(input_[pos] == '<' && pos + 1 < end)) ++pos;
        ++pos;
        while (pos < end && !isWhiteSpace(input_[pos]) && input_[pos] != '>') ++pos;

        // Reported attributes and raw ones are paired by order, not by name: in <a id="7" x='q'>
        // the first round takes 7 for id and the second q for x. Both sequences must therefore
        // contain the same attributes, xmlns declarations included.
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            while (pos < end && isWhiteSpace(input_[pos])) ++pos;
            while (pos < end && !isWhiteSpace(input_[pos]) && input_[pos] != '=') ++pos;
            while (pos < end && !((input_[pos] == '"' || input_[pos] == '\'') && pos + 1 < end)) ++pos;
            if (pos >= end) return false;  // not in the raw tag (e.g. a defaulted attribute)
            // The value ends at the same kind of quote, so "it's" keeps its apostrophe.
            const char quote = input_[pos];
            const std::size_t valueStart = pos + 1;
            std::size_t valueEnd = valueStart;
            while (valueEnd < end && input_[valueEnd] != quote) ++valueEnd;
            if (valueEnd >= end) return false;
            // The next round starts behind the closing quote, so blanks or '=' inside a value
            // cannot be mistaken for markup.
            pos = valueEnd + 1;

            // The attribute is a step of the path just while it is recorded. Its position -1
            // agrees with any position in a pattern.
            context_.currentPath.push_back(XmlPathStep{toUtf8(attributes.getLocalName(i)), -1,
                                                       XmlPathStepKind::Attribute});
            // The value is the raw text between the quotes, with entity references still in place.
            // An attribute has no element range, hence the view of length 0.
            const bool recorded = query_.recordMatches(
                context_.currentPath, context_.namespaceScopes.back(),
                std::string_view(input_ + valueStart, valueEnd - valueStart), std::string_view(input_, 0));
            context_.currentPath.pop_back();
            if (recorded && earlyStoppingAllowed_ && query_.isComplete()) return true;
        }
        return false;
    }

    bool matchesTransformation(std::size_t index) const {
        return matchXmlPath(transformationPaths_[index], context_.currentPath) == XmlPathMatch::Full;
    }

    void copyAtStartTag() {
        for (std::size_t i = 0; i < transformationPaths_.size(); ++i) {
            if (!matchesTransformation(i)) continue;
            // Copies everything up to and including the matched start tag and nothing of the
            // content, which thus stays pending for transformAtEndTag. If a second transformation
            // matches the same tag, end equals lastCopied_ and nothing is copied twice.
            const std::uint32_t end = sourceOffset();
            if (end > lastCopied_) output_->append(input_ + lastCopied_, end - lastCopied_);
            lastCopied_ = end;
        }
    }

    void transformAtEndTag(const std::string& qualifiedName) {
        for (std::size_t i = 0; i < transformationPaths_.size(); ++i) {
            if (!matchesTransformation(i)) continue;
            // The input not yet copied before the end tag; for an element without transformed
            // descendants this is its whole raw content. It is empty for <a></a> and <a/>.
            const std::string current =
                lastCopied_ < lastOffset_
                    ? std::string(input_ + lastCopied_, lastOffset_ - lastCopied_)
                    : std::string();
            const std::string replacement = transformations_.getFunction(i).apply(current);
            std::size_t rangeStart = output_->size();
            std::size_t tail = 0;
            if (lastCopied_ < lastOffset_) {
                // The replacement takes the place of the pending content, and moving lastCopied_
                // skips the original. For <r><a>xy</a></r> and the replacement "Z" the output is
                // now <r><a>Z; the end tag follows with the next copy.
                output_->append(replacement);
                lastCopied_ = lastOffset_;
            } else if (!replacement.empty()) {
                if (lastCopied_ > lastOffset_) {
                    // An empty-element tag, already copied: reopen it as a
                    // start tag with the replacement and an end tag.
                    const std::size_t slash = emptyTagSlash();
                    if (slash != std::string::npos) {
                        // With the output <r><a/> the slash is at 5: cut to <r><a and extended to
                        // <r><a>Z</a>, 11 characters long. The range starts at 6, the tail of 4 is
                        // the end tag, and 11 - 4 - 6 leaves length 1 for "Z".
                        output_->resize(slash);
                        output_->append(">" + replacement + "</" + qualifiedName + ">");
                        rangeStart = slash + 1;
                        // The 3 stands for the characters "</" and ">" around the name.
                        tail = qualifiedName.size() + 3;
                        lastCopied_ = sourceOffset();
                    }
                } else {
                    // Nothing is pending: the element was empty but written with two tags, or an
                    // earlier transformation in this loop has consumed the content. The output
                    // ends just before the end tag, so the text is added there.
                    output_->append(replacement);
                }
            }
            // Ranges are positions in the output, not in the input, and leave out a reconstructed
            // end tag. One is added for every match, with length 0 if nothing was inserted.
            transformations_.addRange(
                i, XmlRange{static_cast<std::uint32_t>(rangeStart),
                            static_cast<std::uint32_t>(output_->size() - tail - rangeStart)});
        }
    }

    // Position of the '/' of the "/>" that ends the output, npos when none.
    std::size_t emptyTagSlash() const {
        const std::size_t close = output_->rfind('>');
        // With the '>' at 0 there is nothing before it to search, and close - 1 would wrap around
        // to the largest value.
        if (close == std::string::npos || close == 0) return std::string::npos;
        const std::size_t slash = output_->find_last_not_of(kWhiteSpace, close - 1);
        return (slash != std::string::npos && (*output_)[slash] == '/') ? slash : std::string::npos;
    }

    XmlReaderContext& context_;
    const char* input_;
    std::size_t length_;
    // Has to stay declared before earlyStoppingAllowed_, which is initialized from it; members are
    // initialized in order of declaration.
    XmlCompiledQuery query_;
    // No steps means no stop path; startElement tests for that first.
    std::vector<XmlPathStep> stopPath_;
    bool stop_ = false;
    bool earlyStoppingAllowed_;
    // Source offset before the current parse step: the start of the reported tag and, at an end
    // tag, the end of the content.
    std::uint32_t lastOffset_ = 0;
    XmlTransformations& transformations_;
    // Null when the call only queries; then nothing is copied or transformed.
    std::string* output_;
    std::vector<std::vector<XmlPathStep>> transformationPaths_;
    // Input before this offset is already in the output or has been replaced there.
    std::uint32_t lastCopied_ = 0;
};

// Detaches the call's handlers from the reader on every way out.
class HandlerInstallation {
public:
    HandlerInstallation(SecureSaxReader& reader, XmlReaderHandler& handler,
                        XmlEncodingHandler& encodingHandler)
        : reader_(reader), encodingHandler_(encodingHandler) {
        reader_.setContentHandler(&handler);
        reader_.setErrorHandler(&handler);
        reader_.reader().installAdvDocHandler(&encodingHandler_);
    }
    // The reader belongs to the context and may outlive the call, whereas the handlers are locals
    // of readXml; without this the reader would keep pointers to destroyed objects.
    ~HandlerInstallation() {
        reader_.reader().removeAdvDocHandler(&encodingHandler_);
        reader_.setContentHandler(nullptr);
        reader_.setErrorHandler(nullptr);
    }
    HandlerInstallation(const HandlerInstallation&) = delete;
    HandlerInstallation& operator=(const HandlerInstallation&) = delete;

private:
    SecureSaxReader& reader_;
    XmlEncodingHandler& encodingHandler_;
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

WrongEncodingException::WrongEncodingException(const std::string& message)
    : std::runtime_error(message) {}

AbstractXmlDocumentHandler::~AbstractXmlDocumentHandler() = default;
// Empty bodies for the callbacks, so that a derived handler overrides just those it needs, as
// XmlEncodingHandler does with XMLDecl.
void AbstractXmlDocumentHandler::docCharacters(const XMLCh* const, const XMLSize_t, const bool) {}
void AbstractXmlDocumentHandler::docComment(const XMLCh* const) {}
void AbstractXmlDocumentHandler::docPI(const XMLCh* const, const XMLCh* const) {}
void AbstractXmlDocumentHandler::endDocument() {}
void AbstractXmlDocumentHandler::endElement(const xercesc::XMLElementDecl&, const unsigned int,
                                            const bool, const XMLCh* const) {}
void AbstractXmlDocumentHandler::endEntityReference(const xercesc::XMLEntityDecl&) {}
void AbstractXmlDocumentHandler::ignorableWhitespace(const XMLCh* const, const XMLSize_t,
                                                     const bool) {}
void AbstractXmlDocumentHandler::resetDocument() {}
void AbstractXmlDocumentHandler::startDocument() {}
void AbstractXmlDocumentHandler::startElement(const xercesc::XMLElementDecl&, const unsigned int,
                                              const XMLCh* const,
                                              const xercesc::RefVectorOf<xercesc::XMLAttr>&,
                                              const XMLSize_t, const bool, const bool) {}
void AbstractXmlDocumentHandler::startEntityReference(const xercesc::XMLEntityDecl&) {}
void AbstractXmlDocumentHandler::XMLDecl(const XMLCh* const, const XMLCh* const,
                                         const XMLCh* const, const XMLCh* const) {}

XmlEncodingHandler::XmlEncodingHandler(const std::string& expectedEncoding,
                                       const Transcoder& transcoder)
    : transcoder_(transcoder), expectedEncoding_(expectedEncoding), declaredEncoding_("UTF-8") {}

void XmlEncodingHandler::XMLDecl(const XMLCh* const, const XMLCh* const encodingStr,
                                 const XMLCh* const, const XMLCh* const) {
    if (encodingStr == nullptr || encodingStr[0] == 0) return;
    // Set before the expected encoding is looked at, so that the result can report a declaration
    // even when the caller expects no particular one.
    hasDeclaredEncoding_ = true;
    // Without an expectation the declared name is not taken over, and getDeclaredEncoding keeps
    // returning the initial "UTF-8".
    if (expectedEncoding_.empty()) return;
    declaredEncoding_ = xmlChToUtf8(encodingStr, -1, transcoder_, TranscodeErrorMode::Ascii);
    const auto normal = [](const std::string& text) {
        return kelo::util::trim(kelo::util::toLowerUtf8(text), kWhiteSpace);
    };
    // Both names are put in lower case and trimmed first, so "utf-8" satisfies an expected
    // "UTF-8".
    if (normal(expectedEncoding_) != normal(declaredEncoding_)) {
        // Passes through the parser up to readXml, which makes it a WrongEncoding result.
        throw WrongEncodingException("Falsches Encoding der XML-Daten: " + quoted(declaredEncoding_) +
                                     ". Erwartetes Encoding ist " + quoted(expectedEncoding_));
    }
}

bool XmlEncodingHandler::hasDeclaredEncoding() const { return hasDeclaredEncoding_; }

std::string XmlEncodingHandler::getDeclaredEncoding() const { return declaredEncoding_; }

// One counter map and one scope for the document level, so that back() is valid before the first
// element.
XmlReaderContext::XmlReaderContext() : siblingCounters(1), namespaceScopes(1) {}

// The reader goes before the token it has filled.
XmlReaderContext::~XmlReaderContext() { reader.reset(); }

std::unique_ptr<XmlReaderContext> createXmlReaderContext() {
    return std::make_unique<XmlReaderContext>();
}

// Starts a read, or continues one if the context already has a reader. A continuing call must pass
// the same input and length, since the reader goes on with the input of the first call while the
// recorded ranges are cut from the input given here. Parser errors come back as the status of the
// result; exceptions not listed in the catch clauses, such as those for a bad path position, reach
// the caller.
XmlResultSet readXml(const char* input, std::size_t length, const XmlQueryItem& root,
                     XmlTransformations& transformations, std::string* output,
                     const std::string& stopPath, XmlReaderContext* context,
                     const std::string& expectedEncoding) {
    // Declared first, so a context made for this one call outlives the handlers that refer to it.
    std::unique_ptr<XmlReaderContext> ownContext;
    if (context == nullptr) {
        ownContext = createXmlReaderContext();
        context = ownContext.get();
    }
    const bool starting = !context->reader;
    if (starting) {
        context->reader = std::make_unique<SecureSaxReader>();
        // Makes the parser report xmlns declarations as attributes. recordAttributes counts along
        // the raw tag and would otherwise give later attributes the wrong values.
        context->reader->reader().setFeature(xercesc::XMLUni::fgSAX2CoreNameSpacePrefixes, true);
    }
    // Only the starting call hands the reader its input.
    std::shared_ptr<XMLCh[]> encoding;
    // Held in a local variable because parseFirst receives just the bare pointer, which stays null
    // if no encoding is expected.
    if (starting && !expectedEncoding.empty()) encoding = utf8ToXmlCh(expectedEncoding, context->transcoder);
    if (output != nullptr && output->capacity() < length) output->reserve(length);

    XmlReaderHandler handler(*context, input, length, root, stopPath, transformations, output);
    XmlEncodingHandler encodingHandler(expectedEncoding, context->transcoder);
    // Declared after both handlers and so destroyed before them: they are detached while they
    // still exist.
    HandlerInstallation installation(*context->reader, handler, encodingHandler);
    // A continued read begins with the offset its predecessor left in the context.
    handler.setLastOffset(context->lastOffset);

    xercesc::SAX2XMLReader& reader = context->reader->reader();
    // A parse ended by an error cannot go on (Xerces has dropped its input): until the read
    // succeeds, a later call with this context reads nothing more.
    const bool moreBefore = context->moreToParse;
    context->moreToParse = false;
    try {
        // A continued read skips parseFirst and enters the loop only if the previous call ended
        // with input left.
        bool more = starting
                        ? context->reader->parseFirst(input, length, kInputSourceId, context->scanToken, encoding.get())
                        : moreBefore;
        while (more) {
            // Must be taken before parseNext: at this point the offset is the start of the next
            // piece of markup or text, afterwards it is the end.
            context->lastOffset = static_cast<std::uint32_t>(
                std::min<XMLFilePos>(reader.getSrcOffset(), length));
            handler.setLastOffset(context->lastOffset);
            more = reader.parseNext(context->scanToken);
            // Checked after more has been updated, so an early stop still notes whether the
            // document goes on.
            if (handler.stopped()) break;
        }
        // Also runs after an early stop, so the output is the complete text up to the end of the
        // input even if the parser did not get there.
        handler.copyRest();
        context->moreToParse = more;
        return XmlResultSet(handler.firstRow(), encodingHandler.hasDeclaredEncoding());
    } catch (const xercesc::OutOfMemoryException&) {
        // Running out of memory is passed on as the standard exception and not reported as a
        // faulty document.
        throw std::bad_alloc();
    } catch (const xercesc::XMLException& e) {
        // Unlike a parse error, this result carries no entries.
        return XmlResultSet(
            XmlResultSetStatus::XmlError,
            "Fehler beim Einlesen der XML-Daten. Code: " + std::to_string(static_cast<int>(e.getCode())) +
                " Nachricht: " +
                quoted(xmlChToUtf8(e.getMessage(), -1, context->transcoder, TranscodeErrorMode::Ascii)),
            encodingHandler.hasDeclaredEncoding());
    } catch (const xercesc::SAXParseException& e) {
        // The entries recorded before the faulty place are returned with the error, so a caller
        // can still use a value that was found.
        return XmlResultSet(
            XmlResultSetStatus::ParseError,
            "Fehler beim Einlesen der XML-Daten in Zeile " + std::to_string(e.getLineNumber()) +
                " Spalte " + std::to_string(e.getColumnNumber()) + ". Nachricht: " +
                quoted(xmlChToUtf8(e.getMessage(), -1, context->transcoder, TranscodeErrorMode::Ascii)),
            handler.firstRow(), encodingHandler.hasDeclaredEncoding());
    } catch (const WrongEncodingException& e) {
        return XmlResultSet(XmlResultSetStatus::WrongEncoding, e.what(),
                            encodingHandler.hasDeclaredEncoding());
    } catch (const XmlReaderHandlerException& e) {
        return XmlResultSet(XmlResultSetStatus::HandlerError, e.what(),
                            encodingHandler.hasDeclaredEncoding());
    }
}

XmlResultSet readXml(const char* input, std::size_t length, const XmlQueryItem& root,
                     XmlTransformations& transformations, std::string& output,
                     const std::string& stopPath, XmlReaderContext* context,
                     const std::string& expectedEncoding) {
    return readXml(input, length, root, transformations, &output, stopPath, context,
                   expectedEncoding);
}

XmlResultSet readXmlQuery(const char* input, std::size_t length, const XmlQueryItem& root,
                          const std::string& stopPath, XmlReaderContext* context,
                          const std::string& expectedEncoding) {
    // No transformations and no output: with a null output the handler skips all copying. The
    // object must last until readXml returns, as the handler refers to it.
    XmlTransformations none;
    return readXml(input, length, root, none, nullptr, stopPath, context, expectedEncoding);
}

namespace {

XmlResultSet readFirstMatch(const char* input, std::size_t length, const std::string& path) {
    XmlQueryItem root;
    // The limit of 1 permits early stopping, so parsing ends with the first match and the rest of
    // the document is not examined.
    root.appendChild(XmlQueryItem(path, 1));
    XmlResultSet result = readXmlQuery(input, length, root, std::string(), nullptr, std::string());
    // An error matters only if column 0, the single child added above, has no value; a value found
    // before the error is still returned.
    if (result.hasError() && !result.hasValue(0)) {
        throw std::runtime_error("Fehler beim Lesen der XML-Daten (XPath: " + path +
                                 "): " + result.getMessage());
    }
    return result;
}

}  // namespace

std::string readXmlValue(const char* input, std::size_t length, const std::string& path) {
    const XmlResultSet result = readFirstMatch(input, length, path);
    try {
        // The result's own exception is replaced by one that names the path, in the same form as
        // in readFirstMatch.
        return result.getValue(0);
    } catch (const XmlResultSet::ParseException& e) {
        throw std::runtime_error("Fehler beim Lesen der XML-Daten (XPath: " + path + "): " +
                                 e.what());
    }
}

std::string readXmlValue(const std::string& input, const std::string& path) {
    return readXmlValue(input.data(), input.size(), path);
}

std::string readXmlRawValue(const char* input, std::size_t length, const std::string& path) {
    const XmlResultSet result = readFirstMatch(input, length, path);
    const char* start = nullptr;
    std::size_t size = 0;
    // If the result offers no range, the text is empty, so a caller cannot tell a missing element
    // from an empty one here.
    return result.getValueRange(0, start, size) ? std::string(start, size) : std::string();
}

std::string readXmlRawValue(const std::string& input, const std::string& path) {
    return readXmlRawValue(input.data(), input.size(), path);
}

}  // namespace xml
}  // namespace util
}  // namespace kelo
