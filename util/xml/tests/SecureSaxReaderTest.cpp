#include "util/xml/SecureSaxReader.h"

#include "util/xml/testsupport/HostileXml.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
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
// end and the first fatal error; throws out of the parse at an element named "wirf".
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
        log += "|fatal " + narrow(e.getMessage());
        throw e;
    }
};

// What a parse of the document through the reader reports, exceptions included.
std::string parse(SecureSaxReader& reader, const std::string& document) {
    Recorder recorder;
    reader.setContentHandler(&recorder);
    reader.setErrorHandler(&recorder);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()), document.size(),
                                      "test", false);
    try {
        reader.reader().parse(source);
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
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Stra\xDF" "e</a>",
        GOOD,
    };
}

// A lent reader, after whatever the documents before did to it, reports each document as a
// reader built for it alone does.
TEST(SecureSaxReaderLease, ReportsEveryDocumentAsAFreshReader) {
    const std::vector<std::string> docs = documents();
    for (int round = 0; round < 2; ++round) {
        for (const std::string& doc : docs) {
            const SecureSaxReaderLease lease;
            EXPECT_EQ(parse(*lease, doc), fresh(doc)) << doc.substr(0, 60);
        }
    }
    // One lease over all of them in turn does the same.
    const SecureSaxReaderLease lease;
    for (const std::string& doc : docs) EXPECT_EQ(parse(*lease, doc), fresh(doc)) << doc.substr(0, 60);
}

// A lease hands back its reader without the caller's handlers, and the next lease gets it
// again; leases at the same time have readers of their own.
TEST(SecureSaxReaderLease, ReusesReadersWithoutTheirHandlers) {
    SecureSaxReader* first = nullptr;
    {
        const SecureSaxReaderLease lease;
        first = &*lease;
        Recorder recorder;
        lease->setContentHandler(&recorder);
        lease->setErrorHandler(&recorder);
    }
    {
        const SecureSaxReaderLease lease;
        EXPECT_EQ(&*lease, first);
        EXPECT_EQ(lease->reader().getErrorHandler(), nullptr);
        EXPECT_EQ(parse(*lease, GOOD), fresh(GOOD));
    }
    try {
        const SecureSaxReaderLease lease;
        EXPECT_EQ(&*lease, first);
        throw std::runtime_error("abgebrochen");
    } catch (const std::runtime_error&) {
    }
    const SecureSaxReaderLease a;
    const SecureSaxReaderLease b;
    EXPECT_NE(&*a, &*b);
    EXPECT_EQ(parse(*a, GOOD), fresh(GOOD));
    EXPECT_EQ(parse(*b, GOOD), fresh(GOOD));
}

}  // namespace
