/*
 * Checks predefined field types from outside, mostly through the format definition that the
 * factory creates. The fixture holds the field, the tax-office fake, the conversion settings and a
 * recorder; each check builds a context from them, and the tests compare the returned number and
 * the recorded findings. A table covers single values, and the later tests cover the Moxa lookup,
 * silent checks, conversion of tax numbers, text encoding, attributes and unknown names. Findings
 * pile up within one test, so an expected count covers all checks made so far.
 */
#include "rules/verifiers/FormatDefinitionVordefiniert.h"

#include "rules/DarstellungsInformation.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/formats/FormatDefinitionFabrik.h"
#include "rules/formats/KonvertierungsInformation.h"
#include "rules/tests/RuntimeFakes.h"
#include "rules/verifiers/tests/FakeDefdatenSteuernummer.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace tarvekrules_35_0 {
namespace {

using kelo_rules_test::MapDaten;
using kelo_rules_test::RecordingErgebnis;
using testing_defdaten::FakeDefdatenSteuernummer;

// One field of a predefined type checked as the formal check does it.
class VordefiniertTest : public ::testing::Test {
protected:
    // Xerces has to be initialised before it is used. GoogleTest runs this pair once for each
    // suite, so the table suite derived from this fixture initialises and terminates it again.
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }

    // Zero as the longest length sets no limit: the e-mail row with 20 and 0 is reported as too
    // short, not as too long.
    std::unique_ptr<IFormatDefinition> format(const char* typ, int minLaenge = 0, int maxLaenge = 0) {
        const FormatParameterVordefiniert parameter = {minLaenge, maxLaenge, typ};
        return std::unique_ptr<IFormatDefinition>(
            createFormatDefinition(FORMATART_VORDEFINIERT, &parameter));
    }

    std::int32_t pruefe(const IFormatDefinition& f, const std::string& wert, bool moxa = false,
                        bool utf8 = true, bool ohneMeldung = false) {
        // Takes the settings pointer afresh for each check, so a switch made by
        // konvertiereSteuernummern counts from the next call on.
        const FormatPruefungsKontext kontext(wert, &feld, &ergebnis, ohneMeldung, konvertierung.get(),
                                             &defdaten, nullptr, &daten, moxa, utf8);
        return f.pruefe(kontext, nullptr);
    }

    void konvertiereSteuernummern() {
        DarstellungsInformation info;
        info.setDisplayInformation("KonvertiereSteuernummer", "", "j");
        konvertierung.reset(new KonvertierungsInformation(',', info, 2018));
    }

    RtExternalIdentifier feld{"F", {1, 1}, -2};
    MapDaten daten;
    RecordingErgebnis ergebnis;
    FakeDefdatenSteuernummer defdaten;
    std::unique_ptr<KonvertierungsInformation> konvertierung{
        new KonvertierungsInformation(',', DarstellungsInformation(), 2018)};
};

// One value with the expected return: 0 for passed, 1 for an error, 2 for a test identification
// number.
struct FormatFall {
    const char* typ;
    int minLaenge;
    int maxLaenge;
    const char* wert;
    std::int32_t ergebnis;
    const char* fehlerId;  // "" when nothing is reported
    const char* text;
};

// GoogleTest prints a failing case through this operator and finds it by the type's namespace, so
// both must stay in the same one.
std::ostream& operator<<(std::ostream& os, const FormatFall& f) {
    return os << f.typ << " '" << f.wert << "'";
}

class VordefiniertTabelleTest : public VordefiniertTest,
                                public ::testing::WithParamInterface<FormatFall> {};

TEST_P(VordefiniertTabelleTest, MeldetWasDerVerifierFindet) {
    const FormatFall& fall = GetParam();
    EXPECT_EQ(pruefe(*format(fall.typ, fall.minLaenge, fall.maxLaenge), fall.wert), fall.ergebnis);
    if (std::string(fall.fehlerId).empty()) {
        EXPECT_TRUE(ergebnis.findings.empty());
        return;
    }
    ASSERT_EQ(ergebnis.findings.size(), 1u);
    const RecordingErgebnis::Finding& f = ergebnis.findings[0];
    EXPECT_TRUE(f.fehler);
    EXPECT_EQ(f.regelName, "formalePruefung");
    EXPECT_EQ(f.fehlerId, fall.fehlerId);
    EXPECT_EQ(f.feld, "F");
    EXPECT_EQ(f.text, fall.text);
    EXPECT_EQ(f.kategorie, 1);
    EXPECT_EQ(f.referenziert, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, VordefiniertTabelleTest,
    ::testing::Values(
        FormatFall{"IBAN", 5, 34, "DE89370400440532013000", 0, "", ""},
        FormatFall{"IBAN", 5, 34, "DE89370400440532013001", 1, "ungueltigeIBAN",
                   "Feld '$Pfad:F$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen "
                   "IBAN führt zu einer abweichenden Prüfziffer."},
        // The format's lengths bind only e-mail addresses.
        FormatFall{"IBAN", 5, 10, "DE89370400440532013000", 0, "", ""},
        FormatFall{"BIC", 8, 11, "BOFAUS3N", 1, "ungueltigeBIC",
                   "Feld '$Pfad:F$': Ungültiger BIC: Der angegebene Ländercode ist ungültig oder "
                   "wird aktuell im TARVEK-Verfahren nicht unterstützt."},
        FormatFall{"EMail", 0, 10, "max@test.de", 1, "stringZuLang",
                   "Das Feld '$Pfad:F$' darf maximal 10 Zeichen enthalten."},
        FormatFall{"EMail", 20, 0, "max@test.de", 1, "stringZuKurz",
                   "Das Feld '$Pfad:F$' muss mindestens 20 Zeichen enthalten."},
        FormatFall{"EMail", 0, 11, "max@test.de", 0, "", ""},
        FormatFall{"EMail", 0, 10, "max@test", 1, "ungueltigeEmail",
                   "Feld '$Pfad:F$': ungültige E-Mail-Adresse."},
        FormatFall{"IDNr", 11, 11, "12345678911", 0, "", ""},
        FormatFall{"IDNr", 11, 11, "12345678912", 1, "ungueltigeIDNummer",
                   "Feld '$Pfad:F$': Ungültige Identifikationsnummer."},
        // A valid number beginning with 0 is a test number: result 2, one report.
        FormatFall{"IDNr", 11, 11, "02345678901", 2, "testIDNummer",
                   "Feld '$Pfad:F$' ist eine Test-Identifikationsnummer und nur für den "
                   "Testbetrieb zugelassen."},
        FormatFall{"IDNr", 11, 11, "02345678902", 1, "ungueltigeIDNummer",
                   "Feld '$Pfad:F$': Ungültige Identifikationsnummer."},
        FormatFall{"Steuernummer", 13, 13, "1127012345671", 0, "", ""},
        FormatFall{"Steuernummer", 13, 13, "1127012345670", 1, "ungueltigeSteuernummer",
                   "Feld '$Pfad:F$': Sie haben eine ungültige Steuernummer angegeben."},
        FormatFall{"Bundesfinanzamtsnummer", 4, 4, "123", 1, "ungueltigeBundesfinanzamtsnummer",
                   "Feld '$Pfad:F$': Ungültige Bundesfinanzamtsnummer: Der formale Aufbau der "
                   "angegebenen Bundesfinanzamtsnummer ist ungültig. Die Bundesfinanzamtsnummer "
                   "ist als vierstellige Zahl anzugeben."},
        FormatFall{"UStIdNr", 0, 0, "FR1234", 1, "ungueltigeUStIDNr",
                   "Feld '$Pfad:F$': Ungültige UStIDNr: Der formale Aufbau der angegebenen "
                   "UStIDNr ist ungültig. Die UStIDNr muss nach dem zweistelligen Länderkürzel "
                   "mindestens 5 Zeichen enthalten."}));

// Includes values that fail without Moxa, such as XX as a country, so a 0 proves that the check
// was skipped. The IBAN needs no tax-office definitions and is therefore still checked.
TEST_F(VordefiniertTest, UnterMoxaWerdenDefinitionsgebundeneTypenNichtGeprueft) {
    EXPECT_EQ(pruefe(*format("Steuernummer"), "1127012345670", true), 0);
    EXPECT_EQ(pruefe(*format("Bundesfinanzamtsnummer"), "12", true), 0);
    EXPECT_EQ(pruefe(*format("Bundessteuernummer"), "1127012345671", true), 0);
    EXPECT_EQ(pruefe(*format("Laenderkuerzel"), "XX", true), 0);
    EXPECT_TRUE(ergebnis.findings.empty());
    EXPECT_EQ(pruefe(*format("IBAN"), "DE89370400440532013001", true), 1);
    ASSERT_EQ(ergebnis.findings.size(), 1u);
    EXPECT_EQ(ergebnis.findings[0].fehlerId, "ungueltigeIBAN");
}

// The digits 911601234567 give the weighted sum 95, four short of 99, so the valid ending is 4 and
// the 0 fails. XX is not among the fake's country codes.
TEST_F(VordefiniertTest, DefinitionsgebundeneTypenMeldenIhrenText) {
    EXPECT_EQ(pruefe(*format("Bundessteuernummer"), "9116012345670"), 1);
    EXPECT_EQ(pruefe(*format("Laenderkuerzel"), "XX"), 1);
    ASSERT_EQ(ergebnis.findings.size(), 2u);
    EXPECT_EQ(ergebnis.findings[0].text,
              "Feld '$Pfad:F$': Sie haben eine ungültige Bundessteuernummer angegeben.");
    EXPECT_EQ(ergebnis.findings[1].fehlerId, "ungueltigesLaenderkuerzel");
}

// The last argument only silences the report; errors still return 1 and the test number 2.
TEST_F(VordefiniertTest, OhneMeldungBleibtDasErgebnis) {
    EXPECT_EQ(pruefe(*format("IBAN"), "DE89370400440532013001", false, true, true), 1);
    EXPECT_EQ(pruefe(*format("IDNr"), "02345678901", false, true, true), 2);
    EXPECT_EQ(pruefe(*format("EMail", 0, 5), "max@test.de", false, true, true), 1);
    EXPECT_TRUE(ergebnis.findings.empty());
}

// In 27/123/45671@11 the part after @ is the Land, 27 the office, 123 group 2, 4567 group 3 and 1
// the check digit. The internal form joins them as 11, 27, a constant 0, 123, 4567 and 1, giving
// 1127012345671.
TEST_F(VordefiniertTest, SteuernummerInAnzeigeformWirdVorDerPruefungGewandelt) {
    konvertiereSteuernummern();
    const std::unique_ptr<IFormatDefinition> f = format("Steuernummer", 13, 13);
    EXPECT_EQ(pruefe(*f, "27/123/45671@11"), 0);
    EXPECT_TRUE(ergebnis.findings.empty());
    // Converted, then the check digit fails.
    EXPECT_EQ(pruefe(*f, "27/123/45670@11"), 1);
    // Not convertible: the conversion's message, the check does not run.
    EXPECT_EQ(pruefe(*f, "27-123-45671@11"), 1);
    // Only the two failures count. A failed conversion and a failed check digit look the same to
    // the user: same error id, same text.
    ASSERT_EQ(ergebnis.findings.size(), 2u);
    for (const RecordingErgebnis::Finding& finding : ergebnis.findings) {
        EXPECT_EQ(finding.fehlerId, "ungueltigeSteuernummer");
        EXPECT_EQ(finding.text, "Feld '$Pfad:F$': Sie haben eine ungültige Steuernummer angegeben.");
    }
    // A value without "@" is not a display form at all.
    EXPECT_THROW(pruefe(*f, "1127012345671"), std::runtime_error);
    // The federal tax number converts as it is.
    EXPECT_EQ(pruefe(*format("Bundessteuernummer"), "9116012345674"), 0);
}

// The two values take different paths to their text: the tax number fails in the conversion, whose
// message is transcoded before the report, while the IBAN fails in the verifier.
TEST_F(VordefiniertTest, MeldungenOhneUtf8InIso885915) {
    konvertiereSteuernummern();
    EXPECT_EQ(pruefe(*format("Steuernummer"), "27-123-45671@11", false, false), 1);
    EXPECT_EQ(pruefe(*format("IBAN"), "DE89370400440532013001", false, false), 1);
    ASSERT_EQ(ergebnis.findings.size(), 2u);
    // FC is ü in ISO 8859-15. The escape ends there only because the following l is not a
    // hexadecimal digit.
    EXPECT_EQ(ergebnis.findings[0].text,
              "Feld '$Pfad:F$': Sie haben eine ung\xFCltige Steuernummer angegeben.");
    EXPECT_NE(ergebnis.findings[1].text.find("Ung\xFCltige IBAN"), std::string::npos);
}

TEST_F(VordefiniertTest, Konvertiere) {
    const std::unique_ptr<IFormatDefinition> f = format("Steuernummer");
    // Switched off: nothing converts.
    EXPECT_EQ(f->konvertiere("1127012345671", konvertierung.get(), true, &defdaten), "1127012345671");
    konvertiereSteuernummern();
    EXPECT_EQ(f->konvertiere("1127012345671", konvertierung.get(), true, &defdaten),
              "27/123/45671@11");
    EXPECT_EQ(f->konvertiere("27/123/45671@11", konvertierung.get(), false, &defdaten),
              "1127012345671");
    // Dashes do not fit the slashes of Land 11, so the conversion fails and the input comes back
    // unchanged, without an exception.
    EXPECT_EQ(f->konvertiere("27-123-45671@11", konvertierung.get(), false, &defdaten),
              "27-123-45671@11");
    EXPECT_EQ(format("IBAN")->konvertiere("de89", konvertierung.get(), true, &defdaten), "de89");

    // Even the unknown name gets this message, since the empty value is caught before any lookup
    // of the type.
    for (const char* typ : {"Steuernummer", "IBAN", "Unbekannt"}) {
        const KonvertierungsErgebnis leer =
            VordefinierterTypPruefer(typ).konvertiere("", konvertierung.get(), false, &defdaten);
        EXPECT_EQ(leer.wert, "");
        EXPECT_EQ(leer.meldung, "Wert mit der Laenge 0 wird nicht konvertiert.") << typ;
    }
}

TEST_F(VordefiniertTest, AttributeArtNullwertUndOrdnung) {
    const std::unique_ptr<IFormatDefinition> f = format("IBAN", 5, 34);
    EXPECT_EQ(boost::any_cast<std::string>(f->getAttribut("Feldtyp")), "IBAN");
    // any_cast throws when the stored type is not exactly int, so this fixes the type as well as
    // the value.
    EXPECT_EQ(boost::any_cast<int>(f->getAttribut("MinLaenge")), 5);
    EXPECT_EQ(boost::any_cast<int>(f->getAttribut("MaxLaenge")), 34);
    EXPECT_TRUE(f->getAttribut("Muster").empty());
    // Same address: these unknown names share one empty attribute object.
    EXPECT_EQ(&f->getAttribut("Muster"), &f->getAttribut("X"));
    EXPECT_EQ(f->getFormatArt(), 6);
    EXPECT_EQ(f->getNullwert(nullptr, DarstellungsInformation()), "");
    // Case does not count. By character codes a (97) would come after B (66), yet the expected
    // result for that pair is -1.
    EXPECT_EQ(f->vergleiche("de12", "DE12"), 0);
    EXPECT_EQ(f->vergleiche("a", "B"), -1);
    EXPECT_EQ(f->vergleiche("b", "A"), 1);
}

// Type names are case-sensitive, so iban is unknown although IBAN exists. Creating the format
// still succeeds. The exceptions are caught by hand because EXPECT_THROW would not compare their
// texts, and ADD_FAILURE marks the case that nothing was thrown.
TEST_F(VordefiniertTest, UnbekannterTypScheitertErstBeimWert) {
    const std::unique_ptr<IFormatDefinition> f = format("iban");
    ASSERT_NE(f, nullptr);
    try {
        pruefe(*f, "DE89370400440532013000");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Ungueltiger Vordefinierter Typ");
    }
    try {
        VordefinierterTypPruefer("iban").getFehlerId();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "FeldtypName nicht unterstuetzt!");
    }
    EXPECT_EQ(VordefinierterTypPruefer("IBAN").getFehlerId(), "ungueltigeIBAN");
}

TEST(FormatDefinitionVordefiniertFabrikTest, DieFabrikErzeugtDasFormatUeberDenErzeuger) {
    registriereFormatDefinitionVordefiniert();
    const FormatParameterVordefiniert parameter = {4, 4, "Bundesfinanzamtsnummer"};
    const std::unique_ptr<IFormatDefinition> f(
        createFormatDefinition(FORMATART_VORDEFINIERT, &parameter));
    EXPECT_NE(dynamic_cast<FormatDefinitionVordefiniert*>(f.get()), nullptr);
    // Setting a creator returns the one set before. Getting the same function back shows that it
    // was already in place, and setting it again leaves the state as it was.
    EXPECT_EQ(setzeErzeugerVordefiniert(&erzeugeFormatDefinitionVordefiniert),
              &erzeugeFormatDefinitionVordefiniert);
}

}  // namespace
}  // namespace tarvekrules_35_0
