#ifndef KELO_UTIL_KELODATE_H
#define KELO_UTIL_KELODATE_H

#include <cstdint>
#include <ctime>
#include <string>

namespace kelo {
namespace util {

const std::string timeSeparator = ":";
const std::string dateSeparator = ".";

constexpr std::int64_t millisecondsPerDay = 86400000;

// A wall-clock time. Fields are not range-checked when set.
class SimpleTime {
public:
    // The current local time (one reading of the clock).
    SimpleTime();
    SimpleTime(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond);
    SimpleTime(const SimpleTime&) = default;
    SimpleTime& operator=(const SimpleTime&) = default;
    virtual ~SimpleTime();

    void setNow();

    std::int32_t getHour() const { return hour_; }
    std::int32_t getMinute() const { return minute_; }
    std::int32_t getSecond() const { return second_; }
    std::int32_t getMillisecond() const { return millisecond_; }
    void setHour(std::int32_t value) { hour_ = value; }
    void setMinute(std::int32_t value) { minute_ = value; }
    void setSecond(std::int32_t value) { second_ = value; }
    void setMillisecond(std::int32_t value) { millisecond_ = value; }

    std::string getHourText() const;
    std::string getHour12Text() const;
    std::string getMinuteText() const;
    std::string getSecondText() const;
    std::string getMillisecondText() const;
    std::string getAmPm() const;
    std::string getHourMinuteText() const;
    std::string toString() const;
    std::string get12HourText() const;
    // Replaces %H %I %M %p %r %R %S %T %X, in that order.
    std::string format(const std::string& pattern) const;

    // HH:MM:SS; the millisecond becomes 0. Throws the conversion error of
    // toInt; the fields stay unchanged then.
    void parse(const std::string& text);

    // Components outside their range (negative, hour > 23, minute or
    // second > 59) count as 0.
    static std::int32_t toSecondsOfDay(std::int32_t hour, std::int32_t minute, std::int32_t second);
    static std::int64_t toMilliseconds(std::int32_t hour, std::int32_t minute, std::int32_t second,
                                       std::int32_t millisecond);
    std::int32_t getSecondsOfDay() const;
    std::int64_t getMillisOfDay() const;
    // Values outside one day give 00:00:00.000.
    static void splitMilliseconds(std::int64_t value, std::int32_t& hour, std::int32_t& minute,
                                  std::int32_t& second, std::int32_t& millisecond);
    static void splitSeconds(std::int64_t value, std::int32_t& hour, std::int32_t& minute,
                             std::int32_t& second);
    void setMillisOfDay(std::int64_t value);
    void setSecondsOfDay(std::int64_t value);

    // Returns the whole days carried over midnight.
    std::int64_t addTime(std::int32_t hour, std::int32_t minute, std::int32_t second,
                         std::int32_t millisecond);
    // Wraps backwards over midnight; returns the days carried, 0 or negative.
    std::int64_t subtractTime(std::int32_t hour, std::int32_t minute, std::int32_t second,
                              std::int32_t millisecond);

    SimpleTime operator+(const SimpleTime& other) const;
    SimpleTime operator-(const SimpleTime& other) const;
    SimpleTime& operator+=(const SimpleTime& other);
    SimpleTime& operator-=(const SimpleTime& other);

protected:
    struct NoClock {};
    explicit SimpleTime(NoClock) {}

private:
    std::int32_t millisecond_ = 0;
    std::int32_t second_ = 0;
    std::int32_t minute_ = 0;
    std::int32_t hour_ = 0;
};

bool operator==(const SimpleTime& a, const SimpleTime& b);
bool operator!=(const SimpleTime& a, const SimpleTime& b);
bool operator<(const SimpleTime& a, const SimpleTime& b);
bool operator<=(const SimpleTime& a, const SimpleTime& b);
bool operator>(const SimpleTime& a, const SimpleTime& b);
bool operator>=(const SimpleTime& a, const SimpleTime& b);

// A date of the proleptic Gregorian calendar. Fields are not validated.
class SimpleDate {
public:
    // Today's local date.
    SimpleDate();
    SimpleDate(std::int32_t year, std::int32_t month, std::int32_t day);
    SimpleDate(const SimpleDate&) = default;
    SimpleDate& operator=(const SimpleDate&) = default;
    virtual ~SimpleDate();

    void setToday();

    std::int32_t getYear() const { return year_; }
    std::int32_t getMonth() const { return month_; }
    std::int32_t getDay() const { return day_; }
    void setYear(std::int32_t value) { year_ = value; }
    void setMonth(std::int32_t value) { month_ = value; }
    void setDay(std::int32_t value) { day_ = value; }

    std::string getYearText() const;
    std::string getMonthText() const;
    std::string getDayText() const;
    std::string getCenturyText() const;
    std::string getShortYearText() const;
    std::string getMonthNumberText() const;
    std::string toString() const;
    std::string getShortText() const;
    // Replaces %C %d %D %e %F %m %y %Y, in that order (%e is the month).
    std::string format(const std::string& pattern) const;

    // DD.MM.YYYY. Throws the conversion error of toInt; the fields stay
    // unchanged then.
    void parse(const std::string& text);

    // Day 1 is 1 January of year 1.
    static std::int64_t toDayNumber(std::int32_t year, std::int32_t month, std::int32_t day);
    std::int64_t toDayNumber() const;
    std::int64_t getDayOfYear() const;
    // Day number x 86,400,000; saturates where the product leaves 64 bits.
    static std::int64_t toMilliseconds(std::int32_t year, std::int32_t month, std::int32_t day);
    std::int64_t toMilliseconds() const;
    // Sets the date of the day that holds the millisecond value.
    void fromDayNumber(std::int64_t milliseconds);

    void addDays(std::int32_t days);
    void subtractDays(std::int32_t days);
    // Calendar offsets: years, then months (the day clamped to the length
    // of the month reached), then days.
    void addDate(std::int32_t years, std::int32_t months, std::int32_t days);
    void subtractDate(std::int32_t years, std::int32_t months, std::int32_t days);

    SimpleDate operator+(int days) const;
    SimpleDate operator-(int days) const;
    SimpleDate& operator+=(int days);
    SimpleDate& operator-=(int days);
    // The other date's fields count as a calendar offset.
    SimpleDate operator+(const SimpleDate& offset) const;
    SimpleDate operator-(const SimpleDate& offset) const;
    SimpleDate& operator+=(const SimpleDate& offset);
    SimpleDate& operator-=(const SimpleDate& offset);

protected:
    struct NoClock {};
    explicit SimpleDate(NoClock) {}
    void addCalendar(std::int64_t years, std::int64_t months, std::int64_t days);
    void setFromDays(std::int64_t dayNumber);

private:
    std::int32_t year_ = 0;
    std::int32_t month_ = 0;
    std::int32_t day_ = 0;
};

bool operator==(const SimpleDate& a, const SimpleDate& b);
bool operator!=(const SimpleDate& a, const SimpleDate& b);
bool operator<(const SimpleDate& a, const SimpleDate& b);
bool operator<=(const SimpleDate& a, const SimpleDate& b);
bool operator>(const SimpleDate& a, const SimpleDate& b);
bool operator>=(const SimpleDate& a, const SimpleDate& b);

// Result of subtracting two KeloDate values: the magnitude of the
// difference, with its sign in notEarlier.
struct KeloDateDifference {
    bool notEarlier = true;  // the left operand is not earlier than the right
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t seconds = 0;
    std::int32_t minutes = 0;
    std::int32_t milliseconds = 0;
};

class KeloDate : public SimpleDate, public SimpleTime {
public:
    // The current local date and time from one reading of the clock.
    KeloDate();
    KeloDate(const KeloDate& other);
    explicit KeloDate(const std::string& text);
    KeloDate& operator=(const KeloDate& other) = default;
    ~KeloDate() override;

    void setNow();

    // "DD.MM.YYYY[ HH:MM:SS]"; a missing time is 00:00:00.
    void parse(const std::string& text);
    std::string toString() const;
    // %c first, then the time directives, then the date directives.
    std::string format(const std::string& pattern) const;

    // Day number x 86,400,000 plus the milliseconds of the day; saturates
    // where the value leaves 64 bits.
    std::int64_t toMilliseconds() const;

    KeloDate operator+(int days) const;
    KeloDate operator-(int days) const;
    KeloDate& operator+=(int days);
    KeloDate& operator-=(int days);
    // Throws boost::numeric::positive_overflow when the days leave 32 bits.
    KeloDateDifference operator-(const KeloDate& other) const;

    // Years, months (day clamped), days, then the time with its carry.
    void add(std::int32_t years, std::int32_t months, std::int32_t days, std::int32_t hours,
             std::int32_t minutes, std::int32_t seconds, std::int32_t milliseconds);
    void subtract(std::int32_t years, std::int32_t months, std::int32_t days, std::int32_t hours,
                  std::int32_t minutes, std::int32_t seconds, std::int32_t milliseconds);

    int compare(const KeloDate& other) const;
};

bool operator==(const KeloDate& a, const KeloDate& b);
bool operator!=(const KeloDate& a, const KeloDate& b);
bool operator<(const KeloDate& a, const KeloDate& b);
bool operator<=(const KeloDate& a, const KeloDate& b);
bool operator>(const KeloDate& a, const KeloDate& b);
bool operator>=(const KeloDate& a, const KeloDate& b);

// Reads "%4d%2d%2d%2d%2d%2d" (YYYYMMDDhhmmss). False, with the date
// unchanged, only when the text holds no input at all; values not reached
// become 0, the millisecond always 0.
bool parseCompactDateTime(const std::string& text, KeloDate& date);

bool isLeapYear(std::int32_t year);
// The days of the month (1 to 12) in the year; 31 for a month outside 1 to 12.
std::int32_t monthLength(std::int32_t month, std::int32_t year);
std::int32_t daysBeforeMonth(std::int32_t month, std::int32_t year);
std::int32_t monthOfDayOfYear(std::int32_t dayOfYear, std::int32_t year);
std::int64_t daysToMilliseconds(std::int64_t days);
std::int64_t millisecondsToDays(std::int64_t milliseconds);

void localTimeNow(std::tm& out);
std::int32_t currentMillisecond();

struct TimeValue {
    std::int64_t seconds = 0;       // since 1 January 1970
    std::int64_t microseconds = 0;  // 0..999999
};
struct TimeZoneInfo {
    std::int32_t minutesWest = 0;   // local offset west of UTC
    bool daylightSaving = false;
};
void getTimeOfDay(TimeValue& value, TimeZoneInfo* zone);
// 100-nanosecond steps since 1 January 1601 to the time since 1970.
TimeValue fileTimeToTimeval(std::uint64_t fileTime);

}  // namespace util
}  // namespace kelo

#endif
