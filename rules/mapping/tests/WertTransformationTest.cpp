/*
 * Checks how a field value is converted for another field: conversion kinds are parsed from names
 * and turned back into them, a transformation is chosen by the source field's type, and it
 * rewrites the text for the target field. The central table holds source field, target field,
 * value, kind and expected text per row, and a single loop runs it. Further tests cover constants,
 * kinds a type refuses, a source date that lacks a part, and the helpers that pad and strip
 * decimals.
 */
#include "rules/mapping/WertTransformation.h"

#include "ZuordnungFakes.h"

#include <gtest/gtest.h>

namespace zuordnung_test {
namespace {

using namespace Konvertierungsarten;

// Parsing ignores case, and an empty text means the same as "none". The way back gives one
// canonical name, which must parse to the same code again.
TEST(Konvertierungsart, NamenUndCodes) {
    const struct {
        const char* text;
        Konvertierungsart art;
    } faelle[] = {{"runden", RUNDEN},
                  {"", KEINE_KONVERTIERUNG},
                  {"none", KEINE_KONVERTIERUNG},
                  {"NONE", KEINE_KONVERTIERUNG},
                  {"Aufrunden", AUFRUNDEN},
                  {"ABRUNDEN", ABRUNDEN},
                  {"truncate", TRUNCATE},
                  {"vorzeichen_wechsel", VORZEICHEN_WECHSEL},
                  {"AUFRUNDEN_UND_VORZEICHEN_WECHSEL", AUFRUNDEN_UND_VORZEICHEN_WECHSEL},
                  {"ABRUNDEN_UND_VORZEICHEN_WECHSEL", ABRUNDEN_UND_VORZEICHEN_WECHSEL},
                  {"RUNDEN_UND_VORZEICHEN_WECHSEL", RUNDEN_UND_VORZEICHEN_WECHSEL},
                  {"WERTE_ZUORDNUNG", WERTE_ZUORDNUNG},
                  {"folge_jahr", FOLGE_JAHR},
                  {"KONSTANTE_ZUORDNUNG", KONSTANTE_ZUORDNUNG}};
    for (const auto& f : faelle) {
        EXPECT_EQ(f.art, parseKonvertierungsart(f.text)) << f.text;
        if (*f.text != '\0') {
            EXPECT_TRUE(parseKonvertierungsart(getKonvertierungsartName(f.art)) == f.art) << f.text;
        }
    }
    EXPECT_EQ("NONE", getKonvertierungsartName(KEINE_KONVERTIERUNG));
    // The whole text has to match: a trailing blank is not trimmed and a mere beginning such as
    // "RUND" is not completed.
    for (const char* falsch : {"xyz", "RUNDEN ", "RUND"}) {
        try {
            parseKonvertierungsart(falsch);
            // Reached only when nothing was thrown; without it a call that wrongly succeeds would
            // let the test pass.
            ADD_FAILURE() << falsch;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string("Die Konvertierungsart '") + falsch + "' wird nicht unterstuetzt.", e.what());
        }
    }
    // Both values lie outside the known codes, one above and one below, so the name lookup has to
    // refuse them.
    for (const Konvertierungsart code : {12, -1}) {
        try {
            getKonvertierungsartName(code);
            ADD_FAILURE() << code;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ("Unbekannte KovnertierungsArt.", e.what());
        }
    }
}

TEST(WertTransformationWahl, NachFeldtyp) {
    // Addresses are compared, not contents: types that convert alike must yield the very same
    // shared object, and types that convert differently must not.
    const WertTransformation& string = getWertTransformation("String");
    EXPECT_EQ(&string, &getWertTransformation("NichtAbgeschlosseneEnumeration"));
    EXPECT_NE(&string, &getWertTransformation("Enumeration"));
    EXPECT_EQ(&getWertTransformation("Zahl"), &getWertTransformation("GeldBetragMitCent"));
    EXPECT_EQ(&getWertTransformation("Zahl"), &getWertTransformation("GeldBetragOhneCent"));
    EXPECT_NE(&getWertTransformation("Datum"), &getWertTransformation("DatumBereich"));
    // The least a listed type allows: leaving the value as it is, or replacing it by a constant.
    // Datum below adds FOLGE_JAHR, while DatumBereich does not.
    const std::set<Konvertierungsart> vordefiniert = {KEINE_KONVERTIERUNG, KONSTANTE_ZUORDNUNG};
    for (const char* typ : {"EMail", "BIC", "IBAN", "Bundesfinanzamtsnummer", "Laenderkuerzel", "Steuernummer",
                            "UStIdNr", "DATUM_MMJJ", "DATUM_TTMMJJ", "Bundessteuernummer", "deutscheUStIdNr",
                            "Verfahrenskennung", "Registrierungsnummer", "IDNr"}) {
        EXPECT_EQ(&getWertTransformation("IBAN"), &getWertTransformation(typ)) << typ;
    }
    EXPECT_EQ(vordefiniert, getWertTransformation("IBAN").getErlaubteKonvertierungsarten());
    EXPECT_EQ((std::set<Konvertierungsart>{KEINE_KONVERTIERUNG, KONSTANTE_ZUORDNUNG}),
              getWertTransformation("DatumBereich").getErlaubteKonvertierungsarten());
    EXPECT_EQ((std::set<Konvertierungsart>{KEINE_KONVERTIERUNG, FOLGE_JAHR, KONSTANTE_ZUORDNUNG}),
              getWertTransformation("Datum").getErlaubteKonvertierungsarten());
    // The predefined types without a transformation, and names that differ in case.
    for (const char* typ : {"FAMKASchluessel", "FAMKASchluesselNurNumerischerTeil", "string", "", "Iban"}) {
        try {
            getWertTransformation(typ);
            ADD_FAILURE() << typ;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string("Der Feldtyp '") + typ + "' wird nicht unterstuetzt.", e.what());
        }
    }
}

// One row of the conversion table. The field type of quelle selects the transformation, wert is
// written in the notation of quelle, and erwartet in that of ziel wherever the conversion takes
// effect.
struct Fall {
    const char* beschreibung;
    FakeFeld quelle;
    FakeFeld ziel;
    std::string wert;
    Konvertierungsart art;
    bool negativAufNull;
    std::string erwartet;
};

// The format matters on both sides: the source's tells how the text is read, the target's how it
// is written.
FakeFeld datum(const std::string& name, const std::string& typ, const std::string& format) {
    return feld(name, typ).setze(IMetaFeld::KEY_Format, format);
}

// The texts for true and false belong to the field, so a conversion goes from the source's text by
// its meaning to the target's text: "J" in one field becomes "ja" in another.
FakeFeld jaNein(const std::string& name, const std::string& typ, const std::string& wahr, const std::string& falsch) {
    return feld(name, typ).setze(IMetaFeld::KEY_WertWahr, wahr).setze(IMetaFeld::KEY_WertFalsch, falsch);
}

// Maps just "A" to "1", which leaves "B" free to show that a value without an entry passes through
// unchanged.
FakeFeld enumeration() {
    FakeFeld f = feld("E", "Enumeration");
    f.wertZuordnung = {{"A", "1"}};
    return f;
}

std::vector<Fall> faelle() {
    // Rounding goes to a whole number, and the target's places are filled afterwards: 12.345 gives
    // 12 and then 12,00, or 13,00 with AUFRUNDEN. A half is rounded up before the sign changes, so
    // 12.5 ends as -13,00.
    const FakeFeld zahlPunkt = feld("Betrag", "Zahl", '.');
    const FakeFeld zahlKomma = feld("Betrag", "GeldBetragMitCent", ',');
    // Without a conversion, decimals are padded but not cut: 7 becomes 7,00, whereas 12.345 keeps
    // its three places as 12,345.
    const FakeFeld cent = feld("Z", "GeldBetragMitCent", ',', 2, 2);
    // Takes up to three places, so a plain sign change turns 12.5 into -12,5 and shortens 1.23456
    // to -1,235. The negativAufNull flag looks at the result, not at the input: 12.5 flips to
    // -12.5 and yields 0, while -4.5 flips to a positive amount and survives as 4,50 in the cent
    // field.
    const FakeFeld ganz = feld("Z", "Zahl", ',', 0, 3);
    // Shows that the separator comes from the target: -3,456 rounds to -3 and is written -3.0. A
    // negative result set to zero is padded in the same way, giving 0.0.
    const FakeFeld punktZiel = feld("Z", "Zahl", '.', 1, 1);
    // Here the limit of 10 counts characters, so the two-byte letter at the start counts once and
    // nine more letters fit. The literals in the rows are split after that letter because the
    // following B would otherwise be read as part of the hex escape.
    const FakeFeld text = feld("T", "String", ',', 0, 0, 10, true);
    // Here the limit counts bytes: the first letter uses two of the ten, leaving room for the
    // eight letters B to I.
    const FakeFeld textBytes = feld("T", "String", ',', 0, 0, 10, false);
    // The following year keeps day and month where that date exists; 29.02.2016 becomes
    // 28.02.2017. Year 0000 is not advanced, and a date going into a text field stays unchanged
    // even with FOLGE_JAHR.
    const FakeFeld tag = datum("D", "Datum", "TT.MM.JJJJ");
    const FakeFeld iso = datum("D", "Datum", "JJJJ-MM-TT");
    // A range is rewritten only for another range field; going into a single date field it stays
    // as it is.
    const FakeFeld bereich = datum("B", "DatumBereich", "TT.MM.JJJJ-TT.MM.JJJJ");
    const FakeFeld bereichIso = datum("B", "DatumBereich", "JJJJ.MM.TT-JJJJ.MM.TT");
    // In the yes/no rows, a text that is not the source's true or false value is kept, as "Y" is.
    // So is "N" when the target is a Ja field, which takes over only the true case. The value map
    // applies to the text target; with a number target "A" stays "A".
    return {
        {"runden", zahlPunkt, cent, "12.345", RUNDEN, false, "12,00"},
        {"aufrunden", zahlPunkt, cent, "12.345", AUFRUNDEN, false, "13,00"},
        {"abrunden", zahlPunkt, cent, "12.345", ABRUNDEN, false, "12,00"},
        {"abrunden, Vorzeichen", zahlPunkt, cent, "12.345", ABRUNDEN_UND_VORZEICHEN_WECHSEL, false, "-12,00"},
        {"aufrunden, Vorzeichen", zahlPunkt, cent, "12.345", AUFRUNDEN_UND_VORZEICHEN_WECHSEL, false, "-13,00"},
        {"runden, Vorzeichen", zahlPunkt, cent, "12.5", RUNDEN_UND_VORZEICHEN_WECHSEL, false, "-13,00"},
        {"ohne Konvertierung", zahlPunkt, cent, "12.345", KEINE_KONVERTIERUNG, false, "12,345"},
        {"Vorzeichen mit den Stellen der Quelle", zahlPunkt, ganz, "12.5", VORZEICHEN_WECHSEL, false, "-12,5"},
        {"Vorzeichen, negativ auf null", zahlPunkt, ganz, "12.5", VORZEICHEN_WECHSEL, true, "0"},
        {"Vorzeichen, hoechstens MaxNachkommastellen", zahlPunkt, ganz, "1.23456", VORZEICHEN_WECHSEL, false,
         "-1,235"},
        {"Vorzeichen einer negativen Zahl", zahlPunkt, cent, "-4.5", VORZEICHEN_WECHSEL, true, "4,50"},
        {"Stellen ergaenzt, Punkt als Quelltrenner", zahlPunkt, cent, "7", KEINE_KONVERTIERUNG, false, "7,00"},
        {"Stellen ergaenzt, Komma als Quelltrenner", zahlKomma, cent, "7", KEINE_KONVERTIERUNG, false, "7,00"},
        {"Punkt als Zieltrenner", zahlKomma, punktZiel, "-3,456", RUNDEN, false, "-3.0"},
        {"negativ auf null mit Zieltrenner", zahlKomma, punktZiel, "-3,456", AUFRUNDEN, true, "0.0"},
        {"Ziel ohne Zahlformat", zahlKomma, text, "2,5", RUNDEN, false, "3"},
        {"abschneiden in Zeichen", text, text, "\xC3\x84" "BCDEFGHIJKL", TRUNCATE, false, "\xC3\x84" "BCDEFGHIJ"},
        {"abschneiden in Bytes", text, textBytes, "\xC3\x84" "BCDEFGHIJKL", TRUNCATE, false, "\xC3\x84" "BCDEFGHI"},
        {"kurz genug", text, text, "ABCDEFGHIJ", TRUNCATE, false, "ABCDEFGHIJ"},
        {"Text unveraendert", text, text, "ABCDEFGHIJKL", KEINE_KONVERTIERUNG, false, "ABCDEFGHIJKL"},
        {"Folgejahr am Schalttag", tag, iso, "29.02.2016", FOLGE_JAHR, false, "2017-02-28"},
        {"Folgejahr ohne Jahr", tag, iso, "15.03.0000", FOLGE_JAHR, false, "0000-03-15"},
        {"Folgejahr", tag, iso, "31.12.2018", FOLGE_JAHR, false, "2019-12-31"},
        {"Datum umgestellt", tag, iso, "29.02.2016", KEINE_KONVERTIERUNG, false, "2016-02-29"},
        {"Datum in Text", tag, text, "29.02.2016", FOLGE_JAHR, false, "29.02.2016"},
        {"Bereich unveraendert", bereich, bereich, "01.01.2017-31.12.2017", KEINE_KONVERTIERUNG, false,
         "01.01.2017-31.12.2017"},
        {"Bereich umgestellt", bereich, bereichIso, "01.01.2017-31.12.2017", KEINE_KONVERTIERUNG, false,
         "2017.01.01-2017.12.31"},
        {"Bereich in Datum", bereich, tag, "01.01.2017-31.12.2017", KEINE_KONVERTIERUNG, false,
         "01.01.2017-31.12.2017"},
        {"Ja in Ja", jaNein("J", "Ja", "X", ""), jaNein("Z", "Ja", "J", ""), "X", KEINE_KONVERTIERUNG, false, "J"},
        {"Ja in JaNein", jaNein("J", "Ja", "X", ""), jaNein("Z", "JaNein", "ja", "nein"), "X", KEINE_KONVERTIERUNG,
         false, "ja"},
        {"Ja, anderer Wert", jaNein("J", "Ja", "X", ""), jaNein("Z", "Ja", "J", ""), "Y", KEINE_KONVERTIERUNG, false,
         "Y"},
        {"Ja in Text", jaNein("J", "Ja", "X", ""), text, "X", KEINE_KONVERTIERUNG, false, "X"},
        {"JaNein wahr", jaNein("J", "JaNein", "J", "N"), jaNein("Z", "JaNein", "ja", "nein"), "J", KEINE_KONVERTIERUNG,
         false, "ja"},
        {"JaNein falsch", jaNein("J", "JaNein", "J", "N"), jaNein("Z", "JaNein", "ja", "nein"), "N",
         KEINE_KONVERTIERUNG, false, "nein"},
        {"JaNein falsch in Ja", jaNein("J", "JaNein", "J", "N"), jaNein("Z", "Ja", "ja", ""), "N", KEINE_KONVERTIERUNG,
         false, "N"},
        {"Werte-Zuordnung", enumeration(), text, "A", WERTE_ZUORDNUNG, false, "1"},
        {"Werte-Zuordnung ohne Eintrag", enumeration(), text, "B", WERTE_ZUORDNUNG, false, "B"},
        {"Enumeration ohne Konvertierung", enumeration(), text, "A", KEINE_KONVERTIERUNG, false, "A"},
        {"Werte-Zuordnung in Zahl", enumeration(), cent, "A", WERTE_ZUORDNUNG, false, "A"},
        {"vordefiniert", feld("I", "IBAN"), text, "DE02120300000000202051", KEINE_KONVERTIERUNG, false,
         "DE02120300000000202051"},
    };
}

TEST(WertTransformation, JedeArt) {
    for (const Fall& f : faelle()) {
        const Konvertierung k(f.art, "", f.negativAufNull);
        // The type is read from the source field because the source, not the target, selects the
        // transformation. The cast throws if the field holds anything but a std::string there.
        const std::string& typ = boost::any_cast<const std::string&>(f.quelle.getWert(IMetaFeld::KEY_Feldtyp));
        EXPECT_EQ(f.erwartet, getWertTransformation(typ).transformiereMitKonvertierung(f.wert, k, &f.quelle, &f.ziel))
            << f.beschreibung;
    }
}

// A constant replaces the value whatever it is. "egal" is neither a number nor a date, so the
// value must not be parsed on this path.
TEST(WertTransformation, KonstanteFuerJedeQuelle) {
    const FakeFeld ziel = feld("Z", "String");
    for (const char* typ : {"String", "Zahl", "Datum", "DatumBereich", "Ja", "JaNein", "Enumeration", "IBAN",
                            "Steuernummer"}) {
        const FakeFeld quelle = feld("Q", typ);
        EXPECT_EQ("X", getWertTransformation(typ).transformiereMitKonvertierung("egal", Konvertierung(std::string("X")),
                                                                               &quelle, &ziel))
            << typ;
    }
}

TEST(WertTransformation, NichtErlaubteArt) {
    // Each kind here is known but not allowed for its type. The message must name the kind and the
    // field, and it ends with a line break.
    const struct {
        const char* typ;
        Konvertierungsart art;
    } faelle[] = {{"Zahl", FOLGE_JAHR}, {"String", WERTE_ZUORDNUNG}, {"DatumBereich", FOLGE_JAHR},
                  {"JaNein", TRUNCATE}, {"IBAN", RUNDEN},             {"Datum", TRUNCATE}};
    const FakeFeld ziel = feld("Z", "String");
    for (const auto& f : faelle) {
        const FakeFeld quelle = feld("Betrag", f.typ);
        try {
            getWertTransformation(f.typ).transformiereMitKonvertierung("1", Konvertierung(f.art), &quelle, &ziel);
            ADD_FAILURE() << f.typ;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ("Die Konvertierungsart '" + getKonvertierungsartName(f.art) +
                          "' wird fuer das Feld 'Betrag' nicht unterstuetzt\n",
                      e.what())
                << f.typ;
        }
    }
}

TEST(WertTransformation, DatumsteilFehltImQuellformat) {
    // The source format has no year although the target format needs one, so the conversion cannot
    // be completed.
    const FakeFeld quelle = datum("D", "Datum", "TT.MM.");
    const FakeFeld ziel = datum("D", "Datum", "JJJJ-MM-TT");
    try {
        getWertTransformation("Datum").transformiereMitKonvertierung("01.02.", Konvertierung(KEINE_KONVERTIERUNG),
                                                                     &quelle, &ziel);
        ADD_FAILURE();
    } catch (const std::runtime_error&) {
        ADD_FAILURE() << "a missing date part is not a runtime error";
    } catch (const std::exception&) {
    }
}

TEST(Nachkommastellen, FuellenUndEntfernen) {
    // The number is a lower bound for both helpers. Filling never shortens, so 1.50000 with 2
    // stays as it is; stripping removes only zeros beyond the bound, giving 1.50, and does not pad
    // 7. Both keep the separator found in the text; where there is none, filling uses a point, and
    // with 0 places it adds none. Stripping 2,000 down to 0 places drops the separator too.
    const struct {
        const char* text;
        int n;
        const char* gefuellt;
        const char* ohneNullen;
    } faelle[] = {{"7", 2, "7.00", "7"},          {"7", 0, "7", "7"},           {"1,5", 3, "1,500", "1,5"},
                  {"1.50000", 2, "1.50000", "1.50"}, {"2,000", 0, "2,000", "2"}, {"-0.10", 1, "-0.10", "-0.1"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(f.gefuellt, fuelleNachkommastellen(f.text, f.n)) << f.text;
        EXPECT_EQ(f.ohneNullen, entferneNachkommaNullen(f.text, f.n)) << f.text;
    }
}

}  // namespace
}  // namespace zuordnung_test
