// Whole processing calls through the loaded library, with the request set up
// as the host would: the checks of the pipeline firing, the enrichments in
// the result, and the repeatability of a call.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/cli/PluginBibliothek.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "ust/tests/TempOrdner.h"
#include "util/StringUtil.h"

namespace kelo {
namespace host {
namespace {

// The clean example with one text replaced.
std::string beispielMit(const std::string& alt, const std::string& neu) {
    // The directory macro has to be a string literal, as the compiler joins it with the file name
    // that follows it.
    const std::string xml = lies(KELO_EXAMPLES_DIR "/ohne_befund.xml");
    // Without this check a text missing from the example would leave the file unchanged, and the
    // test would run on the clean declaration. It is an EXPECT because the fatal ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_NE(std::string::npos, xml.find(alt)) << alt;
    return kelo::util::replaceAll(xml, alt, neu);
}

// Googletest builds a new fixture for each test, so the loaded library, the fakes and the last
// service are not carried from one test to the next.
class PipelineEndToEndTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no factory is asked of a
    // library that did not load.
    void SetUp() override { ASSERT_TRUE(plugin_.laden(KELO_PLUGIN_PATH)) << plugin_.fehler(); }

    // A new request of the data kind that wants errors, hints and success data.
    std::unique_ptr<FakeHostData> anfrage(const std::string& xml, const std::string& datenart = "USt") {
        std::unique_ptr<FakeHostData> a(new FakeHostData(xml));
        a->control.datenart = datenart;
        a->control.fehlerGewuenscht = true;
        a->control.hinweisGewuenscht = true;
        a->control.erfolgsdatenGewuenscht = true;
        return a;
    }

    // Makes a new service for the data kind and puts it in place of the last one. The fixture
    // keeps ownership; the returned pointer is valid until the next call.
    iface::ITarvekDataProcessingService* service(const std::string& datenart = "USt") {
        const auto factory = plugin_.factory<iface::DataProcessingFactory>(iface::SERVICE_DATA_PROCESSING, datenart);
        service_.reset(factory == nullptr ? nullptr : factory(new FakeServiceContext()));
        return service_.get();
    }

    // Reads the TDS text and processes it; the code of whichever failed first.
    int verarbeite(FakeHostData& a, std::string& ergebnis) {
        // Each call starts from a fresh service, so nothing read earlier is left in it. A test
        // that wants to process the same read again has to go through service_ itself.
        iface::ITarvekDataProcessingService* s = service(a.control.datenart);
        const int gelesen = s->readTds(&a, 0);
        // When reading fails, process is not called and ergebnis keeps what the caller put in.
        return gelesen != 0 ? gelesen : s->process(&a, &lookup_, &katalog_, ergebnis);
    }

    FakeHost host_;
    FakeHostLookup lookup_;
    FakeMessageCatalogue katalog_;
    PluginBibliothek plugin_;
    // Declared after plugin_ and so destroyed before it: the service's destructor is code of the
    // loaded library and must run while the library is still there.
    std::unique_ptr<iface::ITarvekDataProcessingService> service_;
};

// Joins the logged lines into one text, to be shown when an expectation fails.
std::string protokoll(const FakeHostLogger& logger) {
    std::string text;
    for (const std::string& zeile : logger.texts()) {
        text += zeile + "\n";
    }
    return text;
}

// The text between the first von and the next bis after it; empty when either is missing. For
// "<a>12</a>" with the two tags, a is 0 and b is 5, so two characters from position 3 are taken:
// "12".
std::string zwischen(const std::string& text, const std::string& von, const std::string& bis) {
    const std::size_t a = text.find(von);
    if (a == std::string::npos) {
        return std::string();
    }
    const std::size_t b = text.find(bis, a + von.size());
    return b == std::string::npos ? std::string() : text.substr(a + von.size(), b - a - von.size());
}

TEST_F(PipelineEndToEndTest, CleanDeclarationGetsItsTelenummerAndTheTransferRecipient) {
    auto a = anfrage(lies(KELO_EXAMPLES_DIR "/ohne_befund.xml"));
    std::string ergebnis;
    ASSERT_EQ(0, verarbeite(*a, ergebnis)) << ergebnis << "\n" << protokoll(host_.logger);
    EXPECT_EQ(3u, zwischen(ergebnis, "<Telenummer>", "</Telenummer>").size()) << ergebnis;
    EXPECT_EQ("L", a->control.empfaengerTyp);
    EXPECT_FALSE(a->control.empfaengerId.empty());

    // The data kind in the request also chooses the factory in verarbeite, so this part runs the
    // other service. Here the recipient's id is fixed, while above it only must not be empty.
    auto wrx = anfrage(lies(KELO_EXAMPLES_DIR "/ohne_befund.xml"), "UStDueWRX");
    std::string ergebnisWrx;
    ASSERT_EQ(0, verarbeite(*wrx, ergebnisWrx));
    EXPECT_EQ("L", wrx->control.empfaengerTyp);
    EXPECT_EQ("OP", wrx->control.empfaengerId);
}

TEST_F(PipelineEndToEndTest, TelenummerAvoidsTheHostsBlockedTexts) {
    lookup_.telenummerSperrliste = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // One number without a blocked digit could be chance, hence the repetition.
    for (int i = 0; i < 10; ++i) {
        auto a = anfrage(lies(KELO_EXAMPLES_DIR "/ohne_befund.xml"));
        std::string ergebnis;
        ASSERT_EQ(0, verarbeite(*a, ergebnis));
        const std::string telenummer = zwischen(ergebnis, "<Telenummer>", "</Telenummer>");
        // Must come before the search: an empty text holds no blocked digit either and would pass
        // it.
        ASSERT_EQ(3u, telenummer.size());
        EXPECT_EQ(std::string::npos, telenummer.find_first_of("123456789")) << telenummer;
    }
}

TEST_F(PipelineEndToEndTest, NewRegistrationGetsAnOrderCharacteristic) {
    auto a = anfrage(beispielMit("ordNrArt=\"S\"", "ordNrArt=\"O\""));
    // The request's text may still be changed here because verarbeite reads it only afterwards.
    a->xml = kelo::util::replaceAll(a->xml, "<StNr>9101012345677</StNr>", "");
    std::string ergebnis;
    ASSERT_EQ(0, verarbeite(*a, ergebnis)) << ergebnis << "\n" << protokoll(host_.logger);
    const std::string ordnungsbegriff = zwischen(ergebnis, "<Ordnungsbegriff>", "</Ordnungsbegriff>");
    EXPECT_EQ(13u, ordnungsbegriff.size()) << ergebnis;
    // The first four digits are those of the recipient in the example, 9101.
    EXPECT_EQ("9101", ordnungsbegriff.substr(0, 4)) << ordnungsbegriff;
}

// One row: alt must occur in the clean example and is replaced by neu. The entry is never null,
// since its first character is read to tell whether it is empty.
struct Befund {
    const char* name;
    std::string alt;
    std::string neu;
    int code;
    // An entry that the result document must hold; empty for a hard code.
    const char* eintrag;
};

TEST_F(PipelineEndToEndTest, HeaderAndBlockChecksReportWithTheirCodes) {
    // Rows that insert a field repeat the searched text at the end of neu, so the original field
    // stays. 4294967297 is 2 to the power of 32 plus 1; cut to 32 bits it would become 1 and look
    // like a usable number.
    const Befund faelle[] = {
        {"Copyright leer", "<Copyright>(C) Beispielprogramm</Copyright>", "<Copyright> </Copyright>", 610001002,
         "<FachlicheFehlerId>6</FachlicheFehlerId>"},
        {"Datensatzversion", "<Jahressteuererklaerung version=\"2\">", "<Jahressteuererklaerung version=\"3\">",
         610001002, "<FachlicheFehlerId>10432</FachlicheFehlerId>"},
        {"Signaturfeld ohne Authentifizierung", "<Feld nr=\"3000901\"",
         "<Feld nr=\"3000013\" lfdNr=\"1\" index=\"1\" wert=\"1\"/><Feld nr=\"3000901\"", 610001002,
         "<FachlicheFehlerId>10441</FachlicheFehlerId>"},
        {"Usb ohne Nummer", "<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"Muster Handel GmbH\"/>",
         "<Usb nr=\"x\"><Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"Muster Handel GmbH\"/></Usb>", 610001002,
         "wurde kein oder ein ungültiger USB angegeben."},
        {"Usb ausserhalb 32 Bit", "<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"Muster Handel GmbH\"/>",
         "<Usb nr=\"4294967297\"><Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"Muster Handel GmbH\"/></Usb>",
         610001002, "wurde kein oder ein ungültiger USB angegeben."},
        {"Empfaenger passt nicht zur Steuernummer", "<Empfaenger id=\"F\">9101</Empfaenger>",
         "<Empfaenger id=\"F\">9201</Empfaenger>", 610001002, "<FachlicheFehlerId>10010</FachlicheFehlerId>"},
        {"unbekanntes Finanzamt", "<StNr>9101012345677</StNr>", "<StNr>9999012345677</StNr>", 610001038, ""},
        {"eingefuegtes Feld", "<Feld nr=\"3000901\"",
         "<Feld nr=\"0100070\" lfdNr=\"1\" index=\"1\" wert=\"ABC\"/><Feld nr=\"3000901\"", 610301106, ""},
    };
    for (const Befund& f : faelle) {
        std::string xml = beispielMit(f.alt, f.neu);
        // The recipient has to follow the changed tax number, or the declaration would also hold
        // the mismatch of the row before. The name is wrapped in a string because == on two char
        // pointers compares addresses.
        if (std::string(f.name) == "unbekanntes Finanzamt") {
            xml = kelo::util::replaceAll(xml, "<Empfaenger id=\"F\">9101</Empfaenger>",
                                         "<Empfaenger id=\"F\">9999</Empfaenger>");
        }
        auto a = anfrage(xml);
        std::string ergebnis;
        // Not fatal, so one failing row does not hide the rows after it.
        EXPECT_EQ(f.code, verarbeite(*a, ergebnis)) << f.name << "\n" << ergebnis;
        if (f.eintrag[0] != '\0') {
            EXPECT_NE(std::string::npos, ergebnis.find(f.eintrag)) << f.name << "\n" << ergebnis;
        } else {
            // A hard code leaves no result document at all, not even one without entries.
            EXPECT_EQ("", ergebnis) << f.name;
        }
    }
}

TEST_F(PipelineEndToEndTest, UnwritablePdfFileStopsBeforeTheBlocks) {
    TempOrdner ordner;
    // With an empty path the PDF name below would point to the root directory.
    ASSERT_FALSE(ordner.pfad().empty());
    auto a = anfrage(lies(KELO_EXAMPLES_DIR "/ohne_befund.xml"));
    a->control.druckGewuenscht = true;
    a->control.pdfDateiname = ordner.pfad() + "/gesperrt.pdf";
    // Has to be entered before the call, with exactly the path that the request names.
    host_.files.readOnly.insert(a->control.pdfDateiname);
    std::string ergebnis;
    EXPECT_EQ(610501004, verarbeite(*a, ergebnis));
    EXPECT_EQ("", ergebnis);
    // A completed run sets this to "L", so the empty text shows that processing stopped before the
    // recipient was determined.
    EXPECT_EQ("", a->control.empfaengerTyp);
}

TEST_F(PipelineEndToEndTest, ProcessingTheSameReadTwiceMeetsTheFieldsTheFirstRunInserted) {
    auto a = anfrage(lies(KELO_EXAMPLES_DIR "/ohne_befund.xml"));
    std::string ergebnis;
    ASSERT_EQ(0, verarbeite(*a, ergebnis));
    std::string zweites;
    // Calls process without a new readTds on the service that verarbeite left in service_. The
    // code is the one that the table above expects for a field inserted by hand.
    EXPECT_EQ(610301106, service_->process(a.get(), &lookup_, &katalog_, zweites));
    // Read afresh, the same request processes again.
    std::string drittes;
    EXPECT_EQ(0, verarbeite(*a, drittes));
}

}  // namespace
}  // namespace host
}  // namespace kelo
