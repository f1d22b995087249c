/*
 * Turns the XML text of a page description into a tree of PageNode objects. parsePageDescription
 * feeds the text to a SAX reader whose events reach a TreeBuilder, which grows the tree and hands
 * it over once the parse has ended. XML faults leave as a null result with a German message in
 * error. The remaining functions are lookups on a finished tree.
 */
#include "host/print/PageDescription.h"

#include <sstream>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/XMLException.hpp>

#include "util/xml/SecureSaxReader.h"
#include "util/xml/Transcoder.h"

namespace kelo {
namespace print2 {

// Static, so that the reference handed out as the default fallback of attribute() stays valid
// after the call.
const std::string& PageNode::empty() {
    static const std::string text;
    return text;
}

// Returns a reference to the stored value or to the caller's fallback. A fallback built as a
// temporary is gone after the full expression, so copy the result in that case.
const std::string& PageNode::attribute(const std::string& key, const std::string& fallback) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? fallback : found->second;
}

const PageNode* PageNode::child(const std::string& childName) const {
    for (const auto& node : children) {
        if (node->name == childName) return node.get();
    }
    return nullptr;
}

namespace {

using kelo::util::xml::TranscodeErrorMode;
using kelo::util::xml::Transcoder;
using kelo::util::xml::xmlChToUtf8;

// open_ is the path from the root to the element being read; its last entry receives the next
// child. The raw pointers stay valid while children vectors grow, because growth moves the
// unique_ptr and not the node.
class TreeBuilder : public xercesc::DefaultHandler {
public:
    explicit TreeBuilder(const Transcoder& transcoder) : transcoder_(transcoder) {}

    void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                      const xercesc::Attributes& attributes) override {
        std::unique_ptr<PageNode> node(new PageNode());
        node->name = xmlChToUtf8(localname, transcoder_, TranscodeErrorMode::Throw);
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            node->attributes[xmlChToUtf8(attributes.getLocalName(i), transcoder_, TranscodeErrorMode::Throw)] =
                xmlChToUtf8(attributes.getValue(i), transcoder_, TranscodeErrorMode::Throw);
        }
        // Taken before the move, which leaves node empty.
        PageNode* raw = node.get();
        if (open_.empty()) {
            root_ = std::move(node);
        } else {
            open_.back()->children.push_back(std::move(node));
        }
        open_.push_back(raw);
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        if (!open_.empty()) open_.pop_back();
    }

    // Thrown so that a reported error ends the parse; the base class ignores a plain error and
    // would go on building the tree.
    void error(const xercesc::SAXParseException& exception) override { throw exception; }
    void fatalError(const xercesc::SAXParseException& exception) override { throw exception; }

    std::unique_ptr<PageNode> takeRoot() { return std::move(root_); }

private:
    const Transcoder& transcoder_;
    std::unique_ptr<PageNode> root_;
    std::vector<PageNode*> open_;
};

}  // namespace

std::unique_ptr<PageNode> parsePageDescription(const std::string& xml, std::string& error) {
    const Transcoder transcoder;
    // The page description comes from the host's settings or a file: the
    // outside-input set-up keeps it from opening other files or URLs and from
    // stalling the run.
    kelo::util::xml::SecureSaxReader reader;
    TreeBuilder builder(transcoder);
    reader.setContentHandler(&builder);
    reader.setErrorHandler(&builder);
    try {
        reader.parse(xml.data(), xml.size(), "Seitenbeschreibung");
    } catch (const xercesc::SAXParseException& exception) {
        std::ostringstream message;
        message << "Seitenbeschreibung fehlerhaft (Zeile " << exception.getLineNumber() << ", Spalte "
                << exception.getColumnNumber()
                << "): " << xmlChToUtf8(exception.getMessage(), transcoder, TranscodeErrorMode::Ascii);
        error = message.str();
        return nullptr;
    } catch (const xercesc::XMLException& exception) {
        error = "Seitenbeschreibung fehlerhaft: " +
                xmlChToUtf8(exception.getMessage(), transcoder, TranscodeErrorMode::Ascii);
        return nullptr;
    }
    // Reached when no exception came; a parse without a root element still ends as a failure with
    // a message.
    std::unique_ptr<PageNode> root = builder.takeRoot();
    if (!root) {
        error = "Seitenbeschreibung leer";
    }
    return root;
}

}  // namespace print2
}  // namespace kelo
