/*
 * Evaluates a comparison whose operator arrives as a code, for numbers, dates and texts. Each of
 * the three functions first rejects unusable operands as not fulfilled and only then looks at the
 * code, so a bad code raises only with usable operands. Numbers have a third outcome, open: the
 * relation holds now, but an unbounded operand could still undo it. Dates and texts give a plain
 * bool. The functions keep no state.
 */
#include "rules/VergleichMitOperator.h"

#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

std::string unbekannterOperator(const Vergleichsoperatorcode& code) {
    return "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(code) +
           ">";
}

BedingungsErgebnis erfuellt(bool offen) { return offen ? BEDINGUNG_ERFUELLT_OFFEN : BEDINGUNG_ERFUELLT; }

// A relation that fails is never open; the flags count only once it holds.
BedingungsErgebnis gilt(bool relation, bool offen) { return relation ? erfuellt(offen) : BEDINGUNG_NICHT_ERFUELLT; }

// A tolerance comparison: the absolute difference exceeds the code's tolerance (taken from the
// operator table when compiling).
template <Vergleichsoperatorcode code>
void weichtAb(BedingungsErgebnis& ergebnis, const QVTRationalNumber& a, const QVTRationalNumber& b) {
    // Evaluated at compile time, so using this template with a code that has no positive tolerance
    // stops the build.
    constexpr std::int32_t toleranz = toleranzVon(code);
    static_assert(toleranz > 0, "keine Toleranz");
    // Strictly greater: with a tolerance of 5, 12 against 7 is not fulfilled and 13 against 7 is.
    if ((a - b).betrag() > QVTRationalNumber(std::int64_t(toleranz), false, false, false)) {
        ergebnisFuerUngleich(ergebnis, a, b);
    } else {
        ergebnis = BEDINGUNG_NICHT_ERFUELLT;
    }
}

}  // namespace

void ergebnisFuerUngleich(BedingungsErgebnis& ergebnis, const QVTRationalNumber& a,
                          const QVTRationalNumber& b) {
    // The caller has already established that a and b differ; equal operands would take the else
    // branch and be judged as a > b. For a = 3 and b = 8 the gap closes if a can rise or b can
    // fall, so only those two flags make the result open.
    if (a < b) {
        ergebnis = erfuellt(a.isUnboundedAbove() || b.isUnboundedBelow());
    } else {
        ergebnis = erfuellt(a.isUnboundedBelow() || b.isUnboundedAbove());
    }
}

void vergleicheZahlenMitOperator(BedingungsErgebnis& ergebnis, const Vergleichsoperatorcode& code,
                                 const QVTRationalNumber& a, const QVTRationalNumber& b) {
    // Comes before the code test: an unusable operand never raises.
    if (a.isUndefined() || b.isUndefined() || a.isInvalid() || b.isInvalid()) {
        ergebnis = BEDINGUNG_NICHT_ERFUELLT;
        return;
    }
    switch (code) {
        case VERGLEICH_GROESSER:
            // Open when a could fall or b could rise, the two moves that can undo a > b.
            ergebnis = gilt(a > b, a.isUnboundedBelow() || b.isUnboundedAbove());
            return;
        case VERGLEICH_UNGLEICH:
            if (a != b) {
                ergebnisFuerUngleich(ergebnis, a, b);
            } else {
                ergebnis = BEDINGUNG_NICHT_ERFUELLT;
            }
            return;
        case VERGLEICH_KLEINER:
            ergebnis = gilt(a < b, a.isUnboundedAbove() || b.isUnboundedBelow());
            return;
        case VERGLEICH_GLEICH:
            // Equality breaks when either side moves in either direction, so any of the four flags
            // makes it open.
            ergebnis = gilt(
                a == b, a.isUnboundedAbove() || a.isUnboundedBelow() || b.isUnboundedAbove() || b.isUnboundedBelow());
            return;
        case VERGLEICH_GROESSER_GLEICH:
            ergebnis = gilt(a >= b, a.isUnboundedBelow() || b.isUnboundedAbove());
            return;
        case VERGLEICH_KLEINER_GLEICH:
            ergebnis = gilt(a <= b, a.isUnboundedAbove() || b.isUnboundedBelow());
            return;
        case VERGLEICH_ABWEICHUNG_UEBER_10:
            // The code goes in as a template argument, which must be a constant, so each tolerance
            // needs its own case.
            weichtAb<VERGLEICH_ABWEICHUNG_UEBER_10>(ergebnis, a, b);
            return;
        case VERGLEICH_ABWEICHUNG_UEBER_5:
            weichtAb<VERGLEICH_ABWEICHUNG_UEBER_5>(ergebnis, a, b);
            return;
        case VERGLEICH_ABWEICHUNG_UEBER_2:
            weichtAb<VERGLEICH_ABWEICHUNG_UEBER_2>(ergebnis, a, b);
            return;
        case VERGLEICH_ABWEICHUNG_UEBER_1:
            weichtAb<VERGLEICH_ABWEICHUNG_UEBER_1>(ergebnis, a, b);
            return;
        default:
            throw std::runtime_error(unbekannterOperator(code));
    }
}

bool vergleicheDatumMitOperator(const Vergleichsoperatorcode& code,
                                const boost::gregorian::date& a,
                                const boost::gregorian::date& b) {
    // A missing date fails under every operator, so even "not equal" against a real date is false.
    if (a.is_not_a_date() || b.is_not_a_date()) {
        return false;
    }
    switch (code) {
        case VERGLEICH_GROESSER:
            return a > b;
        case VERGLEICH_UNGLEICH:
            return a != b;
        case VERGLEICH_KLEINER:
            return a < b;
        case VERGLEICH_GLEICH:
            return a == b;
        case VERGLEICH_GROESSER_GLEICH:
            return a >= b;
        case VERGLEICH_KLEINER_GLEICH:
            return a <= b;
        // The tolerance codes end here too, since dates support only the six relations.
        default:
            throw std::runtime_error(unbekannterOperator(code) + "\n");
    }
}

bool vergleicheTexteMitOperator(const Vergleichsoperatorcode& code, const std::string& a,
                                const std::string& b) {
    // Comes first, so "" against "A" is false for "not equal" as well, and an order operator with
    // an empty text does not raise.
    if (a.empty() || b.empty()) {
        return false;
    }
    switch (code) {
        case VERGLEICH_GLEICH:
            return a == b;
        case VERGLEICH_UNGLEICH:
            return a != b;
        // Known codes that texts do not support get their own messages; default is left for the
        // unknown ones.
        case VERGLEICH_GROESSER:
        case VERGLEICH_KLEINER:
        case VERGLEICH_GROESSER_GLEICH:
        case VERGLEICH_KLEINER_GLEICH:
            throw std::runtime_error(
                "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und "
                "'!=' erlaubt.");
        case VERGLEICH_ABWEICHUNG_UEBER_10:
        case VERGLEICH_ABWEICHUNG_UEBER_5:
        case VERGLEICH_ABWEICHUNG_UEBER_2:
        case VERGLEICH_ABWEICHUNG_UEBER_1:
            throw std::runtime_error("Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
        default:
            throw std::runtime_error(unbekannterOperator(code) + "\n");
    }
}

}  // namespace tarvekrules_35_0
