/*
 * Tests how KonvertierungsInformation is built from display settings and how it rewrites dates
 * between a stored form, described by the caller's pattern, and a display form, described by the
 * configured separators and order. The cases build an object from key/value pairs and compare its
 * answers with fixed strings. Settings are validated during construction, so a bad combination
 * surfaces there, while a bad date surfaces only in the conversion call. Ranges without years also
 * depend on the tax year given at construction.
 */
#include "rules/formats/KonvertierungsInformation.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rules/formats/tests/FormatTestHilfen.h"

namespace {

using namespace tarvekrules_35_0;
using formats_test::darstellung;

// A list with fixed positions, not a map: one test below replaces the third entry by its index.
typedef std::vector<std::pair<std::string, std::string> > Eintraege;

// Optional zeros loosen reading, not writing. The display pattern becomes yyyy/M/d and 2018/3/5 is
// accepted as input, yet 05.03.2018 is still displayed as 2018/03/05.
const Eintraege SCHRAEG_JMT_OHNE_NULLEN = {{"DatumTrenner", "/"},
                                           {"DatumBereichTrenner", "-"},
                                           {"DatumReihenfolge", "JMT"},
                                           {"DatumNullenOptional", "j"}};
// The order has to remain the third entry, since a test overwrites index 2 to get a month-first
// variant.
const Eintraege PUNKT_TMJ = {{"DatumTrenner", "."},
                             {"DatumBereichTrenner", "/"},
                             {"DatumReihenfolge", "TMJ"},
                             {"DatumNullenOptional", "n"}};

// Turns the outcome of construction into one comparable text: the exception message, or "gueltig"
// when nothing is thrown. An exception of another type is not caught and fails the calling test.
std::string fehler(const Eintraege& eintraege) {
    try {
        // The object itself is not used; constructing it is what runs the validation.
        KonvertierungsInformation ki(',', darstellung(eintraege), 2018);
    } catch (const UngueltigeDarstellungsInformationException& e) {
        return e.what();
    }
    return "gueltig";
}

TEST(KonvertierungsInformationTest, EmptyDisplayInformationChangesNothing) {
    const KonvertierungsInformation ki(',', DarstellungsInformation(), 2018);
    EXPECT_EQ(',', ki.getDezimalTrenner());
    EXPECT_FALSE(ki.isDezimalTrennerGesetzt());
    EXPECT_TRUE(ki.isDezimalKomma());
    // An unset truth value reads as the four-letter text "null", not as an empty string.
    EXPECT_EQ("null", ki.getWertWahr());
    EXPECT_EQ("null", ki.getWertFalsch());
    EXPECT_FALSE(ki.isKonvertiereSteuernummer());
    EXPECT_FALSE(ki.isKonvertiereEnumerationen());
    EXPECT_EQ("dd.MM.yyyy", ki.getDarstellungsMuster("dd.MM.yyyy"));
    EXPECT_EQ("-", ki.getDatumBereichTrenner("-"));
    EXPECT_EQ("31.02.2018", ki.konvertiereDatumNachOberflaeche("31.02.2018", "dd.MM.yyyy", false));
    EXPECT_EQ("abc", ki.konvertiereDatumNachIntern("abc", "dd.MM.yyyy", false));
    EXPECT_EQ("x-y", ki.konvertiereDatumBereichNachIntern("x-y", "dd.MM.yyyy", "-", 0));
    // The pattern d.M.yyyy has 8 characters, but the length is that of the longest text it admits,
    // such as 24.12.2018 with 10.
    EXPECT_EQ(10u, ki.getDatumLaenge("d.M.yyyy"));
}

TEST(KonvertierungsInformationTest, SwitchesAndSeparator) {
    const KonvertierungsInformation ki(
        ',',
        darstellung({{"DezimalTrenner", "."},
                     {"WertWahr", "J"},
                     {"KonvertiereSteuernummer", "j"},
                     {"KonvertiereEnumerationen", "J"}}),
        2018);
    EXPECT_EQ('.', ki.getDezimalTrenner());
    // The separator given to the constructor stays available beside the configured one, so both
    // can be asked for.
    EXPECT_EQ(',', ki.getStandardDezimalTrenner());
    EXPECT_TRUE(ki.isDezimalTrennerGesetzt());
    EXPECT_FALSE(ki.isDezimalKomma());
    EXPECT_EQ("J", ki.getWertWahr());
    EXPECT_EQ("null", ki.getWertFalsch());
    // These switches are case-sensitive: the lower-case "j" turns one on, while the upper-case "J"
    // on the next line leaves it off.
    EXPECT_TRUE(ki.isKonvertiereSteuernummer());
    EXPECT_FALSE(ki.isKonvertiereEnumerationen());
    // The dot is escaped because a bare dot in a regular expression would match any character; the
    // comma needs no escape.
    EXPECT_EQ("\\.", getDezimalTrennerRegex(0));
    EXPECT_EQ(",", getDezimalTrennerRegex(1));
}

// Only one message comes out even when several entries are wrong, so the cases with several faults
// pin down which check runs first.
TEST(KonvertierungsInformationTest, InvalidSettingsAreRejectedInOrder) {
    const std::string alleOderKeiner =
        "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder "
        "'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die anderen Schluessel auch ein "
        "Wert spezifiziert werden.";
    // Three date keys are given together or not at all, while DatumNullenOptional may be left out.
    // The last case adds to the order noted below: an incomplete date group is reported before the
    // bad decimal separator ";".
    const struct {
        Eintraege eintraege;
        std::string meldung;
    } faelle[] = {
        {{{"DezimalTrenner", ";"}}, "Ungueltiger Dezimaltrenner ';' in Darstellungsinformation."},
        {{{"DezimalTrenner", "null"}}, "Ungueltiger Dezimaltrenner 'null' in Darstellungsinformation."},
        {{{"DatumTrenner", "/"}}, alleOderKeiner},
        {{{"DatumTrenner", "/"}, {"DatumBereichTrenner", "-"}}, alleOderKeiner},
        {{{"DatumTrenner", "/"}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
         "gueltig"},
        {{{"DatumTrenner", ""}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
         "gueltig"},
        {{{"DatumTrenner", ""},
          {"DatumBereichTrenner", "-"},
          {"DatumReihenfolge", "TMJ"},
          {"DatumNullenOptional", "j"}},
         "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert."},
        {{{"DatumNullenOptional", "j"}},
         "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert."},
        {{{"DatumTrenner", "."}, {"DatumBereichTrenner", "."}, {"DatumReihenfolge", "TMJ"}},
         "DatumTrenner und DatumBereichTrenner muessen verschieden sein."},
        {{{"DatumTrenner", " "}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
         "Datumstrenner darf nicht das Leerzeichen sein"},
        {{{"DatumTrenner", "//"}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
         "Datumstrenner darf nur ein Zeichen umfassen ('//')"},
        {{{"DatumTrenner", "/"}, {"DatumBereichTrenner", ""}, {"DatumReihenfolge", "TMJ"}},
         "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
        // The order is checked first, then "DatumNullenOptional", then the rest.
        {{{"DatumReihenfolge", "TTM"}, {"DatumNullenOptional", "ja"}, {"DezimalTrenner", ";"}},
         "Ungueltige Reihenfolge 'TTM' fuer Datumsbestandteile."},
        {{{"DatumTrenner", "//"}, {"DatumNullenOptional", "ja"}},
         "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert 'ja'"},
        {{{"DatumTrenner", "/"}, {"DezimalTrenner", ";"}}, alleOderKeiner},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.meldung, fehler(fall.eintraege));
    }
}

// The display pattern keeps only the parts that the stored pattern has, puts them in the
// configured order and joins them with the configured separator. Thus dd.MM. in the order JMT
// becomes MM/dd, without a year and without a closing separator. Settings that concern no dates
// leave the pattern alone.
TEST(KonvertierungsInformationTest, DisplayPatterns) {
    const struct {
        Eintraege eintraege;
        const char* muster;
        const char* anzeige;
    } faelle[] = {
        {{{"DatumTrenner", "/"},
          {"DatumBereichTrenner", "-"},
          {"DatumReihenfolge", "JMT"},
          {"DatumNullenOptional", "n"}},
         "dd.MM.yyyy",
         "yyyy/MM/dd"},
        {{{"DatumTrenner", "/"},
          {"DatumBereichTrenner", "-"},
          {"DatumReihenfolge", "JMT"},
          {"DatumNullenOptional", "n"}},
         "dd.MM.",
         "MM/dd"},
        {{{"DatumTrenner", "."},
          {"DatumBereichTrenner", "-"},
          {"DatumReihenfolge", "TMJ"},
          {"DatumNullenOptional", "j"}},
         "dd.MM.yyyy",
         "d.M.yyyy"},
        {SCHRAEG_JMT_OHNE_NULLEN, "dd.MM.yy", "yyyy/M/d"},
        {PUNKT_TMJ, "dd.MM.", "dd.MM"},
        {{{"WertWahr", "J"}}, "dd.MM.yyyy", "dd.MM.yyyy"},
    };
    for (const auto& fall : faelle) {
        const KonvertierungsInformation ki(',', darstellung(fall.eintraege), 2018);
        EXPECT_EQ(fall.anzeige, ki.getDarstellungsMuster(fall.muster)) << fall.muster;
    }
}

TEST(KonvertierungsInformationTest, ClosingSeparatorAndLengths) {
    const KonvertierungsInformation tmj(',', darstellung(PUNKT_TMJ), 2018);
    // Only a day-month pattern shown day first needs the closing separator. With a year at the
    // end, or with the month first as in monatZuerst below, the answer is false.
    EXPECT_TRUE(tmj.brauchtSchlussTrenner("dd.MM."));
    EXPECT_FALSE(tmj.brauchtSchlussTrenner("dd.MM.yyyy"));
    // The text length leaves room for the closing dot: 24.12. has 6 characters, while the display
    // pattern dd.MM has 5.
    EXPECT_EQ(6u, tmj.getDatumLaenge("dd.MM."));
    EXPECT_EQ(5u, tmj.getDatumMusterLaenge("dd.MM."));

    // Works on a copy so that the shared constant keeps its order for the other tests.
    Eintraege mtj = PUNKT_TMJ;
    mtj[2].second = "MTJ";
    const KonvertierungsInformation monatZuerst(',', darstellung(mtj), 2018);
    EXPECT_FALSE(monatZuerst.brauchtSchlussTrenner("dd.MM."));
    EXPECT_FALSE(monatZuerst.brauchtSchlussTrenner("dd.MM.yyyy"));

    const KonvertierungsInformation kurz(
        ',',
        darstellung({{"DatumTrenner", "/"},
                     {"DatumBereichTrenner", "-"},
                     {"DatumReihenfolge", "TMJ"},
                     {"DatumNullenOptional", "j"}}),
        2018);
    EXPECT_EQ("d/M/yyyy", kurz.getDarstellungsMuster("dd.MM.yyyy"));
    // Text length and pattern length differ once zeros are optional: d/M/yyyy has 8 characters,
    // but 24/12/2018 needs 10.
    EXPECT_EQ(10u, kurz.getDatumLaenge("dd.MM.yyyy"));
    EXPECT_EQ(8u, kurz.getDatumMusterLaenge("dd.MM.yyyy"));
    // Two dates and one separator character: 2 * 10 + 1 = 21 for the text and 2 * 8 + 1 = 17 for
    // the pattern.
    EXPECT_EQ(21u, kurz.getDatumBereichLaenge("dd.MM.yyyy", "+"));
    EXPECT_EQ(17u, kurz.getDatumBereichMusterLaenge("dd.MM.yyyy", "+"));
}

TEST(KonvertierungsInformationTest, DatesBetweenStoredAndDisplayForm) {
    const struct {
        Eintraege eintraege;
        const char* muster;
        bool teilbekannt;
        const char* intern;
        const char* anzeige;
    } faelle[] = {
        {SCHRAEG_JMT_OHNE_NULLEN, "dd.MM.yyyy", false, "05.03.2018", "2018/03/05"},
        {SCHRAEG_JMT_OHNE_NULLEN, "dd.MM.yyyy", true, "00.05.2018", "2018/05/00"},
        {SCHRAEG_JMT_OHNE_NULLEN, "dd.MM.yyyy", true, "00.00.0000", "0000/00/00"},
        {PUNKT_TMJ, "dd.MM.", false, "24.12.", "24.12"},
        {PUNKT_TMJ, "dd.MM.yyyy", false, "24.12.2018", "24.12.2018"},
        {PUNKT_TMJ, "MM.yyyy", false, "12.2018", "12.2018"},
    };
    for (const auto& fall : faelle) {
        const KonvertierungsInformation ki(',', darstellung(fall.eintraege), 2018);
        EXPECT_EQ(fall.anzeige,
                  ki.konvertiereDatumNachOberflaeche(fall.intern, fall.muster, fall.teilbekannt))
            << fall.intern;
        EXPECT_EQ(fall.intern,
                  ki.konvertiereDatumNachIntern(fall.anzeige, fall.muster, fall.teilbekannt))
            << fall.anzeige;
    }
    const KonvertierungsInformation schraeg(',', darstellung(SCHRAEG_JMT_OHNE_NULLEN), 2018);
    // One-digit parts are accepted on input, but the stored form gets its zeros back. The table
    // cannot show this, because the way to the display form writes 2018/03/05.
    EXPECT_EQ("05.03.2018", schraeg.konvertiereDatumNachIntern("2018/3/5", "dd.MM.yyyy", false));
    const KonvertierungsInformation tmj(',', darstellung(PUNKT_TMJ), 2018);
    // The closing dot is tolerated on input: 24.12 and 24.12. lead to the same stored value.
    EXPECT_EQ("24.12.", tmj.konvertiereDatumNachIntern("24.12.", "dd.MM.", false));
    // A two-letter year is no pattern part: the pattern reads it as the
    // letters "yy", so a stored value with digits there does not fit at all.
    EXPECT_EQ("1970/01/01", schraeg.konvertiereDatumNachOberflaeche("24.12.18", "dd.MM.yy", false));
}

// Bad input ends in three different ways. A stored text that does not fit the pattern becomes 1
// January 1970, a fitting text that names no real day raises std::out_of_range, and a display text
// with the wrong separators raises std::runtime_error. The two exception types are unrelated below
// std::exception, so a handler for one does not catch the other.
TEST(KonvertierungsInformationTest, LenientConversionOfBadValues) {
    const KonvertierungsInformation tmj(',', darstellung(PUNKT_TMJ), 2018);
    EXPECT_EQ("01.01.1970", tmj.konvertiereDatumNachOberflaeche("abc", "dd.MM.yyyy", false));
    EXPECT_THROW(tmj.konvertiereDatumNachOberflaeche("31.02.2018", "dd.MM.yyyy", false),
                 std::out_of_range);
    EXPECT_THROW(tmj.konvertiereDatumNachIntern("24/12/2018", "dd.MM.yyyy", false),
                 std::runtime_error);
}

TEST(KonvertierungsInformationTest, RangesBetweenStoredAndDisplayForm) {
    const KonvertierungsInformation tmj(',', darstellung(PUNKT_TMJ), 2018);
    // The "-" passed in separates the stored range, while the "/" of the display form comes from
    // the settings. The closing dots disappear on display and are restored on the way back.
    EXPECT_EQ("01.10/31.03", tmj.konvertiereDatumBereichNachOberflaeche("01.10.-31.03.", "dd.MM.",
                                                                        "-", 1));
    EXPECT_EQ("01.10.-31.03.",
              tmj.konvertiereDatumBereichNachIntern("01.10/31.03", "dd.MM.", "-", 1));
    EXPECT_EQ("01.10.2018/31.03.2019",
              tmj.konvertiereDatumBereichNachOberflaeche("01.10.2018-31.03.2019", "dd.MM.yyyy",
                                                         "-", 0));
    // The end of 01.10.-29.02. lies in 2019, which has no 29 February; in 2020 it does.
    EXPECT_THROW(tmj.konvertiereDatumBereichNachOberflaeche("01.10.-29.02.", "dd.MM.", "-", 1),
                 std::out_of_range);
    // Only the tax year differs from the object above, so whether a range without years can be
    // converted depends on the year given at construction.
    const KonvertierungsInformation vorSchaltjahr(',', darstellung(PUNKT_TMJ), 2019);
    EXPECT_EQ("01.10/29.02", vorSchaltjahr.konvertiereDatumBereichNachOberflaeche(
                                 "01.10.-29.02.", "dd.MM.", "-", 1));
}

}  // namespace
