#ifndef KELO_RULES_VERIFIERS_BANKVERIFIER_H
#define KELO_RULES_VERIFIERS_BANKVERIFIER_H

#include "rules/verifiers/IFeldtypVordefiniert.h"

#include <string>

namespace tarvekrules_35_0 {

// Type "BIC": the form of a bank identifier code and its supported countries.
class BICVerifier : public IFeldtypVordefiniert {
public:
    static const BICVerifier& getInstanz();
    // 0, 101 or 102; the definitions are not read.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG

    // The supported country code (upper case only).
    static bool istLandUnterstuetzt(const std::string& land);
};

// Type "IBAN": form, supported country, the country's structure and the
// MOD 97-10 check digits.
class IBANVerifier : public IFeldtypVordefiniert {
public:
    static const IBANVerifier& getInstanz();
    // 0, 601, 602, 603 or 604; the definitions are not read.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG

    // The structure pattern of a supported country, or null.
    static const char* getLaenderstruktur(const std::string& land);
};

}  // namespace tarvekrules_35_0

#endif
