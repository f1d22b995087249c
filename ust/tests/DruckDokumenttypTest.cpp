// A processed declaration printed through the stand-in engine for each document type; the
// PDF's text as pdftotext reads it shows the blocks of that type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ust/tests/DruckTestSupport.h"
#include "ust/tests/TempOrdner.h"

namespace kelo {
namespace ust {
namespace {

using druck::anzahl;
using druck::pdfText;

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
    std::string xml = druck::lies(KELO_TEST_DATA_DIR "/vollstaendig_ke.xml");
    if (f.berater) {
        const std::string nach = "<Feld nr=\"3002501\"";
        xml.insert(xml.find(nach), "<Feld nr=\"3002602\" lfdNr=\"1\" index=\"1\" wert=\"1\"/>\n          ");
    }
    kelo::host::TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string pdf = ordner.pfad() + "/" + f.typ + ".pdf";
    ASSERT_TRUE(druck::drucke(xml, pdf, f.authentifiziert));
    const std::string text = pdfText(pdf);
    ASSERT_FALSE(text.empty());
    for (const char* erwartet : f.sichtbar) {
        EXPECT_NE(std::string::npos, text.find(erwartet)) << f.typ << ": " << erwartet << "\n" << text;
    }
    for (const char* nicht : f.unsichtbar) {
        EXPECT_EQ(std::string::npos, text.find(nicht)) << f.typ << ": " << nicht;
    }
    // The adviser's details once: in the form's section of a KE printout, in the closing
    // block of the others.
    EXPECT_EQ(1u, anzahl(text, "Beraterin")) << f.typ << "\n" << text;
    EXPECT_EQ(1u, anzahl(text, "089123456")) << f.typ << "\n" << text;
    // The "-" that stands for a text printed as numbered sentences is no line of its own.
    const std::string zeilen = pdfText(pdf, "-layout");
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
              "Telenummer:", "Mitwirkende Person: Telefon"}},
        Fall{"FZD",
             false,
             true,
             {KOPF_UND_FUSS, "Authentifizierte Übermittlung",
              "Der Bescheid soll der bei der Anfertigung mitwirkenden Person bekannt gegeben werden.",
              "Bei der Anfertigung dieser Steuererklärung hat mitgewirkt:", "Beraterin", "Telenummer:"},
             {NIE, "Bearbeitungshinweis", "Datum, Unterschrift des Unternehmers",
              "Eine Bekanntgabe des Bescheids an eine mitwirkende Person ist nicht beantragt.",
              "Mitwirkende Person: Telefon", "Der Bescheid soll der mitwirkenden Person"}}),
    [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.typ); });

}  // namespace
}  // namespace ust
}  // namespace kelo
