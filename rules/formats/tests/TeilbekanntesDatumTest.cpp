/*
 * Tests dates whose day, month or year may be unknown and is then written as zeros. A
 * DatumMitMuster carries the text with its pattern, and the functions find the parts through that
 * pattern. Some of them judge or order such a date, others change its text in place. Filling in
 * placeholders and taking them back are linked by a list of parts: the first step records what it
 * replaced, and the second needs that list to restore the zeros.
 */
#include "rules/formats/TeilbekanntesDatum.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

namespace {

using namespace tarvekrules_35_0;
using boost::gregorian::date;
using boost::posix_time::milliseconds;
using boost::posix_time::ptime;

TEST(TeilbekanntesDatumTest, AllowedCombinationsOfUnknownParts) {
    // Number 0 means accepted. Art 1 accepts an unknown day, art 2 also day and month together,
    // and art 3 a date without any known part. The number depends on the art as well: 15.00.2018
    // gives 53 under art 1 but 56 under 2 and 3. A single zero is not accepted as unknown:
    // 0.5.2018 gives 60 where 00.05.2018 gives 0.
    const struct {
        std::int32_t art;
        const char* text;
        const char* muster;
        std::int32_t nummer;
    } faelle[] = {
        {0, "00.00.0000", "dd.MM.yyyy", 0},
        {1, "00.05.2018", "dd.MM.yyyy", 0},
        {1, "15.00.2018", "dd.MM.yyyy", 53},
        {1, "15.05.0000", "dd.MM.yyyy", 55},
        {1, "0.5.2018", "d.M.yyyy", 60},
        {1, "15.0.2018", "d.M.yyyy", 54},
        {2, "00.00.2018", "dd.MM.yyyy", 0},
        {2, "15.00.2018", "dd.MM.yyyy", 56},
        {2, "00.05.0000", "dd.MM.yyyy", 55},
        {2, "0.5.2018", "d.M.yyyy", 60},
        {2, "0.00.2018", "d.M.yyyy", 61},
        {2, "00.0.2018", "d.M.yyyy", 59},
        {2, "15.0.2018", "d.M.yyyy", 57},
        {3, "00.00.0000", "dd.MM.yyyy", 0},
        {3, "15.00.0000", "dd.MM.yyyy", 58},
        {3, "00.05.0000", "dd.MM.yyyy", 58},
        {3, "15.05.0000", "dd.MM.yyyy", 58},
        {3, "15.00.2018", "dd.MM.yyyy", 56},
        {3, "00.0.0000", "d.M.yyyy", 62},
        {3, "0.0.2018", "d.M.yyyy", 61},
        {3, "00.0.2018", "d.M.yyyy", 59},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.nummer, pruefeTeilbekanntesDatum(DatumMitMuster(fall.text, fall.muster),
                                                        fall.art))
            << fall.art << " " << fall.text;
    }
}

TEST(TeilbekanntesDatumTest, UnknownArtRaises) {
    try {
        pruefeTeilbekanntesDatum(DatumMitMuster("00.00.2018", "dd.MM.yyyy"), 4);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Unbekannte Art der Teilbekanntheit: '4", e.what());
    }
    EXPECT_EQ("JahrOptional", teilBekanntArtName(3));
    // Unlike the check, the name lookup does not throw for an unknown art but returns an empty
    // text.
    EXPECT_EQ("", teilBekanntArtName(4));
}

TEST(TeilbekanntesDatumTest, PartsByPieceOrByPosition) {
    const DatumMitMuster getrennt("00.05.2018", "dd.MM.yyyy");
    EXPECT_EQ("05", getTeilText(getrennt, DatumTeil::Monat));
    EXPECT_TRUE(istTeilUnbekannt(getrennt, DatumTeil::Tag));
    EXPECT_FALSE(istJahrUnbekannt(getrennt));
    // Without separators, parts are cut by position: in ddMMyyyy the day is at 0 to 1, the month
    // at 2 to 3 and the year at 4 to 7.
    const DatumMitMuster fest("00052018", "ddMMyyyy");
    EXPECT_EQ("00", getTeilText(fest, DatumTeil::Tag));
    EXPECT_EQ("2018", getTeilText(fest, DatumTeil::Jahr));
    EXPECT_EQ("", getTeilText(DatumMitMuster("0505", "ddMM"), DatumTeil::Jahr));

    // Texts shorter than their pattern never read as unknown and stay as they are.
    DatumMitMuster kurz("0000", "ddMMyyyy");
    EXPECT_FALSE(istJahrUnbekannt(kurz));
    EXPECT_FALSE(ersetzeTeil(kurz, DatumTeil::Jahr, "2000"));
    DatumMitMuster ohneJahr("00.00", "dd.MM.yyyy");
    EXPECT_FALSE(istJahrUnbekannt(ohneJahr));
    EXPECT_FALSE(ersetzeTeil(ohneJahr, DatumTeil::Jahr, "2000"));
    EXPECT_EQ("00.00", ohneJahr.text);

    DatumMitMuster ersetzt("00052018", "ddMMyyyy");
    EXPECT_TRUE(ersetzeTeil(ersetzt, DatumTeil::Tag, "17"));
    EXPECT_EQ("17052018", ersetzt.text);
    // False because the day is already filled in; the return value tells whether the text was
    // changed.
    EXPECT_FALSE(ersetzeTeil(ersetzt, DatumTeil::Tag, "17"));
}

TEST(TeilbekanntesDatumTest, PlaceholdersAndBack) {
    DatumMitMuster dm("00.00.2018", "dd.MM.yyyy");
    std::vector<DatumTeil> erledigt;
    // Zeros become 01 so that the text is a real calendar date, and the replaced parts are
    // recorded in erledigt.
    ergaenzeUnbekannteTeile(dm, erledigt);
    EXPECT_EQ("01.01.2018", dm.text);
    ASSERT_EQ(2u, erledigt.size());
    EXPECT_EQ('d', erledigt[0].getZeichen());
    EXPECT_EQ('M', erledigt[1].getZeichen());

    // The parts are recorded by their pattern letter, not by position, so they can be reset after
    // the date has been rewritten in another order.
    DatumMitMuster umgeschrieben("2018-01-01", "yyyy-MM-dd");
    setzeUnbekannteTeileZurueck(umgeschrieben, erledigt);
    EXPECT_EQ("2018-00-00", umgeschrieben.text);

    DatumMitMuster alles("00.00.0000", "dd.MM.yyyy");
    erledigt.clear();
    ergaenzeUnbekannteTeile(alles, erledigt);
    // An unknown year gets 2000 as its placeholder.
    EXPECT_EQ("01.01.2000", alles.text);
    EXPECT_EQ(3u, erledigt.size());
}

// An unknown part sorts to the end of its period: 00.05.2018 falls on 31 May at 23:59:59.997,
// after the known 31.05.2018 at midnight. The vaguer the date, the smaller the distance to
// midnight (3, 2, 1 milliseconds), and a date with no known part goes to the end of the year 4000.
TEST(TeilbekanntesDatumTest, OrderingPointInTime) {
    const ptime mai31(date(2018, 5, 31));
    const ptime silvester(date(2018, 12, 31));
    EXPECT_EQ(mai31, zeitpunktFuerVergleich(DatumMitMuster("31.05.2018", "dd.MM.yyyy")));
    EXPECT_EQ(mai31 + boost::posix_time::hours(24) - milliseconds(3),
              zeitpunktFuerVergleich(DatumMitMuster("00.05.2018", "dd.MM.yyyy")));
    EXPECT_EQ(silvester + boost::posix_time::hours(24) - milliseconds(2),
              zeitpunktFuerVergleich(DatumMitMuster("00.00.2018", "dd.MM.yyyy")));
    EXPECT_EQ(ptime(date(4000, 12, 31)) + boost::posix_time::hours(24) - milliseconds(1),
              zeitpunktFuerVergleich(DatumMitMuster("00.00.0000", "dd.MM.yyyy")));
    // Only zeros count as unknown; month 19 is an error and is not moved to a boundary.
    EXPECT_THROW(zeitpunktFuerVergleich(DatumMitMuster("01.19.2018", "dd.MM.yyyy")),
                 std::out_of_range);
}

TEST(TeilbekanntesDatumTest, CompletionByBoundary) {
    // Only unknown parts are filled. At the end boundary the day depends on month and year:
    // February 2016 gives 29, April gives 30. In 15.00.2018 the known day stays and only the month
    // becomes 12.
    const struct {
        const char* text;
        bool anfang;
        const char* ergebnis;
    } faelle[] = {
        {"00.00.2018", true, "01.01.2018"},
        {"00.00.2018", false, "31.12.2018"},
        {"00.02.2016", false, "29.02.2016"},
        {"00.04.2018", false, "30.04.2018"},
        {"15.00.2018", false, "15.12.2018"},
        {"15.03.2018", false, "15.03.2018"},
    };
    for (const auto& fall : faelle) {
        DatumMitMuster dm(fall.text, "dd.MM.yyyy");
        ergaenzeUnbekannteTeileNachGrenze(dm, DatumBereichsGrenze::waehle(fall.anfang));
        EXPECT_EQ(fall.ergebnis, dm.text) << fall.text;
    }
}

}  // namespace
