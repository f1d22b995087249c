/*
 * Checks error texts looked up by number or by predefined id, their encodings, and the way
 * findings are reported. The lookup tests query the default and Moxa tables directly and compare
 * wordings or exception messages. The reporting tests pass a context that points at the fixture's
 * field, result sink and data, then inspect what arrived in the sink and which result code came
 * back.
 */
#include "rules/FehlerLookup.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "rules/FormatPruefungsKontext.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/tests/RuntimeFakes.h"

namespace {

using namespace tarvekrules_35_0;
using kelo_rules_test::MapDaten;
using kelo_rules_test::RecordingErgebnis;

class FehlerLookupTest : public ::testing::Test {
protected:
    // Xerces has to be initialised before its use and each Initialize paired with a Terminate;
    // doing it per suite avoids repeating it for every test.
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }

    // The context receives addresses of fixture members, so it must not outlive the test.
    // GoogleTest builds a new fixture for each test, which keeps findings from carrying over.
    FormatPruefungsKontext kontext(const std::string& wert, bool ohneMeldung) {
        return FormatPruefungsKontext(wert, &feld, &ergebnis, ohneMeldung, nullptr, nullptr, nullptr,
                                      &daten, false, true);
    }

    RtExternalIdentifier feld{"Kz81", {1, 1}, -2};
    RecordingErgebnis ergebnis;
    MapDaten daten;
};

// Turns an expected exception into its message so that it can be compared as a string. "kein
// Fehler" shows that nothing was thrown; exceptions not derived from std::runtime_error pass
// through.
std::string fehlerText(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "kein Fehler";
}

TEST_F(FehlerLookupTest, FormalTextsRepeatTheirOriginals) {
    const DefaultFehlerLookup& lookup = getDefaultFehlerLookup();
    // Number 0 is accepted and has an empty text in both tables.
    EXPECT_EQ("", lookup.getFehlertextFormal(0));
    EXPECT_EQ("", getMoxaFehlerLookup().getFehlertextFormal(0));
    // Each pair holds a number and the number whose text it repeats. Comparing the two lookups
    // keeps the test independent of the wording; the text of 47, and so of 19, is spelled out
    // further down.
    const struct {
        int nummer;
        int wie;
    } wiederholungen[] = {{9, 1},   {10, 8},  {27, 13}, {28, 14}, {29, 17}, {30, 18},
                          {31, 19}, {32, 20}, {33, 21}, {36, 24}, {39, 11}, {40, 12},
                          {41, 17}, {42, 18}, {43, 19}, {44, 20}, {45, 21}, {46, 18},
                          {47, 19}};
    for (const auto& w : wiederholungen) {
        EXPECT_EQ(lookup.getFehlertextFormal(w.wie), lookup.getFehlertextFormal(w.nummer))
            << w.nummer;
    }
    EXPECT_EQ("Das Feld '$<fieldName>$' darf maximal <maxLength> Zeichen enthalten.",
              lookup.getFehlertextFormal(47));
    EXPECT_EQ("Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur für den "
              "Testbetrieb zugelassen.",
              lookup.getFehlertextFormal(MELDUNG_TEST_ID_NUMMER));
}

TEST_F(FehlerLookupTest, FormalNumbersOutsideTheTableRaise) {
    // The line break at the end belongs to the message.
    EXPECT_EQ("Unbekannte fehlerId '-1'\n",
              fehlerText([] { getDefaultFehlerLookup().getFehlertextFormal(-1); }));
    EXPECT_EQ("Unbekannte fehlerId '86'\n",
              fehlerText([] { getMoxaFehlerLookup().getFehlertextFormal(86); }));
}

TEST_F(FehlerLookupTest, MoxaWordsSomeTextsDifferently) {
    const MoxaFehlerLookup& moxa = getMoxaFehlerLookup();
    // Moxa uses one text for 22 and 23, and it differs from the default's 22, whereas number 1
    // reads the same in both.
    EXPECT_EQ(moxa.getFehlertextFormal(22), moxa.getFehlertextFormal(23));
    EXPECT_NE(getDefaultFehlerLookup().getFehlertextFormal(22), moxa.getFehlertextFormal(22));
    EXPECT_EQ(getDefaultFehlerLookup().getFehlertextFormal(1), moxa.getFehlertextFormal(1));
    EXPECT_EQ("Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) sein.",
              moxa.getFehlertextFormal(50));
    // The second argument selects the Moxa table, the third asks for UTF-8.
    EXPECT_EQ(formalErrorText(50, true, true), moxa.getFehlertextFormal(50));
}

TEST_F(FehlerLookupTest, PredefinedTexts) {
    const DefaultFehlerLookup& lookup = getDefaultFehlerLookup();
    // The default table answers this id with an empty text instead of raising; Moxa has a wording
    // for it.
    EXPECT_EQ("", lookup.getFehlertextVordefiniert(FehlerId::ungueltigeBundessteuernummer, 0));
    EXPECT_EQ("Feld '$<fieldName>$': Die angegebene Bundessteuernummer ist ungültig.",
              getMoxaFehlerLookup().getFehlertextVordefiniert(
                  FehlerId::ungueltigeBundessteuernummer, 0));
    EXPECT_EQ("Feld '$<fieldName>$': ungültige E-Mail-Adresse.",
              lookup.getFehlertextVordefiniert(FehlerId::ungueltigeEmail, 501));
    // The number makes no difference between 501 and 7 for this id, but an IBAN error with 605
    // raises below.
    EXPECT_EQ(lookup.getFehlertextVordefiniert(FehlerId::ungueltigeEmail, 501),
              lookup.getFehlertextVordefiniert(FehlerId::ungueltigeEmail, 7));
    EXPECT_EQ(lookup.getFehlertextVordefiniert(FehlerId::ungueltigeUStIDNr, 905),
              lookup.getFehlertextVordefiniert(FehlerId::ungueltigeDeutscheUStIDNr, 1103));
    EXPECT_EQ(lookup.getFehlertextVordefiniert(FehlerId::ungueltigeRegistrierungsnummer, 1303),
              lookup.getFehlertextVordefiniert(FehlerId::ungueltigeRegistrierungsnummer, 1304));
    EXPECT_EQ("Unbekannte Kombination aus errorKey 'ungueltigeIBAN' und fehlerId '605'\n",
              fehlerText([&] { lookup.getFehlertextVordefiniert(FehlerId::ungueltigeIBAN, 605); }));
    EXPECT_EQ("Unbekannte Kombination aus errorKey 'testIDNummer' und fehlerId '1'\n",
              fehlerText([&] { lookup.getFehlertextVordefiniert(FehlerId::testIDNummer, 1); }));
}

TEST_F(FehlerLookupTest, TextsReachTheCallerInIso885915WhenAsked) {
    const std::string utf8 = formalErrorText(17, false, true);
    const std::string iso = formalErrorText(17, false, false);
    EXPECT_NE(std::string::npos, utf8.find("f\xC3\xBChrende"));
    EXPECT_EQ("Im Feld '$<fieldName>$' sind f\xFChrende Nullen nicht zul\xE4ssig.", iso);
    // The two umlauts take two bytes each in UTF-8 and one in ISO-8859-15.
    EXPECT_EQ(utf8.size() - 2, iso.size());
    // The search text ends at the escape on purpose of syntax: a hex digit directly after it, such
    // as "f", would be read as part of the escape.
    EXPECT_NE(std::string::npos,
              predefinedErrorText(FehlerId::ungueltigeIBAN, 604, false, false).find("Pr\xFC"));
}

TEST_F(FehlerLookupTest, ReportFillsEveryFieldNameAndReportsUnderTheFormalRule) {
    // Both spellings are filled, and the dollar signs around the second one stay: "$<fieldName>$"
    // becomes "$Pfad:Kz81$".
    EXPECT_EQ(1, reportFormalError(FehlerId::zahlZuLang, "<fieldName>: $<fieldName>$",
                                   kontext("1", false)));
    ASSERT_EQ(1u, ergebnis.findings.size());
    const RecordingErgebnis::Finding& f = ergebnis.findings[0];
    EXPECT_TRUE(f.fehler);
    EXPECT_EQ("formalePruefung", f.regelName);
    EXPECT_EQ("zahlZuLang", f.fehlerId);
    EXPECT_EQ("Kz81", f.feld);
    EXPECT_EQ("Pfad:Kz81: $Pfad:Kz81$", f.text);
    EXPECT_EQ(WERT_FEHLER, f.kategorie);
    EXPECT_EQ(1u, f.referenziert);
}

TEST_F(FehlerLookupTest, NoReportFlagKeepsTheSinkEmptyButNotTheResult) {
    // The result code depends on the error, 2 for testIDNummer and 1 for stringZuLang, and is
    // returned even when nothing is recorded.
    EXPECT_EQ(2, reportFormalError(FehlerId::testIDNummer, "x", kontext("1", true)));
    EXPECT_EQ(1, reportFormalError(FehlerId::stringZuLang, "x", kontext("1", true)));
    EXPECT_EQ(2, addFormalError(&ergebnis, FehlerId::testIDNummer, feld, "x", true));
    EXPECT_TRUE(ergebnis.findings.empty());
    // The same call with the flag off adds one finding, so the flag was what kept the sink empty.
    EXPECT_EQ(2, addFormalError(&ergebnis, FehlerId::testIDNummer, feld, "x", false));
    EXPECT_EQ(1u, ergebnis.findings.size());
}

TEST_F(FehlerLookupTest, FieldPlaceholdersOfFormatTexts) {
    // A value placeholder is replaced together with its dollar signs, giving 12, while a field
    // placeholder keeps them around the path.
    EXPECT_EQ("Wert 12 in $Pfad:Kz81$, nochmals 12",
              replaceFieldPlaceholders("Wert $Feld.Wert$ in $Feld$, nochmals $Feld.Wert$",
                                       kontext("12", false)));
    EXPECT_EQ("Pfad:Kz81", feldPfad(kontext("", false)));
}

}  // namespace
