/*
 * Runs whole field formats for dates and date ranges: a value is checked, and the return code,
 * error id and message are compared with the expected ones. Each format is built from a small
 * parameter record, while the display settings decide in which form the value is entered. The tax
 * year set in the check's metadata completes dates without a year. The remaining tests cover
 * ordering, conversion between stored and displayed form, attributes and the debug output.
 */
#include "rules/formats/FormatDefinitionDatum.h"
#include "rules/formats/FormatDefinitionDatumBereich.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rules/formats/tests/FormatTestHilfen.h"

namespace {

using namespace tarvekrules_35_0;
using formats_test::Pruefung;
using formats_test::darstellung;

// Display settings as pairs of key and value; an empty list leaves the form to the format's own
// pattern.
typedef std::vector<std::pair<std::string, std::string> > Eintraege;

// After the pattern come the flag that rejects years before 1900 and the kind of partly known
// date: 0 demands a full date, 1 allows an unknown day, 3 allows an unknown year as well.
const FormatParameterDatum DATUM = {"dd.MM.yyyy", false, 0};
const FormatParameterDatum DATUM_AB_1900 = {"dd.MM.yyyy", true, 0};
const FormatParameterDatum TAG_MONAT = {"dd.MM.", false, 0};
const FormatParameterDatum TAG_OPTIONAL = {"dd.MM.yyyy", false, 1};
const FormatParameterDatum JAHR_OPTIONAL = {"dd.MM.yyyy", false, 3};
// A range also names the separator of its stored form and, last, how halves without a year are
// completed, with the meanings used for splitting a range.
const FormatParameterDatumBereich BEREICH = {"dd.MM.yyyy", false, "-", 0};
const FormatParameterDatumBereich BEREICH_AB_1900 = {"dd.MM.yyyy", true, "-", 0};
const FormatParameterDatumBereich BEREICH_OHNE_JAHR = {"dd.MM.", false, "-", 1};
const FormatParameterDatumBereich BEREICH_OHNE_JAHR_0 = {"dd.MM.", false, "-", 0};

// Year first, with leading zeros optional ("j"), so both 2018/3/5 and 2018/03/05 are accepted.
const Eintraege SCHRAEG_JMT = {{"DatumTrenner", "/"},
                               {"DatumBereichTrenner", "-"},
                               {"DatumReihenfolge", "JMT"},
                               {"DatumNullenOptional", "j"}};
const Eintraege PUNKT_TMJ = {{"DatumTrenner", "."},
                             {"DatumBereichTrenner", "/"},
                             {"DatumReihenfolge", "TMJ"}};

// One value with its expected outcome; an accepted value has the result 0 and empty strings for id
// and text.
struct Fall {
    std::string wert;
    int ergebnis;
    std::string fehlerId;
    std::string text;
};

// Runs the cases one after the other on a single check object. An accepted value that follows a
// rejected one must therefore come back with empty id and text, which shows that no earlier error
// lingers.
void pruefeFaelle(const IFormatDefinition& format, const std::vector<Fall>& faelle,
                  const Eintraege& eintraege = Eintraege(), std::int32_t jahr = 2018) {
    Pruefung pruefung(darstellung(eintraege));
    // Must be set before the checks, because dates without a year are judged in this year.
    pruefung.meta.vzJahr = jahr;
    for (const Fall& fall : faelle) {
        EXPECT_EQ(fall.ergebnis, pruefung.pruefe(format, fall.wert)) << fall.wert;
        EXPECT_EQ(fall.fehlerId, pruefung.fehlerId()) << fall.wert;
        EXPECT_EQ(fall.text, pruefung.text()) << fall.wert;
    }
}

// The field name stays as the placeholder $Feld$, since the checks here deliver the text without
// filling it in.
std::string ungueltig(const std::string& format) {
    return "Das Datum im Feld '$Feld$' ist nicht gültig. (Erforderliches Format: " + format + ").";
}

std::string bereichUngueltig(const std::string& format) {
    return "Der Datumsbereich im Feld '$Feld$' ist nicht gültig. (Erforderliches Format: " +
           format + ").";
}

// Without display settings the pattern is strict: two digits for day and month, the right
// separator and an existing day. 31.04. fails like 31.13.
TEST(FormatDefinitionDatumTest, FullDates) {
    pruefeFaelle(FormatDefinitionDatum(DATUM), {
        {"31.12.2018", 0, "", ""},
        {"31.12.1899", 0, "", ""},
        {"31.13.2018", 1, "datumFormatFalsch", ungueltig("TT.MM.JJJJ")},
        {"1.1.2018", 1, "datumFormatFalsch", ungueltig("TT.MM.JJJJ")},
        {"31.04.2018", 1, "datumFormatFalsch", ungueltig("TT.MM.JJJJ")},
        {"31/12/2018", 1, "datumFormatFalsch", ungueltig("TT.MM.JJJJ")},
        {"31.12.1399", 1, "datumFormatFalsch", ungueltig("TT.MM.JJJJ")},
    });
    // The year 1899 is a readable date that breaks the 1900 rule and gets that rule's message. The
    // year 1399 lies outside Boost's calendar, so it fails earlier, as a malformed date.
    pruefeFaelle(FormatDefinitionDatum(DATUM_AB_1900), {
        {"31.12.1899", 1, "datumFalsch",
         "Das Datum im Feld '$Feld$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches "
         "Format: TT.MM.JJJJ)."},
        {"01.01.1900", 0, "", ""},
        {"31.12.1399", 1, "datumFormatFalsch", ungueltig("TT.MM.JJJJ")},
    });
}

TEST(FormatDefinitionDatumTest, DatesWithoutYearTakeTheTaxYear) {
    // The same format object rejects 29.02. for 2018 and accepts it for 2020; the year comes from
    // the check and not from the format.
    const FormatDefinitionDatum format(TAG_MONAT);
    pruefeFaelle(format, {{"31.12.", 0, "", ""}, {"29.02.", 1, "datumFormatFalsch",
                                                   ungueltig("TT.MM.")}});
    pruefeFaelle(format, {{"29.02.", 0, "", ""}}, Eintraege(), 2020);
    // With a display that may drop the closing point, both forms are accepted.
    pruefeFaelle(format, {{"24.12", 0, "", ""}, {"24.12.", 0, "", ""}}, PUNKT_TMJ);
}

// The settings replace the separator and order of the pattern, so the stored form 05.03.2018 is
// itself rejected under the first set. The message names the displayed form, with two letters for
// day and month even where zeros are optional.
TEST(FormatDefinitionDatumTest, DisplaySettingsDecideTheForm) {
    pruefeFaelle(FormatDefinitionDatum(DATUM), {
        {"2018/3/5", 0, "", ""},
        {"2018/03/05", 0, "", ""},
        {"05.03.2018", 1, "datumFormatFalsch", ungueltig("JJJJ/MM/TT")},
    }, SCHRAEG_JMT);
    // With "n" the leading zeros are required, so 5-2018-3 fails where the first set would let
    // single digits pass.
    pruefeFaelle(FormatDefinitionDatum(DATUM), {
        {"05-2018-03", 0, "", ""},
        {"5-2018-3", 1, "datumFormatFalsch", ungueltig("TT-JJJJ-MM")},
    }, {{"DatumTrenner", "-"}, {"DatumBereichTrenner", "/"}, {"DatumReihenfolge", "TJM"},
        {"DatumNullenOptional", "n"}});
}

// Zeros stand for an unknown part. If only the day may be unknown, "00" as month is an error with
// a message of its own, and a known day is still checked against the calendar.
TEST(FormatDefinitionDatumTest, PartlyKnownDates) {
    pruefeFaelle(FormatDefinitionDatum(TAG_OPTIONAL), {
        {"00.05.2018", 0, "", ""},
        {"00.00.2018", 1, "datumFalsch",
         "'$Feld$': Es wurde '00' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen "
         "muss."},
        {"0x.05.2018", 1, "datumFormatFalsch", ungueltig("TT.MM.JJJJ")},
        {"30.02.2018", 1, "datumFormatFalsch", ungueltig("TT.MM.JJJJ")},
        // A foreign separator is a malformed date, not a failure of the run.
        {"00/05/2018", 1, "datumFormatFalsch", ungueltig("TT.MM.JJJJ")},
    });
    // An unknown year requires that day and month are unknown too, so 29.02.0000 is rejected
    // although its parts look plausible.
    pruefeFaelle(FormatDefinitionDatum(JAHR_OPTIONAL), {
        {"00.00.0000", 0, "", ""},
        {"29.02.0000", 1, "datumFalsch",
         "'$Feld$': Es wurde '0000' für das Jahr spezifiziert, daher muss '00' für den Tag und "
         "'00' für den Monat spezifiziert werden."},
    });
    // A kind without a meaning is an error in the parameters, not in the value, so it ends in an
    // exception instead of a result code.
    const FormatParameterDatum unbekannteArt = {"dd.MM.yyyy", false, 7};
    Pruefung pruefung;
    EXPECT_THROW(pruefung.pruefe(FormatDefinitionDatum(unbekannteArt), "01.01.2018"),
                 std::runtime_error);
}

// The order follows the calendar, not the characters: as text, "01.01.2018" would come before
// "31.12.2017".
TEST(FormatDefinitionDatumTest, OrderConversionAndAttributes) {
    const FormatDefinitionDatum format(TAG_OPTIONAL);
    EXPECT_EQ(1, format.vergleiche("01.01.2018", "31.12.2017"));
    // An unknown day sorts behind the last day of its month, and the reversed call confirms the
    // opposite sign.
    EXPECT_EQ(1, format.vergleiche("00.12.2017", "31.12.2017"));
    EXPECT_EQ(-1, format.vergleiche("31.12.2017", "00.12.2017"));
    EXPECT_EQ(0, format.vergleiche("31.12.2017", "31.12.2017"));

    // With true the stored form becomes the displayed one, with false the way leads back. The
    // unknown day "00" survives both ways, and the single-digit month in "2018/5/00" regains its
    // zero in the stored form.
    const KonvertierungsInformation ki(',', darstellung(SCHRAEG_JMT), 2018);
    EXPECT_EQ("2018/05/00", format.konvertiere("00.05.2018", &ki, true, nullptr));
    EXPECT_EQ("00.05.2018", format.konvertiere("2018/5/00", &ki, false, nullptr));
    EXPECT_EQ("", format.konvertiere("", &ki, true, nullptr));
    EXPECT_EQ("", format.konvertiere("", &ki, false, nullptr));

    const FormatDefinitionDatum datum(DATUM);
    // any_cast to a value throws if the stored type differs, so these lines fix the type of each
    // attribute along with its content.
    EXPECT_EQ(10, boost::any_cast<int>(datum.getAttribut("MaxLaenge")));
    EXPECT_EQ(10, boost::any_cast<int>(datum.getAttribut("MinLaenge")));
    EXPECT_EQ("TT.MM.JJJJ", boost::any_cast<std::string>(datum.getAttribut("Format")));
    EXPECT_EQ("Datum", boost::any_cast<std::string>(datum.getAttribut("Feldtyp")));
    EXPECT_EQ("Bekannt", boost::any_cast<std::string>(datum.getAttribut("TeilBekanntArt")));
    EXPECT_EQ("TagOptional", boost::any_cast<std::string>(format.getAttribut("TeilBekanntArt")));
    // An attribute name that is not known gives an empty value, not an exception.
    EXPECT_TRUE(datum.getAttribut("Unbekannt").empty());
    EXPECT_EQ(2, datum.getFormatArt());
    EXPECT_STREQ("<dateFormat>", datum.getPlatzhalter());
    // Messages show day and month with two letters even for a short pattern, whereas the "Format"
    // attribute below keeps "T.M.JJJJ".
    EXPECT_EQ("TT.MM.JJJJ", FormatDefinitionDatum::meldungsFormat("d.M.yyyy"));
    EXPECT_EQ("JJJJ/MM/TT", FormatDefinitionDatum::meldungsFormat("yyyy/MM/dd"));
    const FormatParameterDatum kurz = {"d.M.yyyy", false, 0};
    EXPECT_EQ("T.M.JJJJ",
              boost::any_cast<std::string>(FormatDefinitionDatum(kurz).getAttribut("Format")));
}

// The log line shows ### in place of the checked date, and one check writes exactly one line.
TEST(FormatDefinitionDatumTest, DebugLineOfEveryCheck) {
    Pruefung pruefung;
    pruefung.pruefe(FormatDefinitionDatum(DATUM), "31.12.2018");
    EXPECT_EQ(std::vector<std::string>({"Validiere Datum <###> ."}),
              pruefung.stillerLogger.debugZeilen);
}

// The error id tells the stages apart: no separator, a half that is no date (an empty one
// included), or two good dates in the wrong order.
TEST(FormatDefinitionDatumBereichTest, Ranges) {
    const std::string format = "TT.MM.JJJJ-TT.MM.JJJJ";
    pruefeFaelle(FormatDefinitionDatumBereich(BEREICH), {
        {"01.01.2018-31.12.2018", 0, "", ""},
        {"01.01.2018", 1, "datumBereichTrennerFehlt", bereichUngueltig(format)},
        {"01.01.2018-", 1, "datumBereichFormatFalsch", bereichUngueltig(format)},
        {"-01.01.2018", 1, "datumBereichFormatFalsch", bereichUngueltig(format)},
        {"01.01.2018-31.02.2018", 1, "datumBereichFormatFalsch", bereichUngueltig(format)},
        {"31.12.2018-01.01.2018", 1, "datumBereichNichtGueltig",
         "Der Datumsbereich im Feld '$Feld$' beschreibt kein gültiges Datumsintervall, da das "
         "Ende des Datumsbereiches vor dem Anfang des Datumsbereiches liegt. (Erforderliches "
         "Format: TT.MM.JJJJ-TT.MM.JJJJ)."},
        {"01.01.1899-31.12.2018", 0, "", ""},
    });
    // The second case breaks two rules at once, and the reversed order is reported before the 1900
    // limit.
    pruefeFaelle(FormatDefinitionDatumBereich(BEREICH_AB_1900), {
        {"01.01.1899-31.12.2018", 1, "datumBereichDatumFalsch",
         "Datumsangaben für das Feld '$Feld$' dürfen nicht vor dem Jahr 1900 liegen. "
         "(Erforderliches Format: TT.MM.JJJJ-TT.MM.JJJJ)."},
        {"01.01.2018-31.12.1899", 1, "datumBereichNichtGueltig",
         "Der Datumsbereich im Feld '$Feld$' beschreibt kein gültiges Datumsintervall, da das "
         "Ende des Datumsbereiches vor dem Anfang des Datumsbereiches liegt. (Erforderliches "
         "Format: TT.MM.JJJJ-TT.MM.JJJJ)."},
    });
}

// With kind 1 the end 31.03. falls into 2019 and the range is in order. With kind 0 both halves
// lie in 2018, so the same text ends before it starts.
TEST(FormatDefinitionDatumBereichTest, RangesWithoutYearAndDisplaySettings) {
    pruefeFaelle(FormatDefinitionDatumBereich(BEREICH_OHNE_JAHR), {{"01.10.-31.03.", 0, "", ""}});
    pruefeFaelle(FormatDefinitionDatumBereich(BEREICH_OHNE_JAHR_0),
                 {{"01.10.-31.03.", 1, "datumBereichNichtGueltig",
                   "Der Datumsbereich im Feld '$Feld$' beschreibt kein gültiges Datumsintervall, "
                   "da das Ende des Datumsbereiches vor dem Anfang des Datumsbereiches liegt. "
                   "(Erforderliches Format: TT.MM.-TT.MM.)."}});
    // The displayed separator takes the place of the format's own, so the stored "-" now counts as
    // missing.
    pruefeFaelle(FormatDefinitionDatumBereich(BEREICH), {
        {"01.01.2018/31.12.2018", 0, "", ""},
        {"01.01.2018-31.12.2018", 1, "datumBereichTrennerFehlt",
         bereichUngueltig("TT.MM.JJJJ/TT.MM.JJJJ")},
    }, PUNKT_TMJ);
    // The closing points of both halves may be dropped under these settings.
    pruefeFaelle(FormatDefinitionDatumBereich(BEREICH_OHNE_JAHR), {{"01.10/31.03", 0, "", ""}},
                 PUNKT_TMJ);
}

// Only the start decides the order: two ranges that both begin on 01.01.2018 compare as equal
// despite different ends.
TEST(FormatDefinitionDatumBereichTest, OrderConversionAndAttributes) {
    const FormatDefinitionDatumBereich format(BEREICH);
    EXPECT_EQ(0, format.vergleiche("01.01.2018-31.12.2018", "01.01.2018-30.06.2018"));
    EXPECT_EQ(1, format.vergleiche("02.01.2018-03.01.2018", "01.01.2018-31.12.2018"));
    // Two dates of 10 characters and one separator make 21.
    EXPECT_EQ(21, boost::any_cast<int>(format.getAttribut("MaxLaenge")));
    EXPECT_EQ("DatumBereich", boost::any_cast<std::string>(format.getAttribut("Feldtyp")));
    EXPECT_EQ("TT.MM.JJJJ-TT.MM.JJJJ", boost::any_cast<std::string>(format.getAttribut("Format")));
    EXPECT_TRUE(format.getAttribut("TeilBekanntArt").empty());
    EXPECT_EQ(3, format.getFormatArt());
    EXPECT_EQ("-", format.getBereichTrenner());
    EXPECT_EQ("dd.MM.yyyy", format.getMuster());
    EXPECT_STREQ("<timeIntervalFormat>", format.getPlatzhalter());
    EXPECT_EQ(1, FormatDefinitionDatumBereich(BEREICH_OHNE_JAHR).getErgaenzungsart());

    const KonvertierungsInformation ki(',', darstellung(PUNKT_TMJ), 2018);
    const FormatDefinitionDatumBereich ohneJahr(BEREICH_OHNE_JAHR);
    // Going to the display drops the closing point of each half, and the way back has to restore
    // it, or the stored value would no longer fit "dd.MM.".
    EXPECT_EQ("01.10/31.03", ohneJahr.konvertiere("01.10.-31.03.", &ki, true, nullptr));
    EXPECT_EQ("01.10.-31.03.", ohneJahr.konvertiere("01.10/31.03", &ki, false, nullptr));
    EXPECT_EQ("", ohneJahr.konvertiere("", &ki, false, nullptr));
}

}  // namespace
