/*
 * Calculates with rule operands along two parallel tracks: the fraction goes through
 * RationalNumber's exact arithmetic, while the flags are worked out here from the signs and flags
 * of the operands. In the operators an undefined operand ends the work early with UNDEFINED, and a
 * result that only turns out undefined afterwards is caught by ergebnis. The comparisons and
 * toString look at the fraction alone, so a caller to whom invalid or unbounded operands matter
 * has to read the flags itself.
 */
#include "rules/QVTRationalNumber.h"

namespace tarvekrules_35_0 {

namespace {

// An operation whose exact result does not fit the fraction is undefined
// like one on an undefined operand.
QVTRationalNumber ergebnis(const RationalNumber& wert, bool invalid, bool oben, bool unten) {
    // The flags passed in are dropped here. UNDEFINED carries none, so isInvalid() is false on it
    // and isUndefined() has to be asked separately.
    if (wert.isWertUngueltig()) {
        return QVTRationalNumber::UNDEFINED;
    }
    return QVTRationalNumber(wert, invalid, oben, unten);
}

}  // namespace

QVTRationalNumber::QVTRationalNumber(const std::string& text)
    : wert(text), invalid(false), unboundedAbove(false), unboundedBelow(false) {}

QVTRationalNumber::QVTRationalNumber(const QVTString& text)
    : wert(), invalid(false), unboundedAbove(false), unboundedBelow(false) {
    if (!text.isNoValue() && !text.isNotResolvable()) {
        wert = RationalNumber(text.getText());
    } else {
        // The two flags are taken over independently: a text with both set gives a 0 that is
        // invalid and also unbounded both ways.
        invalid = text.isNotResolvable();
        unboundedAbove = text.isNoValue();
        unboundedBelow = text.isNoValue();
    }
}

QVTRationalNumber::QVTRationalNumber(const RationalNumber& wert, bool invalid, bool unboundedAbove,
                                     bool unboundedBelow)
    : wert(wert), invalid(invalid), unboundedAbove(unboundedAbove), unboundedBelow(unboundedBelow) {}

QVTRationalNumber::QVTRationalNumber(std::int64_t wert, bool invalid, bool unboundedAbove,
                                     bool unboundedBelow)
    : wert(wert), invalid(invalid), unboundedAbove(unboundedAbove), unboundedBelow(unboundedBelow) {}

QVTRationalNumber::QVTRationalNumber(const QVTRationalNumber& other)
    : wert(other.wert),
      invalid(other.invalid),
      unboundedAbove(other.unboundedAbove),
      unboundedBelow(other.unboundedBelow) {}

QVTRationalNumber& QVTRationalNumber::operator=(const QVTRationalNumber& other) {
    wert = other.wert;
    invalid = other.invalid;
    unboundedAbove = other.unboundedAbove;
    unboundedBelow = other.unboundedBelow;
    return *this;
}

QVTRationalNumber::~QVTRationalNumber() = default;

// The reference points into this object, so a later set or assignment changes what the caller sees
// through it.
const RationalNumber& QVTRationalNumber::getRationalNumber() const { return wert; }

void QVTRationalNumber::set(const RationalNumber& wert, bool invalid, bool unboundedAbove,
                            bool unboundedBelow) {
    this->wert = wert;
    this->invalid = invalid;
    this->unboundedAbove = unboundedAbove;
    this->unboundedBelow = unboundedBelow;
}

bool QVTRationalNumber::isInvalid() const { return invalid; }

bool QVTRationalNumber::isUnboundedAbove() const { return unboundedAbove; }

bool QVTRationalNumber::isUnboundedBelow() const { return unboundedBelow; }

bool QVTRationalNumber::isUndefined() const { return wert.isWertUngueltig(); }

// False for 0 and also for an undefined value, because a comparison with an undefined fraction
// fails; isPositive behaves the same way.
bool QVTRationalNumber::isNegative() const { return wert < RationalNumber(0); }

bool QVTRationalNumber::isPositive() const { return wert > RationalNumber(0); }

QVTRationalNumber QVTRationalNumber::operator+(const QVTRationalNumber& b) const {
    if (isUndefined() || b.isUndefined()) {
        return UNDEFINED;
    }
    return ergebnis(wert + b.wert, invalid || b.invalid, unboundedAbove || b.unboundedAbove,
                    unboundedBelow || b.unboundedBelow);
}

QVTRationalNumber QVTRationalNumber::operator-(const QVTRationalNumber& b) const {
    if (isUndefined() || b.isUndefined()) {
        return UNDEFINED;
    }
    // The flags of b cross over, since a growing b pulls the difference down: 10 minus a 3 that is
    // unbounded above gives 7 unbounded below.
    return ergebnis(wert - b.wert, invalid || b.invalid, unboundedAbove || b.unboundedBelow,
                    unboundedBelow || b.unboundedAbove);
}

QVTRationalNumber QVTRationalNumber::operator*(const QVTRationalNumber& b) const {
    if (isUndefined() || b.isUndefined()) {
        return UNDEFINED;
    }
    const bool aPos = isPositive();
    const bool aNeg = isNegative();
    const bool bPos = b.isPositive();
    const bool bNeg = b.isNegative();
    // A negative factor swaps the direction: -2 times a 3 that is unbounded above gives -6
    // unbounded below. A bounded 0 is neither positive nor negative, so 0 times UNKNOWN stays a
    // bounded 0.
    const bool oben = (unboundedAbove && b.unboundedAbove) || (unboundedBelow && b.unboundedBelow) ||
                      (bPos && unboundedAbove) || (bNeg && unboundedBelow) ||
                      (aPos && b.unboundedAbove) || (aNeg && b.unboundedBelow);
    const bool unten = (unboundedAbove && b.unboundedBelow) ||
                       (unboundedBelow && b.unboundedAbove) || (bPos && unboundedBelow) ||
                       (bNeg && unboundedAbove) || (aPos && b.unboundedBelow) ||
                       (aNeg && b.unboundedAbove);
    return ergebnis(wert * b.wert, invalid || b.invalid, oben, unten);
}

QVTRationalNumber QVTRationalNumber::betrag() const {
    if (isUndefined()) {
        return UNDEFINED;
    }
    // Moving without limit in either direction makes the magnitude grow without limit: a -4
    // unbounded below gives 4 unbounded above.
    return ergebnis(wert.betrag(), invalid, unboundedAbove || unboundedBelow,
                    (isPositive() && unboundedBelow) || (isNegative() && unboundedAbove));
}

QVTRationalNumber QVTRationalNumber::kehrwert(const QVTRationalNumber& a) {
    // No check up front is needed, because the fraction's kehrwert keeps an existing mark and
    // marks the reciprocal of 0, and ergebnis turns both into UNDEFINED. UNKNOWN and INVALID hold
    // 0 and so end there too. The reciprocal falls as a positive value rises: 4 unbounded above
    // gives 1/4 unbounded below.
    return ergebnis(a.wert.kehrwert(), a.invalid,
                    a.unboundedBelow || (a.isNegative() && a.unboundedAbove),
                    a.unboundedAbove || (a.isPositive() && a.unboundedBelow));
}

QVTRationalNumber QVTRationalNumber::max(const QVTRationalNumber& a, const QVTRationalNumber& b) {
    if (a.isUndefined() || b.isUndefined()) {
        return UNDEFINED;
    }
    // Either operand can push the maximum up, so the upper flag comes from both, while the lower
    // one follows the chosen operand: 5 and a 3 unbounded above give 5 unbounded above. No new
    // fraction arises, so ergebnis is not needed.
    const QVTRationalNumber& gewaehlt = a.wert > b.wert ? a : b;
    return QVTRationalNumber(gewaehlt.wert, a.invalid || b.invalid,
                             a.unboundedAbove || b.unboundedAbove, gewaehlt.unboundedBelow);
}

QVTRationalNumber QVTRationalNumber::min(const QVTRationalNumber& a, const QVTRationalNumber& b) {
    if (a.isUndefined() || b.isUndefined()) {
        return UNDEFINED;
    }
    // Mirror image of max: 5 and an 8 that is unbounded below give 5 unbounded below.
    const QVTRationalNumber& gewaehlt = a.wert < b.wert ? a : b;
    return QVTRationalNumber(gewaehlt.wert, a.invalid || b.invalid, gewaehlt.unboundedAbove,
                             a.unboundedBelow || b.unboundedBelow);
}

QVTRationalNumber QVTRationalNumber::runde(std::int32_t kommastellen, std::int32_t modus) const {
    if (isUndefined()) {
        return UNDEFINED;
    }
    // A negative kommastellen makes this call throw, but an undefined value has already returned
    // above without looking at it. Rounding can also overflow, hence ergebnis.
    return ergebnis(wert.runde(kommastellen, modus), invalid, unboundedAbove, unboundedBelow);
}

QVTRationalNumber QVTRationalNumber::aufrunden(const QVTRationalNumber& a,
                                               std::int32_t kommastellen) {
    // Up means towards the larger number, not away from zero: at one decimal 1.21 becomes 1.3 and
    // -1.25 becomes -1.2.
    return a.runde(kommastellen, 1);
}

QVTRationalNumber QVTRationalNumber::abrunden(const QVTRationalNumber& a,
                                              std::int32_t kommastellen) {
    // Down means towards the smaller number: at one decimal -1.21 becomes -1.3.
    return a.runde(kommastellen, 2);
}

QVTRationalNumber QVTRationalNumber::rundeKaufmaennisch(const QVTRationalNumber& a,
                                                        std::int32_t kommastellen) {
    // Halves go away from zero: at one decimal 1.25 becomes 1.3 and -1.25 becomes -1.3.
    return a.runde(kommastellen, 0);
}

std::string QVTRationalNumber::toString(std::int32_t kommastellen, std::int32_t modus) const {
    // The flags leave no trace in the text: UNKNOWN and INVALID both print as 0,00 at two
    // decimals.
    return wert.toString(kommastellen, modus);
}

// UNKNOWN and INVALID compare equal, since both hold 0.
bool QVTRationalNumber::operator==(const QVTRationalNumber& b) const { return wert == b.wert; }

bool QVTRationalNumber::operator!=(const QVTRationalNumber& b) const { return wert != b.wert; }

bool QVTRationalNumber::operator<(const QVTRationalNumber& b) const { return wert < b.wert; }

bool QVTRationalNumber::operator<=(const QVTRationalNumber& b) const { return wert <= b.wert; }

bool QVTRationalNumber::operator>(const QVTRationalNumber& b) const { return wert > b.wert; }

bool QVTRationalNumber::operator>=(const QVTRationalNumber& b) const { return wert >= b.wert; }

}  // namespace tarvekrules_35_0
