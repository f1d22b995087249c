#ifndef KELO_RULES_VERGLEICHMITOPERATOR_H
#define KELO_RULES_VERGLEICHMITOPERATOR_H

#include <cstdint>
#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/QVTRationalNumber.h"
#include "rules/Regelcodes.h"

namespace tarvekrules_35_0 {

// Writes the BedingungsErgebnis. An invalid or undefined operand does not fulfil
// the comparison for any code; otherwise an undefined code throws std::runtime_error.
void vergleicheZahlenMitOperator(BedingungsErgebnis& ergebnis, const Vergleichsoperatorcode& code,
                                 const QVTRationalNumber& a, const QVTRationalNumber& b);
// The result of an inequality that holds: BEDINGUNG_ERFUELLT_OFFEN when an
// unbounded flag could close the gap, else BEDINGUNG_ERFUELLT.
void ergebnisFuerUngleich(BedingungsErgebnis& ergebnis, const QVTRationalNumber& a,
                          const QVTRationalNumber& b);
// False when either date is not-a-date; the relations, other codes throw.
bool vergleicheDatumMitOperator(const Vergleichsoperatorcode& code,
                                const boost::gregorian::date& a,
                                const boost::gregorian::date& b);
// False when either text is empty; only equal and not equal, other codes throw.
bool vergleicheTexteMitOperator(const Vergleichsoperatorcode& code, const std::string& a,
                                const std::string& b);

}  // namespace tarvekrules_35_0

#endif
