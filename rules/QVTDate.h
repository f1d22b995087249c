#ifndef KELO_RULES_QVTDATE_H
#define KELO_RULES_QVTDATE_H

#include <cstdint>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/QVTRationalNumber.h"

namespace tarvekrules_35_0 {

// Date operand of the rules. The not-a-date value stands for a field
// without a date. A date that Boost cannot represent as a calendar day
// (the infinities, or a day number outside 1400-01-01 .. 9999-12-31) is
// stored as not-a-date flagged not resolvable, so no operation on it throws.
class QVTDate {
public:
    QVTDate(const boost::gregorian::date& datum, bool noValue, bool notResolvable);
    // From Boost's day number; -2 (the not-a-date value) means no date.
    static QVTDate ausTagesnummer(std::int32_t tag, bool noValue, bool notResolvable);
    QVTDate(const QVTDate& other) = default;
    QVTDate& operator=(const QVTDate& other) = default;
    virtual ~QVTDate();

    const boost::gregorian::date& getDatum() const;
    // Boost's day number, -2 for no date.
    std::int32_t getTag() const;
    bool isNoValue() const;
    bool isNotResolvable() const;

    // Day numbers only, flags ignored.
    bool operator==(const QVTDate& other) const;

private:
    boost::gregorian::date datum;
    bool noValue;
    bool notResolvable;
};

// einheit: 1 years, 2 months, any other value days.
// Distance from von to bis, positive when bis is later: completed years,
// completed months or days. Unresolvable gives INVALID, absent UNKNOWN, a
// date without a day 0.
QVTRationalNumber datumDifferenz(const QVTDate& von, const QVTDate& bis, std::int32_t einheit);
// Year, month (1 to 12) or day of the month.
QVTRationalNumber datumBestandteil(const QVTDate& datum, std::int32_t einheit);

}  // namespace tarvekrules_35_0

#endif
