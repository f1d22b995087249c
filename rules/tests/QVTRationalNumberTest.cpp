/*
 * Checks a rational number that also carries knowledge about its own uncertainty. The flags say
 * that a value is invalid or that the true value may lie above or below the stored one, and
 * arithmetic combines them as if the operands were intervals. Undefined is a separate state that
 * absorbs every operation tested here and arises from the reciprocal of 0 or from overflow.
 * Comparisons look at the stored values alone.
 */
#include "rules/QVTRationalNumber.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace tarvekrules_35_0 {
namespace {

// Expected value (written with 4 decimals) and flags.
struct Erwartet {
    const char* wert;  // RationalNumber::toString with 4 decimals
    bool invalid;
    bool oben;
    bool unten;
};

// Comparing the text shows the exact decimals in a failure message. toString writes a decimal
// comma, so a quarter is expected as "0,2500".
void erwarte(const QVTRationalNumber& zahl, const Erwartet& e) {
    EXPECT_FALSE(zahl.isUndefined());
    EXPECT_EQ(zahl.toString(4, 0), e.wert);
    EXPECT_EQ(zahl.isInvalid(), e.invalid);
    EXPECT_EQ(zahl.isUnboundedAbove(), e.oben);
    EXPECT_EQ(zahl.isUnboundedBelow(), e.unten);
}

// An undefined number reports none of the other flags, even when it was computed from operands
// that had some.
void erwarteUndefiniert(const QVTRationalNumber& zahl) {
    EXPECT_TRUE(zahl.isUndefined());
    EXPECT_FALSE(zahl.isInvalid());
    EXPECT_FALSE(zahl.isUnboundedAbove());
    EXPECT_FALSE(zahl.isUnboundedBelow());
}

// Builds a valid whole number; oben and unten mark it as open above and open below.
QVTRationalNumber zahl(std::int64_t wert, bool oben = false, bool unten = false) {
    return QVTRationalNumber(wert, false, oben, unten);
}

// Binding the reference does not read the constant, so this does not depend on which source file
// is initialised first.
const QVTRationalNumber& UNBEKANNT = QVTRationalNumber::UNKNOWN;

TEST(QVTRationalNumberTest, ConstantsAndConstruction) {
    // Both constants store 0 and differ in their flags alone: the unknown one is open in both
    // directions, the invalid one in neither.
    erwarte(QVTRationalNumber::UNKNOWN, {"0,0000", false, true, true});
    erwarte(QVTRationalNumber::INVALID, {"0,0000", true, false, false});
    erwarteUndefiniert(QVTRationalNumber::UNDEFINED);

    erwarte(QVTRationalNumber(QVTString::NO_VALUE), {"0,0000", false, true, true});
    erwarte(QVTRationalNumber(QVTString::NOT_RESOLVABLE), {"0,0000", true, false, false});
    erwarte(QVTRationalNumber(QVTString("1.234,5", false, false)), {"1,2345", false, false, false});
    erwarte(QVTRationalNumber(std::string("-0,083")), {"-0,0830", false, false, false});
    erwarte(QVTRationalNumber(RationalNumber(1, 4), true, false, true), {"0,2500", true, false, true});

    QVTRationalNumber gesetzt = zahl(1);
    gesetzt.set(RationalNumber(-3), false, true, false);
    erwarte(gesetzt, {"-3,0000", false, true, false});
    EXPECT_TRUE(gesetzt.isNegative());
    EXPECT_FALSE(gesetzt.isPositive());
    // An undefined number has no sign, so both questions are answered with false. Not negative
    // therefore does not imply zero or positive.
    EXPECT_FALSE(QVTRationalNumber::UNDEFINED.isNegative());
    EXPECT_FALSE(QVTRationalNumber::UNDEFINED.isPositive());
}

TEST(QVTRationalNumberTest, RateProductsAreExact) {
    // 19/100 * 1000 is exactly 190. Binary floating point cannot represent 0.19 or 0.083, so this
    // equality relies on fractions.
    EXPECT_TRUE(QVTRationalNumber(std::string("0.19")) * zahl(1000) == zahl(190));
    EXPECT_TRUE(QVTRationalNumber(std::string("0.083")) * zahl(12) ==
                QVTRationalNumber(std::string("0.996")));
}

// The result is computed while the table is built, before the loop sets its trace, so the name
// labels the checks and not the calculation.
struct FlagFall {
    const char* name;
    QVTRationalNumber ergebnis;
    Erwartet erwartet;
};

TEST(QVTRationalNumberTest, FlagsFollowIntervalReasoning) {
    const QVTRationalNumber ungueltig = QVTRationalNumber::INVALID;
    // Read each operand as an interval. 5 up means 5 or more, so times -2 it becomes -10 or less,
    // open below. Anything times 0 is 0, which closes an unknown operand. 4 down reaches past -4,
    // so its absolute value is open above too. 1/(4 up) shrinks towards 0 and is open below, while
    // 2 down includes 0, near which the reciprocal has no bound in either direction.
    const FlagFall faelle[] = {
        {"unknown + 5", UNBEKANNT + zahl(5), {"5,0000", false, true, true}},
        {"5 - unknown", zahl(5) - UNBEKANNT, {"5,0000", false, true, true}},
        {"3 * unknown", zahl(3) * UNBEKANNT, {"0,0000", false, true, true}},
        {"unknown * 0", UNBEKANNT * zahl(0), {"0,0000", false, false, false}},
        {"5 up + 1 down", zahl(5, true) + zahl(1, false, true), {"6,0000", false, true, true}},
        // A difference swaps the second operand's directions.
        {"5 up - 3 up", zahl(5, true) - zahl(3, true), {"2,0000", false, true, true}},
        {"5 - 3 up", zahl(5) - zahl(3, true), {"2,0000", false, false, true}},
        {"5 up * -2", zahl(5, true) * zahl(-2), {"-10,0000", false, false, true}},
        {"-2 * 5 down", zahl(-2) * zahl(5, false, true), {"-10,0000", false, true, false}},
        {"up * up", zahl(2, true) * zahl(3, true), {"6,0000", false, true, false}},
        {"up * down", zahl(2, true) * zahl(3, false, true), {"6,0000", false, true, true}},
        {"-2 up * 3 down", zahl(-2, true) * zahl(3, false, true), {"-6,0000", false, true, true}},
        {"2 * -3 up", zahl(2) * zahl(-3, true), {"-6,0000", false, true, false}},
        {"|-3 up|", zahl(-3, true).betrag(), {"3,0000", false, true, true}},
        {"|4 down|", zahl(4, false, true).betrag(), {"4,0000", false, true, true}},
        {"|4 up|", zahl(4, true).betrag(), {"4,0000", false, true, false}},
        {"1/(2 down)", QVTRationalNumber::kehrwert(zahl(2, false, true)), {"0,5000", false, true, true}},
        {"1/(-2 up)", QVTRationalNumber::kehrwert(zahl(-2, true)), {"-0,5000", false, true, true}},
        {"1/(4 up)", QVTRationalNumber::kehrwert(zahl(4, true)), {"0,2500", false, false, true}},
        // The invalid flag is sticky whatever the value.
        {"invalid + 5", ungueltig + zahl(5), {"5,0000", true, false, false}},
        {"5 - invalid", zahl(5) - ungueltig, {"5,0000", true, false, false}},
        {"invalid * 0", ungueltig * zahl(0), {"0,0000", true, false, false}},
        {"|invalid|", ungueltig.betrag(), {"0,0000", true, false, false}},
        {"max(invalid, 1)", QVTRationalNumber::max(ungueltig, zahl(1)), {"1,0000", true, false, false}},
        {"round(invalid)", ungueltig.runde(0, 0), {"0,0000", true, false, false}},
    };
    for (const FlagFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        erwarte(fall.ergebnis, fall.erwartet);
    }
}

TEST(QVTRationalNumberTest, MaxAndMinTakeTheSecondOperandOnEqualValues) {
    // With equal values the second operand's flags are taken whole, so the order of the arguments
    // matters: the first call gives a closed 5, the second a 5 that is open below.
    erwarte(QVTRationalNumber::max(zahl(5, false, true), zahl(5)), {"5,0000", false, false, false});
    erwarte(QVTRationalNumber::max(zahl(5), zahl(5, false, true)), {"5,0000", false, false, true});
    // With different values the losing operand still counts if it could overtake: 5 up may exceed
    // 7, so the maximum is open above. In the last case 9 up cannot fall below 5, so the minimum
    // stays closed.
    erwarte(QVTRationalNumber::max(zahl(7, false, true), zahl(5, true)), {"7,0000", false, true, true});
    erwarte(QVTRationalNumber::min(zahl(5, true), zahl(5)), {"5,0000", false, false, false});
    erwarte(QVTRationalNumber::min(zahl(3, true), zahl(5, false, true)), {"3,0000", false, true, true});
    erwarte(QVTRationalNumber::min(zahl(9, true), zahl(5)), {"5,0000", false, false, false});
}

TEST(QVTRationalNumberTest, UndefinedIsAbsorbing) {
    const QVTRationalNumber& u = QVTRationalNumber::UNDEFINED;
    const QVTRationalNumber offen = zahl(5, true, true);
    // Undefined wins over open flags and even over a factor of 0, where an unknown number would
    // give a closed 0. The last two entries overflow: the largest 64-bit value plus 1, and the
    // absolute value of the smallest, which is one greater than the largest.
    const QVTRationalNumber ergebnisse[] = {
        u + offen,
        offen - u,
        u * zahl(0),
        u.betrag(),
        QVTRationalNumber::kehrwert(u),
        QVTRationalNumber::max(offen, u),
        QVTRationalNumber::min(u, offen),
        u.runde(2, 0),
        QVTRationalNumber::aufrunden(u, 1),
        // The reciprocal of 0 is undefined too.
        QVTRationalNumber::kehrwert(zahl(0, true, true)),
        // So is a result that no 64-bit fraction holds.
        zahl(std::numeric_limits<std::int64_t>::max(), true) + zahl(1),
        zahl(std::numeric_limits<std::int64_t>::min(), true).betrag(),
    };
    for (const QVTRationalNumber& ergebnis : ergebnisse) {
        erwarteUndefiniert(ergebnis);
    }
    // An undefined number prints this text instead of digits, whereas an invalid one still prints
    // its stored value.
    EXPECT_EQ(u.toString(2, 0), "Ungueltiger Wert");
}

TEST(QVTRationalNumberTest, RoundingKeepsTheFlags) {
    // A negative value that lies exactly between two steps separates the modes. runde and
    // rundeKaufmaennisch go away from zero to -2.35, aufrunden goes up to -2.34 and abrunden goes
    // down to -2.35.
    const QVTRationalNumber wert(RationalNumber(std::string("-2.345")), false, true, false);
    erwarte(wert.runde(2, 0), {"-2,3500", false, true, false});
    erwarte(QVTRationalNumber::rundeKaufmaennisch(wert, 2), {"-2,3500", false, true, false});
    erwarte(QVTRationalNumber::aufrunden(wert, 2), {"-2,3400", false, true, false});
    erwarte(QVTRationalNumber::abrunden(wert, 2), {"-2,3500", false, true, false});
    erwarte(QVTRationalNumber::abrunden(zahl(5), 0), {"5,0000", false, false, false});
    // A negative number of decimals is an error by the caller and throws; it does not yield an
    // undefined result.
    EXPECT_THROW(wert.runde(-1, 0), std::runtime_error);
}

TEST(QVTRationalNumberTest, ComparisonsIgnoreFlags) {
    EXPECT_TRUE(zahl(1, true) == QVTRationalNumber(RationalNumber(1), true, false, true));
    EXPECT_FALSE(zahl(1, true) != zahl(1));
    EXPECT_TRUE(zahl(1) < zahl(2, false, true));
    EXPECT_TRUE(zahl(2) <= zahl(2, true));
    EXPECT_TRUE(zahl(3, true) > zahl(2));
    // The invalid constant takes part with its stored 0, so callers must test isInvalid themselves
    // before they trust a comparison.
    EXPECT_TRUE(zahl(3) >= QVTRationalNumber::INVALID);
    const QVTRationalNumber& u = QVTRationalNumber::UNDEFINED;
    // Each comparison with an undefined operand is false, including != and a comparison with
    // itself. Code must not replace a != b by !(a == b), since the two differ here.
    EXPECT_FALSE(u == u);
    EXPECT_FALSE(u != zahl(0));
    EXPECT_FALSE(u <= zahl(0));
    EXPECT_FALSE(zahl(0) >= u);
}

TEST(QVTRationalNumberTest, CopiesCarryValueAndFlags) {
    const QVTRationalNumber original(RationalNumber(2, 4), true, false, true);
    const QVTRationalNumber kopie(original);
    erwarte(kopie, {"0,5000", true, false, true});
    // 2/4 is reduced to 1/2 when it is stored, and the copy keeps that form.
    EXPECT_EQ(kopie.getRationalNumber().getNenner(), 2);
    QVTRationalNumber zugewiesen = zahl(9);
    // Assignment must replace the flags as well as the 9, since the target had none set before.
    zugewiesen = original;
    erwarte(zugewiesen, {"0,5000", true, false, true});
}

}  // namespace
}  // namespace tarvekrules_35_0
