/*
 * Checks VAT identification numbers in stages and returns the error number of the first stage that
 * fails. A prefixed number passes form, then length, then the rule found in the register under its
 * first two letters, which sees only the rest. A number without prefix passes length, then form,
 * then the rule registered as DE.
 */
#include "rules/verifiers/UStIdNrVerifier.h"

#include "rules/verifiers/FeldtypVordefiniertFehlernummer.h"
#include "rules/verifiers/UstIdNrValidator.h"
#include "rules/verifiers/VerifierMuster.h"

namespace tarvekrules_35_0 {

namespace fn = FeldtypVordefiniertFehlernummer;

namespace {

const RegexPattern& ustIdNrMuster() {
    static const RegexPattern muster("[A-Z]{2}[a-zA-Z0-9]*", true, 0);
    return muster;
}

const RegexPattern& deutscheUstIdNrMuster() {
    static const RegexPattern muster("[1-9]{1}[0-9]{8}", true, 0);
    return muster;
}

}  // namespace

const UStIdNrVerifier& UStIdNrVerifier::getInstanz() {
    static const UStIdNrVerifier instanz;
    return instanz;
}

std::uint32_t UStIdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) const {
    if (!passtGanz(ustIdNrMuster(), wert)) {
        return fn::USTIDNR_FORMAT;
    }
    // The pattern guarantees two leading letters, so both substr calls stay in range.
    const std::string land = wert.substr(0, 2);
    const std::string nationalerTeil = wert.substr(2);
    if (land == "DE") {
        if (nationalerTeil.size() != 9) {
            return fn::USTIDNR_DE_LAENGE;
        }
    } else if (nationalerTeil.size() < 5) {
        return fn::USTIDNR_ZU_KURZ;
    } else if (nationalerTeil.size() > 12) {
        return fn::USTIDNR_ZU_LANG;
    }
    // A prefix without a registered rule gives the same error number as a failed rule, but only
    // after the length tests: XX1234 already ends at USTIDNR_ZU_KURZ.
    const IUstIdNrValidator* regel = findeUstIdNrValidator(getUstIdNrValidatorRegister(), land);
    if (regel == nullptr || !regel->pruefe(nationalerTeil)) {
        return fn::USTIDNR_LAENDERREGEL;
    }
    return fn::GUELTIG;
}

const DeutscheUStIdNrVerifier& DeutscheUStIdNrVerifier::getInstanz() {
    static const DeutscheUStIdNrVerifier instanz;
    return instanz;
}

std::uint32_t DeutscheUStIdNrVerifier::pruefe(const std::string& wert,
                                              const IDefdatenSteuernummer*) const {
    // Testing the length first leaves the format error to nine-character values such as 012345678,
    // whose leading zero the pattern refuses.
    if (wert.size() != 9) {
        return fn::DEUTSCHE_USTIDNR_LAENGE;
    }
    if (!passtGanz(deutscheUstIdNrMuster(), wert)) {
        return fn::DEUTSCHE_USTIDNR_FORMAT;
    }
    const IUstIdNrValidator* regel = findeUstIdNrValidator(getUstIdNrValidatorRegister(), "DE");
    return regel != nullptr && regel->pruefe(wert) ? fn::GUELTIG : fn::DEUTSCHE_USTIDNR_REGEL;
}

}  // namespace tarvekrules_35_0
