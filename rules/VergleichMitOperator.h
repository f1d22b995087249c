#ifndef KELO_RULES_VERGLEICHMITOPERATOR_H
#define KELO_RULES_VERGLEICHMITOPERATOR_H

#include <cstdint>
#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/QVTRationalNumber.h"

namespace tarvekrules_35_0 {

// Result of every condition: 0 holds on present values, 1 holds only
// because an operand is absent or unbounded, 2 does not hold.
typedef std::int32_t BedingungsErgebnis;

// Operator codes of the generated rules: 0 >, 1 !=, 2 <, 3 ==, 4 >=, 5 <=;
// for numbers also 8, 9, 10, 11: |a - b| greater than 10, 5, 2, 1.
typedef std::int32_t Vergleichsoperatorcode;

// Writes 0, 1 or 2. An invalid or undefined operand gives 2 for any code;
// otherwise an undefined code throws std::runtime_error.
void vergleicheZahlenMitOperator(BedingungsErgebnis& ergebnis, const Vergleichsoperatorcode& code,
                                 const QVTRationalNumber& a, const QVTRationalNumber& b);
// The result of an inequality that holds: 1 when an unbounded flag could
// close the gap, else 0.
void ergebnisFuerUngleich(BedingungsErgebnis& ergebnis, const QVTRationalNumber& a,
                          const QVTRationalNumber& b);
// False when either date is not-a-date; codes 0 to 5, others throw.
bool vergleicheDatumMitOperator(const Vergleichsoperatorcode& code,
                                const boost::gregorian::date& a,
                                const boost::gregorian::date& b);
// False when either text is empty; only codes 1 and 3, others throw.
bool vergleicheTexteMitOperator(const Vergleichsoperatorcode& code, const std::string& a,
                                const std::string& b);

}  // namespace tarvekrules_35_0

#endif
