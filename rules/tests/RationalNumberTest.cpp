/*
 * Pins down exact fraction arithmetic on a 64-bit numerator and denominator, from parsing text
 * through reduction, comparison and rounding to output. Most results go through erwarteBruch,
 * which demands a valid value and the exact stored fields, so an equal but unreduced fraction
 * fails. Overflow, a zero denominator or an invalid operand sets a mark on the result instead of
 * throwing. That mark spreads through further arithmetic and makes comparisons false. Exceptions
 * are expected only for a negative number of decimals and for the integer part of an invalid
 * value.
 */
#include "rules/RationalNumber.h"

#include <cstdint>
#include <numeric>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace tarvekrules_35_0 {
namespace {

const std::int64_t MAX64 = std::numeric_limits<std::int64_t>::max();
const std::int64_t MIN64 = std::numeric_limits<std::int64_t>::min();

// Reads the stored fields instead of using ==, because == also accepts 2/6 for 1/3 and would hide
// a missing reduction. The checks do not stop at the first failure, so a wrong row shows mark,
// numerator and denominator together.
void erwarteBruch(const RationalNumber& r, std::int64_t zaehler, std::int64_t nenner) {
    EXPECT_FALSE(r.isWertUngueltig());
    EXPECT_EQ(r.getZaehler(), zaehler);
    EXPECT_EQ(r.getNenner(), nenner);
}

// Divides two whole numbers, so both arguments may use the full 64-bit width and the result passes
// through the reduction of operator/. A zero nenner gives a value marked invalid.
RationalNumber bruch(std::int64_t zaehler, std::int64_t nenner) {
    return RationalNumber(zaehler) / RationalNumber(nenner);
}

struct ParseFall {
    const char* text;
    std::int64_t zaehler;
    std::int64_t nenner;
};

// Letters and spaces are skipped, so "1e3" reads as 13. A minus sets the sign wherever it stands
// and does not toggle it: "5-" and "--5" both give -5. Point and comma both separate decimals.
// "1.234,56" has five digits after its first separator, so it is 123456/100000, which reduces by
// 32 to 3858/3125. Text without digits gives 0/1.
TEST(RationalNumberTest, ParsesDecimalTextLeniently) {
    const ParseFall faelle[] = {
        {"", 0, 1},          {"abc", 0, 1},     {"+7", 7, 1},         {"1e3", 13, 1},
        {"1 000", 1000, 1},  {"-1,5", -3, 2},   {"0.50", 1, 2},       {"5-", -5, 1},
        {"--5", -5, 1},      {"0.19", 19, 100}, {"0.083", 83, 1000},
        // Every digit after the first separator is a decimal.
        {"1.234,56", 3858, 3125},
        {"9223372036854775807", MAX64, 1},
        // Eighteen characters are read without overflow checks, nineteen with them.
        {"999999999999999999", 999999999999999999, 1},
        {"-99999999999999999", -99999999999999999, 1},
        {"0.00000000000000001", 1, 100000000000000000},
        {"0.000000000000000001", 1, 1000000000000000000},
    };
    for (const ParseFall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        erwarteBruch(RationalNumber(std::string(fall.text)), fall.zaehler, fall.nenner);
    }
}

// Decimal text is reduced by its own rule (the denominator is a power of ten); it must give
// what the general reduction gives for the same numerator and denominator, zero included.
TEST(RationalNumberTest, DecimalTextIsReducedAsTheGeneralReductionDoes) {
    // Numerator and denominator are written here as the text spells them, before reduction:
    // "12,50" is 1250/100 and has to end as 25/2.
    const struct {
        const char* text;
        std::int64_t zaehler;
        std::int64_t nenner;
    } faelle[] = {
        {"0,00", 0, 100},           {"-0,0", 0, 10},          {"12,50", 1250, 100},
        {"-0,125", -125, 1000},     {"1000,000", 1000000, 1000}, {"3,1250", 31250, 10000},
        {"0,0625", 625, 10000},     {"7,77", 777, 100},       {"-640,000", -640000, 1000},
        {"12345678901234567,50", 1234567890123456750, 100},   {"0,000000000000000016", 16, 1000000000000000000},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        // The expected fields are calculated, not written out, so the two ways of reducing are
        // held to each other even where zero keeps a denominator other than 1.
        const RationalNumber allgemein = bruch(fall.zaehler, fall.nenner);
        erwarteBruch(RationalNumber(std::string(fall.text)), allgemein.getZaehler(), allgemein.getNenner());
    }
}

// Too many digits and too large a power of ten both mark the value; nothing wraps around or is
// rounded to fit. Nineteen decimals need 10^19, which is above MAX64 (about 9.22 * 10^18), even
// when the numerator is only 1.
TEST(RationalNumberTest, TextBeyondSixtyFourBitsIsInvalid) {
    const char* const texte[] = {
        "9223372036854775808",
        "-99999999999999999999",
        // 10^19 as denominator.
        "0.0000000000000000001",
        "0,0000000000000000000000000000000000000000000000000000000000000000001",
    };
    for (const char* text : texte) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(RationalNumber(std::string(text)).isWertUngueltig());
    }
}

TEST(RationalNumberTest, ConstructorsNormaliseSignAndMarkZeroDenominator) {
    erwarteBruch(RationalNumber(), 0, 1);
    erwarteBruch(RationalNumber(std::int32_t(-4)), -4, 1);
    // 4000000000 does not fit a signed 32-bit integer. Passing through one would turn it into
    // -294967296.
    erwarteBruch(RationalNumber(std::uint32_t(4000000000u)), 4000000000, 1);
    erwarteBruch(RationalNumber(MIN64), MIN64, 1);
    // The sign moves to the numerator and both parts are divided by 3, so 3/-6 is stored as -1/2.
    erwarteBruch(RationalNumber(3, -6), -1, 2);
    // The smallest 32-bit integer has no positive 32-bit counterpart, so the sign change has to
    // happen after widening to 64 bits.
    erwarteBruch(RationalNumber(std::numeric_limits<std::int32_t>::min(), -1), 2147483648, 1);
    EXPECT_TRUE(RationalNumber(5, 0).isWertUngueltig());
    // A copy keeps the mark.
    const RationalNumber ungueltig(5, 0);
    EXPECT_TRUE(RationalNumber(ungueltig).isWertUngueltig());
}

// The result is calculated while the table is being built, before the loop sets its trace. The
// name therefore identifies a wrong result, but not a calculation that throws.
struct RechenFall {
    const char* name;
    RationalNumber ergebnis;
    std::int64_t zaehler;
    std::int64_t nenner;
};

// Results have to be reduced after the calculation: 2/3 * 9/4 is 18/12 and must be stored as 3/2.
// In the 2^62 row neither numerator is divisible by 3, so the operands stay as they are and the
// sum is (2^63 + 1)/3. It fits 64 bits only after the division, so the overflow check has to come
// after the reduction.
TEST(RationalNumberTest, ArithmeticIsExactAndReduced) {
    const RechenFall faelle[] = {
        {"1/3 + 1/6", RationalNumber(1, 3) + RationalNumber(1, 6), 1, 2},
        // The greatest common divisor with 0 counts as 0: zero keeps 2.
        {"1/2 - 1/2", RationalNumber(1, 2) - RationalNumber(1, 2), 0, 2},
        {"1/2 - 1/3", RationalNumber(1, 2) - RationalNumber(1, 3), 1, 6},
        {"2/3 * 9/4", RationalNumber(2, 3) * RationalNumber(9, 4), 3, 2},
        {"-2/3 / 4/9", RationalNumber(-2, 3) / RationalNumber(4, 9), -3, 2},
        {"1/2 / -1/4", RationalNumber(1, 2) / RationalNumber(-1, 4), -2, 1},
        {"1/2 + 3", RationalNumber(1, 2) + 3, 7, 2},
        // The unreduced numerator 2^63 + 1 needs more than 64 bits.
        {"2^62/3 + (2^62+1)/3", bruch(std::int64_t(1) << 62, 3) + bruch((std::int64_t(1) << 62) + 1, 3),
         3074457345618258603, 1},
        {"MAX * 1/MAX", RationalNumber(MAX64) * bruch(1, MAX64), 1, 1},
    };
    for (const RechenFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        erwarteBruch(fall.ergebnis, fall.zaehler, fall.nenner);
    }
}

// Fractions are reduced by the greatest common divisor whether the operands fit one word or
// the intermediate result needs two.
TEST(RationalNumberTest, ReductionAgreesWithTheGreatestCommonDivisor) {
    // The rows mix coprime pairs, powers of two, negative numerators and values near the limit.
    // MAX64 is divisible by 7 * 73 * 127, so those two rows reduce to whole numbers.
    const std::int64_t faelle[][2] = {
        {12, 18},         {7, 13},          {1024, 96},        {-360, 1080},    {MAX64, 7 * 73 * 127},
        {1LL << 62, 1LL << 40},             {3LL << 60, 9},    {999999999989LL, 999999999989LL * 3},
        {600851475143LL, 6857},             {-(1LL << 50) * 5, 15},               {1, MAX64},
        {-MAX64, 7 * 73 * 127},            {-123456, 100},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall[0]) + "/" + std::to_string(fall[1]));
        // std::gcd is never negative, so dividing by it leaves the sign in the numerator:
        // -360/1080 has g = 360 and gives -1/3.
        const std::int64_t g = std::gcd(fall[0], fall[1]);
        erwarteBruch(bruch(fall[0], fall[1]), fall[0] / g, fall[1] / g);
        // x/y * y/x: the unreduced product exceeds 64 bits for the large cases.
        erwarteBruch(bruch(fall[0], fall[1]) * bruch(fall[1], fall[0]), 1, 1);
    }
}

// Each step works on the result of the one before: 1/2 + 1/3 = 5/6, minus 1 is -1/6, times -3 is
// 3/6 and so 1/2, divided by 1/4 is 2. An early mistake therefore shows in the later checks too.
TEST(RationalNumberTest, CompoundFormsChangeTheLeftOperand) {
    RationalNumber a(1, 2);
    a += RationalNumber(1, 3);
    erwarteBruch(a, 5, 6);
    a -= 1;
    erwarteBruch(a, -1, 6);
    a *= RationalNumber(-3);
    erwarteBruch(a, 1, 2);
    a /= RationalNumber(1, 4);
    erwarteBruch(a, 2, 1);
}

// An invalid operand wins over zero, so invalid * 0 and 0 / invalid stay invalid. 1/MAX +
// 1/(MAX-1) is a small number, but its denominators share no factor and the sum cannot be reduced,
// so MAX * (MAX-1) would have to be stored. MIN has no positive counterpart in 64 bits, which
// makes both its negation and its absolute value overflow.
TEST(RationalNumberTest, InvalidOperandsAndOverflowMakeTheResultInvalid) {
    const RationalNumber ungueltig(1, 0);
    const RationalNumber maximum(MAX64);
    const RationalNumber minimum(MIN64);
    const struct {
        const char* name;
        RationalNumber ergebnis;
    } faelle[] = {
        {"3 / 0", RationalNumber(3) / 0},
        {"invalid + 1", ungueltig + 1},
        {"1 - invalid", RationalNumber(1) - ungueltig},
        {"invalid * 0", ungueltig * 0},
        {"0 / invalid", RationalNumber(0) / ungueltig},
        {"MAX + 1", maximum + 1},
        {"MIN - 1", minimum - 1},
        {"MAX * 2", maximum * 2},
        {"MAX / 1/2", maximum / RationalNumber(1, 2)},
        {"1/MAX + 1/(MAX-1)", bruch(1, MAX64) + bruch(1, MAX64 - 1)},
        {"-MIN", -minimum},
        {"|MIN|", minimum.betrag()},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_TRUE(fall.ergebnis.isWertUngueltig());
    }
    // The left operand keeps its fields apart from the mark.
    RationalNumber a(7, 2);
    a /= 0;
    EXPECT_TRUE(a.isWertUngueltig());
    EXPECT_EQ(a.getZaehler(), 7);
    EXPECT_EQ(a.getNenner(), 2);
}

TEST(RationalNumberTest, ComparisonsAreExactAndFalseForInvalidOperands) {
    const RationalNumber drittel(1, 3);
    const RationalNumber auchDrittel(2, 6);
    const RationalNumber halb(1, 2);
    EXPECT_TRUE(drittel == auchDrittel);
    EXPECT_FALSE(drittel != auchDrittel);
    EXPECT_TRUE(drittel < halb);
    EXPECT_TRUE(drittel <= halb);
    EXPECT_TRUE(halb > drittel);
    EXPECT_TRUE(halb >= drittel);
    EXPECT_TRUE(halb <= halb);
    EXPECT_FALSE(halb < halb);
    EXPECT_TRUE(RationalNumber(-7, 2) < -3);
    EXPECT_TRUE(RationalNumber(6, 2) == 3);
    // Cross products beyond 64 bits.
    EXPECT_FALSE(bruch(MAX64 - 1, MAX64) < bruch(MAX64 - 2, MAX64 - 1));
    // The cross products (MAX-1)^2 and MAX * (MAX-2) differ by exactly 1. Comparing through
    // floating point would take the two fractions for equal.
    EXPECT_TRUE(bruch(MAX64 - 2, MAX64 - 1) < bruch(MAX64 - 1, MAX64));

    const RationalNumber ungueltig(1, 0);
    // The reference names the same object, so the false results below cannot come from differing
    // fields.
    const RationalNumber& selbst = ungueltig;
    EXPECT_FALSE(ungueltig == selbst);
    // Unlike a floating-point NaN, an invalid value gives false for != as well. So !(a == b) and a
    // != b are not interchangeable.
    EXPECT_FALSE(ungueltig != selbst);
    EXPECT_FALSE(ungueltig <= selbst);
    EXPECT_FALSE(ungueltig >= halb);
    EXPECT_FALSE(halb < ungueltig);
    EXPECT_FALSE(halb > ungueltig);
    EXPECT_FALSE(halb != ungueltig);
}

// In these rows modus 0 rounds halves away from zero, 1 rounds up towards the larger number and 2
// rounds down towards the smaller. For -2.345 with two decimals this gives -2,35, then -2,34, then
// -2,35.
struct RundungsFall {
    RationalNumber wert;
    std::int32_t kommastellen;
    std::int32_t modus;
    const char* text;
};

TEST(RationalNumberTest, RoundsByModeAndWritesDecimalComma) {
    // Read from text, the value is exactly 469/200, so the 5 in the third decimal is a true tie
    // for rounding to two places.
    const RationalNumber wert2345(std::string("2.345"));
    const RationalNumber minus2345(std::string("-2.345"));
    // Modus 7 gives 0,13 for 1/8, as modus 0 would. A negative value that rounds to zero loses its
    // minus sign. Ten to the power of 18 is the largest that fits 64 bits, so with more decimals a
    // value must already end within them: 1/2 is padded with zeros to 25 places, while 1/3 at 20
    // places turns into the error text.
    const RundungsFall faelle[] = {
        {wert2345, 2, 0, "2,35"},
        {wert2345, 2, 1, "2,35"},
        {wert2345, 2, 2, "2,34"},
        {minus2345, 2, 0, "-2,35"},
        {minus2345, 2, 1, "-2,34"},
        {minus2345, 2, 2, "-2,35"},
        {RationalNumber(5, 2), 0, 0, "3"},
        {RationalNumber(-5, 2), 0, 0, "-3"},
        {RationalNumber(23, 10), 0, 1, "3"},
        {RationalNumber(23, 10), 0, 2, "2"},
        {RationalNumber(-3, 2), 0, 1, "-1"},
        {RationalNumber(3, 2), 0, 1, "2"},
        {RationalNumber(-3, 2), 0, 2, "-2"},
        {RationalNumber(3, 2), 0, 2, "1"},
        {RationalNumber(2, 3), 2, 0, "0,67"},
        {RationalNumber(-2, 3), 2, 0, "-0,67"},
        {RationalNumber(5), 2, 0, "5,00"},
        {RationalNumber(-1, 1000), 2, 0, "0,00"},
        {RationalNumber(1, 8), 2, 7, "0,13"},
        {RationalNumber(1, 2), 0, 2, "0"},
        {RationalNumber(-1, 3), 5, 1, "-0,33333"},
        {RationalNumber(MAX64), 1, 0, "9223372036854775807,0"},
        {RationalNumber(MIN64), 0, 0, "-9223372036854775808"},
        {RationalNumber(3, 0), 2, 0, "Ungueltiger Wert"},
        // Beyond the 64-bit power of ten.
        {RationalNumber(1, 2), 25, 0, "0,5000000000000000000000000"},
        {RationalNumber(1, 3), 20, 0, "Ungueltiger Wert"},
        {RationalNumber(-1, 8), 40, 0, "-0,1250000000000000000000000000000000000000"},
        {RationalNumber(0), 19, 1, "0,0000000000000000000"},
    };
    for (const RundungsFall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(fall.wert.toString(fall.kommastellen, fall.modus), fall.text);
    }
}

TEST(RationalNumberTest, RundeGivesReducedFractions) {
    // 2.345 rounds to 2.35, which is 235/100 and is stored reduced by 5 as 47/20.
    erwarteBruch(RationalNumber(std::string("2.345")).runde(2, 0), 47, 20);
    // A zero result keeps the power of ten, as every reduction of zero does.
    erwarteBruch(RationalNumber(-1, 1000).runde(2, 0), 0, 100);
    // Eighteen decimals are the most for a value that never ends, because 10^18 still fits as its
    // denominator.
    erwarteBruch(RationalNumber(1, 3).runde(18, 0), 333333333333333333, 1000000000000000000);
    erwarteBruch(RationalNumber(2, 3).runde(18, 0), 666666666666666667, 1000000000000000000);
    // 3/8 ends after three decimals, so rounding to sixty changes nothing and needs no power of
    // ten.
    erwarteBruch(RationalNumber(3, 8).runde(60, 1), 3, 8);
    EXPECT_TRUE(RationalNumber(1, 3).runde(19, 0).isWertUngueltig());
    EXPECT_TRUE(RationalNumber(1, 3).runde(1000, 0).isWertUngueltig());
    // An invalid value comes back unchanged.
    const RationalNumber ungueltig = RationalNumber(9, 2) / 0;
    const RationalNumber gerundet = ungueltig.runde(0, 0);
    EXPECT_TRUE(gerundet.isWertUngueltig());
    EXPECT_EQ(gerundet.getZaehler(), 9);
    EXPECT_EQ(gerundet.getNenner(), 2);
}

TEST(RationalNumberTest, NegativeDecimalsAreRefused) {
    // The second value is invalid. It has to throw as well, so the argument is checked before the
    // mark can lead to an early return.
    const RationalNumber werte[] = {RationalNumber(1, 2), RationalNumber(1, 0)};
    for (const RationalNumber& wert : werte) {
        try {
            wert.runde(-1, 0);
            ADD_FAILURE() << "runde accepted -1";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit "
                         "einem negativen Wert fuer 'kommastellen' aufgerufen werden.");
        }
        // The text names toString here, so toString must check the argument itself and not leave
        // that to runde.
        try {
            wert.toString(-1, 0);
            ADD_FAILURE() << "toString accepted -1";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht "
                         "mit einem negativen Wert fuer 'kommastellen' aufgerufen werden.");
        }
    }
}

TEST(RationalNumberTest, IntegerPartTruncatesTowardZero) {
    EXPECT_EQ(RationalNumber(7, 2).ganzzahligerAnteil(), 3);
    // Rounding down would give -4; the fraction is cut off instead.
    EXPECT_EQ(RationalNumber(-7, 2).ganzzahligerAnteil(), -3);
    EXPECT_EQ(RationalNumber(MIN64).ganzzahligerAnteil(), MIN64);
    try {
        RationalNumber(3, 0).ganzzahligerAnteil();
        ADD_FAILURE() << "no DivisionByZero";
    } catch (const DivisionByZero& e) {
        EXPECT_STREQ(e.what(),
                     "In Class RationalNumber. [Zaehler=3, Nenner=0, Gekuerzt=1, WertUngueltig=1]");
    }
    // The denominator is 4 here because a failed division leaves the left operand's fields alone.
    // It is the mark, not a zero denominator, that has to trigger the exception.
    try {
        (RationalNumber(-5, 4) / 0).ganzzahligerAnteil();
        ADD_FAILURE() << "no DivisionByZero";
    } catch (const DivisionByZero& e) {
        EXPECT_STREQ(e.what(),
                     "In Class RationalNumber. [Zaehler=-5, Nenner=4, Gekuerzt=1, WertUngueltig=1]");
    }
}

TEST(RationalNumberTest, ReciprocalKeepsTheSignInTheNumerator) {
    erwarteBruch(RationalNumber(2, 3).kehrwert(), 3, 2);
    erwarteBruch(RationalNumber(-2, 3).kehrwert(), -3, 2);
    // Comparing by cross products is right only for positive denominators, so the reciprocal has
    // to be -2/3 and not 2/-3.
    EXPECT_TRUE(RationalNumber(-3, 2).kehrwert() < 0);
    EXPECT_TRUE(RationalNumber(0).kehrwert().isWertUngueltig());
    EXPECT_TRUE(RationalNumber(1, 2).kehrwert().kehrwert() == RationalNumber(1, 2));
    // Moving the sign up would need 2^63 as denominator, one more than MAX64.
    EXPECT_TRUE(RationalNumber(MIN64).kehrwert().isWertUngueltig());
    EXPECT_TRUE(RationalNumber(1, 0).kehrwert().isWertUngueltig());
}

TEST(RationalNumberTest, AbsoluteValueAndNegation) {
    erwarteBruch(RationalNumber(-3, 4).betrag(), 3, 4);
    erwarteBruch(RationalNumber(3, 4).betrag(), 3, 4);
    erwarteBruch(-RationalNumber(3, 4), -3, 4);
    // The 64-bit range reaches one further below zero than above, so MAX64 can be negated although
    // MIN64 cannot.
    erwarteBruch(-RationalNumber(MAX64), -MAX64, 1);
}

}  // namespace
}  // namespace tarvekrules_35_0
