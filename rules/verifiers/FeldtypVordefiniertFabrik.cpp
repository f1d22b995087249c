/*
 * Turns the type name from the field metadata into the verifier that checks such values. The
 * lookup compares the name with the FeldtypName constants one after another and returns the
 * address of the matching verifier's instance; the factory itself holds no data. A new type needs
 * both a name constant and a branch here, otherwise its name ends in the exception.
 */
#include "rules/verifiers/FeldtypVordefiniertFabrik.h"

#include "rules/verifiers/BankVerifier.h"
#include "rules/verifiers/EinfacheVerifier.h"
#include "rules/verifiers/NummernVerifier.h"
#include "rules/verifiers/SteuernummerVerifier.h"
#include "rules/verifiers/UStIdNrVerifier.h"

#include <stdexcept>

namespace tarvekrules_35_0 {

const FeldtypVordefiniertFabrik& FeldtypVordefiniertFabrik::getInstanz() {
    static const FeldtypVordefiniertFabrik fabrik;
    return fabrik;
}

// Whole strings are compared, so "UStIdNr" and "deutscheUStIdNr" stay apart and the order of the
// branches does not affect the result. The FeldtypName strings are built during static
// initialisation, so call this only after that.
const IFeldtypVordefiniert* FeldtypVordefiniertFabrik::getFeldtypVordefiniert(
    const std::string& typName) const {
    namespace n = FeldtypName;
    if (typName == n::IDNr) return &IdNrVerifier::getInstanz();
    if (typName == n::Steuernummer) return &SteuernummerVerifier::getInstanz();
    if (typName == n::Bundesfinanzamtsnummer) return &BundesfinanzamtsnummerVerifier::getInstanz();
    if (typName == n::Laenderkuerzel) return &LaenderkuerzelVerifier::getInstanz();
    if (typName == n::UStIdNr) return &UStIdNrVerifier::getInstanz();
    if (typName == n::Bundessteuernummer) return &BundessteuernummerVerifier::getInstanz();
    if (typName == n::EMail) return &EMailVerifier::getInstanz();
    if (typName == n::IBAN) return &IBANVerifier::getInstanz();
    if (typName == n::BIC) return &BICVerifier::getInstanz();
    if (typName == n::DATUM_MMJJ) return &DatumMMJJVerifier::getInstanz();
    if (typName == n::DATUM_TTMMJJ) return &DatumTTMMJJVerifier::getInstanz();
    if (typName == n::deutscheUStIdNr) return &DeutscheUStIdNrVerifier::getInstanz();
    if (typName == n::Verfahrenskennung) return &VerfahrenskennungVerifier::getInstanz();
    if (typName == n::Registrierungsnummer) return &RegistrierungsnummerVerifier::getInstanz();
    if (typName == n::FAMKASchluessel) return &FAMKASchluesselVerifier::getInstanz();
    if (typName == n::FAMKASchluesselNurNumerischerTeil) {
        return &FAMKASchluesselNumerischVerifier::getInstanz();
    }
    // Unknown names throw instead of giving null, so a returned pointer can be used without a null
    // test.
    throw std::runtime_error("Ungueltiger Vordefinierter Typ");
}

}  // namespace tarvekrules_35_0
