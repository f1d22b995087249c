#ifndef KELO_RULES_VERIFIERS_VORDEFINIERTERTYPPRUEFER_H
#define KELO_RULES_VERIFIERS_VORDEFINIERTERTYPPRUEFER_H

#include "rules/IFormatDefinition.h"
#include "rules/verifiers/IFeldtypVordefiniert.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace tarvekrules_35_0 {

class FormatPruefungsKontext;
class KonvertierungsInformation;

// Outcome of checking one value of a predefined type.
struct VordefinierterTypErgebnis {
    // The verifier's error number.
    std::uint32_t fehlernummer;
    // The check result when nothing is left to report.
    std::uint32_t endergebnis;
    // The caller still has to report fehlernummer.
    bool vonVerifier;

    static VordefinierterTypErgebnis ausVerifier(std::uint32_t nummer) { return {nummer, PRUEFUNG_FEHLER, true}; }
    static VordefinierterTypErgebnis fertig(std::uint32_t ergebnis) { return {0, ergebnis, false}; }
};

// Runs the verifier of one predefined type for the values of a field and
// converts tax numbers between display and internal form.
class VordefinierterTypPruefer {
public:
    // The name is checked only when a value is examined or converted.
    explicit VordefinierterTypPruefer(const std::string& typName);

    // Throws std::runtime_error "Ungueltiger Vordefinierter Typ" for an
    // unknown type; exceptions of the verifiers pass unchanged.
    VordefinierterTypErgebnis pruefe(const FormatPruefungsKontext& kontext) const;
    // Throws std::runtime_error "FeldtypName nicht unterstuetzt!" for an
    // unknown type.
    const std::string& getFehlerId() const;
    KonvertierungsErgebnis konvertiere(const std::string& wert,
                                       const KonvertierungsInformation* konvertierung,
                                       bool zurOberflaeche,
                                       const IDefdatenSteuernummer* defdaten) const;

private:
    VordefinierterTypErgebnis pruefeMitVerifier(const FormatPruefungsKontext& kontext) const;
    bool istSteuernummerTyp() const;

    std::string typName;
    std::map<std::string, std::string> fehlerIds;
    // Types whose check relies on the tax-office definitions.
    std::set<std::string> defdatenTypen;
};

}  // namespace tarvekrules_35_0

#endif
