// A processed declaration printed through the stand-in engine for each document type; the
// PDF's text as pdftotext reads it shows the blocks of that type.
#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "host/print/PrintEngine.h"
#include "ust/UStDataProcessingService.h"
#include "ust/UStKonstanten.h"
#include "ust/tests/TempOrdner.h"

namespace kelo {
namespace ust {
namespace {

std::string lies(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string pdfText(const std::string& pdf, const char* option = "") {
    std::string text;
    FILE* pipe = popen(("'" KELO_PDFTOTEXT "' " + std::string(option) + " '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return text;
    }
    char puffer[4096];
    std::size_t n;
    while ((n = fread(puffer, 1, sizeof(puffer), pipe)) > 0) {
        text.append(puffer, n);
    }
    pclose(pipe);
    return text;
}

struct Fall {
    const char* typ;
    bool authentifiziert;
    bool berater;  // field 3002602 ticked
    std::vector<const char*> sichtbar;
    std::vector<const char*> unsichtbar;
};

class DruckDokumenttypTest : public ::testing::TestWithParam<Fall> {};

TEST_P(DruckDokumenttypTest, BlocksOfTheDocumentType) {
    const Fall& f = GetParam();
    kelo::host::FakeHost host;
    kelo::host::FakeHostLookup lookup;
    kelo::host::FakeMessageCatalogue katalog;
    UStDataProcessingService service(getRuleSetValidator(), druckvorlageDaten(), druckvorlageLaenge(),
                                     &DRUCKVORLAGE_UST, new kelo::host::FakeServiceContext());
    std::string xml = lies(KELO_TEST_DATA_DIR "/vollstaendig_ke.xml");
    if (f.berater) {
        const std::string nach = "<Feld nr=\"3002501\"";
        xml.insert(xml.find(nach), "<Feld nr=\"3002602\" lfdNr=\"1\" index=\"1\" wert=\"1\"/>\n          ");
    }
    kelo::host::TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    kelo::host::FakeHostData anfrage(xml);
    anfrage.control.datenart = "USt";
    anfrage.control.fehlerGewuenscht = true;
    anfrage.control.hinweisGewuenscht = true;
    anfrage.control.druckGewuenscht = true;
    anfrage.control.authentifiziert = f.authentifiziert;
    anfrage.control.herstellerId = "74931";
    anfrage.control.uebermittlungszeitpunkt = "20190717143005";
    anfrage.control.pdfDateiname = ordner.pfad() + "/" + f.typ + ".pdf";
    ASSERT_EQ(0, service.readTds(&anfrage, 0));
    std::string ergebnis;
    service.process(&anfrage, &lookup, &katalog, ergebnis);

    kelo::print2::PrintEngine engine;
    ASSERT_EQ(0, service.print(&anfrage, &lookup, &engine)) << engine.getLastError();
    const std::string text = pdfText(anfrage.control.pdfDateiname);
    ASSERT_FALSE(text.empty());
    for (const char* erwartet : f.sichtbar) {
        EXPECT_NE(std::string::npos, text.find(erwartet)) << f.typ << ": " << erwartet << "\n" << text;
    }
    for (const char* nicht : f.unsichtbar) {
        EXPECT_EQ(std::string::npos, text.find(nicht)) << f.typ << ": " << nicht;
    }
    // The "-" that stands for a text printed as numbered sentences is no line of its own.
    const std::string zeilen = pdfText(anfrage.control.pdfDateiname, "-layout");
    EXPECT_EQ(std::string::npos, zeilen.find("\n-\n")) << f.typ << "\n" << zeilen;
}

// On every printout: the page head and foot of the base fixation and the declaration
// preparation.
#define KOPF_UND_FUSS                                                                                 \
    "Steuernummer 101/123/45677", "Finanzamt Isarwinkel", "ID: 74931", "Ausgefertigt am 17.07.2019",     \
        "gedruckt mit KeLo-Print 30.2.6/vorlix_2018 30.2.6", "Die Daten wurden am 17.07.2019", "14:30:05", \
        "Umsatzsteuererklärung 2018"
// Never on a live printout: the office name doubled, a print-mode label without notice.
#define NIE "Finanzamt Finanzamt", "Hinweis zum Druck"

INSTANTIATE_TEST_SUITE_P(
    Typen, DruckDokumenttypTest,
    ::testing::Values(
        Fall{"KE",
             false,
             false,
             {KOPF_UND_FUSS, "Bearbeitungshinweis", "Unterschrift", "Die Angaben sind wahrheitsgemäß gemacht.",
              "Datum, Unterschrift des Unternehmers",
              "Eine Bekanntgabe des Bescheids an eine mitwirkende Person ist nicht beantragt.", "Telenummer:"},
             {NIE, "Authentifizierte Übermittlung", "Der Bescheid soll der bei der Anfertigung mitwirkenden Person"}},
        Fall{"KEeU",
             true,
             false,
             {KOPF_UND_FUSS, "Authentifizierte Übermittlung", "Die Steuererklärung wurde elektronisch übermittelt.",
              "Bei der Anfertigung dieser Steuererklärung hat mitgewirkt:", "Beraterin"},
             {NIE, "Bearbeitungshinweis", "Datum, Unterschrift des Unternehmers", "Die Angaben sind wahrheitsgemäß",
              "Telenummer:"}},
        Fall{"FZD",
             false,
             true,
             {KOPF_UND_FUSS, "Authentifizierte Übermittlung",
              "Der Bescheid soll der bei der Anfertigung mitwirkenden Person bekannt gegeben werden.",
              "Bei der Anfertigung dieser Steuererklärung hat mitgewirkt:", "Beraterin", "Telenummer:"},
             {NIE, "Bearbeitungshinweis", "Datum, Unterschrift des Unternehmers",
              "Eine Bekanntgabe des Bescheids an eine mitwirkende Person ist nicht beantragt."}}),
    [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.typ); });

}  // namespace
}  // namespace ust
}  // namespace kelo
