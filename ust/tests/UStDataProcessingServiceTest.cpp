/*
 * Drives the data processing service as a host would: read the declaration, then process, print or
 * write it, with fakes for host, lookup, messages and print engine. The request carries the
 * declaration from one call to the next, so reading has to come before the others. Processing
 * takes the result text as input and output: earlier entries are read from it and the new document
 * replaces it. The tests also pin what a failure leaves behind, namely an unchanged result text, a
 * log entry or an engine that was not called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comp/keloqvt2/ProcessingResult.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/ResultXml.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "ust/UStDataProcessingService.h"
#include "ust/UStKonstanten.h"
#include "ust/tests/TempOrdner.h"
#include "host/printsdk/IPrintEngine.h"

namespace kelo {
namespace ust {
namespace {

using kelo::host::FakeHostData;
using kelo::host::FakeServiceContext;
using kelo::host::lies;

class UStDataProcessingServiceTest : public ::testing::Test {
protected:
    // The example file is read into the request for each test, and both errors and hints are asked
    // for. An unreadable file would give an empty text, and the tests would then stop at their
    // readTds assertion.
    UStDataProcessingServiceTest()
        : service_(getRuleSetValidator(), druckvorlageDaten(), druckvorlageLaenge(), &DRUCKVORLAGE_UST,
                   new FakeServiceContext()),
          anfrage_(lies(KELO_EXAMPLES_DIR "/ohne_befund.xml")) {
        anfrage_.control.datenart = "USt";
        anfrage_.control.fehlerGewuenscht = true;
        anfrage_.control.hinweisGewuenscht = true;
    }

    // Members are built in this order, so the fake host exists before the service and outlives it.
    kelo::host::FakeHost host_;
    kelo::host::FakeHostLookup lookup_;
    kelo::host::FakeMessageCatalogue katalog_;
    UStDataProcessingService service_;
    FakeHostData anfrage_;
};

// Two entries of an earlier step are written as a result document and passed in. They must come
// out first and in their old order.
TEST_F(UStDataProcessingServiceTest, EarlierEntriesComeFirstInTheNewDocument) {
    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    kelo::qvt2::ProcessingResult frueher;
    frueher.addError({"T1", "3000901", "1", "1", "", "", "r1", "5", "erster"});
    frueher.addError({"T1", "3000902", "1", "1", "", "", "r2", "6", "zweiter"});
    std::string ergebnis = kelo::qvt2::writeResultXml(nullptr, &anfrage_.control, &frueher);

    // The code is 0 although the document holds two errors: earlier entries do not count towards
    // the code of this run.
    EXPECT_EQ(0, service_.process(&anfrage_, &lookup_, &katalog_, ergebnis));
    const kelo::qvt2::ProcessingResult neu = kelo::qvt2::readResultXml(ergebnis);
    // A lower bound, since this run may add entries of its own; it also guards the two index
    // accesses below.
    ASSERT_LE(2u, neu.getErrorCount());
    EXPECT_EQ("erster", neu.getError(0).Text);
    EXPECT_EQ("zweiter", neu.getError(1).Text);
    // With errors in the document there must be no success element, even if this run found
    // nothing.
    EXPECT_EQ(std::string::npos, ergebnis.find("<Erfolg"));
}

TEST_F(UStDataProcessingServiceTest, AnEmptyResultTextReceivesTheSuccessDocument) {
    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    std::string ergebnis;
    EXPECT_EQ(0, service_.process(&anfrage_, &lookup_, &katalog_, ergebnis));
    EXPECT_NE(std::string::npos, ergebnis.find("<Erfolg"));
}

TEST_F(UStDataProcessingServiceTest, AnUnreadableEarlierResultIsAHardCodeAndLeavesTheTextAlone) {
    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    // Not well-formed, so the earlier entries cannot be read back. Overwriting the text would lose
    // them, hence the comparison with the copy.
    std::string ergebnis = "<KeloBearbeiteVorgang><nicht geschlossen";
    const std::string vorher = ergebnis;
    EXPECT_EQ(kelo::qvt2::RESULT_UNEXPECTED_ERROR, service_.process(&anfrage_, &lookup_, &katalog_, ergebnis));
    EXPECT_EQ(vorher, ergebnis);
    EXPECT_TRUE(host_.logger.contains("Unerwarteter Fehler in UStDataProcessingService::process"));
}

// The document goes into an empty result text directly: it is the one built apart after an
// earlier document without entries, and a document that cannot be written leaves the text
// empty.
TEST_F(UStDataProcessingServiceTest, AnEmptyResultTextGetsTheDocumentBuiltApart) {
    // An authenticated request without the authentication field: an entry with the
    // catalogue's text.
    anfrage_.control.authentifiziert = true;
    // The first text has characters that must be escaped. The second holds a control character
    // that XML 1.0 does not allow, so no document can be written for it.
    for (const std::string text : {"Authentifizierung fehlt & <mehr>", "Steuerzeichen \x01"}) {
        katalog_.texts[10442] = text;
        ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
        std::string direkt;
        const int codeDirekt = service_.process(&anfrage_, &lookup_, &katalog_, direkt);

        // Read again because the first run has already enriched the declaration, and both runs
        // must start from the same state.
        ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
        const kelo::qvt2::ProcessingResult ohneEintraege;
        // A document without entries is still a non-empty text, so this run goes through reading
        // an earlier result while the one above does not.
        std::string getrennt = kelo::qvt2::writeResultXml(nullptr, &anfrage_.control, &ohneEintraege);
        const std::string frueher = getrennt;
        const int codeGetrennt = service_.process(&anfrage_, &lookup_, &katalog_, getrennt);

        EXPECT_EQ(codeDirekt, codeGetrennt) << text;
        // On failure each text keeps what it had before: the direct one stays empty, the other
        // stays the earlier document.
        if (codeDirekt == kelo::qvt2::RESULT_UNEXPECTED_ERROR) {
            EXPECT_EQ(direkt, "") << text;
            EXPECT_EQ(getrennt, frueher) << text;
        } else {
            EXPECT_EQ(codeDirekt, kelo::qvt2::RESULT_RULE_ERRORS) << text;
            EXPECT_EQ(direkt, getrennt) << text;
            // Only the first text can satisfy this, so the control character cannot slip through
            // this branch unnoticed.
            EXPECT_NE(direkt.find("Authentifizierung fehlt &amp; &lt;mehr&gt;"), std::string::npos) << direkt;
        }
    }
    EXPECT_TRUE(host_.logger.contains("Unerwarteter Fehler in UStDataProcessingService::process"));
}

// Keeps the page description it is given and prints nothing.
class AufzeichnendeEngine : public kelo::plugin2::iface::IPrintEngine {
public:
    int aufrufe = 0;
    std::string seitenbeschreibung;
    std::string pdf;
    int run(kelo::plugin2::iface::IHostData*, kelo::plugin2::iface::IPrintDaten* view, kelo::print2::ObjectFactory*,
            const std::string& page, bool, int) override {
        ++aufrufe;
        seitenbeschreibung = page;
        // Kept so that the test can compare the path after run has returned.
        pdf = view->getPdfFilePath();
        return 0;
    }
};

TEST_F(UStDataProcessingServiceTest, PrintsWithTheCarriedTemplate) {
    AufzeichnendeEngine engine;
    // Nothing has been read yet, so print must give up before it reaches the engine.
    EXPECT_EQ(kelo::qvt2::RESULT_INTERNAL_ERROR, service_.print(&anfrage_, &lookup_, &engine));
    EXPECT_TRUE(host_.logger.contains("Keine Nutzdaten vorhanden"));
    EXPECT_EQ(0, engine.aufrufe);

    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    anfrage_.control.pdfDateiname = testing::TempDir() + "service_druck.pdf";
    EXPECT_EQ(0, service_.print(&anfrage_, &lookup_, &engine));
    EXPECT_EQ(1, engine.aufrufe);
    EXPECT_EQ(anfrage_.control.pdfDateiname, engine.pdf);
    // The carried template inflates to exactly the generated one.
    EXPECT_EQ(lies(KELO_DRUCKVORLAGE_XML), engine.seitenbeschreibung);
    // The size in the template's description is that of the unpacked text, not of the embedded
    // data.
    EXPECT_EQ(DRUCKVORLAGE_UST.groesse, engine.seitenbeschreibung.size());
}

TEST_F(UStDataProcessingServiceTest, ADataKindWithoutTemplatePrintsNothing) {
    // A second service with no template data, length 0 and the empty description. The declaration
    // and the file name are valid, so the refusal comes from the missing template alone.
    UStDataProcessingService ohne(getRuleSetValidator(), nullptr, 0, &DRUCKVORLAGE_LEER, new FakeServiceContext());
    ASSERT_EQ(0, ohne.readTds(&anfrage_, 0));
    anfrage_.control.pdfDateiname = testing::TempDir() + "ohne.pdf";
    AufzeichnendeEngine engine;
    EXPECT_EQ(kelo::qvt2::RESULT_INTERNAL_ERROR, ohne.print(&anfrage_, &lookup_, &engine));
    EXPECT_EQ(0, engine.aufrufe);
}

TEST_F(UStDataProcessingServiceTest, WritesTheDeclarationWithoutItsVorsatzForm) {
    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    ASSERT_EQ(0, service_.writeNds(&anfrage_, 0, 0));
    // The request receives the finished text in a single call.
    EXPECT_EQ(1, anfrage_.setNdsXmlCalls);
    EXPECT_NE(std::string::npos, anfrage_.ndsXml.find("<Vordruck"));
    EXPECT_EQ(std::string::npos, anfrage_.ndsXml.find("name=\"Vorsatzdat\""));
}

}  // namespace
}  // namespace ust
}  // namespace kelo
