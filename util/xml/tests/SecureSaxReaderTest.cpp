#include "util/xml/SecureSaxReader.h"

#include "util/xml/testsupport/HostileXml.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/XMLString.hpp>

namespace {

using kelo::util::xml::SecureSaxReader;
using kelo::util::xml::SecureSaxReaderLease;
namespace hostile = kelo::util::xml::test;

std::string narrow(const XMLCh* text) {
    char* bytes = xercesc::XMLString::transcode(text);
    std::string result(bytes);
    xercesc::XMLString::release(&bytes);
    return result;
}

// Writes down what a parse reports: elements with their attributes, text, the document's
// end and the first fatal error with its position; throws out of the parse at an element
// named "wirf".
class Recorder : public xercesc::DefaultHandler {
public:
    std::string log;

    void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                      const xercesc::Attributes& attributes) override {
        const std::string name = narrow(localname);
        if (name == "wirf") throw std::runtime_error("handler");
        log += "<" + name;
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            log += " " + narrow(attributes.getLocalName(i)) + "=" + narrow(attributes.getValue(i));
        }
        log += ">";
    }
    void endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) override {
        log += "</" + narrow(localname) + ">";
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        log += narrow(std::u16string(chars, length).c_str());
    }
    void endDocument() override { log += "|end"; }
    void fatalError(const xercesc::SAXParseException& e) override {
        log += "|fatal " + std::to_string(e.getLineNumber()) + ":" + std::to_string(e.getColumnNumber()) + " " +
               narrow(e.getMessage());
        throw e;
    }
};

// What a parse of the document through the reader (a SecureSaxReader or a lease) reports,
// exceptions included.
template <typename Reader>
std::string parse(Reader& reader, const std::string& document) {
    Recorder recorder;
    reader.setContentHandler(&recorder);
    reader.setErrorHandler(&recorder);
    try {
        reader.parse(document.data(), document.size(), "test");
    } catch (const xercesc::SAXParseException&) {
        recorder.log += "|thrown";
    } catch (const std::runtime_error& e) {
        recorder.log += std::string("|thrown ") + e.what();
    }
    reader.setContentHandler(nullptr);
    reader.setErrorHandler(nullptr);
    return recorder.log;
}

std::string fresh(const std::string& document) {
    SecureSaxReader reader;
    return parse(reader, document);
}

const std::string GOOD = "<?xml version=\"1.0\"?><a xmlns=\"urn:t\" k=\"v\"><b>eins &amp; zwei</b><c/></a>";
const std::string DOCTYPE_REFUSED = " document type declaration (DOCTYPE) not allowed|thrown";
// One element with more attributes than the memory budget of the document lets Xerces hold.
const std::string MANY_ATTRIBUTES = "<a>\n<b" + hostile::manyAttributes(100000) + "/></a>";

// Everything that ends a parse early, and ordinary documents around it.
std::vector<std::string> documents() {
    return {
        GOOD,
        hostile::entityBombDoctype() + "<d>" + hostile::entityBombReference() + "</d>",
        GOOD,
        "<a>" + hostile::nested(kelo::util::xml::kMaxElementDepth) + "</a>",
        "<a>" + hostile::nested(kelo::util::xml::kMaxElementDepth - 1, "tief") + "</a>",
        "<a><b></a>",
        "<a><wirf/></a>",
        "<!DOCTYPE a [<!ENTITY x \"intern\">]><a>&x;</a>",
        hostile::largeEntityDoctype("a", 1 << 16) + "<a>" + hostile::largeEntityReferences(3) + "</a>",
        "<a>\n\xFC</a>",
        MANY_ATTRIBUTES,
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Stra\xDF"
        "e</a>",
        GOOD,
    };
}

// A document type declaration ends the parse where it starts, before any of its
// declarations is read, whatever it declares and wherever its parts lie. One without a subset
// declares nothing; Xerces does not report it, and it is read as before.
TEST(SecureSaxReader, RefusesEveryDocumentTypeDeclaration) {
    const struct {
        const char* name;
        std::string doc;
        const char* position;
    } cases[] = {
        {"empty subset", "<!DOCTYPE a []><a/>", "1:13"},
        {"external", "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", "1:27"},
        {"public", "<!DOCTYPE a PUBLIC \"-//p\" \"a.dtd\"><a/>", "1:34"},
        {"after the declaration and a comment", "<?xml version=\"1.0\"?>\n<!-- c -->\n<!DOCTYPE a [\n]><a/>", "3:13"},
        {"broken subset", "<!DOCTYPE a [<!ELEMENT broken]><a/>", "1:13"},
        {"large entity",
         hostile::largeEntityDoctype("a", 1 << 20) + "<a>" + hostile::largeEntityReferences(99) + "</a>", "1:13"},
        {"attribute default",
         hostile::attributeDefaultDoctype("a", "b", 1 << 19) + "<a>" + hostile::repeated("<b/>", 1000) + "</a>",
         "1:13"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fresh(c.doc), "|fatal " + std::string(c.position) + DOCTYPE_REFUSED) << c.name;
        const SecureSaxReaderLease lease;
        EXPECT_EQ(parse(lease, c.doc), fresh(c.doc)) << c.name;
    }
    EXPECT_EQ(fresh("<!DOCTYPE a><a/>"), "<a></a>|end");
}

// Xerces decodes ahead of where it stands and quotes the raw byte; the error names the byte
// in hex and stands where the byte does. A character after a line end of any kind counts from
// column 1; a byte order mark is no column.
TEST(SecureSaxReader, PlacesAnInvalidUtf8ByteWhereItStands) {
    const struct {
        std::string doc;
        std::string error;
    } cases[] = {
        {"<a>\n<b>M\xFCnchen</b>\n</a>", "2:5 exceeded byte limit at byte 0xFC in a 6-byte sequence"},
        {"<a>\r\n\r\xC3\xA4x\x80</a>", "3:3 invalid byte 0x80 at position 1 of a 1-byte sequence"},
        {"\xEF\xBB\xBF<a>\xC3'</a>", "1:5 invalid byte 0x27 at position 2 of a 2-byte sequence"},
        {"<a>\xC0\x80</a>", "1:4 invalid byte 0xC0 at position 1 of a 1-byte sequence"},
        {"<a>\xE0\x9F\x80</a>", "1:4 invalid bytes 0xE0 and 0x9F of a 3-byte sequence"},
        {"<a>\xED\xA0\x80</a>", "1:4 irregular bytes 0xED and 0xA0 of a 3-byte sequence"},
        {"<a>\xE1\x80(</a>", "1:5 invalid byte 0x28 at position 3 of a 3-byte sequence"},
        {"<a>\xF0\x41\x41\x41</a>", "1:4 invalid bytes 0xF0 and 0x41 of a 4-byte sequence"},
        {"<a>\xF4\x41\x41\x41</a>", "1:5 invalid byte 0x41 at position 2 of a 4-byte sequence"},
        {"<a>\xF5\x80\x80\x80</a>", "1:4 invalid multi-byte sequence at byte 0xF5"},
        // Far behind the first buffer Xerces decodes.
        {"<a>" + std::string(100000, 'x') + "\n\xFCnchen</a>",
         "2:1 exceeded byte limit at byte 0xFC in a 6-byte sequence"},
    };
    for (const auto& c : cases) {
        const std::string log = fresh(c.doc);
        EXPECT_EQ(log.substr(log.find("|fatal")), "|fatal " + c.error + "|thrown") << c.doc.substr(0, 20);
    }
    // An error before a far invalid byte keeps Xerces' position, and bytes of another encoding
    // are no UTF-8.
    EXPECT_EQ(fresh("<a>\n<b></a>" + std::string(200000, ' ') + "\xFCnchen"),
              "<a>\n<b>|fatal 2:6 expected end of tag 'b'|thrown");
    EXPECT_EQ(fresh("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xFC\x80</a>"), "<a>\xC3\xBC\xC2\x80</a>|end");
}

// Xerces' memory for a parse may grow with the document's length: an element with 100,000
// attributes (1 MB, which Xerces would hold in 30 MB) is refused where its start tag ends and
// Xerces sets them up, while a value of 1 MB (12 MB to Xerces, more than the fixed part of
// the budget) is read whole.
TEST(SecureSaxReader, HoldsXercesToAMemoryBudgetThatGrowsWithTheDocument) {
    using kelo::util::xml::kParseMemoryBase;
    using kelo::util::xml::kParseMemoryPerByte;
    const std::string budget = std::to_string(kParseMemoryBase + kParseMemoryPerByte * MANY_ATTRIBUTES.size());
    EXPECT_EQ(fresh(MANY_ATTRIBUTES), "<a>\n|fatal 2:" + std::to_string(MANY_ATTRIBUTES.size() - 7) + " more than " +
                                          budget + " bytes of parser memory, the budget for a document of " +
                                          std::to_string(MANY_ATTRIBUTES.size()) +
                                          " bytes (an element with very many attributes?)|thrown");
    const std::string value(1 << 20, 'x');
    EXPECT_EQ(fresh("<a v=\"" + value + "\"/>"), "<a v=" + value + "></a>|end");
}

// Without an error handler of the caller's every refusal still ends the parse with the
// parser's exception.
TEST(SecureSaxReader, EndsTheParseWithoutAnErrorHandler) {
    const std::string docs[] = {"<!DOCTYPE a []><a/>",
                                "<a>" + hostile::nested(kelo::util::xml::kMaxElementDepth) + "</a>", "<a>\xFC</a>",
                                "<a><b></a>", MANY_ATTRIBUTES};
    for (const std::string& doc : docs) {
        SecureSaxReader reader;
        EXPECT_THROW(reader.parse(doc.data(), doc.size(), "test"), xercesc::SAXParseException) << doc.substr(0, 20);
    }
}

// A lent reader, after whatever the documents before did to it, reports each document as a
// reader built for it alone does.
TEST(SecureSaxReaderLease, ReportsEveryDocumentAsAFreshReader) {
    const std::vector<std::string> docs = documents();
    for (int round = 0; round < 2; ++round) {
        for (const std::string& doc : docs) {
            const SecureSaxReaderLease lease;
            EXPECT_EQ(parse(lease, doc), fresh(doc)) << doc.substr(0, 60);
        }
    }
    // One lease over all of them in turn does the same.
    const SecureSaxReaderLease lease;
    for (const std::string& doc : docs) {
        EXPECT_EQ(parse(lease, doc), fresh(doc)) << doc.substr(0, 60);
    }
}

// A lease hands back its reader without the caller's handlers, and the next lease gets it
// again; leases at the same time have readers of their own.
TEST(SecureSaxReaderLease, ReusesReadersWithoutTheirHandlers) {
    const xercesc::SAX2XMLReader* first = nullptr;
    Recorder left;
    {
        const SecureSaxReaderLease lease;
        first = &lease.reader();
        lease.setContentHandler(&left);
        lease.setErrorHandler(&left);
    }
    {
        const SecureSaxReaderLease lease;
        EXPECT_EQ(&lease.reader(), first);
        lease.parse(GOOD.data(), GOOD.size(), "test");
        EXPECT_EQ(left.log, "");
        EXPECT_EQ(parse(lease, GOOD), fresh(GOOD));
    }
    try {
        const SecureSaxReaderLease lease;
        EXPECT_EQ(&lease.reader(), first);
        throw std::runtime_error("abgebrochen");
    } catch (const std::runtime_error&) {
    }
    const SecureSaxReaderLease a;
    const SecureSaxReaderLease b;
    EXPECT_NE(&a.reader(), &b.reader());
    EXPECT_EQ(parse(a, GOOD), fresh(GOOD));
    EXPECT_EQ(parse(b, GOOD), fresh(GOOD));
}

}  // namespace
