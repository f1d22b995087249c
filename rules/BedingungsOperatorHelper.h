#ifndef KELO_RULES_BEDINGUNGSOPERATORHELPER_H
#define KELO_RULES_BEDINGUNGSOPERATORHELPER_H

#include <string>

#include "rules/QVTDate.h"
#include "rules/QVTRationalNumber.h"
#include "rules/QVTString.h"
#include "rules/VergleichMitOperator.h"

namespace tarvekrules_35_0 {

// The comparison call forms of the operator layer and the generated rules.
// Each forwards to the comparisons of VergleichMitOperator.h; the forms with
// a leading result word also store the answer there.
class BedingungsOperatorHelper {
public:
    static BedingungsErgebnis vergleiche(const Vergleichsoperatorcode& code,
                                         const QVTRationalNumber& a, const QVTRationalNumber& b);
    static BedingungsErgebnis vergleiche(BedingungsErgebnis& ergebnis,
                                         const Vergleichsoperatorcode& code,
                                         const QVTRationalNumber& a, const QVTRationalNumber& b);

    // 0 when the relation holds on the two dates, else 2 (also for a date
    // without a day); the flags are not consulted.
    static BedingungsErgebnis vergleicheDatum(const Vergleichsoperatorcode& code, const QVTDate& a,
                                              const QVTDate& b);
    static BedingungsErgebnis vergleicheDatum(BedingungsErgebnis& ergebnis,
                                              const Vergleichsoperatorcode& code, const QVTDate& a,
                                              const QVTDate& b);

    // 0 when the relation holds, else 2.
    static BedingungsErgebnis vergleicheString(const Vergleichsoperatorcode& code,
                                               const std::string& a, const std::string& b);

    // 2 at once for a text flagged no-value or not-resolvable, otherwise
    // vergleicheString of the two texts.
    static BedingungsErgebnis vergleicheText(const Vergleichsoperatorcode& code, const QVTString& a,
                                             const std::string& b);
    static BedingungsErgebnis vergleicheText(BedingungsErgebnis& ergebnis,
                                             const Vergleichsoperatorcode& code, const QVTString& a,
                                             const std::string& b);
};

}  // namespace tarvekrules_35_0

#endif
