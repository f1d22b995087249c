#ifndef KELO_RULES_QVTRATIONALNUMBER_H
#define KELO_RULES_QVTRATIONALNUMBER_H

#include <cstdint>
#include <string>

#include "rules/QVTString.h"
#include "rules/RationalNumber.h"

namespace tarvekrules_35_0 {

// Number operand of the rules: an exact fraction plus the flags invalid
// (not a number) and unbounded above/below (an absent value could move it
// without limit). A fraction marked invalid is called undefined; every
// operation on an undefined operand gives UNDEFINED.
class QVTRationalNumber {
public:
    explicit QVTRationalNumber(const std::string& text);
    // No value gives 0 unbounded both ways, not resolvable gives 0 invalid.
    explicit QVTRationalNumber(const QVTString& text);
    QVTRationalNumber(const RationalNumber& wert, bool invalid, bool unboundedAbove,
                      bool unboundedBelow);
    QVTRationalNumber(std::int64_t wert, bool invalid, bool unboundedAbove, bool unboundedBelow);
    QVTRationalNumber(const QVTRationalNumber& other);
    QVTRationalNumber& operator=(const QVTRationalNumber& other);
    virtual ~QVTRationalNumber();

    const RationalNumber& getRationalNumber() const;
    void set(const RationalNumber& wert, bool invalid, bool unboundedAbove, bool unboundedBelow);
    bool isInvalid() const;
    bool isUnboundedAbove() const;
    bool isUnboundedBelow() const;
    bool isUndefined() const;
    bool isNegative() const;
    bool isPositive() const;

    QVTRationalNumber operator+(const QVTRationalNumber& b) const;
    QVTRationalNumber operator-(const QVTRationalNumber& b) const;
    QVTRationalNumber operator*(const QVTRationalNumber& b) const;
    QVTRationalNumber betrag() const;
    static QVTRationalNumber kehrwert(const QVTRationalNumber& a);
    // On equal values both give b.
    static QVTRationalNumber max(const QVTRationalNumber& a, const QVTRationalNumber& b);
    static QVTRationalNumber min(const QVTRationalNumber& a, const QVTRationalNumber& b);
    // modus as RationalNumber::runde.
    QVTRationalNumber runde(std::int32_t kommastellen, std::int32_t modus) const;
    static QVTRationalNumber aufrunden(const QVTRationalNumber& a, std::int32_t kommastellen);
    static QVTRationalNumber abrunden(const QVTRationalNumber& a, std::int32_t kommastellen);
    static QVTRationalNumber rundeKaufmaennisch(const QVTRationalNumber& a,
                                                std::int32_t kommastellen);
    std::string toString(std::int32_t kommastellen, std::int32_t modus) const;

    // Values only, flags ignored; false when either value is undefined.
    bool operator==(const QVTRationalNumber& b) const;
    bool operator!=(const QVTRationalNumber& b) const;
    bool operator<(const QVTRationalNumber& b) const;
    bool operator<=(const QVTRationalNumber& b) const;
    bool operator>(const QVTRationalNumber& b) const;
    bool operator>=(const QVTRationalNumber& b) const;

    static const QVTRationalNumber UNKNOWN;    // 0, unbounded above and below
    static const QVTRationalNumber INVALID;    // 0, invalid
    static const QVTRationalNumber UNDEFINED;  // 0/0, no flags

private:
    RationalNumber wert;
    bool invalid;
    bool unboundedAbove;
    bool unboundedBelow;
};

inline const QVTRationalNumber QVTRationalNumber::UNKNOWN(std::int64_t(0), false, true, true);
inline const QVTRationalNumber QVTRationalNumber::INVALID(std::int64_t(0), true, false, false);
inline const QVTRationalNumber QVTRationalNumber::UNDEFINED(RationalNumber(0, 0), false, false,
                                                            false);

}  // namespace tarvekrules_35_0

#endif
