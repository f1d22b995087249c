#ifndef KELO_RULES_VERIFIERS_STEUERNUMMERVERIFIER_H
#define KELO_RULES_VERIFIERS_STEUERNUMMERVERIFIER_H

#include "rules/verifiers/IFeldtypVordefiniert.h"

#include "rules/formats/Regex.h"

#include <boost/thread/mutex.hpp>

#include <cstddef>
#include <map>
#include <string>

namespace tarvekrules_35_0 {

class IFormatierung;

// Message of every failed tax-number check and conversion.
const std::string MELDUNG_UNGUELTIGE_STEUERNUMMER(
    "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.");

// Type "Steuernummer": the thirteen-digit internal form checked by the Land's
// check-digit procedure, and its conversion from and to the Land's display
// form "<display>@<Bundeslandnummer>". Everything Land-specific comes from the
// tax-office definitions. The process-wide instance is safe for concurrent use:
// it only reads, and its cache of display patterns is guarded by a mutex.
class SteuernummerVerifier : public IFeldtypVordefiniert {
public:
    static const SteuernummerVerifier& getInstanz();

    SteuernummerVerifier();
    SteuernummerVerifier(const SteuernummerVerifier&) = delete;
    SteuernummerVerifier& operator=(const SteuernummerVerifier&) = delete;

    // 0 or 1001 to 1005. Without definitions only the form is checked.
    // Throws std::runtime_error for faulty definitions (factor or summand
    // lists not of length 12, a negative pattern that does not compile).
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    // Both conversions throw std::runtime_error without definitions.
    KonvertierungsErgebnis konvertiereNachIntern(
        const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
    KonvertierungsErgebnis konvertiereNachOberflaeche(
        const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;

    // The check shared with the federal tax number: form by formMuster (its
    // groups 1 and 2, when it has them, make the tax office number), then the
    // Land's definitions.
    std::uint32_t pruefeSteuernummerKern(const std::string& wert,
                                         const IDefdatenSteuernummer* defdaten,
                                         const RegexPattern& formMuster,
                                         bool finanzamtGueltig) const;
    // The compiled display-form pattern of a Land, from the cache.
    const RegexPattern* getAnzeigeMuster(const IFormatierung& formatierung) const;
    // "" when the value is valid, else MELDUNG_UNGUELTIGE_STEUERNUMMER.
    std::string pruefeMitMeldung(const std::string& wert,
                                 const IDefdatenSteuernummer* defdaten) const;

    std::size_t getAnzahlAnzeigeMuster() const;

private:
    mutable boost::mutex mutex_;
    mutable std::map<std::string, RegexPattern> anzeigeMuster_;
};

// Type "Bundessteuernummer": a tax number of the federal tax office 9116.
class BundessteuernummerVerifier : public IFeldtypVordefiniert {
public:
    static const BundessteuernummerVerifier& getInstanz();
    // 0 or 301; every value passes without definitions.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

// Type "Bundesfinanzamtsnummer": a four-digit tax office number.
class BundesfinanzamtsnummerVerifier : public IFeldtypVordefiniert {
public:
    static const BundesfinanzamtsnummerVerifier& getInstanz();
    // 0, 201 or 202; every value passes without definitions.
    std::uint32_t pruefe(const std::string& wert,
                         const IDefdatenSteuernummer* defdaten) const override;
    KELO_FELDTYP_OHNE_KONVERTIERUNG
};

}  // namespace tarvekrules_35_0

#endif
