/*
 * Checks number formats, with and without the money flag, against tables of values and the finding
 * each must give. Since a value can break several rules at once, the expected ids also pin the
 * order of the checks. The display setting DezimalTrenner swaps the comma for the point in
 * checking, conversion and zero value. The last test generates short texts and compares the format
 * with formNachMustern, a second statement of the same shape rules as regular expressions.
 */
#include "rules/formats/FormatDefinitionZahl.h"

#include "rules/formats/Regex.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/formats/tests/FormatTestHilfen.h"

namespace {

using namespace tarvekrules_35_0;
using formats_test::Pruefung;
using formats_test::darstellung;

// The money record of most amount fields.
const FormatParameterZahl BETRAG = {true, true, false, 12, 2, 2, -1, 0, -1, 15, true, "", ""};
// A plain number with two decimals, no sign and no limits.
const FormatParameterZahl ZAHL_2 = {false, true, false, -1, 2, -1, -1, 0, -1, 0, false, "", ""};
// Same rules as ZAHL_OHNE_NULL except for the eleventh field, which marks an amount of money. That
// changes the messages and also which finding a text such as -0 gets.
const FormatParameterZahl GANZ_OHNE_NULL = {false, false, true, -1, 0, 0, -1, 0, -1, 0, true, "", ""};
const FormatParameterZahl ZAHL_OHNE_NULL = {false, false, true, -1, 0, 0, -1, 0, -1, 0, false, "",
                                            ""};
// Up to 3 places before and 3 after the separator, 2 to 4 characters in all and values from -1,5
// to 99. The bounds are written as decimal text with a comma.
const FormatParameterZahl GRENZEN = {true, true, true, 3, 0, 3, 2, 2, 4, 4, false, "-1,5", "99"};

struct Fall {
    std::string wert;
    int ergebnis;
    std::string fehlerId;
    std::string text;
};

void pruefeFaelle(const FormatParameterZahl& record, const std::vector<Fall>& faelle,
                  const DarstellungsInformation& info = DarstellungsInformation()) {
    const FormatDefinitionZahl format(record);
    Pruefung pruefung(info);
    for (const Fall& fall : faelle) {
        EXPECT_EQ(fall.ergebnis, pruefung.pruefe(format, fall.wert)) << fall.wert;
        EXPECT_EQ(fall.fehlerId, pruefung.fehlerId()) << fall.wert;
        EXPECT_EQ(fall.text, pruefung.text()) << fall.wert;
    }
}

const std::string BETRAG_FORMAT =
    "Feld '$Feld$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 "
    "Nachkommastellen sein. Leerzeichen oder Punkte sind nicht zulässig.";

TEST(FormatDefinitionZahlTest, MoneyAmountWithCents) {
    // The digit count is looked at before the shape: 1234567890123456 has 16 digits and no
    // separator, and is reported as too long. 1234567890123,00 has exactly 15 digits, passes that
    // check and fails on its 13 places where 12 are allowed. The texts for a plus sign and for a
    // negative zero differ only in one verb, eingetragen against eingegeben, so they cannot share
    // a constant.
    pruefeFaelle(BETRAG, {
        {"1234,56", 0, "", ""},
        {"-0,50", 0, "", ""},
        {"0,00", 0, "", ""},
        {"0,50", 0, "", ""},
        {"1234,5", 1, "zahlFalscheAnzahlNachkommastellen", BETRAG_FORMAT},
        {"1234", 1, "zahlOhneDezimalTrenner", BETRAG_FORMAT},
        {"+5,00", 1, "zahlMitPlus",
         "Feld '$Feld$': Unzulässiges Vorzeichen. Der Betrag 0,00 sowie positive Beträge "
         "müssen ohne Vorzeichen eingetragen werden."},
        {"12a", 1, "zahlHatUngueltigeZeichen", BETRAG_FORMAT},
        {"1.234,56", 1, "zahlHatUngueltigeZeichen", BETRAG_FORMAT},
        {"-0,00", 1, "zahlNullEnthaeltVorzeichen",
         "Feld '$Feld$': Unzulässiges Vorzeichen. Der Betrag 0,00 sowie positive Beträge "
         "müssen ohne Vorzeichen eingegeben werden."},
        {"0123,00", 1, "zahlHatFuehrendeNullen",
         "Im Feld '$Feld$' sind führende Nullen nicht zulässig."},
        {"1234567890123,00", 1, "zahlZuvieleVorkommastellen",
         "Das Feld '$Feld$' darf maximal 12 Vorkommastellen und ein negatives Vorzeichen "
         "enthalten."},
        {"1234567890123456", 1, "stelligkeitZuLang",
         "Das Feld '$Feld$' darf nur maximal 15 Stellen umfassen."},
    });
}

TEST(FormatDefinitionZahlTest, DigitsBeyondSixtyFourBitsAreCountedNotComputed) {
    // Nineteen nines exceed the largest signed 64-bit value, 9223372036854775807, so such a text
    // must be refused by its digit count before it is turned into a number.
    const std::string neunzehn(19, '9');
    const std::string vierzig(40, '9');
    const std::string zuLang = "Das Feld '$Feld$' darf nur maximal 15 Stellen umfassen.";
    pruefeFaelle(ZAHL_2, {
        {neunzehn + ",00", 1, "stelligkeitZuLang", zuLang},
        {"-" + vierzig + "," + vierzig, 1, "stelligkeitZuLang", zuLang},
    });
    // The forty digits also break this record's length of 4 and maximum of 99, yet the digit count
    // answers first, with its own limit of 15.
    pruefeFaelle(GRENZEN, {{vierzig, 1, "stelligkeitZuLang", zuLang}});
}

TEST(FormatDefinitionZahlTest, PlainNumberWithTwoDecimals) {
    // A MaxNachkommastellen of -1 makes the 2 decimals exact, so 5 and 5,0 both fail. The limit of
    // 15 digits applies although the record sets none.
    pruefeFaelle(ZAHL_2, {
        {"5,00", 0, "", ""},
        {"-5,00", 1, "zahlMitVorzeichen",
         "Feld '$Feld$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen "
         "werden."},
        {"5", 1, "zahlOhneDezimalTrenner",
         "Das Feld '$Feld$' muss vom Format '0,00' mit genau 2 Nachkommastellen sein. "
         "Leerzeichen oder Punkte sind nicht zulässig."},
        {"5,0", 1, "zahlFalscheAnzahlNachkommastellen",
         "Das Feld '$Feld$' muss vom Format '0,00' mit genau 2 Nachkommastellen sein. "
         "Leerzeichen oder Punkte sind nicht zulässig."},
        {"1234567890123456", 1, "stelligkeitZuLang",
         "Das Feld '$Feld$' darf nur maximal 15 Stellen umfassen."},
    });
    // With the point as separator the message names it and forbids commas.
    pruefeFaelle(ZAHL_2,
                 {{"5.00", 0, "", ""},
                  {"5,00", 1, "zahlHatUngueltigeZeichen",
                   "Das Feld '$Feld$' muss vom Format '0.00' mit genau 2 Nachkommastellen sein. "
                   "Leerzeichen oder Kommata sind nicht zulässig."}},
                 darstellung({{"DezimalTrenner", "."}}));
}

TEST(FormatDefinitionZahlTest, ZeroWhereNoneIsAllowed) {
    const std::string groesserNull = "Der im Feld '$Feld$' eingegebene Wert muss größer als 0 sein.";
    pruefeFaelle(GANZ_OHNE_NULL, {
        {"0", 1, "zahlIstNull", groesserNull},
        {"-0", 1, "zahlIstNull", groesserNull},
        {"7", 0, "", ""},
        {"7,5", 1, "zahlHatDezimalTrenner",
         "Feld '$Feld$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder "
         "Komma eingetragen werden. Negative Geldbeträge sind nicht zulässig."},
    });
    // Without the money flag the forbidden sign is reported first, so -0 gives zahlMitVorzeichen
    // here and zahlIstNull above. 007 passes because the third field permits leading zeros.
    pruefeFaelle(ZAHL_OHNE_NULL, {
        {"0", 1, "zahlIstNull", groesserNull},
        {"-0", 1, "zahlMitVorzeichen",
         "Feld '$Feld$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen "
         "werden."},
        {"007", 0, "", ""},
        {"7,5", 1, "zahlHatDezimalTrenner",
         "Das Feld '$Feld$' darf nur einen ganzzahligen Wert enthalten."},
    });
}

TEST(FormatDefinitionZahlTest, OptionalDecimalsLengthsAndBounds) {
    // 12,3456 is also longer than 4 characters, but the decimals are checked first. 12,345 keeps
    // to its places and fails on its 6 characters. 1234 is reported for its 4 places, not for
    // exceeding 99. Both bounds are inclusive, as -1,5 and 99 pass.
    pruefeFaelle(GRENZEN, {
        {"1", 1, "zahlZuKurz", "Das Feld '$Feld$' muss mindestens 2 Zeichen enthalten."},
        {"12,5", 0, "", ""},
        {"-1,5", 0, "", ""},
        {"99", 0, "", ""},
        {"12,3456", 1, "zahlFalscheAnzahlNachkommastellen",
         "Das Feld '$Feld$' muss eine Zahl mit 0 bis 3 Nachkommastellen sein. Leerzeichen oder "
         "Punkte sind nicht zulässig."},
        {"1234", 1, "zahlZuvieleVorkommastellen",
         "Das Feld '$Feld$' darf maximal 3 Vorkommastellen und ein negatives Vorzeichen "
         "enthalten."},
        {"12,345", 1, "zahlZuLang", "Das Feld '$Feld$' darf maximal 4 Zeichen enthalten."},
        {"-2", 1, "zahlZuKlein",
         "Der im Feld '$Feld$' eingegebene Wert muss größer oder gleich -1,5 sein."},
        {"100", 1, "zahlZuGross",
         "Der im Feld '$Feld$' eingegebene Wert muss kleiner oder gleich 99 sein."},
    });
}

// The places before the separator are counted up to the separator the data kind uses, with
// and without a sign; zero is zero with any sign or decimals.
TEST(FormatDefinitionZahlTest, PlacesBeforeTheSeparator) {
    // The minus sign does not count as a place: -123,4 has three and passes, -1234,5 has four.
    // 0,01 is not zero, since one digit differs from 0.
    const FormatParameterZahl dreiVorkomma = {true, false, true, 3, 0, 2, -1, 0, -1, 0, false, "", ""};
    const std::string zuviele =
        "Das Feld '$Feld$' darf maximal 3 Vorkommastellen und ein negatives Vorzeichen enthalten.";
    // This record allows a sign, so the text asks for a value unequal to 0; records without signs
    // ask for one greater than 0.
    const std::string null = "Der im Feld '$Feld$' eingegebene Wert muss ungleich 0 sein.";
    pruefeFaelle(dreiVorkomma, {
        {"123", 0, "", ""},
        {"-123", 0, "", ""},
        {"123,45", 0, "", ""},
        {"-123,4", 0, "", ""},
        {"1234", 1, "zahlZuvieleVorkommastellen", zuviele},
        {"-1234,5", 1, "zahlZuvieleVorkommastellen", zuviele},
        {"0,00", 1, "zahlIstNull", null},
        {"-0,0", 1, "zahlIstNull", null},
        {"0,01", 0, "", ""},
    });
    pruefeFaelle(dreiVorkomma, {{"-123.45", 0, "", ""}, {"1234.5", 1, "zahlZuvieleVorkommastellen", zuviele}},
                 darstellung({{"DezimalTrenner", "."}}));
}

TEST(FormatDefinitionZahlTest, NoReportFlagStillAnswersTheError) {
    const FormatDefinitionZahl format(BETRAG);
    Pruefung pruefung;
    // The last argument suppresses only the report; the return value still tells the caller that
    // the value is wrong.
    EXPECT_EQ(1, pruefung.pruefe(format, "+5,00", true, true));
    EXPECT_EQ(1, pruefung.pruefe(format, "12a", true, true));
    EXPECT_FALSE(pruefung.hatBefund());
}

TEST(FormatDefinitionZahlTest, ConversionOrderAndZeroValue) {
    const FormatDefinitionZahl betrag(BETRAG);
    const KonvertierungsInformation punkt(',', darstellung({{"DezimalTrenner", "."}}), 2018);
    const KonvertierungsInformation ohne(',', DarstellungsInformation(), 2018);
    EXPECT_EQ("1234.56", betrag.konvertiere("1234,56", &punkt, true, nullptr));
    EXPECT_EQ("1234,56", betrag.konvertiere("1234.56", &punkt, false, nullptr));
    EXPECT_EQ("1234,56", betrag.konvertiere("1234,56", &ohne, true, nullptr));
    EXPECT_EQ("", betrag.konvertiere("", &punkt, true, nullptr));

    // Compared as numbers: as text, 10,5 would come before 9,75 and 1,0 would differ from 1.
    EXPECT_EQ(1, betrag.vergleiche("10,5", "9,75"));
    EXPECT_EQ(0, betrag.vergleiche("1,0", "1"));
    EXPECT_EQ(-1, betrag.vergleiche("-3", "2"));

    formats_test::FakeMetaDataValidierung meta;
    // The zero value gets as many decimals as the record demands and the separator of the display.
    // Even ZAHL_OHNE_NULL supplies one, although it rejects 0 as input.
    EXPECT_EQ("0,00", betrag.getNullwert(&meta, DarstellungsInformation()));
    EXPECT_EQ("0.00", betrag.getNullwert(&meta, darstellung({{"DezimalTrenner", "."}})));
    EXPECT_EQ("0", FormatDefinitionZahl(ZAHL_OHNE_NULL).getNullwert(&meta, DarstellungsInformation()));
}

TEST(FormatDefinitionZahlTest, Attributes) {
    const FormatDefinitionZahl betrag(BETRAG);
    // The type name follows from the money flag and the decimals: money with 2 decimals is
    // GeldBetragMitCent, money with none GeldBetragOhneCent, and a record without the flag is
    // Zahl.
    EXPECT_EQ("GeldBetragMitCent", boost::any_cast<std::string>(betrag.getAttribut("Feldtyp")));
    EXPECT_EQ(12, boost::any_cast<int>(betrag.getAttribut("Vorkommastellen")));
    EXPECT_EQ(2, boost::any_cast<int>(betrag.getAttribut("MaxNachkommastellen")));
    EXPECT_EQ(15, boost::any_cast<int>(betrag.getAttribut("MaxLaenge")));
    EXPECT_TRUE(boost::any_cast<bool>(betrag.getAttribut("Vorzeichen")));
    EXPECT_EQ(0, betrag.getFormatArt());

    const FormatDefinitionZahl zahl(ZAHL_2);
    EXPECT_EQ("Zahl", boost::any_cast<std::string>(zahl.getAttribut("Feldtyp")));
    // A Vorkommastellen of -1 is reported as no attribute, not as the number -1. An unset
    // MaxNachkommastellen takes the value of Nachkommastellen, here 2.
    EXPECT_TRUE(zahl.getAttribut("Vorkommastellen").empty());
    EXPECT_EQ(2, boost::any_cast<int>(zahl.getAttribut("MaxNachkommastellen")));
    EXPECT_EQ("GeldBetragOhneCent", boost::any_cast<std::string>(
                                        FormatDefinitionZahl(GANZ_OHNE_NULL).getAttribut("Feldtyp")));
    const FormatParameterZahl ohneNachkomma = {false, true, true, 5, -1, -1, -1, 0, -1, 0, false,
                                               "", ""};
    const FormatDefinitionZahl ganz(ohneNachkomma);
    EXPECT_EQ(0, boost::any_cast<int>(ganz.getAttribut("Nachkommastellen")));
    EXPECT_EQ(0, boost::any_cast<int>(ganz.getAttribut("MaxNachkommastellen")));
    EXPECT_TRUE(ganz.getAttribut("Unbekannt").empty());
}

// The format reads a number's shape in one pass. Every short text over the characters that
// matter must get the finding that the shapes written as regular expressions give.
std::string formNachMustern(const FormatParameterZahl& p, const std::string& w, char trenner) {
    // An unescaped point would match any character and let 1x5 pass as a decimal number.
    const std::string sep = trenner == '.' ? "\\." : ",";
    const auto passt = [](const std::string& muster, const std::string& text) {
        RegexMatcher matcher(*RegexCache::get(muster, true), text);
        return matcher.matchesFully();
    };
    // Tested before the general shape, which has no plus and would report +5 as an illegal
    // character. A lone plus without digits does not match here and falls through to that finding.
    if (passt("[+][0-9]+(" + sep + "[0-9]+)?", w)) return "zahlMitPlus";
    if (!passt("[-]?[0-9]+(" + sep + "[0-9]+)?", w)) return "zahlHatUngueltigeZeichen";
    // The text is known here to be digits with optional sign and separator, so no digit from 1 to
    // 9 means the value is zero, as in -0,000.
    if (w.find_first_of("123456789") == std::string::npos && w.find('-') != std::string::npos) {
        return "zahlNullEnthaeltVorzeichen";
    }
    const bool mitTrenner = w.find(trenner) != std::string::npos;
    const int n = p.Nachkommastellen, m = p.MaxNachkommastellen;
    if (n == 0 && m <= 0 && mitTrenner) return "zahlHatDezimalTrenner";
    if (n > 0 && !mitTrenner) return "zahlOhneDezimalTrenner";
    const std::string nn = std::to_string(n), mm = std::to_string(m);
    // Three cases: exactly n decimals when m is -1, up to m when n is 0, and n to m when both are
    // set. With n 2 and m -1, 1,234 fails on its third decimal. The lower limit 0 does not admit a
    // trailing separator, since the general shape above has already refused it.
    if ((n > 0 && m == -1 && !passt("[-]?[0-9]+" + sep + "[0-9]{" + nn + "}", w)) ||
        (m > 0 && n == 0 && !passt("[-]?[0-9]+(" + sep + "[0-9]{0," + mm + "})?", w)) ||
        (m > 0 && n > 0 && !passt("[-]?[0-9]+" + sep + "[0-9]{" + nn + "," + mm + "}", w))) {
        return "zahlFalscheAnzahlNachkommastellen";
    }
    const int v = p.Vorkommastellen;
    // A v of 0 gives an empty pattern, which matches only empty text; as at least one digit stands
    // before the separator, such a record refuses every number that gets this far. A negative v
    // skips the check.
    const std::string vorkomma = v > 0 ? "[-]?[0-9]{1," + std::to_string(v) + "}" : "";
    // Without a separator find returns npos and substr takes the whole text.
    if (v >= 0 && !passt(vorkomma, w.substr(0, w.find(trenner)))) return "zahlZuvieleVorkommastellen";
    return "";
}

TEST(FormatDefinitionZahlTest, ShapesAnswerAsTheirPatterns) {
    // Sign allowed, zero allowed, leading zeros allowed and no bounds: only the shape decides.
    const std::vector<FormatParameterZahl> records = {
        {true, true, true, -1, 2, -1, -1, 0, -1, 0, true, "", ""},  // exactly 2 decimals
        {true, true, true, 3, 0, 0, -1, 0, -1, 0, true, "", ""},    // whole, 3 places
        {true, true, true, -1, 0, 3, -1, 0, -1, 0, false, "", ""},  // up to 3 decimals
        {true, true, true, 2, 1, 3, -1, 0, -1, 0, false, "", ""},   // 1 to 3 decimals, 2 places
        {true, true, true, 0, 2, 2, -1, 0, -1, 0, false, "", ""},   // no places before at all
    };
    // Every text of one to three of these characters, and longer ones at the limits of places.
    const std::string zeichen[] = {"0", "5", "+", "-", ",", ".", "x", "\xC3"};
    // None of the texts has more than six characters, so the limit of 15 digits, which the
    // patterns do not model, cannot interfere.
    std::vector<std::string> texte = {"12,34", "12.34", "-12,3", "+12,3", "123,4", "-1234", "1,234",
                                      "-0,000", "55,5,5", "5,555", "-5.555", "0000"};
    // Grows the texts by one character per round: 8 + 64 + 512 = 584, which with the 12 above
    // makes 596, each run against 5 records and 2 separators. The empty start text itself is not
    // added.
    std::vector<std::string> stufe = {""};
    for (int laenge = 1; laenge <= 3; ++laenge) {
        std::vector<std::string> naechste;
        for (const std::string& anfang : stufe) {
            for (const std::string& c : zeichen) naechste.push_back(anfang + c);
        }
        // Must come before the swap, which moves the previous, shorter level into naechste.
        texte.insert(texte.end(), naechste.begin(), naechste.end());
        stufe.swap(naechste);
    }
    for (const char trenner : {',', '.'}) {
        Pruefung pruefung(trenner == '.' ? darstellung({{"DezimalTrenner", "."}}) : DarstellungsInformation());
        for (const FormatParameterZahl& record : records) {
            const FormatDefinitionZahl format(record);
            for (const std::string& w : texte) {
                pruefung.pruefe(format, w);
                // Stops at the first difference, so one broken rule does not print thousands of
                // failures.
                ASSERT_EQ(formNachMustern(record, w, trenner), pruefung.fehlerId())
                    << "'" << w << "' separator " << trenner << " places " << record.Vorkommastellen << "/"
                    << record.Nachkommastellen << "/" << record.MaxNachkommastellen;
            }
        }
    }
}

}  // namespace
