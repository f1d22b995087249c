#ifndef KELO_RULES_RATIONALNUMBER_H
#define KELO_RULES_RATIONALNUMBER_H

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tarvekrules_35_0 {

// Raised when the integer part of an unusable fraction is asked for.
class DivisionByZero : public std::runtime_error {
public:
    explicit DivisionByZero(const std::string& message);
};

// Exact fraction of two signed 64-bit integers. Results that do not fit
// 64 bits are never wrapped: they make the value invalid instead.
class RationalNumber {
public:
    RationalNumber();
    RationalNumber(std::int32_t n);
    RationalNumber(std::uint32_t n);
    RationalNumber(std::int64_t n);
    // A zero denominator makes the value invalid; a negative one moves the
    // sign into the numerator.
    RationalNumber(std::int32_t zaehler, std::int32_t nenner);
    // Decimal text: digits accumulate, every digit after the first '.' or ','
    // scales the denominator, a '-' anywhere negates, anything else is skipped.
    explicit RationalNumber(const std::string& text);
    RationalNumber(const RationalNumber& other);
    RationalNumber& operator=(const RationalNumber& other);

    RationalNumber operator+(const RationalNumber& b) const;
    RationalNumber operator-(const RationalNumber& b) const;
    RationalNumber operator*(const RationalNumber& b) const;
    RationalNumber operator/(const RationalNumber& b) const;
    RationalNumber& operator+=(const RationalNumber& b);
    RationalNumber& operator-=(const RationalNumber& b);
    RationalNumber& operator*=(const RationalNumber& b);
    RationalNumber& operator/=(const RationalNumber& b);
    RationalNumber operator-() const;

    // All six are false when either operand is invalid.
    bool operator==(const RationalNumber& b) const;
    bool operator!=(const RationalNumber& b) const;
    bool operator<(const RationalNumber& b) const;
    bool operator<=(const RationalNumber& b) const;
    bool operator>(const RationalNumber& b) const;
    bool operator>=(const RationalNumber& b) const;

    // modus 1 toward plus infinity, 2 toward minus infinity, any other value
    // half away from zero. Throws std::runtime_error for negative kommastellen.
    RationalNumber runde(std::int32_t kommastellen, std::int32_t modus) const;
    // Exactly kommastellen decimals after a decimal comma, or
    // "Ungueltiger Wert". Throws std::runtime_error for negative kommastellen.
    std::string toString(std::int32_t kommastellen, std::int32_t modus) const;
    // Quotient truncated toward zero; DivisionByZero for an unusable value.
    std::int64_t ganzzahligerAnteil() const;
    RationalNumber betrag() const;
    RationalNumber kehrwert() const;
    bool isWertUngueltig() const;

    std::int64_t getZaehler() const;
    std::int64_t getNenner() const;

private:
    void init(std::int64_t zaehler, std::int64_t nenner, bool gekuerzt, bool ungueltig);
    void kuerze(bool erzwingen);
    friend struct RationalNumberRechner;

    std::int64_t Zaehler;
    std::int64_t Nenner;
    bool Gekuerzt;
    bool WertUngueltig;
};

}  // namespace tarvekrules_35_0

#endif
