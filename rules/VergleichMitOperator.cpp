#include "rules/VergleichMitOperator.h"

#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

std::string unbekannterOperator(const Vergleichsoperatorcode& code) {
    return "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(code) +
           ">";
}

BedingungsErgebnis gilt(bool relation, bool offen) { return relation ? (offen ? 1 : 0) : 2; }

}  // namespace

void ergebnisFuerUngleich(BedingungsErgebnis& ergebnis, const QVTRationalNumber& a,
                          const QVTRationalNumber& b) {
    if (a < b) {
        ergebnis = (a.isUnboundedAbove() || b.isUnboundedBelow()) ? 1 : 0;
    } else {
        ergebnis = (a.isUnboundedBelow() || b.isUnboundedAbove()) ? 1 : 0;
    }
}

void vergleicheZahlenMitOperator(BedingungsErgebnis& ergebnis, const Vergleichsoperatorcode& code,
                                 const QVTRationalNumber& a, const QVTRationalNumber& b) {
    // Comes before the code test: an unusable operand never raises.
    if (a.isUndefined() || b.isUndefined() || a.isInvalid() || b.isInvalid()) {
        ergebnis = 2;
        return;
    }
    std::int64_t toleranz;
    switch (code) {
    case 0:
        ergebnis = gilt(a > b, a.isUnboundedBelow() || b.isUnboundedAbove());
        return;
    case 1:
        if (a != b) {
            ergebnisFuerUngleich(ergebnis, a, b);
        } else {
            ergebnis = 2;
        }
        return;
    case 2:
        ergebnis = gilt(a < b, a.isUnboundedAbove() || b.isUnboundedBelow());
        return;
    case 3:
        ergebnis = gilt(a == b, a.isUnboundedAbove() || a.isUnboundedBelow() ||
                                    b.isUnboundedAbove() || b.isUnboundedBelow());
        return;
    case 4:
        ergebnis = gilt(a >= b, a.isUnboundedBelow() || b.isUnboundedAbove());
        return;
    case 5:
        ergebnis = gilt(a <= b, a.isUnboundedAbove() || b.isUnboundedBelow());
        return;
    case 8:
        toleranz = 10;
        break;
    case 9:
        toleranz = 5;
        break;
    case 10:
        toleranz = 2;
        break;
    case 11:
        toleranz = 1;
        break;
    default:
        throw std::runtime_error(unbekannterOperator(code));
    }
    const QVTRationalNumber abstand = (a - b).betrag();
    if (abstand > QVTRationalNumber(toleranz, false, false, false)) {
        ergebnisFuerUngleich(ergebnis, a, b);
    } else {
        ergebnis = 2;
    }
}

bool vergleicheDatumMitOperator(const Vergleichsoperatorcode& code,
                                const boost::gregorian::date& a,
                                const boost::gregorian::date& b) {
    if (a.is_not_a_date() || b.is_not_a_date()) {
        return false;
    }
    switch (code) {
    case 0:
        return a > b;
    case 1:
        return a != b;
    case 2:
        return a < b;
    case 3:
        return a == b;
    case 4:
        return a >= b;
    case 5:
        return a <= b;
    default:
        throw std::runtime_error(unbekannterOperator(code) + "\n");
    }
}

bool vergleicheTexteMitOperator(const Vergleichsoperatorcode& code, const std::string& a,
                                const std::string& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    switch (code) {
    case 3:
        return a == b;
    case 1:
        return a != b;
    case 0:
    case 2:
    case 4:
    case 5:
        throw std::runtime_error(
            "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und "
            "'!=' erlaubt.");
    case 8:
    case 9:
    case 10:
    case 11:
        throw std::runtime_error(
            "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
    default:
        throw std::runtime_error(unbekannterOperator(code) + "\n");
    }
}

}  // namespace tarvekrules_35_0
