#ifndef KELO_RULES_VERIFIERS_EINFACHEVERIFIER_H
#define KELO_RULES_VERIFIERS_EINFACHEVERIFIER_H

#include "rules/verifiers/IFeldtypVordefiniert.h"

#include <string>

namespace tarvekrules_35_0 {

// Type "DATUM_MMJJ": month and two-digit year, "MM.JJ".
class DatumMMJJVerifier : public IFeldtypVordefiniert {
public:
    static const DatumMMJJVerifier& getInstanz();
    // 0 or 401.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

// Type "DATUM_TTMMJJ": day, month and two-digit year, "TT.MM.JJ".
class DatumTTMMJJVerifier : public IFeldtypVordefiniert {
public:
    static const DatumTTMMJJVerifier& getInstanz();
    // 0 or 401.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

// Type "EMail": the form of an e-mail address; the format applies the lengths.
class EMailVerifier : public IFeldtypVordefiniert {
public:
    static const EMailVerifier& getInstanz();
    // 0 or 501.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

// Type "Laenderkuerzel": a country code the tax-office definitions know.
class LaenderkuerzelVerifier : public IFeldtypVordefiniert {
public:
    static const LaenderkuerzelVerifier& getInstanz();
    // 0 or 801; every value passes without definitions.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

}  // namespace tarvekrules_35_0

#endif
