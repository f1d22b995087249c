#include "rules/verifiers/UstIdNrValidator.h"

#include "rules/verifiers/tests/UstIdNrTestHilfe.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tarvekrules_35_0 {
namespace {

using testing_ustidnr::LandFall;

const IUstIdNrValidator& regelFuer(const std::string& land) {
    const IUstIdNrValidator* regel = findeUstIdNrValidator(getUstIdNrValidatorRegister(), land);
    if (regel == nullptr) {
        throw std::out_of_range("keine Regel fuer " + land);
    }
    return *regel;
}

class EinfacheLaenderTest : public ::testing::TestWithParam<LandFall> {};

TEST_P(EinfacheLaenderTest, Prueft) {
    const LandFall& fall = GetParam();
    EXPECT_EQ(regelFuer(fall.land).pruefe(fall.teil), fall.gueltig);
}

// Each valid number carries the check value of its rule, computed by hand;
// the invalid ones change one digit or break one condition of the form.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EinfacheLaenderTest,
    ::testing::Values(
        // AT: s = 1 + q2 + 3 + q4 + 5 + q6 + 7 + 4 = 1+4+3+8+5+3+7+4 = 35 -> 5.
        LandFall{"AT", "U12345675", true}, LandFall{"AT", "U12345674", false},
        LandFall{"AT", "112345675", false}, LandFall{"AT", "12345675", false},
        LandFall{"AT", "U1234567X", false},
        // BE: 97 - 04567890 mod 97 = 34; first digit must be 0, second at least 1.
        LandFall{"BE", "0456789034", true}, LandFall{"BE", "0456789035", false},
        LandFall{"BE", "1456789034", false}, LandFall{"BE", "0056789034", false},
        LandFall{"BE", "045678903", false},
        // DK: weighted sum of 12345674 is 110 = 10 * 11.
        LandFall{"DK", "12345674", true}, LandFall{"DK", "12345675", false},
        LandFall{"DK", "02345674", false},
        // DE: MOD 11,10 of 12345678 is 8.
        LandFall{"DE", "123456788", true}, LandFall{"DE", "123456789", false},
        LandFall{"DE", "023456788", false},
        // EE: must begin with 10.
        LandFall{"EE", "101234568", true}, LandFall{"EE", "101234567", false},
        LandFall{"EE", "201234565", false},
        // FI: c = 11 - s mod 11; c = 11 needs a final 0, c = 10 never holds.
        LandFall{"FI", "12345671", true}, LandFall{"FI", "12345672", false},
        LandFall{"FI", "10000020", true}, LandFall{"FI", "10000021", false},
        LandFall{"FI", "10000080", false}, LandFall{"FI", "10000081", false},
        // EL: (s mod 11) mod 10.
        LandFall{"EL", "123456783", true}, LandFall{"EL", "123456784", false},
        // IT: office number 1..100, 120, 121, 888 or 999.
        LandFall{"IT", "12345670108", true}, LandFall{"IT", "12345670109", false},
        LandFall{"IT", "12345671205", true}, LandFall{"IT", "12345671015", false},
        LandFall{"IT", "12345670008", false},
        // HR: MOD 11,10 of ten digits.
        LandFall{"HR", "12345678903", true}, LandFall{"HR", "12345678904", false},
        // LU: 123456 mod 89 = 13.
        LandFall{"LU", "12345613", true}, LandFall{"LU", "12345614", false},
        LandFall{"LU", "1234561X", false},
        // MT: the first six must exceed 100000.
        LandFall{"MT", "12345634", true}, LandFall{"MT", "12345635", false},
        LandFall{"MT", "10000125", true}, LandFall{"MT", "10000034", false},
        // NL: tenth character B, the last two not 00.
        LandFall{"NL", "123456782B01", true}, LandFall{"NL", "123456783B01", false},
        LandFall{"NL", "123456782B00", false}, LandFall{"NL", "123456782C01", false},
        // PL: remainder 10 never holds.
        LandFall{"PL", "1234567802", true}, LandFall{"PL", "1234567803", false},
        LandFall{"PL", "7654321092", true},
        // PT: c = 11 - s mod 11, 10 and 11 become 0.
        LandFall{"PT", "123456789", true}, LandFall{"PT", "123456780", false},
        // RO: shorter parts are padded with zeros in front.
        LandFall{"RO", "12340", true}, LandFall{"RO", "12341", false},
        LandFall{"RO", "1234567897", true}, LandFall{"RO", "123456789", true},
        LandFall{"RO", "1234", false}, LandFall{"RO", "12345678970", false},
        // SE: the last two read as 1.
        LandFall{"SE", "123456789701", true}, LandFall{"SE", "123456789601", false},
        LandFall{"SE", "123456789702", false},
        // SK: third digit 2, 3, 4, 7, 8 or 9; at least 10^9; divisible by 11.
        LandFall{"SK", "2023456787", true}, LandFall{"SK", "2023456788", false},
        LandFall{"SK", "2053456787", false}, LandFall{"SK", "0123456784", false},
        // SI: c = 11 never holds, c = 10 needs a final 0.
        LandFall{"SI", "12345679", true}, LandFall{"SI", "12345678", false},
        LandFall{"SI", "10000020", true}, LandFall{"SI", "10000021", false},
        LandFall{"SI", "10000070", false}, LandFall{"SI", "10000071", false},
        LandFall{"SI", "02345679", false},
        // HU.
        LandFall{"HU", "12345676", true}, LandFall{"HU", "12345677", false},
        // CY: the letter is s mod 26; a part beginning with 12 never holds.
        LandFall{"CY", "23456789U", true}, LandFall{"CY", "23456789V", false},
        LandFall{"CY", "12345678F", false}, LandFall{"CY", "23456789u", false}));

TEST(EinfacheLaenderTest, LaengeFalschIstUngueltig) {
    for (const char* land : {"AT", "BE", "DK", "DE", "EE", "FI", "EL", "IT", "HR", "LU", "MT",
                             "NL", "PL", "PT", "SE", "SK", "SI", "HU", "CY"}) {
        EXPECT_FALSE(regelFuer(land).pruefe("")) << land;
        EXPECT_FALSE(regelFuer(land).pruefe("1234567890123")) << land;
    }
}

}  // namespace
}  // namespace tarvekrules_35_0
