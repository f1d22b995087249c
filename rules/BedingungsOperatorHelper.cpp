/*
 * Gives rule code its operators on numbers, dates and texts: aggregating a set, rounding, and
 * comparing under an operator code. The aggregates run through one loop, kombiniereWerte, and
 * differ only in the combiner that merges the next value into the running result. Comparisons are
 * layered: the form with a leading result word calls the form without one, which passes the plain
 * values on to the operator functions. No method keeps anything between calls, so there is no
 * required call order.
 */
#include "rules/BedingungsOperatorHelper.h"

namespace tarvekrules_35_0 {

// The first-value flag can be ignored because kombiniereWerte starts at 0, which is neutral for
// addition.
QVTRationalNumber BedingungsOperatorHelper::SummeCombiner::combine(const QVTRationalNumber& akku,
                                                                   const QVTRationalNumber& wert,
                                                                   bool) const {
    return akku + wert;
}

// On the first call akku is still the artificial start value 0 and must not take part. For the set
// {-5, -3} the steps are -5, then max(-5, -3) = -3; comparing with the start value would give 0,
// which is not in the set.
QVTRationalNumber BedingungsOperatorHelper::MaxWertCombiner::combine(const QVTRationalNumber& akku,
                                                                     const QVTRationalNumber& wert,
                                                                     bool erster) const {
    return erster ? wert : QVTRationalNumber::max(akku, wert);
}

// As with the maximum, the start value 0 is skipped: {4, 7} gives 4, then min(4, 7) = 4, where
// min(0, 4) would have given 0.
QVTRationalNumber BedingungsOperatorHelper::MinWertCombiner::combine(const QVTRationalNumber& akku,
                                                                     const QVTRationalNumber& wert,
                                                                     bool erster) const {
    return erster ? wert : QVTRationalNumber::min(akku, wert);
}

// Folds the set from left to right; with SummeCombiner {2, 3} runs 0 + 2 = 2, then 2 + 3 = 5. A
// std::set holds equivalent values once, so two equal amounts count once in a sum.
QVTRationalNumber BedingungsOperatorHelper::kombiniereWerte(const std::set<QVTRationalNumber>& werte,
                                                            const Combiner& combiner) {
    QVTRationalNumber akku(std::int64_t(0), false, false, false);
    bool erster = true;
    for (const QVTRationalNumber& wert : werte) {
        akku = combiner.combine(akku, wert, erster);
        // Cleared after the first element, so that later steps compare with the real running
        // value.
        erster = false;
    }
    return akku;
}

QVTRationalNumber BedingungsOperatorHelper::maxWert(const std::set<QVTRationalNumber>& werte) {
    return kombiniereWerte(werte, MaxWertCombiner());
}

QVTRationalNumber BedingungsOperatorHelper::minWert(const std::set<QVTRationalNumber>& werte) {
    return kombiniereWerte(werte, MinWertCombiner());
}

QVTRationalNumber BedingungsOperatorHelper::abrunden(const QVTRationalNumber& zahl,
                                                     std::int32_t kommastellen) {
    return QVTRationalNumber::abrunden(zahl, kommastellen);
}

QVTRationalNumber BedingungsOperatorHelper::aufrunden(const QVTRationalNumber& zahl,
                                                      std::int32_t kommastellen) {
    return QVTRationalNumber::aufrunden(zahl, kommastellen);
}

QVTRationalNumber BedingungsOperatorHelper::runden(const QVTRationalNumber& zahl,
                                                   std::int32_t kommastellen) {
    return QVTRationalNumber::rundeKaufmaennisch(zahl, kommastellen);
}

QVTRationalNumber BedingungsOperatorHelper::betrag(const QVTRationalNumber& zahl) {
    return zahl.betrag();
}

BedingungsErgebnis BedingungsOperatorHelper::vergleiche(const Vergleichsoperatorcode& code,
                                                        const QVTRationalNumber& a,
                                                        const QVTRationalNumber& b) {
    // The answer starts as not fulfilled and is then left to the number comparison, unlike dates
    // and texts, where a yes/no answer is mapped to one of two words here.
    BedingungsErgebnis ergebnis = BEDINGUNG_NICHT_ERFUELLT;
    vergleicheZahlenMitOperator(ergebnis, code, a, b);
    return ergebnis;
}

// The previous content of ergebnis is overwritten without being read, so a caller cannot chain
// conditions through it.
BedingungsErgebnis BedingungsOperatorHelper::vergleiche(BedingungsErgebnis& ergebnis,
                                                        const Vergleichsoperatorcode& code,
                                                        const QVTRationalNumber& a,
                                                        const QVTRationalNumber& b) {
    ergebnis = vergleiche(code, a, b);
    return ergebnis;
}

BedingungsErgebnis BedingungsOperatorHelper::vergleicheDatum(const Vergleichsoperatorcode& code,
                                                             const QVTDate& a, const QVTDate& b) {
    return vergleicheDatumMitOperator(code, a.getDatum(), b.getDatum()) ? BEDINGUNG_ERFUELLT : BEDINGUNG_NICHT_ERFUELLT;
}

BedingungsErgebnis BedingungsOperatorHelper::vergleicheDatum(BedingungsErgebnis& ergebnis,
                                                             const Vergleichsoperatorcode& code,
                                                             const QVTDate& a, const QVTDate& b) {
    ergebnis = vergleicheDatum(code, a, b);
    return ergebnis;
}

BedingungsErgebnis BedingungsOperatorHelper::vergleicheString(const Vergleichsoperatorcode& code,
                                                              const std::string& a,
                                                              const std::string& b) {
    return vergleicheTexteMitOperator(code, a, b) ? BEDINGUNG_ERFUELLT : BEDINGUNG_NICHT_ERFUELLT;
}

BedingungsErgebnis BedingungsOperatorHelper::vergleicheText(const Vergleichsoperatorcode& code,
                                                            const QVTString& a,
                                                            const std::string& b) {
    // This test comes before the operator is looked at, so a flagged text fails under every
    // operator code, an inequality included. Negating the operator therefore does not negate the
    // answer for such a text.
    if (a.isNoValue() || a.isNotResolvable()) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    return vergleicheString(code, a.getText(), b);
}

BedingungsErgebnis BedingungsOperatorHelper::vergleicheText(BedingungsErgebnis& ergebnis,
                                                            const Vergleichsoperatorcode& code,
                                                            const QVTString& a,
                                                            const std::string& b) {
    ergebnis = vergleicheText(code, a, b);
    return ergebnis;
}

}  // namespace tarvekrules_35_0
