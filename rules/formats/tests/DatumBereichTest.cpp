/*
 * Checks the path from a text with two dates to a date range: the cut at the separator, the order
 * of the two halves, the years added to halves without one, and the overlap of finished ranges.
 * The text functions work on strings and patterns alone. The range objects take calendar dates and
 * a logger, here a silent one from the shared test helpers. Where a year is missing, a number from
 * 0 to 2 decides which half may move into a neighbouring year.
 */
#include "rules/formats/DatumBereich.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

#include "rules/formats/tests/FormatTestHilfen.h"

namespace {

using namespace tarvekrules_35_0;
using boost::gregorian::date;

// A separator that does not occur leaves the whole text in both halves, and an empty separator
// cuts in the middle: the 16 characters of "0101201831122018" give 8 and 8.
TEST(DatumBereichTest, SplitsAtTheFirstSeparator) {
    const struct {
        const char* text;
        const char* trenner;
        const char* anfang;
        const char* ende;
    } faelle[] = {
        {"01.01.2018-31.12.2018", "-", "01.01.2018", "31.12.2018"},
        {"01.01.2018-31.12.2018", "/", "01.01.2018-31.12.2018", "01.01.2018-31.12.2018"},
        {"0101201831122018", "", "01012018", "31122018"},
        {"01.10.-31.03.", "-", "01.10.", "31.03."},
        {"01.01.2018-", "-", "01.01.2018", ""},
    };
    for (const auto& fall : faelle) {
        const std::vector<std::string> teile = teileBereichText(fall.text, fall.trenner);
        ASSERT_EQ(2u, teile.size());
        EXPECT_EQ(fall.anfang, teile[0]) << fall.text;
        EXPECT_EQ(fall.ende, teile[1]) << fall.text;
    }
}

// Equal days are in order. Kind 0 answers false even for 16.03. to 15.03., and a half that cannot
// be read ("xx") also answers false instead of throwing.
TEST(DatumBereichTest, EndBeforeStart) {
    EXPECT_FALSE(endeVorAnfang({"15.03.", "15.03."}, "dd.MM.", false, 1));
    EXPECT_TRUE(endeVorAnfang({"16.03.", "15.03."}, "dd.MM.", false, 1));
    EXPECT_FALSE(endeVorAnfang({"16.03.", "15.03."}, "dd.MM.", false, 0));
    EXPECT_FALSE(endeVorAnfang({"16.03.", "xx"}, "dd.MM.", false, 2));
    // Completed with the leap year 2000.
    EXPECT_TRUE(endeVorAnfang({"01.10.", "29.02."}, "dd.MM.", false, 1));
}

// Only a range that runs over New Year is spread over two years. For 01.10. to 31.03. and 2018,
// kind 1 moves the end to 2019, kind 2 moves the start to 2017, and kind 0 leaves both in 2018,
// end before start.
TEST(DatumBereichTest, HalvesWithoutYearAreCompleted) {
    const struct {
        const char* text;
        std::int32_t art;
        const char* anfang;
        const char* ende;
    } faelle[] = {
        {"01.10.-31.03.", 1, "01.10.2018", "31.03.2019"},
        {"01.10.-31.03.", 2, "01.10.2017", "31.03.2018"},
        {"01.10.-31.03.", 0, "01.10.2018", "31.03.2018"},
        {"01.01.-31.03.", 1, "01.01.2018", "31.03.2018"},
        {"01.01.-31.03.", 2, "01.01.2018", "31.03.2018"},
    };
    for (const auto& fall : faelle) {
        // Five old entries go in so that the size check proves they are replaced, not added to.
        std::vector<DatumMitMuster> out(5, DatumMitMuster("alt", "alt"));
        splitDatumBereich(fall.text, "-", "dd.MM.", false, 2018, fall.art, out);
        ASSERT_EQ(2u, out.size());
        EXPECT_EQ(fall.anfang, out[0].text) << fall.text << " " << fall.art;
        EXPECT_EQ(fall.ende, out[1].text) << fall.text << " " << fall.art;
        EXPECT_EQ("dd.MM.yyyy", out[1].muster);
    }
    EXPECT_EQ(std::vector<std::int32_t>({2018, 2019}),
              jahreFuerBereich("dd.MM.", {"01.10.", "31.03."}, 1, 2018, false));
}

// Both bounds belong to the range, so a shared 10 March is enough to overlap while an end on 9
// March is not.
TEST(DatumBereichTest, RangesOverlapWhenTheyShareADay) {
    formats_test::StillerLogger ziel;
    const ValidationLogger logger(&ziel);
    const DatumBereich maerz1bis10(date(2018, 3, 1), date(2018, 3, 10), logger);
    const DatumBereich maerz10bis20(date(2018, 3, 10), date(2018, 3, 20), logger);
    const DatumBereich maerz1bis9(date(2018, 3, 1), date(2018, 3, 9), logger);
    // A reversed range can be built; it is merely invalid and overlaps nothing, whichever side
    // asks.
    const DatumBereich verkehrt(date(2018, 3, 20), date(2018, 3, 1), logger);

    EXPECT_TRUE(maerz1bis10.ueberschneidetSich(maerz10bis20));
    EXPECT_TRUE(maerz10bis20.ueberschneidetSich(maerz1bis10));
    EXPECT_FALSE(maerz1bis9.ueberschneidetSich(maerz10bis20));
    EXPECT_FALSE(verkehrt.istGueltig());
    EXPECT_FALSE(verkehrt.ueberschneidetSich(maerz1bis10));
    EXPECT_FALSE(maerz1bis10.ueberschneidetSich(verkehrt));

    // One overlapping entry suffices, here the second; an empty list never overlaps.
    EXPECT_TRUE(maerz10bis20.ueberschneidetEinen({maerz1bis9, maerz1bis10}));
    EXPECT_FALSE(maerz10bis20.ueberschneidetEinen({maerz1bis9, verkehrt}));
    EXPECT_FALSE(maerz10bis20.ueberschneidetEinen({}));
}

// Unlike a reversed range, a missing date in either position stops the construction with an
// exception.
TEST(DatumBereichTest, NoRangeOfAMissingDate) {
    formats_test::StillerLogger ziel;
    const ValidationLogger logger(&ziel);
    const date keinDatum(boost::date_time::not_a_date_time);
    try {
        DatumBereich bereich(keinDatum, date(2018, 1, 1), logger);
        FAIL() << "built";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.",
            e.what());
    }
    EXPECT_THROW(DatumBereich(date(2018, 1, 1), keinDatum, logger), std::runtime_error);
}

}  // namespace
