#ifndef KELO_RULES_VERIFIERS_NUMMERNVERIFIER_H
#define KELO_RULES_VERIFIERS_NUMMERNVERIFIER_H

#include "rules/verifiers/IFeldtypVordefiniert.h"

#include <set>
#include <string>
#include <utility>

namespace tarvekrules_35_0 {

// Type "IDNr": the eleven-digit personal identification number.
class IdNrVerifier : public IFeldtypVordefiniert {
public:
    static const IdNrVerifier& getInstanz();
    // 0, 701, 702, 703 or 704.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG

    // Among the first ten digits exactly one value occurs twice or three
    // times and every other value at most once.
    static bool pruefeZiffernhaeufigkeit(const std::string& ziffern);
};

// Type "Verfahrenskennung": procedure identifier or approval number.
class VerfahrenskennungVerifier : public IFeldtypVordefiniert {
public:
    static const VerfahrenskennungVerifier& getInstanz();
    // 0, 1201, 1202 or 1203.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

// Type "Registrierungsnummer": "EU", a three-digit country number and a
// weighted check digit.
class RegistrierungsnummerVerifier : public IFeldtypVordefiniert {
public:
    static const RegistrierungsnummerVerifier& getInstanz();
    RegistrierungsnummerVerifier();
    // 0, 1301, 1302, 1303 or 1304.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG

    const std::set<std::string>& getLaendercodes() const { return RegistrierungsnummerLaendercodes; }

private:
    std::set<std::string> RegistrierungsnummerLaendercodes;
};

// MOD 11,10 check digit of a digit text: (the text, the check digit as text).
// Throws std::invalid_argument when the text is not made of digits.
std::pair<std::string, std::string> berechnePruefziffer(const std::string& ziffern);

// Type "FAMKASchluessel": "FK" and nine digits, the last a check digit.
class FAMKASchluesselVerifier : public IFeldtypVordefiniert {
public:
    constexpr FAMKASchluesselVerifier() {}
    static const FAMKASchluesselVerifier& getInstanz();
    // 0, 1401 or 1402.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

// Type "FAMKASchluesselNurNumerischerTeil": the nine digits without "FK".
class FAMKASchluesselNumerischVerifier : public IFeldtypVordefiniert {
public:
    constexpr FAMKASchluesselNumerischVerifier() {}
    static const FAMKASchluesselNumerischVerifier& getInstanz();
    // 0, 1501 or 1502.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

}  // namespace tarvekrules_35_0

#endif
