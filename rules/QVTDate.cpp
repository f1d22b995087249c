/*
 * Wraps a Boost date with two state flags and computes differences and parts of dates as rational
 * numbers. Whatever lies outside Boost's calendar becomes not-a-date and is marked not resolvable,
 * so the arithmetic sees only real days. Both calculations test the flags in the same order: not
 * resolvable wins over no value, and a not-a-date without flags counts as 0.
 */
#include "rules/QVTDate.h"

#include <stdexcept>

namespace tarvekrules_35_0 {

namespace bg = boost::gregorian;

namespace {

// Boost's calendar: 1400-01-01 to 9999-12-31.
bg::date::date_int_type ersterTag() {
    static const bg::date::date_int_type tag = bg::date(bg::min_date_time).day_number();
    return tag;
}

bg::date::date_int_type letzterTag() {
    static const bg::date::date_int_type tag = bg::date(bg::max_date_time).day_number();
    return tag;
}

bool imKalender(const bg::date& datum) {
    return !datum.is_special() && datum.day_number() >= ersterTag() &&
           datum.day_number() <= letzterTag();
}

// Reversed dates are swapped once and the result negated. From 2020-05-15 to 2023-05-14 n is 3,
// but the anniversary 2023-05-15 is later than b, which leaves 2.
std::int64_t volleJahre(const bg::date& a, const bg::date& b) {
    if (b < a) {
        return -volleJahre(b, a);
    }
    const std::int64_t n = b.year() - a.year();
    // Lands in the year of b, so it stays inside the calendar.
    const bg::date t = a + bg::years(static_cast<int>(n));
    return b < t ? n - 1 : n;
}

// a plus m months on the day of a, cut to the month's length; false when
// that lies beyond the calendar's last year.
bool plusMonate(const bg::date& a, std::int64_t m, bg::date& t) {
    // Boost reports a year out of range with an exception derived from std::out_of_range; the
    // resulting false ends the loop in volleMonate.
    try {
        t = a + bg::months(static_cast<int>(m));
    } catch (const std::out_of_range&) {
        return false;
    }
    // Boost moves the last day of a month to the last day of the target month: 2021-02-28 plus one
    // month gives 2021-03-31, which is stepped back to 2021-03-28.
    while (t.day() > a.day()) {
        t -= bg::days(1);
    }
    return imKalender(t);
}

std::int64_t volleMonate(const bg::date& a, const bg::date& b) {
    if (b < a) {
        return -volleMonate(b, a);
    }
    // Starting from the full years keeps the loop short. It stops at the first step past b, hence
    // the m - 1: from 2021-01-31 to 2021-03-30, one month gives 02-28, two give 03-31, so the
    // result is 1.
    std::int64_t m = 12 * volleJahre(a, b);
    bg::date t;
    // A step beyond the calendar is certainly later than b.
    while (plusMonate(a, m, t) && !(b < t)) {
        ++m;
    }
    return m - 1;
}

QVTRationalNumber ganzeZahl(std::int64_t n) { return QVTRationalNumber(n, false, false, false); }

}  // namespace

QVTDate::QVTDate(const bg::date& datum, bool noValue, bool notResolvable)
    : datum(datum), noValue(noValue), notResolvable(notResolvable) {
    // A plain not-a-date keeps the flags as passed; infinities and days off the calendar do not.
    // The parameters hide the members, so this-> is needed to change them.
    if (!datum.is_not_a_date() && !imKalender(datum)) {
        this->datum = bg::date(bg::not_a_date_time);
        this->notResolvable = true;
    }
}

QVTDate QVTDate::ausTagesnummer(std::int32_t tag, bool noValue, bool notResolvable) {
    // -2 is what getTag returns for not-a-date, so such a value survives the round trip without
    // becoming not resolvable.
    if (tag == -2) {
        return QVTDate(bg::date(bg::not_a_date_time), noValue, notResolvable);
    }
    if (tag < 0 || static_cast<bg::date::date_int_type>(tag) < ersterTag() ||
        static_cast<bg::date::date_int_type>(tag) > letzterTag()) {
        return QVTDate(bg::date(bg::not_a_date_time), noValue, true);
    }
    return QVTDate(bg::date(static_cast<bg::date::date_int_type>(tag)), noValue, notResolvable);
}

QVTDate::~QVTDate() = default;

const bg::date& QVTDate::getDatum() const { return datum; }

std::int32_t QVTDate::getTag() const {
    return datum.is_not_a_date() ? -2 : static_cast<std::int32_t>(datum.day_number());
}

bool QVTDate::isNoValue() const { return noValue; }

bool QVTDate::isNotResolvable() const { return notResolvable; }

// Only the day counts: the flags are ignored, and two not-a-dates are equal.
bool QVTDate::operator==(const QVTDate& other) const { return getTag() == other.getTag(); }

QVTRationalNumber datumDifferenz(const QVTDate& von, const QVTDate& bis, std::int32_t einheit) {
    if (von.isNotResolvable() || bis.isNotResolvable()) {
        return QVTRationalNumber::INVALID;
    }
    if (von.isNoValue() || bis.isNoValue()) {
        return QVTRationalNumber::UNKNOWN;
    }
    const bg::date& a = von.getDatum();
    const bg::date& b = bis.getDatum();
    if (a.is_not_a_date() || b.is_not_a_date()) {
        return ganzeZahl(0);
    }
    switch (einheit) {
    case 1:
        return ganzeZahl(volleJahre(a, b));
    case 2:
        return ganzeZahl(volleMonate(a, b));
    // Any unit other than 1 or 2 means days, negative when bis is earlier: 2024-02-28 to
    // 2024-03-01 gives 2.
    default:
        return ganzeZahl((b - a).days());
    }
}

QVTRationalNumber datumBestandteil(const QVTDate& datum, std::int32_t einheit) {
    if (datum.isNotResolvable()) {
        return QVTRationalNumber::INVALID;
    }
    if (datum.isNoValue()) {
        return QVTRationalNumber::UNKNOWN;
    }
    const bg::date& d = datum.getDatum();
    if (d.is_not_a_date()) {
        return ganzeZahl(0);
    }
    switch (einheit) {
    case 1:
        return ganzeZahl(d.year());
    case 2:
        return ganzeZahl(d.month());
    default:
        return ganzeZahl(d.day());
    }
}

}  // namespace tarvekrules_35_0
