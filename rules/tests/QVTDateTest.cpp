/*
 * Checks date differences, date parts and the conversion from day numbers. A QVTDate joins a
 * calendar day with two flags, one for an absent value and one for an unresolvable value, and the
 * calculations turn these into flags of the resulting QVTRationalNumber. Day numbers or dates
 * outside the calendar become an unresolvable date instead of throwing, so later calculations
 * yield an invalid number.
 */
#include "rules/QVTDate.h"

#include <cstdint>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

namespace tarvekrules_35_0 {
namespace {

namespace bg = boost::gregorian;

QVTDate tag(int jahr, int monat, int tagImMonat) {
    return QVTDate(bg::date(jahr, monat, tagImMonat), false, false);
}

// Holds no day and has neither flag set. Calculations treat this as a plain 0, unlike an absent or
// an unresolvable date.
const QVTDate OHNE_DATUM(bg::date(bg::not_a_date_time), false, false);

// Comparison of two numbers ignores their flags, so the flags have to be checked separately before
// the value.
void erwarteZahl(const QVTRationalNumber& zahl, std::int64_t wert) {
    EXPECT_FALSE(zahl.isUndefined());
    EXPECT_FALSE(zahl.isInvalid());
    EXPECT_FALSE(zahl.isUnboundedAbove());
    EXPECT_FALSE(zahl.isUnboundedBelow());
    EXPECT_TRUE(zahl == QVTRationalNumber(wert, false, false, false)) << zahl.toString(0, 0);
}

// einheit selects the unit: 1 counts whole years, 2 whole months, and 5 and 7 both count days.
struct DifferenzFall {
    QVTDate von;
    QVTDate bis;
    std::int32_t einheit;
    std::int64_t ergebnis;
};

TEST(QVTDateTest, DifferencesInDaysMonthsAndYears) {
    // Only completed units count, and swapping the dates flips the sign. 15 June 2000 to 14 June
    // 2018 is one day short of 18 years and gives 17. Month ends are special: 31 January to 28
    // February is a full month, yet 28 February 2015 to 28 February 2016 gives 0 years. The
    // longest month case is 7999 * 12 + 11 = 95999.
    const DifferenzFall faelle[] = {
        {tag(2018, 1, 1), tag(2018, 3, 1), 5, 59},
        {tag(2018, 3, 1), tag(2018, 1, 1), 5, -59},
        {tag(2018, 3, 1), tag(2018, 1, 1), 7, -59},
        {tag(2018, 1, 31), tag(2018, 2, 28), 2, 1},
        {tag(2018, 1, 30), tag(2018, 2, 28), 2, 1},
        {tag(2018, 1, 15), tag(2018, 2, 14), 2, 0},
        {tag(2018, 1, 15), tag(2018, 2, 15), 2, 1},
        {tag(2018, 2, 15), tag(2018, 1, 15), 2, -1},
        {tag(2016, 2, 29), tag(2017, 3, 28), 2, 12},
        {tag(2016, 2, 29), tag(2017, 3, 29), 2, 13},
        {tag(2015, 2, 28), tag(2016, 2, 28), 1, 0},
        {tag(2016, 2, 29), tag(2017, 2, 28), 1, 1},
        {tag(2016, 2, 28), tag(2015, 2, 28), 1, 0},
        {tag(2000, 6, 15), tag(2018, 6, 14), 1, 17},
        {tag(2018, 6, 14), tag(2000, 6, 15), 1, -17},
        // At the end of the calendar the next month does not exist.
        {tag(2000, 1, 1), tag(9999, 12, 31), 2, 95999},
        {tag(9999, 12, 31), tag(2000, 1, 1), 2, -95999},
        {tag(9999, 12, 31), tag(9999, 12, 31), 2, 0},
        {tag(1400, 1, 1), tag(9999, 12, 31), 1, 8599},
    };
    for (const DifferenzFall& fall : faelle) {
        SCOPED_TRACE(bg::to_iso_extended_string(fall.von.getDatum()) + " " +
                     bg::to_iso_extended_string(fall.bis.getDatum()) + " " +
                     std::to_string(fall.einheit));
        erwarteZahl(datumDifferenz(fall.von, fall.bis, fall.einheit), fall.ergebnis);
    }
}

TEST(QVTDateTest, UnresolvableBeforeAbsentBeforeNoDate) {
    const QVTDate unaufloesbar(bg::date(bg::not_a_date_time), false, true);
    const QVTDate abwesend(bg::date(bg::not_a_date_time), true, false);
    for (std::int32_t einheit : {1, 2, 5}) {
        SCOPED_TRACE(einheit);
        // Both operands are flawed here, and the unresolvable one decides the result.
        const QVTRationalNumber ungueltig = datumDifferenz(unaufloesbar, abwesend, einheit);
        EXPECT_TRUE(ungueltig.isInvalid());
        EXPECT_TRUE(datumDifferenz(tag(2018, 1, 1), unaufloesbar, einheit).isInvalid());
        const QVTRationalNumber offen = datumDifferenz(abwesend, tag(2018, 1, 1), einheit);
        EXPECT_FALSE(offen.isInvalid());
        // An absent date could be any day, so the difference is open in both directions but not
        // invalid.
        EXPECT_TRUE(offen.isUnboundedAbove());
        EXPECT_TRUE(offen.isUnboundedBelow());
        erwarteZahl(datumDifferenz(OHNE_DATUM, tag(2018, 1, 1), einheit), 0);
        erwarteZahl(datumDifferenz(tag(2018, 1, 1), OHNE_DATUM, einheit), 0);

        EXPECT_TRUE(datumBestandteil(unaufloesbar, einheit).isInvalid());
        EXPECT_TRUE(datumBestandteil(abwesend, einheit).isUnboundedAbove());
        erwarteZahl(datumBestandteil(OHNE_DATUM, einheit), 0);
    }
}

TEST(QVTDateTest, PartsOfADate) {
    const QVTDate datum = tag(2018, 7, 9);
    erwarteZahl(datumBestandteil(datum, 1), 2018);
    erwarteZahl(datumBestandteil(datum, 2), 7);
    erwarteZahl(datumBestandteil(datum, 5), 9);
    // Unit 3 returns the day of the month, just as unit 5 does.
    erwarteZahl(datumBestandteil(datum, 3), 9);
}

TEST(QVTDateTest, EqualityComparesTheDayOnly) {
    // Both flags differ between the operands and must not matter. Two dates without a day are
    // equal as well.
    EXPECT_TRUE(tag(2018, 1, 1) == QVTDate(bg::date(2018, 1, 1), true, true));
    EXPECT_FALSE(tag(2018, 1, 1) == tag(2018, 1, 2));
    EXPECT_TRUE(OHNE_DATUM == QVTDate(bg::date(bg::not_a_date_time), true, false));
}

TEST(QVTDateTest, DayNumbersOutsideTheCalendarGiveAnInvalidDate) {
    const bg::date datum(2018, 12, 31);
    const std::int32_t tagesnummer = static_cast<std::int32_t>(datum.day_number());
    const QVTDate gueltig = QVTDate::ausTagesnummer(tagesnummer, true, false);
    EXPECT_EQ(gueltig.getDatum(), datum);
    EXPECT_EQ(gueltig.getTag(), tagesnummer);
    EXPECT_TRUE(gueltig.isNoValue());
    EXPECT_FALSE(gueltig.isNotResolvable());

    // -2 is the day number of a date without a day. It is accepted as such and keeps the flags
    // passed in, so the result is not marked unresolvable.
    const QVTDate leer = QVTDate::ausTagesnummer(-2, true, false);
    EXPECT_TRUE(leer.getDatum().is_not_a_date());
    EXPECT_EQ(leer.getTag(), -2);
    EXPECT_TRUE(leer.isNoValue());
    EXPECT_FALSE(leer.isNotResolvable());

    // These are the first and last days that boost's gregorian calendar supports, and both must
    // still convert.
    const std::int32_t ersterTag = static_cast<std::int32_t>(bg::date(1400, 1, 1).day_number());
    const std::int32_t letzterTag = static_cast<std::int32_t>(bg::date(9999, 12, 31).day_number());
    EXPECT_EQ(QVTDate::ausTagesnummer(ersterTag, false, false).getDatum(), bg::date(1400, 1, 1));
    EXPECT_EQ(QVTDate::ausTagesnummer(letzterTag, false, false).getDatum(), bg::date(9999, 12, 31));
    // Rejected numbers are replaced by -2 and the unresolvable flag is set although false was
    // passed. That flag separates them from a deliberate -2.
    for (std::int32_t ausserhalb : {0, -1, -3, ersterTag - 1, letzterTag + 1, 2147483647}) {
        SCOPED_TRACE(ausserhalb);
        const QVTDate ungueltig = QVTDate::ausTagesnummer(ausserhalb, false, false);
        EXPECT_EQ(ungueltig.getTag(), -2);
        EXPECT_TRUE(ungueltig.isNotResolvable());
        // Nothing computed from it throws.
        EXPECT_TRUE(datumBestandteil(ungueltig, 1).isInvalid());
        EXPECT_TRUE(datumDifferenz(ungueltig, tag(2018, 1, 1), 2).isInvalid());
    }
}

TEST(QVTDateTest, DatesBeyondTheCalendarGiveAnInvalidDate) {
    // Adding days works on the bare day number without a range check, so this is a date past the
    // calendar's end and not one of boost's special values.
    const bg::date nachDemEnde = bg::date(9999, 12, 31) + bg::days(1);
    const bg::date grenzen[] = {bg::date(bg::pos_infin), bg::date(bg::neg_infin), nachDemEnde};
    for (const bg::date& grenze : grenzen) {
        const QVTDate datum(grenze, true, false);
        EXPECT_TRUE(datum.getDatum().is_not_a_date());
        // The absent flag passed in is kept, and the unresolvable flag is added to it.
        EXPECT_TRUE(datum.isNoValue());
        EXPECT_TRUE(datum.isNotResolvable());
        EXPECT_TRUE(datumBestandteil(datum, 2).isInvalid());
    }
}

}  // namespace
}  // namespace tarvekrules_35_0
