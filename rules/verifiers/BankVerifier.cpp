/*
 * Checks bank identifier codes and IBANs against compiled-in country tables and returns an error
 * number, or 0 for a valid value. Both pruefe methods match the general form first, because the
 * country code is read from capture group 1 of that match, then look the code up by bisection. A
 * BIC is finished there; an IBAN goes on to its country's structure and finally to the check
 * digits. The first failing step decides the number, so the order of the tests is part of the
 * result.
 */
#include "rules/verifiers/BankVerifier.h"

#include "rules/verifiers/FeldtypVordefiniertFehlernummer.h"
#include "rules/verifiers/Pruefziffer.h"
#include "rules/verifiers/VerifierMuster.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tarvekrules_35_0 {

namespace fn = FeldtypVordefiniertFehlernummer;

namespace {

// Ascending, searched by bisection.
const char* const BIC_LAENDER[] = {
    "AT", "BE", "BG", "BL", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GF",
    "GI", "GP", "GR", "HR", "HU", "IE", "IS", "IT", "LI", "LT", "LU", "LV", "MC", "MF", "MQ",
    "MT", "NL", "NO", "PL", "PM", "PT", "RE", "RO", "SE", "SI", "SK", "SM", "YT",
};

// Both pointers refer to string literals, so getLaenderstruktur can return struktur without anyone
// having to free it.
struct IbanLand {
    const char* land;
    const char* struktur;
};

// Ascending by code; each structure is matched against the whole IBAN.
const IbanLand IBAN_LAENDER[] = {
    {"AT", "AT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"BE", "BE[0-9]{2}[0-9]{3}[0-9]{7}[0-9]{2}"},
    {"BG", "BG[0-9]{2}[A-Z]{4}[0-9]{4}[0-9]{2}[a-zA-Z0-9]{8}"},
    {"CH", "CH[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"CY", "CY[0-9]{2}[0-9]{3}[0-9]{5}[a-zA-Z0-9]{16}"},
    {"CZ", "CZ[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"DE", "DE[0-9]{2}[0-9]{8}[0-9]{10}"},
    {"DK", "DK[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"EE", "EE[0-9]{2}[0-9]{2}[0-9]{2}[0-9]{11}[0-9]{1}"},
    {"ES", "ES[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{1}[0-9]{1}[0-9]{10}"},
    {"FI", "FI[0-9]{2}[0-9]{6}[0-9]{7}[0-9]{1}"},
    {"FR", "FR[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"GB", "GB[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"GI", "GI[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{15}"},
    {"GR", "GR[0-9]{2}[0-9]{3}[0-9]{4}[a-zA-Z0-9]{16}"},
    {"HR", "HR[0-9]{2}[0-9]{7}[0-9]{10}"},
    {"HU", "HU[0-9]{2}[0-9]{3}[0-9]{4}[0-9]{1}[0-9]{15}[0-9]{1}"},
    {"IE", "IE[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"IS", "IS[0-9]{2}[0-9]{4}[0-9]{2}[0-9]{6}[0-9]{10}"},
    {"IT", "IT[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LI", "LI[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LT", "LT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"LU", "LU[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}"},
    {"LV", "LV[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{13}"},
    {"MC", "MC[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"MT", "MT[0-9]{2}[A-Z]{4}[0-9]{5}[a-zA-Z0-9]{18}"},
    {"NL", "NL[0-9]{2}[A-Z]{4}[0-9]{10}"},
    {"NO", "NO[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{1}"},
    {"PL", "PL[0-9]{2}[0-9]{8}[0-9]{16}"},
    {"PT", "PT[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}"},
    {"RO", "RO[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}"},
    {"SE", "SE[0-9]{2}[0-9]{3}[0-9]{16}[0-9]{1}"},
    {"SI", "SI[0-9]{2}[0-9]{5}[0-9]{8}[0-9]{2}"},
    {"SK", "SK[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"SM", "SM[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
};

// Compares the text; a plain < on two const char* would order addresses and break the bisection.
// Both tables must stay sorted by this order.
bool kleiner(const char* a, const char* b) {
    return std::strcmp(a, b) < 0;
}

// The optional last group allows 8 or 11 characters in total. The only country capture is group 1,
// which pruefe reads.
const RegexPattern& bicMuster() {
    static const RegexPattern muster("[a-zA-Z]{4}([a-zA-Z]{2})[0-9a-zA-Z]{2}([0-9a-zA-Z]{3})?",
                                     true, 0);
    return muster;
}

// Allows 5 to 34 characters in total: two letters, two digits and 1 to 30 more. The exact length
// is left to the country structure.
const RegexPattern& ibanMuster() {
    static const RegexPattern muster("([a-zA-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}", true, 0);
    return muster;
}

}  // namespace

bool BICVerifier::istLandUnterstuetzt(const std::string& land) {
    const char* const* ende = std::end(BIC_LAENDER);
    const char* const* it = std::lower_bound(std::begin(BIC_LAENDER), ende, land.c_str(), kleiner);
    // lower_bound yields the first entry not below the code, so "DD" lands on "DE" and "ZZ" on the
    // end; both tests are needed.
    return it != ende && land == *it;
}

const char* IBANVerifier::getLaenderstruktur(const std::string& land) {
    const IbanLand* ende = std::end(IBAN_LAENDER);
    const IbanLand* it = std::lower_bound(
        std::begin(IBAN_LAENDER), ende, land.c_str(),
        [](const IbanLand& eintrag, const char* code) { return kleiner(eintrag.land, code); });
    return it != ende && land == it->land ? it->struktur : nullptr;
}

const BICVerifier& BICVerifier::getInstanz() {
    static const BICVerifier instanz;
    return instanz;
}

std::uint32_t BICVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) const {
    RegexMatcher matcher(bicMuster(), wert);
    if (!matcher.matchesFully()) {
        return fn::BIC_FORMAT;
    }
    // The form accepts lower-case letters but the table is upper case, so a code such as "de" ends
    // in BIC_LAND.
    return istLandUnterstuetzt(matcher.group(1)) ? fn::GUELTIG : fn::BIC_LAND;
}

const IBANVerifier& IBANVerifier::getInstanz() {
    static const IBANVerifier instanz;
    return instanz;
}

std::uint32_t IBANVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) const {
    RegexMatcher matcher(ibanMuster(), wert);
    if (!matcher.matchesFully()) {
        return fn::IBAN_FORMAT;
    }
    const char* struktur = getLaenderstruktur(matcher.group(1));
    if (struktur == nullptr) {
        return fn::IBAN_LAND;
    }
    // The structure also fixes the length: for DE it is 2 + 2 + 8 + 10 = 22 characters, so a
    // 21-character value passes the general form and fails here with 603.
    if (!passtGanz(*RegexCache::get(struktur, true), wert)) {
        return fn::IBAN_LAENDERSTRUKTUR;
    }
    return ibanPruefsummeGueltig(wert) ? fn::GUELTIG : fn::IBAN_PRUEFZIFFER;
}

}  // namespace tarvekrules_35_0
