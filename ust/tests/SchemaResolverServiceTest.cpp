/*
 * Checks the two XML schemas embedded in the program, from the lookup by file name to the unpacked
 * text. The service hands out a pointer to a zlib stream and both sizes; the inflate helper
 * unpacks the stream, and the text is then searched for marker strings or given to Xerces. The
 * schema helper loads a text as a grammar, or merely parses it as a document where its includes
 * cannot be resolved. A last test ties the schema location to the host's version setting.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "ust/EingebetteteDaten.h"
#include "ust/SchemaResolverService.h"

namespace kelo {
namespace ust {
namespace {

using kelo::host::FakeServiceContext;

// Unpacks into a buffer of exactly the stated size. It uses EXPECT because ASSERT needs a function
// returning void.
std::string inflate(const unsigned char* daten, std::uint32_t komprimiert, std::uint32_t plain) {
    std::string text(plain, '\0');
    // Goes in as the buffer's capacity and comes back as the number of bytes written. A stated
    // size that is too small makes uncompress fail; one that is too large shows up as a smaller
    // laenge.
    uLongf laenge = plain;
    EXPECT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(&text[0]), &laenge, daten, komprimiert));
    EXPECT_EQ(plain, laenge);
    return text;
}

// Replaces HandlerBase's defaults, which ignore an error and throw on a fatal one, so that both
// are counted. Warnings keep the empty default and do not count.
class FehlerZaehler : public xercesc::HandlerBase {
public:
    int fehler = 0;
    void error(const xercesc::SAXParseException&) override { ++fehler; }
    void fatalError(const xercesc::SAXParseException&) override { ++fehler; }
};

// Loads the text as a schema grammar (or, with includes that are not carried,
// parses it as a document); false on any error. Nothing outside is read.
bool istSchema(const std::string& text, bool mitIncludes) {
    xercesc::XercesDOMParser parser;
    FehlerZaehler fehler;
    parser.setErrorHandler(&fehler);
    parser.setDoSchema(true);
    parser.setValidationSchemaFullChecking(true);
    parser.setDoNamespaces(true);
    parser.setLoadExternalDTD(false);
    // Together with the switch above, this keeps the parser from fetching a DTD or a referenced
    // schema by itself.
    parser.setDisableDefaultEntityResolution(true);
    // The source refers to the text's bytes without copying them, so text must stay alive until
    // parsing ends.
    xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "schema");
    try {
        if (mitIncludes) {
            // As a plain document, an include is just another element and is not followed, so this
            // proves well-formedness but not a valid grammar.
            parser.parse(quelle);
        } else {
            parser.loadGrammar(quelle, xercesc::Grammar::SchemaGrammarType);
        }
        // A grammar with errors can load without an exception, so the counts decide.
        return fehler.fehler == 0 && parser.getErrorCount() == 0;
    } catch (...) {
        return false;
    }
}

// One row of the table: the name asked for, the embedded stream with both its sizes, and a piece
// of text that tells this schema from the other.
struct Fall {
    const char* name;
    const unsigned char* daten;
    std::uint32_t komprimiert;
    std::uint32_t plain;
    const char* inhalt;
};

TEST(SchemaResolverServiceTest, ResolvesBothCarriedSchemasAsZlibStreamsOfTheirSizes) {
    const Fall faelle[] = {
        {"tarvek11_tds_000002_extern.xsd", eingebettet::SCHEMA_EXTERN_DATEN, eingebettet::SCHEMA_EXTERN_KOMPRIMIERT,
         eingebettet::SCHEMA_EXTERN_UNKOMPRIMIERT, "schemaLocation=\"./tds_000002_11.xsd\""},
        {"tds_000002_11.xsd", eingebettet::SCHEMA_TDS_DATEN, eingebettet::SCHEMA_TDS_KOMPRIMIERT,
         eingebettet::SCHEMA_TDS_UNKOMPRIMIERT, "name=\"Jahressteuererklaerung\""},
    };
    SchemaResolverService service(new FakeServiceContext());
    for (const Fall& f : faelle) {
        const unsigned char* daten = nullptr;
        std::uint32_t plain = 0;
        std::uint32_t komprimiert = 0;
        ASSERT_TRUE(service.resolve(f.name, &daten, &plain, &komprimiert)) << f.name;
        // Compares addresses, not contents: the service must hand out the embedded array itself.
        EXPECT_EQ(f.daten, daten);
        EXPECT_EQ(f.komprimiert, komprimiert);
        EXPECT_EQ(f.plain, plain);
        const std::string text = inflate(daten, komprimiert, plain);
        EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << f.name;
        EXPECT_NE(std::string::npos, text.find(f.inhalt)) << f.name;
        EXPECT_NE(std::string::npos, text.find("targetNamespace=\"http://www.tarvek.example/2004/11\""));
    }
    const unsigned char* daten = nullptr;
    // Starts at 5 so that the 0 expected below shows that a failed lookup resets the size.
    std::uint32_t plain = 5;
    std::uint32_t komprimiert = 0;
    // The lookup wants the bare file name; the same name with the leading ./ used in the outer
    // schema's include is refused.
    EXPECT_FALSE(service.resolve("./tds_000002_11.xsd", &daten, &plain, &komprimiert));
    EXPECT_EQ(0u, plain);
}

TEST(SchemaResolverServiceTest, TheDeclarationSchemaIsAnXmlSchemaAndTheEnvelopeWellFormed) {
    EXPECT_TRUE(istSchema(inflate(eingebettet::SCHEMA_TDS_DATEN, eingebettet::SCHEMA_TDS_KOMPRIMIERT,
                                  eingebettet::SCHEMA_TDS_UNKOMPRIMIERT),
                          false));
    // Its includes of the host's header schemas are not carried.
    EXPECT_TRUE(istSchema(inflate(eingebettet::SCHEMA_EXTERN_DATEN, eingebettet::SCHEMA_EXTERN_KOMPRIMIERT,
                                  eingebettet::SCHEMA_EXTERN_UNKOMPRIMIERT),
                          true));
    // Counter-check for the helper: this text is well-formed XML, but a top-level element
    // declaration without a name is no valid schema, so it must fail.
    EXPECT_FALSE(istSchema("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element/></xs:schema>",
                           false));
}

TEST(SchemaResolverServiceTest, LocationOnlyForSchemaVersion11) {
    kelo::host::FakeHost host;
    SchemaResolverService service(new FakeServiceContext());
    // A known start value shows that a refused call leaves the caller's text untouched.
    std::string ort = "vorher";
    EXPECT_FALSE(service.getSchemaLocation(ort));
    EXPECT_EQ("vorher", ort);
    // Set after the service was built, so the setting has to be read at the call and not in the
    // constructor.
    host.settings.ints["QVT.SchemaVersion"] = 11;
    ASSERT_TRUE(service.getSchemaLocation(ort));
    EXPECT_EQ("./tarvek11_tds_000002_extern.xsd", ort);
    EXPECT_EQ("000002", service.getSchemaNummer());
    EXPECT_EQ("", service.getSchemaZusatz());
}

}  // namespace
}  // namespace ust
}  // namespace kelo
