/*
 * Holds calendar dates, times of day and the two combined, with parsing, formatting, arithmetic
 * and comparison. Calculation leaves the separate fields behind: dates become a day number in
 * which 1 January of year 1 is 1, times become milliseconds of the day, and setFromDays and
 * splitMilliseconds turn results back into fields. KeloDate inherits both parts; its add and
 * subtract run the time part first and pass the day carry on to the date part. The constructors
 * and parse methods store fields without a range check, so the conversions decide what an
 * out-of-range value counts as.
 */
#include "util/KeloDate.h"

#include <chrono>
#include <cstdio>
#include <limits>

#include <boost/numeric/conversion/cast.hpp>

#include "util/StringUtil.h"

namespace kelo {
namespace util {

namespace {

constexpr std::int32_t commonYearMonths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::int32_t leapYearMonths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Day number of 1 January 1970.
constexpr std::int64_t unixEpochDay = 719163;

// Rounds toward minus infinity where C++ division rounds toward zero: -1 by 1000 gives -1, not 0.
// The carries between time and date rely on this for negative totals.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// For a positive b the result lies in 0..b-1, also for negative a: -1 modulo 1000 is 999.
std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

const std::int32_t* monthTable(std::int32_t year) {
    return isLeapYear(year) ? leapYearMonths : commonYearMonths;
}

// Clamps to the 64-bit range. The product must already be formed in 128 bits by the caller, or it
// would overflow before this test sees it.
std::int64_t saturate(__int128 value) {
    if (value > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (value < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// The millisecond value without the 64-bit limit.
__int128 exactMillis(const SimpleDate& date, const SimpleTime& time) {
    // The day number is widened before the multiplication: the largest 32-bit years give more
    // milliseconds than 64 bits can hold.
    return static_cast<__int128>(date.toDayNumber()) * millisecondsPerDay + time.getMillisOfDay();
}

std::string digits(std::int32_t value, std::size_t width) {
    return formatInteger(toString(value), width);
}

// One reading of the clock, as local calendar time and its millisecond.
void readClock(std::tm& local, std::int32_t& millisecond) {
    using namespace std::chrono;
    // Second and millisecond come from the same instant. Two readings could pair the millisecond
    // of a new second with the old second.
    const system_clock::time_point now = system_clock::now();
    const std::int64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // Floor division keeps the millisecond in 0..999 even for a clock set before 1970.
    const std::time_t seconds = static_cast<std::time_t>(floorDiv(ms, 1000));
    millisecond = static_cast<std::int32_t>(floorMod(ms, 1000));
    localtime_r(&seconds, &local);
}

}  // namespace

// ---------------------------------------------------------------- SimpleTime

SimpleTime::SimpleTime() { setNow(); }

// Stores the values as given. An hour, minute or second out of range shows up unchanged in the
// texts but counts as 0 in calculations and comparisons, see toSecondsOfDay.
SimpleTime::SimpleTime(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond)
    : millisecond_(millisecond), second_(second), minute_(minute), hour_(hour) {}

SimpleTime::~SimpleTime() = default;

void SimpleTime::setNow() {
    std::tm local{};
    std::int32_t millisecond = 0;
    readClock(local, millisecond);
    hour_ = local.tm_hour;
    minute_ = local.tm_min;
    second_ = local.tm_sec;
    millisecond_ = millisecond;
}

std::string SimpleTime::getHourText() const { return digits(hour_, 2); }

std::string SimpleTime::getHour12Text() const {
    std::int32_t hour = hour_;
    // Hour 0 is written as 12 and 13..23 become 1..11; 1..12 and values outside the day stay as
    // they are.
    if (hour == 0) {
        hour = 12;
    } else if (hour >= 13 && hour <= 23) {
        hour -= 12;
    }
    return digits(hour, 2);
}

std::string SimpleTime::getMinuteText() const { return digits(minute_, 2); }
std::string SimpleTime::getSecondText() const { return digits(second_, 2); }
std::string SimpleTime::getMillisecondText() const { return digits(millisecond_, 3); }

std::string SimpleTime::getAmPm() const { return (hour_ >= 1 && hour_ <= 12) ? "am" : "pm"; }

std::string SimpleTime::getHourMinuteText() const {
    return getHourText() + timeSeparator + getMinuteText();
}

std::string SimpleTime::toString() const {
    return getHourText() + timeSeparator + getMinuteText() + timeSeparator + getSecondText();
}

std::string SimpleTime::get12HourText() const {
    return getHour12Text() + timeSeparator + getMinuteText() + timeSeparator + getSecondText() + " " +
           getAmPm();
}

std::string SimpleTime::format(const std::string& pattern) const {
    std::string text = pattern;
    // The placeholders are replaced one after another over the whole text, and their case matters:
    // %M is the minute, while %m is left for SimpleDate::format.
    text = replaceAll(text, "%H", getHourText());
    text = replaceAll(text, "%I", getHour12Text());
    text = replaceAll(text, "%M", getMinuteText());
    text = replaceAll(text, "%p", getAmPm());
    text = replaceAll(text, "%r", get12HourText());
    text = replaceAll(text, "%R", getHourMinuteText());
    text = replaceAll(text, "%S", getSecondText());
    text = replaceAll(text, "%T", toString());
    text = replaceAll(text, "%X", getMillisecondText());
    return text;
}

void SimpleTime::parse(const std::string& text) {
    std::string rest = text;
    // Reads from the right: the seconds, then the minutes, and of what remains only the last two
    // characters as the hour.
    const std::string secondText = takeAfterLast(rest, timeSeparator);
    const std::string minuteText = takeAfterLast(rest, timeSeparator);
    const std::string hourText = takeRightUtf8(rest, 2);
    // All conversions come before the first assignment, so an exception from one of them would
    // leave the old time intact. The text carries no milliseconds, hence the 0 below.
    const std::int32_t hour = toInt(hourText);
    const std::int32_t minute = toInt(minuteText);
    const std::int32_t second = toInt(secondText);
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    millisecond_ = 0;
}

// Each field that is out of range counts as 0 on its own while the others keep their value:
// 25:10:00 gives 600, and 24:00:00 gives 0. The result therefore stays within 0..86399.
std::int32_t SimpleTime::toSecondsOfDay(std::int32_t hour, std::int32_t minute, std::int32_t second) {
    const std::int32_t h = (hour < 0 || hour > 23) ? 0 : hour;
    const std::int32_t m = (minute < 0 || minute > 59) ? 0 : minute;
    const std::int32_t s = (second < 0 || second > 59) ? 0 : second;
    return h * 3600 + m * 60 + s;
}

std::int64_t SimpleTime::toMilliseconds(std::int32_t hour, std::int32_t minute, std::int32_t second,
                                        std::int32_t millisecond) {
    // The millisecond is added without a range check, so the result may be negative or pass the
    // end of the day. addTime and subtractTime absorb that through floorMod.
    return static_cast<std::int64_t>(toSecondsOfDay(hour, minute, second)) * 1000 + millisecond;
}

std::int32_t SimpleTime::getSecondsOfDay() const { return toSecondsOfDay(hour_, minute_, second_); }

std::int64_t SimpleTime::getMillisOfDay() const {
    return toMilliseconds(hour_, minute_, second_, millisecond_);
}

// Splits by repeated remainder: 3723004 gives hour 1, leaves 123004, gives minute 2, leaves 3004,
// and ends with second 3 and millisecond 4. A value outside one day sets all four results to 0
// instead of wrapping.
void SimpleTime::splitMilliseconds(std::int64_t value, std::int32_t& hour, std::int32_t& minute,
                                   std::int32_t& second, std::int32_t& millisecond) {
    if (value < 0 || value >= millisecondsPerDay) {
        hour = minute = second = millisecond = 0;
        return;
    }
    hour = static_cast<std::int32_t>(value / 3600000);
    value %= 3600000;
    minute = static_cast<std::int32_t>(value / 60000);
    value %= 60000;
    second = static_cast<std::int32_t>(value / 1000);
    millisecond = static_cast<std::int32_t>(value % 1000);
}

void SimpleTime::splitSeconds(std::int64_t value, std::int32_t& hour, std::int32_t& minute,
                              std::int32_t& second) {
    std::int32_t millisecond = 0;
    // The range is tested before the multiplication by 1000, so a huge value cannot overflow. The
    // -1 below sends values out of range into the branch of splitMilliseconds that sets zeros.
    const bool inDay = value >= 0 && value < millisecondsPerDay / 1000;
    splitMilliseconds(inDay ? value * 1000 : -1, hour, minute, second, millisecond);
}

void SimpleTime::setMillisOfDay(std::int64_t value) {
    splitMilliseconds(value, hour_, minute_, second_, millisecond_);
}

void SimpleTime::setSecondsOfDay(std::int64_t value) {
    splitSeconds(value, hour_, minute_, second_);
    millisecond_ = 0;
}

// Wraps at midnight and returns the days carried over: 23:30 plus one hour is 88200000 ms, which
// leaves 00:30 and returns 1. The amounts go through toMilliseconds, so the field ranges of
// toSecondsOfDay apply to them too.
std::int64_t SimpleTime::addTime(std::int32_t hour, std::int32_t minute, std::int32_t second,
                                 std::int32_t millisecond) {
    const std::int64_t total = getMillisOfDay() + toMilliseconds(hour, minute, second, millisecond);
    setMillisOfDay(floorMod(total, millisecondsPerDay));
    return floorDiv(total, millisecondsPerDay);
}

// Counterpart of addTime; the result is zero or negative when the time runs back over midnight:
// 00:30 less one hour is -1800000 ms, which leaves 23:30 and returns -1.
std::int64_t SimpleTime::subtractTime(std::int32_t hour, std::int32_t minute, std::int32_t second,
                                      std::int32_t millisecond) {
    const std::int64_t difference = getMillisOfDay() - toMilliseconds(hour, minute, second, millisecond);
    setMillisOfDay(floorMod(difference, millisecondsPerDay));
    return floorDiv(difference, millisecondsPerDay);
}

SimpleTime SimpleTime::operator+(const SimpleTime& other) const {
    SimpleTime result(*this);
    result += other;
    return result;
}

SimpleTime SimpleTime::operator-(const SimpleTime& other) const {
    SimpleTime result(*this);
    result -= other;
    return result;
}

SimpleTime& SimpleTime::operator+=(const SimpleTime& other) {
    // The day carry is dropped, so the sum wraps within one day. The fields are passed by value,
    // which keeps adding an object to itself correct.
    addTime(other.hour_, other.minute_, other.second_, other.millisecond_);
    return *this;
}

SimpleTime& SimpleTime::operator-=(const SimpleTime& other) {
    subtractTime(other.hour_, other.minute_, other.second_, other.millisecond_);
    return *this;
}

// Comparison uses the calculated milliseconds rather than the fields, so two times with different
// fields can be equal: 24:00:00 equals 00:00:00.
bool operator==(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() == b.getMillisOfDay(); }
bool operator!=(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() != b.getMillisOfDay(); }
bool operator<(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() < b.getMillisOfDay(); }
bool operator<=(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() <= b.getMillisOfDay(); }
bool operator>(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() > b.getMillisOfDay(); }
bool operator>=(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() >= b.getMillisOfDay(); }

// ---------------------------------------------------------------- SimpleDate

SimpleDate::SimpleDate() { setToday(); }

SimpleDate::SimpleDate(std::int32_t year, std::int32_t month, std::int32_t day)
    : year_(year), month_(month), day_(day) {}

SimpleDate::~SimpleDate() = default;

void SimpleDate::setToday() {
    std::tm local{};
    localTimeNow(local);
    // The C library counts tm_year from 1900 and tm_mon from 0.
    year_ = local.tm_year + 1900;
    month_ = local.tm_mon + 1;
    day_ = local.tm_mday;
}

std::string SimpleDate::getYearText() const { return digits(year_, 4); }
std::string SimpleDate::getMonthText() const { return digits(month_, 2); }
std::string SimpleDate::getDayText() const { return digits(day_, 2); }
std::string SimpleDate::getCenturyText() const { return digits(year_ / 100, 2); }
std::string SimpleDate::getShortYearText() const { return digits(year_ % 100, 2); }
// Qualified because the member toString would otherwise hide the function of the namespace.
std::string SimpleDate::getMonthNumberText() const { return util::toString(month_); }

std::string SimpleDate::toString() const {
    return getDayText() + dateSeparator + getMonthText() + dateSeparator + getYearText();
}

std::string SimpleDate::getShortText() const {
    return getDayText() + dateSeparator + getMonthText() + dateSeparator + getShortYearText();
}

std::string SimpleDate::format(const std::string& pattern) const {
    std::string text = pattern;
    text = replaceAll(text, "%C", getCenturyText());
    text = replaceAll(text, "%d", getDayText());
    text = replaceAll(text, "%D", getShortText());
    text = replaceAll(text, "%e", getMonthNumberText());
    text = replaceAll(text, "%F", toString());
    text = replaceAll(text, "%m", getMonthText());
    text = replaceAll(text, "%y", getShortYearText());
    text = replaceAll(text, "%Y", getYearText());
    return text;
}

void SimpleDate::parse(const std::string& text) {
    std::string rest = text;
    // Reads from the left: day, month, and everything after the second separator as the year. As
    // in SimpleTime::parse, the fields change only after all three conversions.
    const std::string dayText = takeBefore(rest, dateSeparator);
    const std::string monthText = takeBefore(rest, dateSeparator);
    const std::int32_t day = toInt(dayText);
    const std::int32_t month = toInt(monthText);
    const std::int32_t year = toInt(rest);
    year_ = year;
    month_ = month;
    day_ = day;
}

// Counts 365 days for each full year before this one, plus its leap days by the Gregorian rule,
// plus the days of the current year. For 1 January 1970, y is 1969: 718685 + 492 - 19 + 4 + 0 + 1
// = 719163, the value of unixEpochDay. The day is added unchecked, so 31 February 2023 gets the
// number of 3 March.
std::int64_t SimpleDate::toDayNumber(std::int32_t year, std::int32_t month, std::int32_t day) {
    const std::int64_t y = static_cast<std::int64_t>(year) - 1;
    return 365 * y + y / 4 - y / 100 + y / 400 + daysBeforeMonth(month, year) + day;
}

std::int64_t SimpleDate::toDayNumber() const { return toDayNumber(year_, month_, day_); }

std::int64_t SimpleDate::getDayOfYear() const {
    return static_cast<std::int64_t>(daysBeforeMonth(month_, year_)) + day_;
}

std::int64_t SimpleDate::toMilliseconds(std::int32_t year, std::int32_t month, std::int32_t day) {
    // A date too far out for 64 bits yields the nearest limit instead of an overflow.
    return saturate(static_cast<__int128>(toDayNumber(year, month, day)) * millisecondsPerDay);
}

std::int64_t SimpleDate::toMilliseconds() const { return toMilliseconds(year_, month_, day_); }

// The argument is in milliseconds, on the scale of toMilliseconds; the division discards the time
// of day.
void SimpleDate::fromDayNumber(std::int64_t milliseconds) {
    setFromDays(milliseconds / millisecondsPerDay);
}

void SimpleDate::setFromDays(std::int64_t dayNumber) {
    // Civil date from a day count relative to 1 March of year 0.
    const std::int64_t z = dayNumber - unixEpochDay + 719468;
    // An era is 400 Gregorian years, which always have 146097 days. Floor division keeps dayOfEra
    // in 0..146096 for dates before year 0 as well. Day number 719163 gives z 719468, era 4 and
    // dayOfEra 135080.
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days so that a plain division by 365 finds the year. In the example,
    // (135080 - 92 + 3 - 0) / 365 is 369, and dayOfYear below becomes 306, counted from 1 March.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // With March as month 0 the leap day falls at the very end of the year, and the month lengths
    // follow a pattern of 153 days in five months. Day 306 gives shiftedMonth 10 and day 1.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    // Turns March-based months back into calendar months: 0..9 become 3..12, and 10 and 11 become
    // 1 and 2. January and February belong to the next calendar year, hence the 1 added below; the
    // example ends at 1 January 1970.
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    year_ = static_cast<std::int32_t>(year);
    month_ = static_cast<std::int32_t>(month);
    day_ = static_cast<std::int32_t>(day);
}

// Going through the day number also normalises the date: a stored 31 February 2023 plus 0 days
// becomes 3 March.
void SimpleDate::addDays(std::int32_t days) { setFromDays(toDayNumber() + days); }

void SimpleDate::subtractDays(std::int32_t days) { setFromDays(toDayNumber() - days); }

// Moves by years and months first, limits the day to the new month, and only then adds the days.
// The order matters: 31 January 2024 plus one month and one day goes to 29 February and then to 1
// March.
void SimpleDate::addCalendar(std::int64_t years, std::int64_t months, std::int64_t days) {
    if (years != 0 || months != 0) {
        // Counts months from zero so that one division handles every change of year: for January
        // 2024 less one month the index is 24287, which gives year 2023 and month 12.
        const std::int64_t monthIndex =
            static_cast<std::int64_t>(year_) * 12 + (month_ - 1) + years * 12 + months;
        year_ = static_cast<std::int32_t>(floorDiv(monthIndex, 12));
        month_ = static_cast<std::int32_t>(floorMod(monthIndex, 12) + 1);
        const std::int32_t length = monthLength(month_, year_);
        // Shortens the day rather than running into the next month: 29 February 2024 plus one year
        // is 28 February 2025.
        if (day_ > length) day_ = length;
    }
    // With no days to add, the day number is not consulted and the fields stay as set above.
    if (days != 0) setFromDays(toDayNumber() + days);
}

void SimpleDate::addDate(std::int32_t years, std::int32_t months, std::int32_t days) {
    addCalendar(years, months, days);
}

void SimpleDate::subtractDate(std::int32_t years, std::int32_t months, std::int32_t days) {
    // Widened before the negation, because the smallest 32-bit value has no positive counterpart
    // in 32 bits.
    addCalendar(-static_cast<std::int64_t>(years), -static_cast<std::int64_t>(months),
                -static_cast<std::int64_t>(days));
}

SimpleDate SimpleDate::operator+(int days) const {
    SimpleDate result(*this);
    result.addDays(days);
    return result;
}

SimpleDate SimpleDate::operator-(int days) const {
    SimpleDate result(*this);
    result.subtractDays(days);
    return result;
}

SimpleDate& SimpleDate::operator+=(int days) {
    addDays(days);
    return *this;
}

SimpleDate& SimpleDate::operator-=(int days) {
    subtractDays(days);
    return *this;
}

SimpleDate SimpleDate::operator+(const SimpleDate& offset) const {
    SimpleDate result(*this);
    result += offset;
    return result;
}

SimpleDate SimpleDate::operator-(const SimpleDate& offset) const {
    SimpleDate result(*this);
    result -= offset;
    return result;
}

SimpleDate& SimpleDate::operator+=(const SimpleDate& offset) {
    // The other date serves as an amount, not as a point in time: its fields are the years, months
    // and days to add. An offset of year 1, month 2, day 3 moves the date by that much.
    addDate(offset.year_, offset.month_, offset.day_);
    return *this;
}

SimpleDate& SimpleDate::operator-=(const SimpleDate& offset) {
    subtractDate(offset.year_, offset.month_, offset.day_);
    return *this;
}

// Dates compare by day number, so 31 February 2023 and 3 March 2023 are equal although their
// fields differ.
bool operator==(const SimpleDate& a, const SimpleDate& b) { return a.toDayNumber() == b.toDayNumber(); }
bool operator!=(const SimpleDate& a, const SimpleDate& b) { return a.toDayNumber() != b.toDayNumber(); }
bool operator<(const SimpleDate& a, const SimpleDate& b) { return a.toDayNumber() < b.toDayNumber(); }
bool operator<=(const SimpleDate& a, const SimpleDate& b) { return a.toDayNumber() <= b.toDayNumber(); }
bool operator>(const SimpleDate& a, const SimpleDate& b) { return a.toDayNumber() > b.toDayNumber(); }
bool operator>=(const SimpleDate& a, const SimpleDate& b) { return a.toDayNumber() >= b.toDayNumber(); }

// ---------------------------------------------------------------- KeloDate

KeloDate::KeloDate() : SimpleDate(SimpleDate::NoClock{}), SimpleTime(SimpleTime::NoClock{}) { setNow(); }

KeloDate::KeloDate(const KeloDate& other) = default;

// The bases are built with NoClock rather than their default constructors, which would read the
// clock for values that parse then overwrites.
KeloDate::KeloDate(const std::string& text)
    : SimpleDate(SimpleDate::NoClock{}), SimpleTime(SimpleTime::NoClock{}) {
    parse(text);
}

KeloDate::~KeloDate() = default;

// Fills date and time from a single clock reading. Calling setToday and SimpleTime::setNow in turn
// would read it twice and could combine the old day with a time after midnight.
void KeloDate::setNow() {
    std::tm local{};
    std::int32_t millisecond = 0;
    readClock(local, millisecond);
    setYear(local.tm_year + 1900);
    setMonth(local.tm_mon + 1);
    setDay(local.tm_mday);
    setHour(local.tm_hour);
    setMinute(local.tm_min);
    setSecond(local.tm_sec);
    setMillisecond(millisecond);
}

void KeloDate::parse(const std::string& text) {
    std::string dateText;
    std::string timeText;
    // Everything after the first space is the time; a text without a time part means midnight.
    splitAtFirst(" ", text, dateText, timeText);
    SimpleDate::parse(dateText);
    SimpleTime::parse(timeText.empty() ? std::string("00:00:00") : timeText);
}

std::string KeloDate::toString() const {
    return SimpleDate::toString() + " " + SimpleTime::toString();
}

std::string KeloDate::format(const std::string& pattern) const {
    // %c goes first, while the pattern is still whole. The time and date passes that follow use
    // different placeholder letters, so neither takes one meant for the other.
    const std::string text = replaceAll(pattern, "%c", toString());
    return SimpleDate::format(SimpleTime::format(text));
}

std::int64_t KeloDate::toMilliseconds() const { return saturate(exactMillis(*this, *this)); }

KeloDate KeloDate::operator+(int days) const {
    KeloDate result(*this);
    result.addDays(days);
    return result;
}

KeloDate KeloDate::operator-(int days) const {
    KeloDate result(*this);
    result.subtractDays(days);
    return result;
}

KeloDate& KeloDate::operator+=(int days) {
    addDays(days);
    return *this;
}

KeloDate& KeloDate::operator-=(int days) {
    subtractDays(days);
    return *this;
}

KeloDateDifference KeloDate::operator-(const KeloDate& other) const {
    // Subtracts the exact values; limited ones could make two distant dates look equal.
    const __int128 difference = exactMillis(*this, *this) - exactMillis(other, other);
    // The parts describe the size of the gap and notEarlier holds its direction, as
    // splitMilliseconds turns negative values into zeros. 1 January 00:00 less 2 January 01:00 of
    // the same year gives 1 day, 1 hour and notEarlier false.
    const __int128 magnitude = difference < 0 ? -difference : difference;
    KeloDateDifference result;
    result.notEarlier = difference >= 0;
    // numeric_cast throws when the number of days does not fit 32 bits, where a plain cast would
    // silently change it.
    result.days = boost::numeric_cast<std::int32_t>(static_cast<std::int64_t>(magnitude / millisecondsPerDay));
    SimpleTime::splitMilliseconds(static_cast<std::int64_t>(magnitude % millisecondsPerDay), result.hours,
                                  result.minutes, result.seconds, result.milliseconds);
    return result;
}

void KeloDate::add(std::int32_t years, std::int32_t months, std::int32_t days, std::int32_t hours,
                   std::int32_t minutes, std::int32_t seconds, std::int32_t milliseconds) {
    // The time goes first because its carry counts as days, which addCalendar applies after the
    // months: 31 January 2024 23:30 plus one month and one hour is 29 February plus one day, so 1
    // March 00:30.
    const std::int64_t carry = addTime(hours, minutes, seconds, milliseconds);
    addCalendar(years, months, static_cast<std::int64_t>(days) + carry);
}

void KeloDate::subtract(std::int32_t years, std::int32_t months, std::int32_t days, std::int32_t hours,
                        std::int32_t minutes, std::int32_t seconds, std::int32_t milliseconds) {
    const std::int64_t borrow = subtractTime(hours, minutes, seconds, milliseconds);
    // The borrow is negative when the time passed midnight, so subtracting it increases the days
    // taken off: from 00:30, one day and one hour less has borrow -1 and moves the date back by 2
    // days to 23:30.
    addCalendar(-static_cast<std::int64_t>(years), -static_cast<std::int64_t>(months),
                -(static_cast<std::int64_t>(days) - borrow));
}

// Works on the 128-bit values, so dates whose toMilliseconds is cut to the same limit still order
// correctly. The six operators below all rest on this result.
int KeloDate::compare(const KeloDate& other) const {
    const __int128 a = exactMillis(*this, *this);
    const __int128 b = exactMillis(other, other);
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool operator==(const KeloDate& a, const KeloDate& b) { return a.compare(b) == 0; }
bool operator!=(const KeloDate& a, const KeloDate& b) { return a.compare(b) != 0; }
bool operator<(const KeloDate& a, const KeloDate& b) { return a.compare(b) < 0; }
bool operator<=(const KeloDate& a, const KeloDate& b) { return a.compare(b) <= 0; }
bool operator>(const KeloDate& a, const KeloDate& b) { return a.compare(b) > 0; }
bool operator>=(const KeloDate& a, const KeloDate& b) { return a.compare(b) >= 0; }

// ---------------------------------------------------------------- functions

bool parseCompactDateTime(const std::string& text, KeloDate& date) {
    int values[6] = {0, 0, 0, 0, 0, 0};
    // The widths split digits that have no separators: "20240315" gives 2024, 3 and 15, and the
    // fields that are absent keep their 0, which means midnight.
    const int read = std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &values[0], &values[1], &values[2],
                                 &values[3], &values[4], &values[5]);
    // EOF means that the text ended before the first number, as with empty or blank text; date is
    // then left untouched.
    if (read == EOF) return false;
    date.setYear(values[0]);
    date.setMonth(values[1]);
    date.setDay(values[2]);
    date.setHour(values[3]);
    date.setMinute(values[4]);
    date.setSecond(values[5]);
    date.setMillisecond(0);
    return true;
}

// A month outside 1..12 counts as 31 days, which also keeps the index within the table.
std::int32_t monthLength(std::int32_t month, std::int32_t year) {
    return (month >= 1 && month <= 12) ? monthTable(year)[month - 1] : 31;
}

bool isLeapYear(std::int32_t year) {
    // Years before 1 are never leap years here; from 1 on the Gregorian rule holds, so 1900 is not
    // one and 2000 is.
    if (year < 1) return false;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Sums the months before the given one: for March it is 59, or 60 in a leap year. Months below 2
// have nothing before them.
std::int32_t daysBeforeMonth(std::int32_t month, std::int32_t year) {
    if (month < 2) return 0;
    // Months beyond December count the whole year, never beyond the table.
    const std::int32_t last = month > 13 ? 12 : month - 1;
    const std::int32_t* lengths = monthTable(year);
    std::int32_t sum = 0;
    for (std::int32_t m = 0; m < last; ++m) sum += lengths[m];
    return sum;
}

std::int32_t monthOfDayOfYear(std::int32_t dayOfYear, std::int32_t year) {
    if (dayOfYear < 31) return 1;
    const std::int32_t* lengths = monthTable(year);
    std::int32_t sum = 0;
    // Stops at the first month whose running total reaches the day: day 60 is in March in 2023
    // (31, 59, 90) but in February in 2024 (31, 60). Days past the end of the year give 12, and
    // zero or less gives 1 above.
    for (std::int32_t m = 0; m < 12; ++m) {
        sum += lengths[m];
        if (sum >= dayOfYear) return m + 1;
    }
    return 12;
}

std::int64_t daysToMilliseconds(std::int64_t days) {
    return saturate(static_cast<__int128>(days) * millisecondsPerDay);
}

std::int64_t millisecondsToDays(std::int64_t milliseconds) { return milliseconds / millisecondsPerDay; }

void localTimeNow(std::tm& out) {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &out);
}

std::int32_t currentMillisecond() {
    std::tm ignored{};
    std::int32_t millisecond = 0;
    readClock(ignored, millisecond);
    return millisecond;
}

void getTimeOfDay(TimeValue& value, TimeZoneInfo* zone) {
    using namespace std::chrono;
    const std::int64_t us =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // Floor division and remainder keep microseconds in 0..999999, with seconds negative for a
    // time before 1970.
    value.seconds = floorDiv(us, 1000000);
    value.microseconds = floorMod(us, 1000000);
    if (zone != nullptr) {
        // Uses the instant just read, so offset and daylight saving match the returned time. A
        // null zone skips this.
        const std::time_t seconds = static_cast<std::time_t>(value.seconds);
        std::tm local{};
        localtime_r(&seconds, &local);
        // tm_gmtoff counts seconds east of UTC, hence the sign: 3600 becomes -60.
        zone->minutesWest = static_cast<std::int32_t>(-local.tm_gmtoff / 60);
        zone->daylightSaving = local.tm_isdst > 0;
    }
}

TimeValue fileTimeToTimeval(std::uint64_t fileTime) {
    // 100-nanosecond steps between 1 January 1601 and 1 January 1970.
    constexpr std::int64_t epochDifference = 116444736000000000;
    // The full unsigned 64-bit range does not fit a signed 64-bit value, so the subtraction runs
    // in 128 bits.
    const __int128 steps = static_cast<__int128>(fileTime) - epochDifference;
    // Ten steps make a microsecond, rounded down for times before 1970: one step before the epoch
    // gives -1 microsecond, so seconds -1 and microseconds 999999.
    const std::int64_t us = static_cast<std::int64_t>(steps / 10 - (steps % 10 < 0 ? 1 : 0));
    TimeValue result;
    result.seconds = floorDiv(us, 1000000);
    result.microseconds = floorMod(us, 1000000);
    return result;
}

}  // namespace util
}  // namespace kelo
