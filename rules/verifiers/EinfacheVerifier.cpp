/*
 * Checks short dates, e-mail addresses and country codes, each pruefe returning 0 or the one error
 * number of its type. Dates pass a pattern that fixes positions and digits, then character tests
 * remove the impossible days and months the pattern lets through. E-mail addresses need the
 * pattern alone, and country codes are looked up in the definitions handed in by the caller.
 */
#include "rules/verifiers/EinfacheVerifier.h"

#include "rules/IDefdatenSteuernummer.h"
#include "rules/verifiers/FeldtypVordefiniertFehlernummer.h"
#include "rules/verifiers/Pruefziffer.h"
#include "rules/verifiers/VerifierMuster.h"

namespace tarvekrules_35_0 {

namespace fn = FeldtypVordefiniertFehlernummer;

namespace {

// The month is two digits without a comma, so find can only hit a whole entry.
const std::string MONATE_MIT_30_TAGEN = "04,06,09,11";

const RegexPattern& mmjjMuster() {
    static const RegexPattern muster("^[0-1][0-9]\\.[0-9]{2}$", true, 0);
    return muster;
}

const RegexPattern& ttmmjjMuster() {
    static const RegexPattern muster("^[0-3][0-9]\\.[0-1][0-9]\\.[0-9]{2}$", true, 0);
    return muster;
}

const RegexPattern& emailMuster() {
    static const RegexPattern muster("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,13}$", true,
                                     0);
    return muster;
}

}  // namespace

const DatumMMJJVerifier& DatumMMJJVerifier::getInstanz() {
    static const DatumMMJJVerifier instanz;
    return instanz;
}

std::uint32_t DatumMMJJVerifier::pruefe(const std::string& wert,
                                        const IDefdatenSteuernummer*) const {
    if (!passtGanz(mmjjMuster(), wert)) {
        return fn::DATUM_UNGUELTIG;
    }
    if (wert[0] == '0' && wert[1] == '0') {
        return fn::DATUM_UNGUELTIG;
    }
    // The pattern admits months 00 to 19; this and the test above leave 01 to 12.
    if (wert[0] == '1' && wert[1] >= '3') {
        return fn::DATUM_UNGUELTIG;
    }
    return fn::GUELTIG;
}

const DatumTTMMJJVerifier& DatumTTMMJJVerifier::getInstanz() {
    static const DatumTTMMJJVerifier instanz;
    return instanz;
}

std::uint32_t DatumTTMMJJVerifier::pruefe(const std::string& wert,
                                          const IDefdatenSteuernummer*) const {
    if (!passtGanz(ttmmjjMuster(), wert)) {
        return fn::DATUM_UNGUELTIG;
    }
    const char tag1 = wert[0];
    const char tag2 = wert[1];
    const std::string monat = wert.substr(3, 2);
    int jahr = 0;
    // The pattern guarantees two digits at this offset: "29.02.23" gives 23.
    leseZahl(wert.substr(6, 2), jahr);

    if (tag1 == '0' && tag2 == '0') {
        return fn::DATUM_UNGUELTIG;
    }
    if (monat == "02") {
        if (tag1 > '2') {
            return fn::DATUM_UNGUELTIG;
        }
        // The 29th needs a year divisible by 4: 24 % 4 is 0 and passes, 23 % 4 is 3 and fails.
        // Year 00 counts as a leap year.
        if (tag1 == '2' && tag2 > '8' && jahr % 4 != 0) {
            return fn::DATUM_UNGUELTIG;
        }
    }
    const bool dreissigTage = MONATE_MIT_30_TAGEN.find(monat) != std::string::npos;
    if (dreissigTage && tag1 == '3' && tag2 > '0') {
        return fn::DATUM_UNGUELTIG;
    }
    if (!dreissigTage && monat != "02" && tag1 == '3' && tag2 > '1') {
        return fn::DATUM_UNGUELTIG;
    }
    // Months 00 and 13 to 19 get past the day tests above, which treat them like months of 31
    // days.
    if (monat == "00" || (monat[0] == '1' && monat[1] > '2')) {
        return fn::DATUM_UNGUELTIG;
    }
    return fn::GUELTIG;
}

const EMailVerifier& EMailVerifier::getInstanz() {
    static const EMailVerifier instanz;
    return instanz;
}

std::uint32_t EMailVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) const {
    return passtGanz(emailMuster(), wert) ? fn::GUELTIG : fn::EMAIL_FORMAT;
}

const LaenderkuerzelVerifier& LaenderkuerzelVerifier::getInstanz() {
    static const LaenderkuerzelVerifier instanz;
    return instanz;
}

std::uint32_t LaenderkuerzelVerifier::pruefe(const std::string& wert,
                                             const IDefdatenSteuernummer* defdaten) const {
    if (defdaten == nullptr) {
        return fn::GUELTIG;
    }
    return defdaten->istGueltigesLaenderkuerzel(wert) ? fn::GUELTIG : fn::LAENDERKUERZEL_UNBEKANNT;
}

}  // namespace tarvekrules_35_0
