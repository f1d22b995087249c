#ifndef KELO_RULES_IERGEBNIS_H
#define KELO_RULES_IERGEBNIS_H

#include "rules/IIdentifier.h"

#include <string>

namespace tarvekrules_35_0 {

// Category of a finding; every finding of this runtime carries WERT_FEHLER.
enum Fehlerkategorie {
    AUSLASSUNGS_FEHLER = 0,
    WERT_FEHLER = 1
};

// The result sink of a validation call. The identifier sets are valid only
// during the call; a sink that keeps them copies them.
class IErgebnis {
public:
    virtual ~IErgebnis() {}
    virtual void addHinweis(const std::string& regelName, const std::string& fehlerId,
                            const IIdentifier& feld, const std::string& text, int kategorie,
                            const IdentifierSet& referenzierteFelder,
                            const IdentifierSet& weitereFelder,
                            const IdentifierSet& unbestimmteFelder) = 0;
    virtual void addFehler(const std::string& regelName, const std::string& fehlerId,
                           const IIdentifier& feld, const std::string& text, int kategorie,
                           const IdentifierSet& referenzierteFelder,
                           const IdentifierSet& weitereFelder,
                           const IdentifierSet& unbestimmteFelder) = 0;
    // Errors recorded so far with that category; hints are not counted.
    virtual int getAnzahl(int kategorie) = 0;
};

} // namespace tarvekrules_35_0

#endif
