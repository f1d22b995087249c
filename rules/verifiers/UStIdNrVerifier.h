#ifndef KELO_RULES_VERIFIERS_USTIDNRVERIFIER_H
#define KELO_RULES_VERIFIERS_USTIDNRVERIFIER_H

#include "rules/verifiers/IFeldtypVordefiniert.h"

#include <string>

namespace tarvekrules_35_0 {

// Type "UStIdNr": a VAT identification number with its two-letter prefix,
// checked by the rule of its member state.
class UStIdNrVerifier : public IFeldtypVordefiniert {
public:
    static const UStIdNrVerifier& getInstanz();
    // 0 or 901 to 905; the definitions are not read.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

// Type "deutscheUStIdNr": a German VAT identification number without prefix.
class DeutscheUStIdNrVerifier : public IFeldtypVordefiniert {
public:
    static const DeutscheUStIdNrVerifier& getInstanz();
    // 0 or 1101 to 1103; the definitions are not read.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

}  // namespace tarvekrules_35_0

#endif
