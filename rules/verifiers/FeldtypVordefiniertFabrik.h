#ifndef KELO_RULES_VERIFIERS_FELDTYPVORDEFINIERTFABRIK_H
#define KELO_RULES_VERIFIERS_FELDTYPVORDEFINIERTFABRIK_H

#include "rules/verifiers/IFeldtypVordefiniert.h"

#include <string>

namespace tarvekrules_35_0 {

// Names of the predefined field types as the field metadata gives them; each
// constant holds its own name.
namespace FeldtypName {
const std::string IDNr("IDNr");
const std::string Steuernummer("Steuernummer");
const std::string Bundesfinanzamtsnummer("Bundesfinanzamtsnummer");
const std::string Laenderkuerzel("Laenderkuerzel");
const std::string UStIdNr("UStIdNr");
const std::string Bundessteuernummer("Bundessteuernummer");
const std::string EMail("EMail");
const std::string IBAN("IBAN");
const std::string BIC("BIC");
const std::string DATUM_MMJJ("DATUM_MMJJ");
const std::string DATUM_TTMMJJ("DATUM_TTMMJJ");
const std::string deutscheUStIdNr("deutscheUStIdNr");
const std::string Verfahrenskennung("Verfahrenskennung");
const std::string Registrierungsnummer("Registrierungsnummer");
const std::string FAMKASchluessel("FAMKASchluessel");
const std::string FAMKASchluesselNurNumerischerTeil("FAMKASchluesselNurNumerischerTeil");
}  // namespace FeldtypName

// Maps a predefined type name to its process-wide verifier. Built once on first use and
// read-only afterwards, so safe for concurrent use.
class FeldtypVordefiniertFabrik {
public:
    static const FeldtypVordefiniertFabrik& getInstanz();

    // The verifier of the type (exact, case-sensitive name); never deleted by
    // the caller. Throws std::runtime_error "Ungueltiger Vordefinierter Typ"
    // for any other name.
    const IFeldtypVordefiniert* getFeldtypVordefiniert(const std::string& typName) const;
};

}  // namespace tarvekrules_35_0

#endif
