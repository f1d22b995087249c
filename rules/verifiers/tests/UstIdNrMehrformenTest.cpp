#include "rules/verifiers/UstIdNrValidator.h"

#include "rules/formats/DatumMuster.h"
#include "rules/verifiers/tests/UstIdNrTestHilfe.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvekrules_35_0 {
namespace {

using testing_ustidnr::LandFall;

std::int32_t jahr2019() { return 2019; }

// The date-based forms widen two-digit years by the current year: 2019 here.
class MehrformenTest : public ::testing::TestWithParam<LandFall> {
protected:
    void SetUp() override { vorher_ = setzeJahresQuelle(&jahr2019); }
    void TearDown() override { setzeJahresQuelle(vorher_); }

private:
    JahresQuelle vorher_ = nullptr;
};

TEST_P(MehrformenTest, Prueft) {
    const LandFall& fall = GetParam();
    const IUstIdNrValidator* regel = findeUstIdNrValidator(getUstIdNrValidatorRegister(), fall.land);
    ASSERT_NE(regel, nullptr);
    EXPECT_EQ(regel->pruefe(fall.teil), fall.gueltig);
}

INSTANTIATE_TEST_SUITE_P(
    GB, MehrformenTest,
    ::testing::Values(
        // Government departments and health authorities.
        LandFall{"GB", "GD499", true}, LandFall{"GB", "GD500", false},
        LandFall{"GB", "HA500", true}, LandFall{"GB", "HA999", true},
        LandFall{"GB", "HA499", false}, LandFall{"GB", "XX100", false},
        // s = 8*1+7*2+6*3+5*4+4*5+3*6+2*7 + 82 = 194 = 2 * 97.
        LandFall{"GB", "123456782", true}, LandFall{"GB", "123456783", false},
        LandFall{"GB", "123456782001", true}, LandFall{"GB", "123456782000", false},
        // Remainder 0 but the first seven digits in a blocked range.
        LandFall{"GB", "050000062", false}, LandFall{"GB", "949000138", false},
        LandFall{"GB", "999999973", false},
        // Only s + 55 divisible by 97: valid above 1000000 only.
        LandFall{"GB", "123456727", true}, LandFall{"GB", "100000132", true},
        LandFall{"GB", "050000007", false}, LandFall{"GB", "000000000", false},
        LandFall{"GB", "1234567", false}));

INSTANTIATE_TEST_SUITE_P(
    BG, MehrformenTest,
    ::testing::Values(
        // Nine digits: weights 1..8, 10 falls back to weights 3..10.
        LandFall{"BG", "123456786", true}, LandFall{"BG", "123456787", false},
        LandFall{"BG", "100000086", true}, LandFall{"BG", "100000087", false},
        // A person born 31.12.75, then a foreigner and another body (month 13).
        LandFall{"BG", "7512311231", true}, LandFall{"BG", "7512311232", false},
        LandFall{"BG", "7513311236", true}, LandFall{"BG", "7513311235", true},
        LandFall{"BG", "7513311234", false},
        // 31 February is no date; the person check digit alone does not help.
        LandFall{"BG", "7542311233", false}, LandFall{"BG", "75123112X1", false},
        LandFall{"BG", "12345678", false}));

INSTANTIATE_TEST_SUITE_P(
    CZ, MehrformenTest,
    ::testing::Values(
        LandFall{"CZ", "12345679", true}, LandFall{"CZ", "12345670", false},
        LandFall{"CZ", "92345671", false},
        // Nine digits: a date of birth up to year 53 (women: month + 50)...
        LandFall{"CZ", "530101123", true}, LandFall{"CZ", "535101123", true},
        LandFall{"CZ", "531301123", false}, LandFall{"CZ", "855101123", false},
        // ... or the special form beginning with 6.
        LandFall{"CZ", "654321096", true}, LandFall{"CZ", "654321097", false},
        // Ten digits: divisible by 11 and a date, no year after 2019 below 54.
        LandFall{"CZ", "8501011233", true}, LandFall{"CZ", "8501011234", false},
        LandFall{"CZ", "8551011238", true}, LandFall{"CZ", "1901011233", true},
        LandFall{"CZ", "2001011232", false}, LandFall{"CZ", "5301011232", false},
        LandFall{"CZ", "1234567", false}));

INSTANTIATE_TEST_SUITE_P(
    ES, MehrformenTest,
    ::testing::Values(
        LandFall{"ES", "A1234567D", true}, LandFall{"ES", "A1234567E", false},
        LandFall{"ES", "A12345674", true}, LandFall{"ES", "A12345675", false},
        LandFall{"ES", "12345678Z", true}, LandFall{"ES", "12345678z", false},
        // X has no prefix digit, Y stands for 1, Z for 2.
        LandFall{"ES", "X1234567L", true}, LandFall{"ES", "Y1234567X", true},
        LandFall{"ES", "Z1234567R", true}, LandFall{"ES", "K1234567L", true},
        LandFall{"ES", "Y1234567L", false},
        LandFall{"ES", "I1234567D", false}, LandFall{"ES", "N12345674", false},
        LandFall{"ES", "A123456A4", false}, LandFall{"ES", "A1234567", false}));

INSTANTIATE_TEST_SUITE_P(
    FR, MehrformenTest,
    ::testing::Values(
        // Old form: key = (123456789 * 100 + 12) mod 97 = 32.
        LandFall{"FR", "32123456789", true}, LandFall{"FR", "33123456789", false},
        // New form, digit then letter and letter then anything.
        LandFall{"FR", "0G123456789", true}, LandFall{"FR", "0H123456789", false},
        LandFall{"FR", "A8123456789", true}, LandFall{"FR", "IG123456789", false},
        LandFall{"FR", "0g123456789", false}, LandFall{"FR", "0G12345678X", false},
        LandFall{"FR", "3212345678", false}));

INSTANTIATE_TEST_SUITE_P(
    IE, MehrformenTest,
    ::testing::Values(
        // The old form reads 0, 49634, 8 with the weights 8..2.
        LandFall{"IE", "8Z49634N", true}, LandFall{"IE", "8Z49634M", false},
        LandFall{"IE", "1234567T", true}, LandFall{"IE", "1234567U", false},
        LandFall{"IE", "1234567FA", true}, LandFall{"IE", "1234567II", true},
        LandFall{"IE", "1234567FJ", false}, LandFall{"IE", "8+49634N", false},
        LandFall{"IE", "1234567", false}));

INSTANTIATE_TEST_SUITE_P(
    LT, MehrformenTest,
    ::testing::Values(
        LandFall{"LT", "123456715", true}, LandFall{"LT", "123456716", false},
        LandFall{"LT", "123456705", false},
        // The second weighted sum is tried whenever the first misses.
        LandFall{"LT", "100000810", true}, LandFall{"LT", "123456789011", true},
        LandFall{"LT", "100000000716", true}, LandFall{"LT", "100000000717", false},
        LandFall{"LT", "123456789001", false}, LandFall{"LT", "1234567890", false}));

INSTANTIATE_TEST_SUITE_P(
    LV, MehrformenTest,
    ::testing::Values(
        LandFall{"LV", "40003123453", true}, LandFall{"LV", "40003123454", false},
        // Remainder 4 fails the legal-entity form; a date of birth in front passes.
        LandFall{"LV", "01017500021", true}, LandFall{"LV", "40000000021", false},
        LandFall{"LV", "31027500021", false}, LandFall{"LV", "4000312345", false}));

TEST(UstIdNrValidatorRegisterTest, HaeltAchtundzwanzigRegelnUnterIhremKuerzel) {
    const UstIdNrValidatorRegister& reg = getUstIdNrValidatorRegister();
    EXPECT_EQ(reg.anzahl(), 28u);
    for (const char* land : {"AT", "BE", "GB", "BG", "DK", "DE", "EE", "FI", "FR", "EL",
                             "IE", "IT", "HR", "LV", "LT", "LU", "MT", "NL", "PL", "PT",
                             "RO", "SE", "SK", "SI", "ES", "CZ", "HU", "CY"}) {
        const IUstIdNrValidator* regel = findeUstIdNrValidator(reg, land);
        ASSERT_NE(regel, nullptr) << land;
        EXPECT_EQ(regel->getLaenderkuerzel(), land);
    }
    // Greece is known only as EL.
    EXPECT_EQ(findeUstIdNrValidator(reg, "GR"), nullptr);
    EXPECT_EQ(findeUstIdNrValidator(reg, "de"), nullptr);
    EXPECT_EQ(findeUstIdNrValidator(reg, ""), nullptr);
}

}  // namespace
}  // namespace tarvekrules_35_0
