#ifndef KELO_RULES_BEDINGUNGSOPERATORHELPER_H
#define KELO_RULES_BEDINGUNGSOPERATORHELPER_H

#include <set>
#include <string>

#include "rules/QVTDate.h"
#include "rules/QVTRationalNumber.h"
#include "rules/QVTString.h"
#include "rules/VergleichMitOperator.h"

namespace tarvekrules_35_0 {

// The comparison call forms of the operator layer and the generated rules,
// the aggregation steps of summe, maxWert and minWert, and the rounding forms.
// The comparisons forward to VergleichMitOperator.h; the forms with a leading
// result word also store the answer there. Stateless: safe for concurrent use.
class BedingungsOperatorHelper {
public:
    // One aggregation step; erster is true only for the first value combined.
    class Combiner {
    public:
        virtual ~Combiner() {}
        virtual QVTRationalNumber combine(const QVTRationalNumber& akku, const QVTRationalNumber& wert,
                                          bool erster) const = 0;
        // Whether an absent operand could still raise (lower) the aggregate.
        virtual bool openAbove() const = 0;
        virtual bool openBelow() const = 0;
    };
    class SummeCombiner : public Combiner {
    public:
        QVTRationalNumber combine(const QVTRationalNumber& akku, const QVTRationalNumber& wert,
                                  bool erster) const override;
        bool openAbove() const override { return true; }
        bool openBelow() const override { return true; }
    };
    class MaxWertCombiner : public Combiner {
    public:
        QVTRationalNumber combine(const QVTRationalNumber& akku, const QVTRationalNumber& wert,
                                  bool erster) const override;
        bool openAbove() const override { return true; }
        bool openBelow() const override { return false; }
    };
    class MinWertCombiner : public Combiner {
    public:
        QVTRationalNumber combine(const QVTRationalNumber& akku, const QVTRationalNumber& wert,
                                  bool erster) const override;
        bool openAbove() const override { return false; }
        bool openBelow() const override { return true; }
    };

    // Largest and smallest element of the set; 0 without flags for an empty set.
    static QVTRationalNumber maxWert(const std::set<QVTRationalNumber>& werte);
    static QVTRationalNumber minWert(const std::set<QVTRationalNumber>& werte);
    // Starts from 0 without flags and combines every element in set order.
    static QVTRationalNumber kombiniereWerte(const std::set<QVTRationalNumber>& werte,
                                             const Combiner& combiner);

    static QVTRationalNumber abrunden(const QVTRationalNumber& zahl, std::int32_t kommastellen);
    static QVTRationalNumber aufrunden(const QVTRationalNumber& zahl, std::int32_t kommastellen);
    static QVTRationalNumber runden(const QVTRationalNumber& zahl, std::int32_t kommastellen);
    static QVTRationalNumber betrag(const QVTRationalNumber& zahl);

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
