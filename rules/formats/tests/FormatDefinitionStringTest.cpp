/*
 * Tests text formats built from three kinds of record: free text with lengths and pattern, a
 * closed list of values and an open list. pruefeFaelle sends values through one Pruefung and
 * compares return code, error id and message, so the expected ids also fix which check reports
 * first. The display setting KonvertiereEnumerationen decides whether a closed list with display
 * values is checked against those or against the stored values. The remaining tests cover
 * conversion, order, categories and attributes.
 */
#include "rules/formats/FormatDefinitionString.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/formats/tests/FormatTestHilfen.h"

namespace {

using namespace tarvekrules_35_0;
using formats_test::Pruefung;
using formats_test::darstellung;

// The lists carry no count; the closing nullptr marks their end and must stay last.
const char* const NUR_01[] = {"01", nullptr};
const char* const WERTE[] = {"B", "A", "C", nullptr};
// Matched to WERTE by position: Alpha at index 1 is the display text of A. Reordering one array
// alone changes the pairs.
const char* const ANZEIGE[] = {"Beta", "Alpha", "Gamma", nullptr};
const char* const KATEGORIEN[] = {"farbe", "form", nullptr};
// Flat table with one entry per category for each value in turn. For A at index 1 and two
// categories, farbe is entry 1 * 2 + 0 = 2, gelb, and form is entry 3, eckig.
const char* const KATEGORIE_WERTE[] = {"rot", "rund", "gelb", "eckig", "blau", "spitz", nullptr};

const FormatParameterString PLZ = {-1, 5, 5, 5, "[0-9]{5}", "Feld $Feld$: $Feld.Wert$ ist keine PLZ",
                                   false, false};
const FormatParameterString TEXT = {2, 5, 0, 5, "", "", false, false};
const FormatParameterString MEHRZEILIG = {0, 0, 0, 0, "[a-z\\n]*", "falsch", false, true};
const FormatParameterEnumeration NUR_01_ENUM = {"Nur 01 erlaubt", NUR_01, nullptr, nullptr, nullptr,
                                                "sv"};
const FormatParameterEnumeration MIT_ANZEIGE = {"Unbekannter Wert $Feld.Wert$", WERTE, ANZEIGE,
                                                KATEGORIEN, KATEGORIE_WERTE, nullptr};
const FormatParameterNichtAbgeschlosseneEnumeration OFFEN = {4, WERTE};

// utf8 decides how the length is measured, in characters when true and in bytes when false. For an
// accepted value fehlerId and text are empty.
struct Fall {
    std::string wert;
    bool utf8;
    int ergebnis;
    std::string fehlerId;
    std::string text;
};

void pruefeFaelle(const IFormatDefinition& format, const std::vector<Fall>& faelle,
                  const DarstellungsInformation& info = DarstellungsInformation()) {
    // One Pruefung serves the whole list, so an accepted value that follows a rejected one must
    // leave no old error id or text behind.
    Pruefung pruefung(info);
    for (const Fall& fall : faelle) {
        EXPECT_EQ(fall.ergebnis, pruefung.pruefe(format, fall.wert, fall.utf8)) << fall.wert;
        EXPECT_EQ(fall.fehlerId, pruefung.fehlerId()) << fall.wert;
        EXPECT_EQ(fall.text, pruefung.text()) << fall.wert;
        if (pruefung.hatBefund()) {
            EXPECT_EQ("formalePruefung", pruefung.befund().regelName);
            EXPECT_EQ(1, pruefung.befund().kategorie);
        }
    }
}

TEST(FormatDefinitionStringTest, TextWithPattern) {
    const FormatDefinitionString format(PLZ);
    pruefeFaelle(format, {
        {"12345", true, 0, "", ""},
        // The pattern fails before the length is looked at.
        {"1234", true, 1, "stringFalschesMuster", "Feld $Feld$: 1234 ist keine PLZ"},
        {"123456", true, 1, "stringFalschesMuster", "Feld $Feld$: 123456 ist keine PLZ"},
    });
}

TEST(FormatDefinitionStringTest, LineBreaksAndLengths) {
    const FormatDefinitionString text(TEXT);
    const std::string zuLang = "Das Feld '$Feld$' darf maximal 5 Zeichen enthalten.";
    // The umlaut literals are split because a hex escape swallows following hex digits, and b and
    // d are such digits. With bytes counted, the same text has length 7 and exceeds the limit of
    // 5.
    pruefeFaelle(text, {
        {"abcde", true, 0, "", ""},
        {"a", true, 1, "stringZuKurz", "Das Feld '$Feld$' muss mindestens 2 Zeichen enthalten."},
        {"abcdef", true, 1, "stringZuLang", zuLang},
        {"ab\ncd", true, 1, "stringMitNewline",
         "Das Feld '$Feld$' darf keine Zeilenumbrüche enthalten."},
        {"ab\rcd", true, 1, "stringMitNewline",
         "Das Feld '$Feld$' darf keine Zeilenumbrüche enthalten."},
        // Five characters, seven bytes.
        {"\xC3\xA4" "bc\xC3\xB6" "d", true, 0, "", ""},
        {"\xC3\xA4" "bc\xC3\xB6" "d", false, 1, "stringZuLang", zuLang},
    });
    // The pattern lets the line break through; the line-break test does not.
    const FormatDefinitionString mehrzeilig(MEHRZEILIG);
    // A limit of 0 means no limit here, as the eleven letters pass.
    pruefeFaelle(mehrzeilig, {
        {"ab\ncd", true, 1, "stringMitNewline",
         "Das Feld '$Feld$' darf keine Zeilenumbrüche enthalten."},
        {"abcdefghijk", true, 0, "", ""},
    });
    // The seventh field permits line breaks, and a minimum of 0 lets empty text pass.
    const FormatParameterString ohneGrenzen = {0, 0, 0, 0, "", "", true, false};
    pruefeFaelle(FormatDefinitionString(ohneGrenzen), {{"", true, 0, "", ""}, {"a\nb", true, 0, "", ""}});
}

TEST(FormatDefinitionStringTest, ClosedEnumeration) {
    const FormatDefinitionString format(NUR_01_ENUM);
    // Entries are compared as whole text, not as numbers, so 1 and 001 do not count as 01.
    const std::vector<Fall> faelle = {
        {"01", true, 0, "", ""},
        {"1", true, 1, "stringFalschesMuster", "Nur 01 erlaubt"},
        {"001", true, 1, "stringFalschesMuster", "Nur 01 erlaubt"},
    };
    pruefeFaelle(format, faelle);
    // Without display values the stored list is tested even when converting.
    pruefeFaelle(format, faelle, darstellung({{"KonvertiereEnumerationen", "j"}}));
    EXPECT_EQ(1, format.getFormatArt());
}

TEST(FormatDefinitionStringTest, EnumerationWithDisplayValues) {
    const FormatDefinitionString format(MIT_ANZEIGE);
    const DarstellungsInformation konvertieren = darstellung({{"KonvertiereEnumerationen", "j"}});
    pruefeFaelle(format, {{"Alpha", true, 0, "", ""},
                          {"A", true, 1, "stringFalschesMuster", "Unbekannter Wert A"}},
                 konvertieren);
    pruefeFaelle(format, {{"A", true, 0, "", ""},
                          {"Alpha", true, 1, "stringFalschesMuster", "Unbekannter Wert Alpha"}});

    const KonvertierungsInformation an(',', konvertieren, 2018);
    const KonvertierungsInformation aus(',', DarstellungsInformation(), 2018);
    EXPECT_EQ("Alpha", format.konvertiere("A", &an, true, nullptr));
    EXPECT_EQ("A", format.konvertiere("Alpha", &an, false, nullptr));
    // A text missing from the list is handed back unchanged in both directions.
    EXPECT_EQ("Z", format.konvertiere("Z", &an, true, nullptr));
    EXPECT_EQ("Z", format.konvertiere("Z", &an, false, nullptr));
    EXPECT_EQ("A", format.konvertiere("A", &aus, true, nullptr));

    EXPECT_EQ("gelb", format.getEnumerationEintrag("A").at("farbe"));
    EXPECT_EQ("spitz", format.getEnumerationEintrag("C").at("form"));
    EXPECT_TRUE(format.getEnumerationEintrag("Z").empty());
    // The cast to a reference refers into the attribute instead of copying the map. The type named
    // here must match the stored one exactly, or boost::bad_any_cast is thrown.
    const auto& kategorien = boost::any_cast<const FormatDefinitionString::KategorieMap&>(
        format.getAttribut("EnumerationCategoryValues"));
    EXPECT_EQ(3u, kategorien.size());
    EXPECT_TRUE(FormatDefinitionString(NUR_01_ENUM).getEnumerationEintrag("01").empty());
}

TEST(FormatDefinitionStringTest, OpenEnumerationAcceptsAnyShortValue) {
    // The list does not restrict the input: nix is not in it and passes. What remains is the limit
    // of 4, which lang! exceeds with 5 characters, and the ban on line breaks.
    const FormatDefinitionString format(OFFEN);
    pruefeFaelle(format, {
        {"B", true, 0, "", ""},
        {"nix", true, 0, "", ""},
        {"lang!", true, 1, "stringZuLang", "Das Feld '$Feld$' darf maximal 4 Zeichen enthalten."},
        {"a\nb", true, 1, "stringMitNewline",
         "Das Feld '$Feld$' darf keine Zeilenumbrüche enthalten."},
    });
    EXPECT_EQ(4, format.getMaxLaenge());
    EXPECT_EQ(-1, format.getMinLaenge());
}

TEST(FormatDefinitionStringTest, Order) {
    const FormatParameterEnumeration ba = {"falsch", WERTE, nullptr, nullptr, nullptr, nullptr};
    const FormatDefinitionString liste(ba);
    // Values rank by their position in the list, not alphabetically: B at 0 comes before A at 1.
    // Unlisted values come after the listed ones and tie with each other.
    EXPECT_EQ(-1, liste.vergleiche("B", "A"));
    EXPECT_EQ(1, liste.vergleiche("A", "B"));
    EXPECT_EQ(1, liste.vergleiche("X", "C"));
    EXPECT_EQ(0, liste.vergleiche("X", "Y"));

    const FormatDefinitionString frei(TEXT);
    // Free text ignores case: abc comes before ABD, while a comparison by character code would put
    // the capital A (65) before a (97).
    EXPECT_EQ(-1, frei.vergleiche("abc", "ABD"));
    EXPECT_EQ(1, frei.vergleiche("ABD", "abc"));
    EXPECT_EQ(0, frei.vergleiche("abc", "ABC"));
    // The open list has no message text, so it orders as free text.
    EXPECT_EQ(-1, FormatDefinitionString(OFFEN).vergleiche("b", "C"));
}

TEST(FormatDefinitionStringTest, Attributes) {
    const FormatDefinitionString text(PLZ);
    EXPECT_EQ("String", boost::any_cast<std::string>(text.getAttribut("Feldtyp")));
    // any_cast demands the exact stored type. The record's minimum of -1 is reported as the long
    // 1, a set minimum such as the 2 in TEXT as an int, so a caller must handle both.
    EXPECT_EQ(1L, boost::any_cast<long>(text.getAttribut("MinLaenge")));
    EXPECT_EQ(5, boost::any_cast<int>(text.getAttribut("MaxLaenge")));
    EXPECT_EQ("[0-9]{5}", boost::any_cast<std::string>(text.getAttribut("Muster")));
    EXPECT_FALSE(boost::any_cast<bool>(text.getAttribut("Zeilenumbruch")));
    // The SValue of a text format is present but holds empty text, whereas an attribute that does
    // not apply gives an empty boost::any.
    EXPECT_EQ("", boost::any_cast<std::string>(text.getAttribut("SValue")));
    EXPECT_TRUE(text.getAttribut("EnumerationWerte").empty());
    EXPECT_EQ(2, boost::any_cast<int>(FormatDefinitionString(TEXT).getAttribut("MinLaenge")));
    EXPECT_TRUE(FormatDefinitionString(TEXT).getAttribut("Muster").empty());
    EXPECT_TRUE(FormatDefinitionString(TEXT).getAttribut("Fehlertext").empty());
    EXPECT_TRUE(FormatDefinitionString(MEHRZEILIG).isNoValueValidation());
    EXPECT_EQ("", text.getNullwert(nullptr, DarstellungsInformation()));

    // Unknown names share the one empty attribute.
    EXPECT_TRUE(text.getAttribut("Unbekannt").empty());
    EXPECT_EQ(&text.getAttribut("Unbekannt"), &text.getAttribut("Anders"));

    const FormatDefinitionString liste(MIT_ANZEIGE);
    EXPECT_EQ("Enumeration", boost::any_cast<std::string>(liste.getAttribut("Feldtyp")));
    EXPECT_EQ(1, boost::any_cast<int>(liste.getAttribut("MinLaenge")));
    EXPECT_EQ(-1, boost::any_cast<int>(liste.getAttribut("MaxLaenge")));
    EXPECT_TRUE(liste.getAttribut("Zeilenumbruch").empty());
    EXPECT_EQ(std::vector<std::string>({"Beta", "Alpha", "Gamma"}),
              boost::any_cast<std::vector<std::string> >(
                  liste.getAttribut("EnumerationOberflaechenwerte")));
    EXPECT_EQ("sv", boost::any_cast<std::string>(
                        FormatDefinitionString(NUR_01_ENUM).getAttribut("SValue")));

    const FormatDefinitionString offen(OFFEN);
    EXPECT_EQ("NichtAbgeschlosseneEnumeration",
              boost::any_cast<std::string>(offen.getAttribut("Feldtyp")));
    // Three entries: the closing nullptr is not carried over into the vector.
    EXPECT_EQ(3u, boost::any_cast<std::vector<std::string> >(offen.getAttribut("EnumerationWerte"))
                      .size());
    EXPECT_TRUE(offen.getAttribut("EnumerationOberflaechenwerte").empty());
    EXPECT_TRUE(offen.getAttribut("Fehlertext").empty());
}

}  // namespace
