/*
 * Checks identification numbers made of digits, two of them with a letter prefix, and reports the
 * first rule that fails as an error number. Each pruefe matches a pattern before it looks at
 * single digits, because the later steps rely on the length and characters it guarantees. The
 * check digit comes last: four of the verifiers use the MOD 11,10 procedure,
 * RegistrierungsnummerVerifier a weighted sum of its own. The definitions are ignored, so a null
 * pointer makes no difference here.
 */
#include "rules/verifiers/NummernVerifier.h"

#include "rules/verifiers/FeldtypVordefiniertFehlernummer.h"
#include "rules/verifiers/Pruefziffer.h"
#include "rules/verifiers/VerifierMuster.h"

#include <stdexcept>
#include <vector>

namespace tarvekrules_35_0 {

namespace fn = FeldtypVordefiniertFehlernummer;

namespace {

// Three-digit country numbers that registration numbers may carry.
const char* const LAENDERCODES[] = {
    "004", "008", "010", "012", "016", "020", "024", "028", "031", "032", "036", "040", "044", "048", "050",
    "051", "052", "056", "060", "064", "068", "070", "072", "074", "076", "084", "086", "090", "092", "096",
    "100", "104", "108", "112", "116", "120", "124", "132", "136", "140", "144", "148", "152", "156", "158",
    "162", "166", "170", "174", "175", "178", "180", "184", "188", "191", "192", "196", "203", "204", "208",
    "212", "214", "218", "222", "226", "231", "232", "233", "234", "238", "239", "242", "246", "248", "250",
    "254", "258", "260", "262", "266", "268", "270", "275", "276", "288", "292", "296", "300", "304", "308",
    "312", "316", "320", "324", "328", "332", "334", "336", "340", "344", "348", "352", "356", "360", "364",
    "368", "372", "376", "380", "384", "388", "392", "398", "400", "404", "408", "410", "414", "417", "418",
    "422", "426", "428", "430", "434", "438", "440", "442", "446", "450", "454", "458", "462", "466", "470",
    "474", "478", "480", "484", "492", "496", "498", "499", "500", "504", "508", "512", "516", "520", "524",
    "528", "530", "531", "533", "534", "535", "540", "548", "554", "558", "562", "566", "570", "574", "578",
    "580", "581", "583", "584", "585", "586", "591", "598", "600", "604", "608", "612", "616", "620", "624",
    "626", "630", "634", "638", "642", "643", "646", "652", "654", "659", "660", "662", "663", "666", "670",
    "674", "678", "682", "686", "688", "690", "694", "702", "703", "704", "705", "706", "710", "716", "724",
    "728", "729", "732", "740", "744", "748", "752", "756", "760", "762", "764", "768", "772", "776", "780",
    "784", "788", "792", "795", "796", "798", "800", "804", "807", "818", "826", "831", "832", "833", "834",
    "840", "850", "854", "858", "860", "862", "876", "882", "887", "894",
};

const RegexPattern& idNrMuster() {
    static const RegexPattern muster("[0-9]{11}", true, 0);
    return muster;
}

// The first digit must not be 0, so a leading zero is a format error even when the check digit is
// right.
const RegexPattern& verfahrenskennungMuster() {
    static const RegexPattern muster("[1-9]{1}[0-9]{10}", true, 0);
    return muster;
}

const RegexPattern& registrierungsnummerMuster() {
    static const RegexPattern muster("EU[0-9]{9}", true, 0);
    return muster;
}

const RegexPattern& famkaMuster() {
    static const RegexPattern muster("FK[0-9]{9}", true, 0);
    return muster;
}

const RegexPattern& famkaNumerischMuster() {
    static const RegexPattern muster("[0-9]{9}", true, 0);
    return muster;
}

const RegexPattern& ziffernMuster() {
    static const RegexPattern muster("[0-9]+", true, 0);
    return muster;
}

// Digit text whose first ten digits carry the MOD 11,10 check digit at the end.
bool pruefzifferElfterStelleStimmt(const std::string& ziffern) {
    // Needs at least eleven digits. zuZiffern yields an empty vector as soon as one character is
    // no digit, and begin() + 10 and d[10] would then reach past its end; the patterns matched by
    // the callers rule that out.
    const std::vector<int> d = zuZiffern(ziffern);
    return pruefzifferMod11_10(std::vector<int>(d.begin(), d.begin() + 10)) == d[10];
}

// The last digit is compared as text with the check digit of those before it. For "123456788" the
// basis "12345678" gives "8", so the key holds. Callers match their pattern first, since
// berechnePruefziffer throws on anything but digits.
bool pruefeFamkaPruefziffer(const std::string& ziffern) {
    const std::string basis = ziffern.substr(0, ziffern.size() - 1);
    return berechnePruefziffer(basis).second == ziffern.substr(ziffern.size() - 1);
}

}  // namespace

const IdNrVerifier& IdNrVerifier::getInstanz() {
    static const IdNrVerifier instanz;
    return instanz;
}

// Needs at least ten digit characters, since each one becomes an index into the counter array. The
// eleventh digit, the check digit, is not counted.
bool IdNrVerifier::pruefeZiffernhaeufigkeit(const std::string& ziffern) {
    int anzahl[10] = {0};
    for (std::size_t i = 0; i < 10; ++i) {
        ++anzahl[ziffern[i] - '0'];
    }
    // Counts the values that occur more than once. 1123456789 has one such value and passes;
    // 1122345678 has two and 0123456789 has none, so both fail.
    int mehrfach = 0;
    for (int n : anzahl) {
        if (n > 3) {
            return false;
        }
        if (n >= 2) {
            ++mehrfach;
        }
    }
    return mehrfach == 1;
}

std::uint32_t IdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) const {
    // The length is tested apart from the pattern, which would reject it too, so that it gets its
    // own error number.
    if (wert.size() != 11) {
        return fn::IDNR_LAENGE;
    }
    if (!passtGanz(idNrMuster(), wert)) {
        return fn::IDNR_ZEICHEN;
    }
    if (!pruefeZiffernhaeufigkeit(wert)) {
        return fn::IDNR_ZIFFERNHAEUFIGKEIT;
    }
    return pruefzifferElfterStelleStimmt(wert) ? fn::GUELTIG : fn::IDNR_PRUEFZIFFER;
}

const VerfahrenskennungVerifier& VerfahrenskennungVerifier::getInstanz() {
    static const VerfahrenskennungVerifier instanz;
    return instanz;
}

std::uint32_t VerfahrenskennungVerifier::pruefe(const std::string& wert,
                                                const IDefdatenSteuernummer*) const {
    if (wert.size() != 11) {
        return fn::VERFAHRENSKENNUNG_LAENGE;
    }
    if (!passtGanz(verfahrenskennungMuster(), wert)) {
        return fn::VERFAHRENSKENNUNG_FORMAT;
    }
    return pruefzifferElfterStelleStimmt(wert) ? fn::GUELTIG : fn::VERFAHRENSKENNUNG_PRUEFZIFFER;
}

const RegistrierungsnummerVerifier& RegistrierungsnummerVerifier::getInstanz() {
    static const RegistrierungsnummerVerifier instanz;
    return instanz;
}

// The set holds the codes as text, so pruefe can look up the three characters behind "EU" as they
// stand, leading zeros included.
RegistrierungsnummerVerifier::RegistrierungsnummerVerifier()
    : RegistrierungsnummerLaendercodes(std::begin(LAENDERCODES), std::end(LAENDERCODES)) {}

std::uint32_t RegistrierungsnummerVerifier::pruefe(const std::string& wert,
                                                   const IDefdatenSteuernummer*) const {
    if (wert.size() != 11) {
        return fn::REGISTRIERUNGSNUMMER_LAENGE;
    }
    if (!passtGanz(registrierungsnummerMuster(), wert)) {
        return fn::REGISTRIERUNGSNUMMER_FORMAT;
    }
    if (RegistrierungsnummerLaendercodes.count(wert.substr(2, 3)) == 0) {
        return fn::REGISTRIERUNGSNUMMER_LAND;
    }
    const std::vector<int> d = zuZiffern(wert.substr(2));
    int summe = 0;
    // The weights run from 8 down to 1 over the eight digits behind "EU", country number included.
    // For "EU276000002" the sum is 2*8 + 7*7 + 6*6 = 101, and 101 % 11 = 2 equals the last digit.
    for (std::size_t i = 0; i < 8; ++i) {
        summe += d[i] * static_cast<int>(8 - i);
    }
    int pruefziffer = summe % 11;
    // A remainder of 10 does not fit one digit and becomes 1: "EU276000081" has the sum 109 and
    // the remainder 10.
    if (pruefziffer == 10) {
        pruefziffer = 1;
    }
    return pruefziffer == d[8] ? fn::GUELTIG : fn::REGISTRIERUNGSNUMMER_PRUEFZIFFER;
}

std::pair<std::string, std::string> berechnePruefziffer(const std::string& ziffern) {
    const std::vector<int> d = zuZiffern(ziffern);
    const std::invalid_argument fehler("Der uebergebene Wert '" + ziffern + "' ist fehlerhaft.");
    // Covers the empty text and any text with a non-digit. It must come before the calculation,
    // because pruefzifferMod11_10 returns 1 for no digits at all.
    if (d.empty()) {
        throw fehler;
    }
    const std::string pruefziffer = std::to_string(pruefzifferMod11_10(d));
    if (!passtGanz(ziffernMuster(), ziffern) || !passtGanz(ziffernMuster(), pruefziffer)) {
        throw fehler;
    }
    return std::make_pair(ziffern, pruefziffer);
}

const FAMKASchluesselVerifier& FAMKASchluesselVerifier::getInstanz() {
    static const FAMKASchluesselVerifier instanz;
    return instanz;
}

std::uint32_t FAMKASchluesselVerifier::pruefe(const std::string& wert,
                                              const IDefdatenSteuernummer*) const {
    // A wrong length has no error number of its own here and counts as a format error.
    if (!passtGanz(famkaMuster(), wert)) {
        return fn::FAMKA_FORMAT;
    }
    return pruefeFamkaPruefziffer(wert.substr(2)) ? fn::GUELTIG : fn::FAMKA_PRUEFZIFFER;
}

const FAMKASchluesselNumerischVerifier& FAMKASchluesselNumerischVerifier::getInstanz() {
    static const FAMKASchluesselNumerischVerifier instanz;
    return instanz;
}

std::uint32_t FAMKASchluesselNumerischVerifier::pruefe(const std::string& wert,
                                                       const IDefdatenSteuernummer*) const {
    if (!passtGanz(famkaNumerischMuster(), wert)) {
        return fn::FAMKA_NUMERISCH_FORMAT;
    }
    return pruefeFamkaPruefziffer(wert) ? fn::GUELTIG : fn::FAMKA_NUMERISCH_PRUEFZIFFER;
}

}  // namespace tarvekrules_35_0
