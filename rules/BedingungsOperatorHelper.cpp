#include "rules/BedingungsOperatorHelper.h"

namespace tarvekrules_35_0 {

BedingungsErgebnis BedingungsOperatorHelper::vergleiche(const Vergleichsoperatorcode& code,
                                                        const QVTRationalNumber& a,
                                                        const QVTRationalNumber& b) {
    BedingungsErgebnis ergebnis = 2;
    vergleicheZahlenMitOperator(ergebnis, code, a, b);
    return ergebnis;
}

BedingungsErgebnis BedingungsOperatorHelper::vergleiche(BedingungsErgebnis& ergebnis,
                                                        const Vergleichsoperatorcode& code,
                                                        const QVTRationalNumber& a,
                                                        const QVTRationalNumber& b) {
    ergebnis = vergleiche(code, a, b);
    return ergebnis;
}

BedingungsErgebnis BedingungsOperatorHelper::vergleicheDatum(const Vergleichsoperatorcode& code,
                                                             const QVTDate& a, const QVTDate& b) {
    return vergleicheDatumMitOperator(code, a.getDatum(), b.getDatum()) ? 0 : 2;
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
    return vergleicheTexteMitOperator(code, a, b) ? 0 : 2;
}

BedingungsErgebnis BedingungsOperatorHelper::vergleicheText(const Vergleichsoperatorcode& code,
                                                            const QVTString& a,
                                                            const std::string& b) {
    if (a.isNoValue() || a.isNotResolvable()) {
        return 2;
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
