/*
 * Runs predefined field types through their verifiers and compares the error number that pruefe
 * returns with an expected one, where 0 means accepted. Tables of type name, value and number feed
 * one parameterised test, which fetches the verifier from the factory by name and hands it fake
 * definition data. Separate tests cover the factory's lookup, the conversions in both directions,
 * the country codes of registration numbers and the check digit function. Many refused values
 * differ from an accepted one in a single respect, so the expected number shows which check has to
 * catch them.
 */
#include "rules/verifiers/FeldtypVordefiniertFabrik.h"
#include "rules/verifiers/NummernVerifier.h"

#include "rules/verifiers/tests/FakeDefdatenSteuernummer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tarvekrules_35_0 {
namespace {

// One table row: typ is the exact name for the factory lookup, wert the text to check, fehler the
// expected number. The pointers refer to string literals, so rows can be copied freely.
struct VerifierFall {
    const char* typ;
    const char* wert;
    std::uint32_t fehler;
};

// GoogleTest finds this by argument-dependent lookup and prints the row when a case fails, so it
// has to stay in the namespace of VerifierFall. The quotes keep an empty value or a stray blank
// visible, as in BIC ''.
std::ostream& operator<<(std::ostream& os, const VerifierFall& f) {
    return os << f.typ << " '" << f.wert << "'";
}

// GoogleTest builds a new fixture for each row, so the fake data starts fresh every time, whereas
// the verifier behind a name is one shared object.
class VerifierTabelleTest : public ::testing::TestWithParam<VerifierFall> {
protected:
    testing_defdaten::FakeDefdatenSteuernummer defdaten;
};

// The factory throws for an unknown name instead of returning null, so a mistyped typ fails its
// row with an exception before v is used.
TEST_P(VerifierTabelleTest, Fehlernummer) {
    const VerifierFall& fall = GetParam();
    const IFeldtypVordefiniert* v =
        FeldtypVordefiniertFabrik::getInstanz().getFeldtypVordefiniert(fall.typ);
    EXPECT_EQ(v->pruefe(fall.wert, &defdaten), fall.fehler);
}

// 101 reports a wrong shape, 102 an unknown country in characters five and six. Lengths 8 and 11
// pass, 9 and 10 do not. The shape test lets lower case through, which is why deutdeff reaches the
// country lookup and yields 102 rather than 101.
INSTANTIATE_TEST_SUITE_P(
    BIC, VerifierTabelleTest,
    ::testing::Values(VerifierFall{"BIC", "DEUTDEFF", 0}, VerifierFall{"BIC", "DEUTDEFF500", 0},
                      VerifierFall{"BIC", "DEUTDEFF5", 101}, VerifierFall{"BIC", "DEUTDEFF50", 101},
                      VerifierFall{"BIC", "DEU1DEFF", 101}, VerifierFall{"BIC", "DEUTDE-F", 101},
                      VerifierFall{"BIC", "", 101},
                      // Only upper-case country codes are in the table.
                      VerifierFall{"BIC", "deutdeff", 102}, VerifierFall{"BIC", "BOFAUS3N", 102},
                      VerifierFall{"BIC", "BNPAYTFF", 0}, VerifierFall{"BIC", "BNPAZZFF", 102}));

// The numbers follow the order of the checks: 601 general shape, 602 country, 603 length and
// structure for that country, 604 checksum. For the checksum the first four characters move to the
// end and letters become numbers (D is 13, E is 14); the result modulo 97 must be 1. Raising the
// last account digit by one adds 10^6, which is 27 modulo 97, so the remainder becomes 28 and the
// second row gets 604.
INSTANTIATE_TEST_SUITE_P(
    IBAN, VerifierTabelleTest,
    ::testing::Values(
        // DE89 3704 0044 0532 0130 00 holds MOD 97-10; its last digit changed does not.
        VerifierFall{"IBAN", "DE89370400440532013000", 0},
        VerifierFall{"IBAN", "DE89370400440532013001", 604},
        VerifierFall{"IBAN", "DE89 3704 0044 0532 0130 00", 601},
        VerifierFall{"IBAN", "DE8", 601}, VerifierFall{"IBAN", "D189370400440532013000", 601},
        VerifierFall{"IBAN", "US89370400440532013000", 602},
        VerifierFall{"IBAN", "de89370400440532013000", 602},
        // 21 instead of 22 characters.
        VerifierFall{"IBAN", "DE8937040044053201300", 603},
        // GB: four capitals of the bank code; lower case fails the structure.
        VerifierFall{"IBAN", "GB29NWBK60161331926819", 0},
        VerifierFall{"IBAN", "GB29nwbk60161331926819", 603},
        // Lower-case letters where the structure allows them count like capitals.
        VerifierFall{"IBAN", "CH5604835012345678009", 0},
        VerifierFall{"IBAN", "LI21088100002324013AA", 0},
        VerifierFall{"IBAN", "LI21088100002324013aa", 0},
        VerifierFall{"IBAN", "LI21088100002324013AB", 604}));

// 901 means that no two capitals followed by a permitted character open the value, 902 a wrong
// length for DE, 903 too short, 904 too long, and 905 an unknown country or a broken national
// rule. FR1234 with 6 characters is too short while GBGD499 with 7 passes; the Dutch number passes
// with 14 characters and fails with 15.
INSTANTIATE_TEST_SUITE_P(
    UStIdNr, VerifierTabelleTest,
    ::testing::Values(
        VerifierFall{"UStIdNr", "DE123456788", 0}, VerifierFall{"UStIdNr", "DE123456789", 905},
        VerifierFall{"UStIdNr", "de123456788", 901}, VerifierFall{"UStIdNr", "DE 123456788", 901},
        VerifierFall{"UStIdNr", "D", 901}, VerifierFall{"UStIdNr", "DE12345678", 902},
        VerifierFall{"UStIdNr", "DE1234567890", 902}, VerifierFall{"UStIdNr", "FR1234", 903},
        VerifierFall{"UStIdNr", "NL123456782B012", 904},
        VerifierFall{"UStIdNr", "NL123456782B01", 0},
        VerifierFall{"UStIdNr", "XX12345", 905},
        // Greece is registered as EL only.
        VerifierFall{"UStIdNr", "EL123456783", 0}, VerifierFall{"UStIdNr", "GR123456783", 905},
        // A German number beginning with 0 passes the length test, not the rule.
        VerifierFall{"UStIdNr", "DE023456788", 905},
        VerifierFall{"UStIdNr", "ATU12345675", 0}, VerifierFall{"UStIdNr", "AT12345675", 905},
        VerifierFall{"UStIdNr", "GBGD499", 0}, VerifierFall{"UStIdNr", "ESX1234567L", 0}));

// This type takes the nine digits without the country prefix, so DE123456788 already fails the
// length test with 1101. 1102 covers a leading zero or a non-digit, 1103 the check digit. For
// 12345678 the products run 2 8 2 1 1 3 9 3, and 11 - 3 = 8 is the ninth digit.
INSTANTIATE_TEST_SUITE_P(
    DeutscheUStIdNr, VerifierTabelleTest,
    ::testing::Values(VerifierFall{"deutscheUStIdNr", "123456788", 0},
                      VerifierFall{"deutscheUStIdNr", "123456789", 1103},
                      VerifierFall{"deutscheUStIdNr", "12345678", 1101},
                      VerifierFall{"deutscheUStIdNr", "DE123456788", 1101},
                      VerifierFall{"deutscheUStIdNr", "023456788", 1102},
                      VerifierFall{"deutscheUStIdNr", "12345678a", 1102}));

// 701 stands for a non-digit, 703 for a wrong length, 702 for the frequency rule over the first
// ten digits and 704 for the check digit. 12345678903 has a correct check digit but ten different
// digits before it, so it must give 702.
INSTANTIATE_TEST_SUITE_P(
    IDNr, VerifierTabelleTest,
    ::testing::Values(
        // 1234567891: products p run 2 8 2 1 1 3 9 3 4 10; 11 - 10 = 1.
        VerifierFall{"IDNr", "12345678911", 0}, VerifierFall{"IDNr", "12345678912", 704},
        VerifierFall{"IDNr", "87654321011", 0},
        // One digit three times passes the frequency rule.
        VerifierFall{"IDNr", "11234567816", 0},
        VerifierFall{"IDNr", "1234567891", 703}, VerifierFall{"IDNr", "123456789111", 703},
        VerifierFall{"IDNr", "1234567891a", 701}, VerifierFall{"IDNr", "-1234567891", 701},
        // All different, two pairs, one digit four times.
        VerifierFall{"IDNr", "12345678903", 702}, VerifierFall{"IDNr", "11223456785", 702},
        VerifierFall{"IDNr", "11112345678", 702},
        // A test number is valid for the verifier; the format reports it.
        VerifierFall{"IDNr", "02345678901", 0}));

// The check digit is computed as for IDNr, but without the frequency rule: 12345678903 passes here
// and fails there. After 1234567890 the product is 8, and 11 - 8 = 3. 1201 is the length, 1202 a
// leading zero or a non-digit, 1203 the check digit.
INSTANTIATE_TEST_SUITE_P(
    Verfahrenskennung, VerifierTabelleTest,
    ::testing::Values(VerifierFall{"Verfahrenskennung", "12345678903", 0},
                      VerifierFall{"Verfahrenskennung", "98765432106", 0},
                      VerifierFall{"Verfahrenskennung", "12345678904", 1203},
                      VerifierFall{"Verfahrenskennung", "1234567890", 1201},
                      VerifierFall{"Verfahrenskennung", "02345678903", 1202},
                      VerifierFall{"Verfahrenskennung", "1234567890a", 1202}));

// 1301 is the length, 1302 the shape, 1303 the numeric country code, 1304 the check digit. The
// remainder 10 arises for 27600008: 16 + 49 + 36 + 8 = 109, and 109 mod 11 = 10, so the last digit
// has to be 1 and not 0.
INSTANTIATE_TEST_SUITE_P(
    Registrierungsnummer, VerifierTabelleTest,
    ::testing::Values(
        // 2,7,6,1,2,3,4,5 weighted 8..1: 16+49+36+5+8+9+8+5 = 136; 136 mod 11 = 4.
        VerifierFall{"Registrierungsnummer", "EU276123454", 0},
        VerifierFall{"Registrierungsnummer", "EU276123455", 1304},
        // Remainder 10 is written as 1.
        VerifierFall{"Registrierungsnummer", "EU276000081", 0},
        VerifierFall{"Registrierungsnummer", "EU276000080", 1304},
        VerifierFall{"Registrierungsnummer", "EU999123454", 1303},
        VerifierFall{"Registrierungsnummer", "EU001123454", 1303},
        VerifierFall{"Registrierungsnummer", "eu276123454", 1302},
        VerifierFall{"Registrierungsnummer", "EU27612345A", 1302},
        VerifierFall{"Registrierungsnummer", "EU27612345", 1301}));

// The full key is FK in capitals plus nine digits; the second type takes the digits alone, so each
// refuses the other's form as a shape error (1401, 1501). Both use the check digit of the German
// VAT number: 87654321 ends with product 2, and 11 - 2 = 9.
INSTANTIATE_TEST_SUITE_P(
    FAMKA, VerifierTabelleTest,
    ::testing::Values(
        VerifierFall{"FAMKASchluessel", "FK123456788", 0},
        VerifierFall{"FAMKASchluessel", "FK123456789", 1402},
        VerifierFall{"FAMKASchluessel", "FK12345678", 1401},
        VerifierFall{"FAMKASchluessel", "fk123456788", 1401},
        VerifierFall{"FAMKASchluessel", "123456788", 1401},
        VerifierFall{"FAMKASchluesselNurNumerischerTeil", "876543219", 0},
        VerifierFall{"FAMKASchluesselNurNumerischerTeil", "123456789", 1502},
        VerifierFall{"FAMKASchluesselNurNumerischerTeil", "FK123456788", 1501},
        VerifierFall{"FAMKASchluesselNurNumerischerTeil", "12345678", 1501}));

// Both types report any fault as 401. Days are checked against the month and the leap year: the
// two-digit years 00 and 04 accept 29.02, 01 does not. The row with a trailing line feed makes
// sure that the whole value is compared.
INSTANTIATE_TEST_SUITE_P(
    Datum, VerifierTabelleTest,
    ::testing::Values(
        VerifierFall{"DATUM_MMJJ", "12.19", 0}, VerifierFall{"DATUM_MMJJ", "01.00", 0},
        VerifierFall{"DATUM_MMJJ", "13.19", 401}, VerifierFall{"DATUM_MMJJ", "00.19", 401},
        VerifierFall{"DATUM_MMJJ", "1.19", 401}, VerifierFall{"DATUM_MMJJ", "12-19", 401},
        VerifierFall{"DATUM_MMJJ", "12.19\n", 401},
        VerifierFall{"DATUM_TTMMJJ", "29.02.00", 0}, VerifierFall{"DATUM_TTMMJJ", "29.02.04", 0},
        VerifierFall{"DATUM_TTMMJJ", "28.02.01", 0}, VerifierFall{"DATUM_TTMMJJ", "29.02.01", 401},
        VerifierFall{"DATUM_TTMMJJ", "30.02.04", 401},
        VerifierFall{"DATUM_TTMMJJ", "31.04.18", 401}, VerifierFall{"DATUM_TTMMJJ", "30.04.18", 0},
        VerifierFall{"DATUM_TTMMJJ", "31.12.18", 0}, VerifierFall{"DATUM_TTMMJJ", "31.11.18", 401},
        VerifierFall{"DATUM_TTMMJJ", "32.01.18", 401}, VerifierFall{"DATUM_TTMMJJ", "00.05.18", 401},
        VerifierFall{"DATUM_TTMMJJ", "15.00.18", 401}, VerifierFall{"DATUM_TTMMJJ", "15.13.18", 401},
        VerifierFall{"DATUM_TTMMJJ", "15-05-18", 401},
        VerifierFall{"DATUM_TTMMJJ", "15.5.18", 401}));

// The rows fix the limits of the last domain label: one letter is refused, two pass, 13 pass and
// 14 are refused. A domain without a dot fails as well.
INSTANTIATE_TEST_SUITE_P(
    EMail, VerifierTabelleTest,
    ::testing::Values(VerifierFall{"EMail", "max.muster@example.de", 0},
                      VerifierFall{"EMail", "a_b%c+d-e@sub.example-x.info", 0},
                      VerifierFall{"EMail", "max@exampled", 501},
                      VerifierFall{"EMail", "max@example.d", 501},
                      VerifierFall{"EMail", "max@example.abcdefghijklmn", 501},
                      VerifierFall{"EMail", "max@example.abcdefghijklm", 0},
                      VerifierFall{"EMail", "max muster@example.de", 501},
                      VerifierFall{"EMail", "max.example.de", 501},
                      VerifierFall{"EMail", "", 501}));

// Codes are compared with the definition data case-sensitively. XX is refused here because the
// fixture supplies that data.
INSTANTIATE_TEST_SUITE_P(
    Laenderkuerzel, VerifierTabelleTest,
    ::testing::Values(VerifierFall{"Laenderkuerzel", "DE", 0},
                      VerifierFall{"Laenderkuerzel", "XX", 801},
                      VerifierFall{"Laenderkuerzel", "de", 801}));

// Without definition data there is no list to compare with, so the verifier accepts any text, even
// an empty one.
TEST(VerifierTest, OhneDefinitionenGiltJedesLaenderkuerzel) {
    const IFeldtypVordefiniert* v =
        FeldtypVordefiniertFabrik::getInstanz().getFeldtypVordefiniert("Laenderkuerzel");
    EXPECT_EQ(v->pruefe("XX", nullptr), 0u);
    EXPECT_EQ(v->pruefe("", nullptr), 0u);
}

// Looking up a name twice must give the same object, and no two names may share one.
TEST(FeldtypVordefiniertFabrikTest, JederNameHatSeinenEinenVerifier) {
    const FeldtypVordefiniertFabrik& fabrik = FeldtypVordefiniertFabrik::getInstanz();
    const char* namen[] = {"IDNr",
                           "Steuernummer",
                           "Bundesfinanzamtsnummer",
                           "Laenderkuerzel",
                           "UStIdNr",
                           "Bundessteuernummer",
                           "EMail",
                           "IBAN",
                           "BIC",
                           "DATUM_MMJJ",
                           "DATUM_TTMMJJ",
                           "deutscheUStIdNr",
                           "Verfahrenskennung",
                           "Registrierungsnummer",
                           "FAMKASchluessel",
                           "FAMKASchluesselNurNumerischerTeil"};
    // Equal pointers collapse in the set, so its size falls below 16 as soon as two names lead to
    // the same verifier.
    std::set<const IFeldtypVordefiniert*> verschieden;
    for (const char* name : namen) {
        const IFeldtypVordefiniert* v = fabrik.getFeldtypVordefiniert(name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(fabrik.getFeldtypVordefiniert(name), v) << name;
        verschieden.insert(v);
    }
    EXPECT_EQ(verschieden.size(), 16u);
    // Distinct pointers alone would not reveal two swapped entries; the cast proves that this name
    // leads to the numeric variant.
    EXPECT_NE(dynamic_cast<const FAMKASchluesselNumerischVerifier*>(
                  fabrik.getFeldtypVordefiniert("FAMKASchluesselNurNumerischerTeil")),
              nullptr);
    // Names must match exactly: other case, a trailing blank, an empty name and a spelling with
    // umlauts all have to throw.
    for (const char* falsch : {"iban", "Iban", "IBAN ", "", "Länderkürzel"}) {
        try {
            fabrik.getFeldtypVordefiniert(falsch);
            // Reached when the lookup returned instead of throwing; without this line a missing
            // exception would pass unnoticed.
            ADD_FAILURE() << falsch;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Ungueltiger Vordefinierter Typ");
        }
    }
}

// The input starts with a blank and fits none of the formats, so an unchanged result shows that
// the conversion neither trims nor validates.
TEST(VerifierTest, KonvertierungAusserSteuernummerIstIdentitaet) {
    const FeldtypVordefiniertFabrik& fabrik = FeldtypVordefiniertFabrik::getInstanz();
    for (const char* name : {"IDNr", "IBAN", "BIC", "EMail", "Bundessteuernummer",
                             "Bundesfinanzamtsnummer", "Laenderkuerzel"}) {
        const IFeldtypVordefiniert* v = fabrik.getFeldtypVordefiniert(name);
        // 0 converts to the internal form, 1 to the form for the user interface.
        for (int richtung = 0; richtung < 2; ++richtung) {
            const KonvertierungsErgebnis e = richtung == 0 ? v->konvertiereNachIntern(" x@1", nullptr)
                                                           : v->konvertiereNachOberflaeche(" x@1", nullptr);
            EXPECT_EQ(e.wert, " x@1") << name;
            EXPECT_EQ(e.meldung, "") << name;
        }
    }
}

// The set orders strings as text, which for three-digit codes with leading zeros equals numeric
// order. First and last element are therefore the smallest and largest code.
TEST(NummernVerifierTest, RegistrierungsnummernKennenZweihundertfuenfzigLaender) {
    const std::set<std::string>& codes = RegistrierungsnummerVerifier::getInstanz().getLaendercodes();
    EXPECT_EQ(codes.size(), 250u);
    EXPECT_EQ(*codes.begin(), "004");
    EXPECT_EQ(*codes.rbegin(), "894");
    EXPECT_EQ(codes.count("276"), 1u);
    EXPECT_EQ(codes.count("999"), 0u);
}

// The function returns the input together with its check digit, both as strings. An empty text, a
// letter or a sign raises invalid_argument, and the message has to quote the refused value.
TEST(NummernVerifierTest, BerechnePruefziffer) {
    EXPECT_EQ(berechnePruefziffer("12345678"), std::make_pair(std::string("12345678"),
                                                               std::string("8")));
    for (const char* falsch : {"", "1234a", "-1"}) {
        try {
            berechnePruefziffer(falsch);
            ADD_FAILURE() << falsch;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Der uebergebene Wert '") + falsch + "' ist fehlerhaft.");
        }
    }
}

}  // namespace
}  // namespace tarvekrules_35_0
