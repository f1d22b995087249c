#include "rules/verifiers/Pruefziffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvekrules_35_0 {
namespace {

TEST(PruefzifferTest, ZuZiffernLiefertNurReineZiffernfolgen) {
    EXPECT_EQ(zuZiffern("0194"), (std::vector<int>{0, 1, 9, 4}));
    EXPECT_TRUE(zuZiffern("").empty());
    EXPECT_TRUE(zuZiffern("12a4").empty());
    EXPECT_TRUE(zuZiffern(" 12").empty());
}

TEST(PruefzifferTest, DoppelteQuersummeJederZiffer) {
    const int erwartet[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(doppelteQuersumme(d), erwartet[d]) << d;
    }
}

TEST(PruefzifferTest, LeseZahlNimmtNurGanzeZahlen) {
    int zahl = -1;
    EXPECT_TRUE(leseZahl("007", zahl));
    EXPECT_EQ(zahl, 7);
    EXPECT_FALSE(leseZahl("", zahl));
    EXPECT_FALSE(leseZahl("1a", zahl));
    EXPECT_FALSE(leseZahl("99999999999", zahl));
    std::int64_t gross = 0;
    EXPECT_TRUE(leseZahl64("99999999999", gross));
    EXPECT_EQ(gross, 99999999999LL);
}

TEST(PruefzifferTest, Mod11_10) {
    // 1..8 by hand: p runs 2, 8, 2, 1, 1, 3, 9, 3; 11 - 3 = 8.
    EXPECT_EQ(pruefzifferMod11_10({1, 2, 3, 4, 5, 6, 7, 8}), 8);
    // A final product of 1 gives 10, which is written as 0: a single 5
    // gives s = 5, p = 10 % 11 = 10, 11 - 10 = 1; a single 0 gives
    // s = 10, p = 20 % 11 = 9, check digit 2.
    EXPECT_EQ(pruefzifferMod11_10({5}), 1);
    EXPECT_EQ(pruefzifferMod11_10({0}), 2);
    EXPECT_EQ(pruefzifferMod11_10({}), 1);
    // 6: s = 6, p = 12 % 11 = 1, 11 - 1 = 10 -> 0.
    EXPECT_EQ(pruefzifferMod11_10({6}), 0);
}

TEST(PruefzifferTest, IbanPruefsumme) {
    // DE89 3704 0044 0532 0130 00: the rearranged digits reduce to 1 mod 97.
    EXPECT_TRUE(ibanPruefsummeGueltig("DE89370400440532013000"));
    EXPECT_FALSE(ibanPruefsummeGueltig("DE89370400440532013001"));
    EXPECT_FALSE(ibanPruefsummeGueltig("DE88370400440532013000"));
    // Letters count alike in both cases.
    EXPECT_TRUE(ibanPruefsummeGueltig("de89370400440532013000"));
    EXPECT_FALSE(ibanPruefsummeGueltig("DE89 370400440532013000"));
    EXPECT_FALSE(ibanPruefsummeGueltig("DE8"));
}

struct VerfahrenFall {
    const char* name;
    const char* ziffern;  // twelve digits
    int pruefziffer;
    bool gilt;
};

// Factors 1..12 and summands 9, 8, ..., 0, 9, 8 for every case; the check
// digits follow the procedures by hand.
class SteuernummerVerfahrenTest : public ::testing::TestWithParam<VerfahrenFall> {};

TEST_P(SteuernummerVerfahrenTest, Rechnet) {
    const VerfahrenFall& fall = GetParam();
    const std::vector<int> faktoren = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<int> summanden = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8};
    const std::vector<int> d = zuZiffern(fall.ziffern);
    ASSERT_EQ(d.size(), 12u);
    const std::string name = fall.name;
    bool ergebnis = false;
    if (name == "11") {
        ergebnis = elferVerfahren(d, faktoren, fall.pruefziffer);
    } else if (name == "NRW") {
        ergebnis = elferVerfahrenNrw(d, faktoren, fall.pruefziffer);
    } else if (name == "mod") {
        ergebnis = modifiziertesElferVerfahren(d, faktoren, fall.pruefziffer);
    } else {
        ergebnis = zweierVerfahren(d, faktoren, summanden, fall.pruefziffer);
    }
    EXPECT_EQ(ergebnis, fall.gilt);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SteuernummerVerfahrenTest,
    ::testing::Values(
        // Sum of i * i for 1..12 on digits 1..9,0,1,2: 1+4+...+81 + 0 + 11 + 24 = 320;
        // 320 mod 11 = 1, so the 11er procedure rejects every digit.
        VerfahrenFall{"11", "123456789012", 0, false}, VerfahrenFall{"11", "123456789012", 1, false},
        VerfahrenFall{"11", "123456789012", 9, false},
        // 000000000001: sum 12, 12 mod 11 = 1 -> no digit; 000000000002: 24 mod 11 = 2 -> 9.
        VerfahrenFall{"11", "000000000002", 9, true}, VerfahrenFall{"11", "000000000002", 8, false},
        // Remainder 0 gives 0: 000000000000.
        VerfahrenFall{"11", "000000000000", 0, true},
        // NRW takes the remainder itself: 24 mod 11 = 2.
        VerfahrenFall{"NRW", "000000000002", 2, true}, VerfahrenFall{"NRW", "000000000002", 9, false},
        // modified: products 1*1 .. 12*2 of 111111111112 are 1..9, 10 -> 1, 11 -> 2, 24 -> 5;
        // sum 45 + 1 + 2 + 5 = 53, 53 mod 10 = 3 -> 7.
        VerfahrenFall{"mod", "111111111112", 7, true}, VerfahrenFall{"mod", "111111111112", 3, false},
        // 2er: t = (S + d) mod 10 on 000000000000 is the summand row 9,8,...,0,9,8;
        // F * t = 9, 16, 21, 24, 25, 24, 21, 16, 9, 0, 99, 96; digit sums
        // 9, 7, 3, 6, 7, 6, 3, 7, 9, 0, 18 -> 9, 15 -> 6; sum 72 -> 2 -> 8.
        VerfahrenFall{"2er", "000000000000", 8, true}, VerfahrenFall{"2er", "000000000000", 2, false}));

}  // namespace
}  // namespace tarvekrules_35_0
