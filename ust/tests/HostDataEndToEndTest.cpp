// The command-line host's stand-in objects: its reference data (the bundled
// file, a replacement given with --host-data, a malformed one that stops
// before any check, a pattern that cannot be decided while checking) and the
// bound of its log.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "host/cli/Pruefung.h"
#include "host/fakes/FakeServices.h"
#include "ust/tests/KeloCheckLauf.h"
#include "ust/tests/TempOrdner.h"

namespace kelo {
namespace host {
namespace {

// kelo-check with the plug-in and the arguments; standard output and error together.
Lauf keloCheck(const std::string& argumente) { return fuehreAus(keloCheckMitPlugin() + " " + argumente + " 2>&1"); }

std::string ersetzt(std::string text, const std::string& alt, const std::string& neu) {
    const std::size_t pos = text.find(alt);
    EXPECT_NE(pos, std::string::npos) << alt;
    return pos == std::string::npos ? text : text.replace(pos, alt.size(), neu);
}

class HostDataEndToEndTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(ordner_.pfad().empty());
        // The clean example moved to office 9102, which the bundled data does
        // not know; the tax number's check digit fits the Land's procedure.
        std::string erklaerung = lies(std::string(KELO_EXAMPLES_DIR) + "/ohne_befund.xml");
        erklaerung = ersetzt(erklaerung, ">9101<", ">9102<");
        erklaerung = ersetzt(erklaerung, "9101012345677", "9102012345674");
        erklaerung_ = ordner_.datei("amt9102.xml", erklaerung);
    }

    TempOrdner ordner_;
    std::string erklaerung_;
};

TEST_F(HostDataEndToEndTest, AnOfficeKnownOnlyToAReplacedFileIsAccepted) {
    const Lauf gebuendelt = keloCheck(quote(erklaerung_));
    EXPECT_EQ(gebuendelt.status, STATUS_HARTER_FEHLER) << gebuendelt.ausgabe;
    EXPECT_NE(gebuendelt.ausgabe.find("(610001038, TDS)"), std::string::npos) << gebuendelt.ausgabe;

    const std::string daten = ordner_.datei(
        "daten.txt", lies(std::string(KELO_HOSTDATA_DIR) + "/referenzdaten.txt") +
                         "[finanzaemter]\n9102 | Finanzamt Probe | | Weg 1 | 80002 | Probe\n");
    for (const std::string& option : {"--host-data " + quote(daten), quote("--host-data=" + daten)}) {
        const Lauf ersetzt = keloCheck(option + " " + quote(erklaerung_));
        EXPECT_EQ(ersetzt.status, STATUS_OHNE_BEFUND) << option << "\n" << ersetzt.ausgabe;
        EXPECT_NE(ersetzt.ausgabe.find("amt9102.xml: ohne Befund (0, TDS)"), std::string::npos);
    }
}

TEST_F(HostDataEndToEndTest, AMalformedFileIsReportedByLineAndNothingIsChecked) {
    const std::string daten =
        ordner_.datei("kaputt.txt", "# ok\n[laender]\n91 | BY\n[finanzaemter]\n910 | zu kurz | | | |\n");
    const Lauf lauf = keloCheck("--host-data " + quote(daten) + " " + quote(erklaerung_));
    EXPECT_EQ(lauf.status, STATUS_DATEI_ODER_AUFRUF);
    EXPECT_NE(lauf.ausgabe.find(daten + ":5: Finanzamtsnummer muss 4 Ziffern haben: \"910\""), std::string::npos)
        << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("amt9102.xml"), std::string::npos) << lauf.ausgabe;

    const Lauf fehlt = keloCheck("--host-data " + quote(ordner_.pfad() + "/fehlt.txt") + " " + quote(erklaerung_));
    EXPECT_EQ(fehlt.status, STATUS_DATEI_ODER_AUFRUF);
    EXPECT_NE(fehlt.ausgabe.find("fehlt.txt: nicht gefunden"), std::string::npos) << fehlt.ausgabe;
}

// The pattern hits the regex engine's match limit on every tax number of Land 91; the
// number is then neither passed nor blamed: the check ends with a hard code and says why.
TEST_F(HostDataEndToEndTest, ANegativePatternThatCannotBeDecidedEndsTheCheck) {
    const std::string muster = "(*LIMIT_MATCH=1000)(\\d|\\d|\\d)*\\D";
    const std::string daten =
        ordner_.datei("limit.txt", ersetzt(lies(std::string(KELO_HOSTDATA_DIR) + "/referenzdaten.txt"),
                                           "91 | 9199[0-9]{9} | Testfinanzamt", "91 | \"" + muster + "\" | Grenze"));
    const Lauf lauf =
        keloCheck("--host-data " + quote(daten) + " " + quote(std::string(KELO_EXAMPLES_DIR) + "/ohne_befund.xml"));
    EXPECT_EQ(lauf.status, STATUS_HARTER_FEHLER) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("ohne_befund.xml: harter Fehler (610001032, TDS)"), std::string::npos) << lauf.ausgabe;
    EXPECT_NE(
        lauf.ausgabe.find("Das Negativmuster \"" + muster + "\" laesst sich nicht auswerten: match limit exceeded."),
        std::string::npos)
        << lauf.ausgabe;
}

// A document with more unknown elements than the log keeps: the plug-in still logs a
// warning for each (as --log shows), the log keeps its bound and ends with the count of
// the rest, the check's answer is the same, and the next file's errors are still shown.
TEST_F(HostDataEndToEndTest, TheLogKeepsItsBoundForEachFileAndCountsTheRest) {
    const std::string erklaerung = lies(std::string(KELO_EXAMPLES_DIR) + "/ohne_befund.xml");
    std::string unbekannt;
    for (std::size_t i = 0; i < FakeHostLogger::DEFAULT_MAX_LINES + 10; ++i) {
        unbekannt += "<x/>";
    }
    const std::string viele = ordner_.datei("viele.xml", ersetzt(erklaerung, "</Vorsatz>", unbekannt + "</Vorsatz>"));

    const Lauf protokoll = keloCheck("--log " + quote(viele));
    std::size_t zeilen = 0;
    std::istringstream text(protokoll.ausgabe);
    // Each line names its file, then its level.
    const std::string vorsatz = viele + ": ";
    for (std::string zeile; std::getline(text, zeile);) {
        const std::size_t n = vorsatz.size();
        zeilen += zeile.compare(0, n, vorsatz) == 0 && zeile.size() > n + 1 && zeile[n] >= '0' && zeile[n] <= '4' &&
                  zeile[n + 1] == ' ';
    }
    ASSERT_GT(zeilen, FakeHostLogger::DEFAULT_MAX_LINES + 10);

    // With --log every line is shown as it comes, and the end says how many the log did not keep.
    EXPECT_NE(protokoll.ausgabe.find("viele.xml: ... " + std::to_string(zeilen - FakeHostLogger::DEFAULT_MAX_LINES) +
                                     " weitere Protokollzeilen nach den ersten " +
                                     std::to_string(FakeHostLogger::DEFAULT_MAX_LINES) + " nicht aufbewahrt\n"),
              std::string::npos)
        << protokoll.ausgabe.substr(protokoll.ausgabe.size() - std::min<std::size_t>(protokoll.ausgabe.size(), 2000));

    // Without it, a file whose outcome needs no explaining shows no log line; the next file
    // has the bound to itself, so its error line is still there.
    const Lauf lauf = keloCheck(quote(viele) + " " + quote(std::string(KELO_EXAMPLES_DIR) + "/fehlerhaft.xml"));
    EXPECT_EQ(lauf.status, STATUS_HARTER_FEHLER);
    EXPECT_NE(lauf.ausgabe.find("viele.xml: ohne Befund (0, TDS)"), std::string::npos) << lauf.ausgabe.substr(0, 2000);
    EXPECT_EQ(lauf.ausgabe.find("nicht aufbewahrt"), std::string::npos) << lauf.ausgabe.substr(0, 2000);
    EXPECT_NE(lauf.ausgabe.find("fehlerhaft.xml: XML Reader: Zeile 16"), std::string::npos)
        << lauf.ausgabe.substr(0, 2000);
}

}  // namespace
}  // namespace host
}  // namespace kelo
