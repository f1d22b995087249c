/*
 * Checks formatting, parsing, calendar arithmetic and clock reading of the date and time types. A
 * KeloDate can be used as a SimpleDate and as a SimpleTime, and adding time to it must carry whole
 * days into its date. Day numbers start at 1 on 01.01.0001 and tie the calendar fields to
 * millisecond values. Most tests build a value, change it in place and compare its text, so cases
 * that share a start value work on copies.
 */
#include "util/KeloDate.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>

#include <array>
#include <chrono>
#include <limits>

namespace kelo {
namespace util {
namespace {

// The default constructor reads the clock, so each of the seven fields is overwritten here;
// left-out time arguments become midnight.
KeloDate makeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                  int millisecond = 0) {
    KeloDate date;
    date.setYear(year);
    date.setMonth(month);
    date.setDay(day);
    date.setHour(hour);
    date.setMinute(minute);
    date.setSecond(second);
    date.setMillisecond(millisecond);
    return date;
}

std::string dateText(const SimpleDate& date) { return date.toString(); }

std::string fullText(const KeloDate& date) { return date.toString() + "." + date.getMillisecondText(); }

TEST(DateFormat, DirectivesOfTimeAndDate) {
    const KeloDate date = makeDate(2018, 7, 4, 9, 5, 3, 7);
    struct Case {
        const char* pattern;
        const char* text;
    };
    // Several directives differ from strftime: %X gives milliseconds, and %D and %F use the order
    // day, month, year. Unknown directives stay as they are, and %% is treated the same way, so it
    // is not reduced to a single percent sign.
    const Case cases[] = {
        {"%d.%m.%Y", "04.07.2018"}, {"%H:%M:%S", "09:05:03"}, {"%X", "007"},
        {"%e", "7"},                {"%C", "20"},             {"%y", "18"},
        {"%D", "04.07.18"},         {"%F", "04.07.2018"},     {"%T", "09:05:03"},
        {"%R", "09:05"},            {"%r", "09:05:03 am"},    {"%c", "04.07.2018 09:05:03"},
        {"%H-%H", "09-09"},         {"%q %% 100%", "%q %% 100%"},
        {"Stand: %c (%X)", "Stand: 04.07.2018 09:05:03 (007)"},
    };
    for (const Case& c : cases) EXPECT_EQ(date.format(c.pattern), c.text) << c.pattern;
    // Seen as one of its base types, the date replaces just the directives of that type and leaves
    // the others in the text, here %H for the date and %d for the time.
    EXPECT_EQ(static_cast<const SimpleDate&>(date).format("%H %d"), "%H 04");
    EXPECT_EQ(static_cast<const SimpleTime&>(date).format("%H %d"), "09 %d");
}

TEST(DateFormat, TwelveHourClock) {
    struct Case {
        int hour;
        const char* hour12;
        const char* amPm;
    };
    // Hours 13 and 23 drop by 12 to 01 and 11. Hours 0 and 12 both print as 12, so the second text
    // has to tell them apart, and 24 keeps its digits.
    const Case cases[] = {{0, "12", "pm"},  {1, "01", "am"},  {11, "11", "am"}, {12, "12", "am"},
                          {13, "01", "pm"}, {23, "11", "pm"}, {24, "24", "pm"}};
    for (const Case& c : cases) {
        const SimpleTime time(c.hour, 30, 0, 0);
        EXPECT_EQ(time.format("%I"), c.hour12) << c.hour;
        EXPECT_EQ(time.format("%p"), c.amPm) << c.hour;
    }
    EXPECT_EQ(SimpleTime(0, 30, 0, 0).format("%r"), "12:30:00 pm");
    EXPECT_EQ(SimpleTime(12, 30, 0, 0).get12HourText(), "12:30:00 am");
}

TEST(DateFormat, FieldTextsKeepSignsAndLongValues) {
    EXPECT_EQ(SimpleDate(18, 3, 5).getYearText(), "0018");
    EXPECT_EQ(SimpleDate(12345, 3, 5).getYearText(), "12345");
    EXPECT_EQ(SimpleDate(2018, 3, 5).getMonthNumberText(), "3");
    EXPECT_EQ(SimpleDate(2018, 3, 5).getShortText(), "05.03.18");
    // Fields are printed as stored, with no range correction: the sign stands outside the
    // two-digit padding and 75 minutes stay 75.
    EXPECT_EQ(SimpleTime(-3, 75, 5, 1234).toString(), "-03:75:05");
    EXPECT_EQ(SimpleTime(1, 2, 3, 45).getMillisecondText(), "045");
    EXPECT_EQ(SimpleTime(1, 2, 3, 45).getHourMinuteText(), "01:02");
    EXPECT_EQ(timeSeparator, ":");
    EXPECT_EQ(dateSeparator, ".");
}

TEST(DateParse, GermanTextForm) {
    KeloDate date(std::string("24.12.2018"));
    EXPECT_EQ(fullText(date), "24.12.2018 00:00:00.000");
    date.parse("1.2.2019 07:05:09");
    EXPECT_EQ(fullText(date), "01.02.2019 07:05:09.000");
    // A nonzero value beforehand shows that parse() clears the milliseconds, which this text does
    // not carry.
    date.setMillisecond(500);
    date.parse("03.04.2020 23:59:58");
    EXPECT_EQ(date.getMillisecond(), 0);
}

TEST(DateParse, FailuresThrowAndKeepTheFields) {
    const char* badDates[] = {"24122018", "24.12.", "24.12", "x.12.2018", "24.12.2018x", ""};
    for (const char* text : badDates) {
        // Known fields make a partial assignment visible. In 24.12.2018x the day and month are
        // readable, yet they must not be stored once the year fails.
        SimpleDate date(2000, 1, 2);
        EXPECT_THROW(date.parse(text), boost::bad_lexical_cast) << text;
        EXPECT_EQ(dateText(date), "02.01.2000") << text;
    }
    const char* badTimes[] = {"07:05", "7:05:0x", "", "07-05-09"};
    for (const char* text : badTimes) {
        SimpleTime time(1, 2, 3, 4);
        EXPECT_THROW(time.parse(text), boost::bad_lexical_cast) << text;
        EXPECT_EQ(time.toString(), "01:02:03") << text;
        EXPECT_EQ(time.getMillisecond(), 4) << text;
    }
    // A date alone is accepted and means midnight, but a time part that has been started must be
    // complete.
    EXPECT_THROW(KeloDate(std::string("24.12.2018 07:05")), boost::bad_lexical_cast);
}

TEST(DateParse, CompactDateTime) {
    struct Case {
        const char* text;
        bool read;
        const char* result;
    };
    // Fields the text does not reach become 0, so 201907 gives year 2019, month 7 and day 0. Text
    // without digits still counts as read and yields zeros; empty or blank text returns false and
    // leaves the date untouched.
    const Case cases[] = {
        {"20190717123456", true, "17.07.2019 12:34:56.000"},
        {"2019", true, "00.00.2019 00:00:00.000"},
        {"201907", true, "00.07.2019 00:00:00.000"},
        {"abc", true, "00.00.0000 00:00:00.000"},
        {"", false, "05.06.2001 07:08:09.010"},
        {"   ", false, "05.06.2001 07:08:09.010"},
    };
    for (const Case& c : cases) {
        KeloDate date = makeDate(2001, 6, 5, 7, 8, 9, 10);
        EXPECT_EQ(parseCompactDateTime(c.text, date), c.read) << c.text;
        EXPECT_EQ(fullText(date), c.result) << c.text;
    }
}

TEST(Calendar, LeapYearsAndMonthTables) {
    struct Leap {
        int year;
        bool leap;
    };
    // Years divisible by 100 must be divisible by 400 too, which separates 1900 from 2000. Zero
    // and -4 divide by 4 but are not leap years, as the rule is applied to positive years.
    for (const Leap& l : {Leap{1900, false}, Leap{2000, true}, Leap{2018, false}, Leap{2020, true},
                          Leap{0, false}, Leap{-4, false}, Leap{4, true}}) {
        EXPECT_EQ(isLeapYear(l.year), l.leap) << l.year;
    }
    EXPECT_EQ(daysBeforeMonth(1, 2019), 0);
    EXPECT_EQ(daysBeforeMonth(-5, 2019), 0);
    EXPECT_EQ(daysBeforeMonth(3, 2019), 59);
    EXPECT_EQ(daysBeforeMonth(3, 2020), 60);
    EXPECT_EQ(daysBeforeMonth(12, 2019), 334);
    // Months past December never read beyond the table.
    EXPECT_EQ(daysBeforeMonth(13, 2019), 365);
    EXPECT_EQ(daysBeforeMonth(1000, 2020), 366);
    EXPECT_EQ(daysBeforeMonth(std::numeric_limits<std::int32_t>::max(), 2019), 365);
    for (const auto& m : {std::array<int, 3>{1, 2019, 31}, {2, 2019, 28}, {2, 2020, 29}, {2, 1900, 28},
                          {2, 2000, 29}, {4, 2018, 30}, {12, 2018, 31}, {0, 2018, 31}, {13, 2018, 31}}) {
        EXPECT_EQ(monthLength(m[0], m[1]), m[2]) << m[0] << "/" << m[1];
    }

    struct Month {
        int dayOfYear;
        int year;
        int month;
    };
    // Day 60 follows the 59 days of January and February 2019 and so falls in March, while in 2020
    // it is the 29th of February. Days outside the year are clamped to January or December.
    for (const Month& m : {Month{1, 2019, 1}, Month{31, 2019, 1}, Month{32, 2019, 2}, Month{59, 2019, 2},
                           Month{60, 2019, 3}, Month{60, 2020, 2}, Month{365, 2019, 12},
                           Month{400, 2019, 12}, Month{-3, 2019, 1}}) {
        EXPECT_EQ(monthOfDayOfYear(m.dayOfYear, m.year), m.month) << m.dayOfYear << "/" << m.year;
    }
}

TEST(Calendar, DayNumbersRoundTrip) {
    EXPECT_EQ(SimpleDate::toDayNumber(1, 1, 1), 1);
    EXPECT_EQ(SimpleDate::toDayNumber(1970, 1, 1), 719163);
    EXPECT_EQ(SimpleDate(2019, 3, 1).getDayOfYear(), 60);
    EXPECT_EQ(SimpleDate::toMilliseconds(1970, 1, 1), 719163LL * 86400000);
    for (const SimpleDate& d : {SimpleDate(2019, 1, 31), SimpleDate(2019, 2, 28), SimpleDate(2020, 2, 29),
                                SimpleDate(2018, 12, 31), SimpleDate(1, 1, 1), SimpleDate(9999, 12, 31)}) {
        SimpleDate back(1, 1, 1);
        // Despite its name, fromDayNumber() takes milliseconds; a plain day number has to go
        // through daysToMilliseconds() first, as in the loop below.
        back.fromDayNumber(d.toMilliseconds());
        EXPECT_EQ(dateText(back), dateText(d));
    }
    // Every day of four centuries, the last days of months included.
    SimpleDate date(1, 1, 1);
    std::int64_t dayNumber = SimpleDate::toDayNumber(1901, 1, 1);
    // 146097 is 400 * 365 plus 97 leap days: 100 multiples of 4 less the 3 century years not
    // divisible by 400.
    for (int i = 0; i < 146097; ++i, ++dayNumber) {
        date.fromDayNumber(daysToMilliseconds(dayNumber));
        ASSERT_EQ(date.toDayNumber(), dayNumber);
        ASSERT_GE(date.getDay(), 1);
        ASSERT_LE(date.getMonth(), 12);
    }
    EXPECT_EQ(millisecondsToDays(daysToMilliseconds(719163) + 5), 719163);
}

TEST(Calendar, ExtremeFieldsStayDefined) {
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    EXPECT_GT(SimpleDate::toDayNumber(max, max, max), 0);
    EXPECT_LT(SimpleDate::toDayNumber(min, min, min), 0);
    // About 7.8e11 days times 86400000 ms exceeds 64 bits, so the result stops at the limit
    // instead of wrapping.
    EXPECT_EQ(SimpleDate::toMilliseconds(max, 12, 31), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SimpleDate::toMilliseconds(min, 1, 1), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(daysToMilliseconds(std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_LT(SimpleDate(min, 1, 1), SimpleDate(max, 12, 31));
    EXPECT_LT(makeDate(min, 1, 1), makeDate(max, 12, 31));
    SimpleDate far(max, 12, 31);
    far.addDate(max, max, max);  // no undefined behaviour; the value itself is unusable
    // Hour, minute and second are out of range and count as 0, while the milliseconds are added
    // unchecked, so they alone remain.
    EXPECT_EQ(SimpleTime(max, max, max, max).getMillisOfDay(), static_cast<std::int64_t>(max));
}

TEST(TimeArithmetic, SecondsOfDayAndSplitting) {
    EXPECT_EQ(SimpleTime::toSecondsOfDay(24, 10, 5), 605);
    // -1 and 60 are outside their ranges and count as 0, which leaves the 59 seconds. In the line
    // above, 24 hours count as 0 and 10 * 60 + 5 = 605 remains.
    EXPECT_EQ(SimpleTime::toSecondsOfDay(-1, 60, 59), 59);
    EXPECT_EQ(SimpleTime::toSecondsOfDay(23, 59, 59), 86399);
    EXPECT_EQ(SimpleTime::toMilliseconds(1, 0, 0, 2500), 3602500);
    struct Split {
        std::int64_t value;
        const char* text;
    };
    // Valid values run from 0 to 86399999, and a value outside becomes midnight. 3723004 splits
    // into 3600000 + 2 * 60000 + 3 * 1000 + 4.
    for (const Split& s : {Split{86400000, "00:00:00.000"}, Split{-1, "00:00:00.000"},
                           Split{3723004, "01:02:03.004"}, Split{86399999, "23:59:59.999"}}) {
        SimpleTime time(9, 9, 9, 9);
        time.setMillisOfDay(s.value);
        EXPECT_EQ(time.toString() + "." + time.getMillisecondText(), s.text) << s.value;
    }
    SimpleTime time(9, 9, 9, 9);
    time.setSecondsOfDay(3723);
    EXPECT_EQ(time.toString() + "." + time.getMillisecondText(), "01:02:03.000");
    time.setSecondsOfDay(86400);
    EXPECT_EQ(time.toString(), "00:00:00");
    std::int32_t h = 1, m = 1, s = 1;
    SimpleTime::splitSeconds(std::numeric_limits<std::int64_t>::max(), h, m, s);
    EXPECT_EQ(h + m + s, 0);
}

TEST(TimeArithmetic, AddAndSubtractCarryWholeDays) {
    SimpleTime late(23, 0, 0, 0);
    // The return value is the number of days crossed, and the object keeps the time within the
    // day: 23 + 2 = 25 hours give 1 day and 01:00.
    EXPECT_EQ(late.addTime(2, 0, 0, 0), 1);
    EXPECT_EQ(late.toString(), "01:00:00");

    SimpleTime early(1, 0, 0, 0);
    EXPECT_EQ(early.subtractTime(2, 0, 0, 0), -1);
    EXPECT_EQ(early.toString(), "23:00:00");

    SimpleTime noon(12, 0, 0, 0);
    EXPECT_EQ(noon.subtractTime(2, 30, 0, 0), 0);
    EXPECT_EQ(noon.toString(), "09:30:00");
    EXPECT_EQ(noon.addTime(0, 0, 0, 3 * 86400000), 3);  // milliseconds have no range test
    EXPECT_EQ(noon.toString(), "09:30:00");
    // 09:30 is 34200000 ms, and less 36000000 it is -1800000. Rounding down gives day -1 with
    // 23:30 left; rounding towards zero would give day 0 and a negative time.
    EXPECT_EQ(noon.addTime(0, 0, 0, -36000000), -1);
    EXPECT_EQ(noon.toString(), "23:30:00");

    // The operators return a time alone, so the day that 25:15 crosses is lost; code that needs it
    // has to call addTime().
    const SimpleTime sum = SimpleTime(22, 0, 0, 0) + SimpleTime(3, 15, 0, 0);
    EXPECT_EQ(sum.toString(), "01:15:00");
    const SimpleTime difference = SimpleTime(1, 0, 0, 0) - SimpleTime(1, 30, 0, 0);
    EXPECT_EQ(difference.toString(), "23:30:00");
    SimpleTime accumulated(10, 0, 0, 0);
    accumulated += SimpleTime(0, 30, 0, 0);
    accumulated -= SimpleTime(0, 0, 15, 0);
    EXPECT_EQ(accumulated.toString(), "10:29:45");

    EXPECT_LT(SimpleTime(1, 0, 0, 0), SimpleTime(1, 0, 0, 1));
    EXPECT_EQ(SimpleTime(24, 0, 0, 0), SimpleTime(0, 0, 0, 0));  // the hour counts as 0
    EXPECT_GE(SimpleTime(2, 0, 0, 0), SimpleTime(1, 59, 59, 999));
}

TEST(DateArithmetic, DaysAndCalendarOffsets) {
    struct Case {
        SimpleDate start;
        int years;
        int months;
        int days;
        const char* added;
        const char* subtracted;
    };
    // Years and months move first, then the day is clamped to the month's length, and days are
    // added last. For 31.01.2019 plus 1, 1, 1 this gives 31.02.2020, clamped to 29.02.2020, then
    // 01.03.2020.
    const Case cases[] = {
        {SimpleDate(2019, 1, 31), 0, 1, 0, "28.02.2019", "31.12.2018"},
        {SimpleDate(2020, 2, 29), 1, 0, 0, "28.02.2021", "28.02.2019"},
        {SimpleDate(2020, 2, 29), 4, 0, 0, "29.02.2024", "29.02.2016"},
        {SimpleDate(2019, 3, 31), 0, -1, 0, "28.02.2019", "30.04.2019"},
        {SimpleDate(2018, 12, 31), 0, 0, 1, "01.01.2019", "30.12.2018"},
        {SimpleDate(2019, 1, 31), 1, 1, 1, "01.03.2020", "30.12.2017"},
        {SimpleDate(2019, 5, 15), 0, 25, 0, "15.06.2021", "15.04.2017"},
        {SimpleDate(2019, 5, 15), 0, 0, 0, "15.05.2019", "15.05.2019"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dateText(c.start));
        SimpleDate added = c.start;
        added.addDate(c.years, c.months, c.days);
        EXPECT_EQ(dateText(added), c.added);
        SimpleDate subtracted = c.start;
        subtracted.subtractDate(c.years, c.months, c.days);
        EXPECT_EQ(dateText(subtracted), c.subtracted);
        // Used as three counts, not as a calendar date, so zeros and negative fields are allowed.
        const SimpleDate offset(c.years, c.months, c.days);
        EXPECT_EQ(dateText(c.start + offset), c.added);
        EXPECT_EQ(dateText(c.start - offset), c.subtracted);
        SimpleDate inPlace = c.start;
        inPlace += offset;
        EXPECT_EQ(dateText(inPlace), c.added);
        inPlace = c.start;
        inPlace -= offset;
        EXPECT_EQ(dateText(inPlace), c.subtracted);
    }
    EXPECT_EQ(dateText(SimpleDate(2019, 2, 28) + 1), "01.03.2019");
    EXPECT_EQ(dateText(SimpleDate(2020, 2, 28) + 1), "29.02.2020");
    EXPECT_EQ(dateText(SimpleDate(2019, 1, 1) - 1), "31.12.2018");
    EXPECT_EQ(dateText(SimpleDate(2019, 1, 1) + 365), "01.01.2020");
    SimpleDate date(2019, 1, 31);
    date += 1;
    date -= 2;
    EXPECT_EQ(dateText(date), "30.01.2019");
    date.addDays(-30);
    EXPECT_EQ(dateText(date), "31.12.2018");
    // The negated minimum, 2147483648, does not fit in 32 bits. That many days are about 5.88
    // million years, hence the bound on the year below.
    date.subtractDays(std::numeric_limits<std::int32_t>::min());  // no overflow in the negation
    EXPECT_GT(date.getYear(), 5000000);
    // Day numbers decide comparisons, so unnormalised fields compare by the day they denote.
    EXPECT_EQ(SimpleDate(2019, 1, 32), SimpleDate(2019, 2, 1));
    EXPECT_LT(SimpleDate(2018, 12, 31), SimpleDate(2019, 1, 1));
    EXPECT_NE(SimpleDate(2018, 12, 31), SimpleDate(2019, 1, 1));
}

TEST(DateArithmetic, KeloDateAddAndSubtract) {
    KeloDate date = makeDate(2019, 1, 31, 23, 30, 0, 0);
    date.add(0, 1, 0, 1, 0, 0, 0);
    EXPECT_EQ(fullText(date), "01.03.2019 00:30:00.000");
    date.subtract(0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(fullText(date), "28.02.2019 23:30:00.000");
    // 23:30 less 23:30:00.001 is -1 ms, which borrows a day and leaves 23:59:59.999. One year, 27
    // days and the borrowed day lead from 28.02.2019 to 31.01.2018.
    date.subtract(1, 0, 27, 23, 30, 0, 1);
    EXPECT_EQ(fullText(date), "31.01.2018 23:59:59.999");
    date.add(0, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(fullText(date), "01.02.2018 00:00:00.000");

    EXPECT_EQ(fullText(makeDate(2019, 12, 31, 8) + 1), "01.01.2020 08:00:00.000");
    EXPECT_EQ(fullText(makeDate(2019, 3, 1, 8) - 1), "28.02.2019 08:00:00.000");
    KeloDate shifted = makeDate(2019, 3, 1, 8);
    shifted += 31;
    shifted -= 1;
    EXPECT_EQ(fullText(shifted), "31.03.2019 08:00:00.000");
}

TEST(DateArithmetic, KeloDateDifference) {
    const KeloDate later = makeDate(2019, 3, 2, 13, 4, 5, 6);
    const KeloDate earlier = makeDate(2019, 2, 28, 12, 0, 0, 0);
    const KeloDateDifference forward = later - earlier;
    EXPECT_TRUE(forward.notEarlier);
    EXPECT_EQ(forward.days, 2);
    EXPECT_EQ(forward.hours, 1);
    EXPECT_EQ(forward.minutes, 4);
    EXPECT_EQ(forward.seconds, 5);
    EXPECT_EQ(forward.milliseconds, 6);
    // Both directions give the same non-negative amounts; notEarlier alone carries the sign, and
    // it is true for equal dates.
    const KeloDateDifference backward = earlier - later;
    EXPECT_FALSE(backward.notEarlier);
    EXPECT_EQ(backward.days, 2);
    EXPECT_EQ(backward.milliseconds, 6);
    const KeloDateDifference none = later - later;
    EXPECT_TRUE(none.notEarlier);
    EXPECT_EQ(none.days + none.hours + none.minutes + none.seconds + none.milliseconds, 0);
    // Six million years are about 2.19e9 days, more than a signed 32-bit day count holds. The
    // amount has no sign, so both directions overflow upwards.
    EXPECT_THROW(makeDate(6000000, 1, 1) - makeDate(1, 1, 1), boost::numeric::positive_overflow);
    EXPECT_THROW(makeDate(1, 1, 1) - makeDate(6000000, 1, 1), boost::numeric::positive_overflow);

    EXPECT_LT(earlier, later);
    EXPECT_GT(later, earlier);
    EXPECT_LE(later, later);
    EXPECT_NE(later, earlier);
    EXPECT_EQ(makeDate(1970, 1, 1, 0, 0, 1, 5).toMilliseconds(), 719163LL * 86400000 + 1005);
    EXPECT_EQ(KeloDate(later), later);
}

TEST(Clock, CurrentDateAndTimeComeFromOneReading) {
    using namespace std::chrono;
    auto local = [](system_clock::time_point point) {
        const std::int64_t ms = duration_cast<milliseconds>(point.time_since_epoch()).count();
        const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
        std::tm tm{};
        localtime_r(&seconds, &tm);
        return makeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                        static_cast<int>(ms % 1000));
    };
    for (int i = 0; i < 200; ++i) {
        const system_clock::time_point before = system_clock::now();
        const KeloDate now;
        const SimpleTime time;
        const system_clock::time_point after = system_clock::now();
        // The two readings enclose the tested one. If date and time came from separate readings, a
        // change of second or day between them could push the value outside this interval.
        ASSERT_LE(local(before), now);
        ASSERT_LE(now, local(after));
        const KeloDate lo = local(before);
        const KeloDate hi = local(after);
        // A time of day without its date jumps back at midnight, so it is compared only when both
        // readings show the same day.
        if (lo.getDay() == hi.getDay()) {
            EXPECT_LE(static_cast<const SimpleTime&>(lo), time);
            EXPECT_LE(time, static_cast<const SimpleTime&>(hi));
        }
    }
    std::tm tm{};
    localTimeNow(tm);
    const SimpleDate today;
    EXPECT_EQ(today.getYear(), tm.tm_year + 1900);
    EXPECT_GE(currentMillisecond(), 0);
    EXPECT_LT(currentMillisecond(), 1000);
}

TEST(Clock, TimeValues) {
    TimeValue value;
    TimeZoneInfo zone;
    // No time zone has this offset, so the limit of 24 * 60 minutes below shows that the field was
    // overwritten.
    zone.minutesWest = 12345;
    getTimeOfDay(value, &zone);
    EXPECT_GT(value.seconds, 1500000000);
    EXPECT_GE(value.microseconds, 0);
    EXPECT_LT(value.microseconds, 1000000);
    EXPECT_LE(std::abs(zone.minutesWest), 24 * 60);
    getTimeOfDay(value, nullptr);

    struct Case {
        std::uint64_t fileTime;
        std::int64_t seconds;
        std::int64_t microseconds;
    };
    // The input counts steps of 100 ns: 10000001 steps are 1 s and one step too small for a
    // microsecond. Five steps before the zero point are rounded down to -1 s and 999999 us, so the
    // microseconds stay non-negative.
    for (const Case& c : {Case{116444736000000000ULL, 0, 0}, Case{116444736000000000ULL + 10000001, 1, 0},
                          Case{116444736000000000ULL + 15, 0, 1}, Case{116444736000000000ULL - 5, -1, 999999},
                          Case{0, -11644473600LL, 0}}) {
        const TimeValue converted = fileTimeToTimeval(c.fileTime);
        EXPECT_EQ(converted.seconds, c.seconds) << c.fileTime;
        EXPECT_EQ(converted.microseconds, c.microseconds) << c.fileTime;
    }
}

}  // namespace
}  // namespace util
}  // namespace kelo
