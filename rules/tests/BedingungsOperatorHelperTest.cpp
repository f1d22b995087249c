/*
 * Checks maximum, minimum and sum over sets of rational numbers, the combiners behind them, and
 * the rounding functions. Operands come from zahl, and erwarte compares a result's value and its
 * open-side flags in one go. Protokoll is passed in place of a real combiner to make the sequence
 * of steps visible.
 */
#include "rules/BedingungsOperatorHelper.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvekrules_35_0 {
namespace {

QVTRationalNumber zahl(const char* text, bool oben = false, bool unten = false) {
    return QVTRationalNumber(RationalNumber(std::string(text)), false, oben, unten);
}

// The expected number is built without open sides, and the flags of the result are then asserted
// one by one.
void erwarte(const QVTRationalNumber& ist, const char* wert, bool oben, bool unten) {
    EXPECT_EQ(zahl(wert), ist) << ist.toString(2, 0);
    EXPECT_FALSE(ist.isInvalid());
    EXPECT_EQ(oben, ist.isUnboundedAbove());
    EXPECT_EQ(unten, ist.isUnboundedBelow());
}

// Records every step so the order and the first-element flag can be checked.
class Protokoll : public BedingungsOperatorHelper::Combiner {
public:
    // Mutable because combine is const in the interface yet has to record.
    mutable std::vector<std::string> schritte;
    QVTRationalNumber combine(const QVTRationalNumber& akku, const QVTRationalNumber& wert,
                              bool erster) const override {
        // "+" marks the first step and "," the later ones. Returning wert makes each element the
        // accumulator of the next step, so the chain can be read from the log.
        schritte.push_back(akku.toString(0, 0) + (erster ? "+" : ",") + wert.toString(0, 0));
        return wert;
    }
    bool openAbove() const override { return false; }
    bool openBelow() const override { return false; }
};

TEST(BedingungsOperatorHelperTest, SetAggregatesOfEmptySetAreZeroWithoutFlags) {
    const std::set<QVTRationalNumber> leer;
    erwarte(BedingungsOperatorHelper::maxWert(leer), "0", false, false);
    erwarte(BedingungsOperatorHelper::minWert(leer), "0", false, false);
    // No flags appear although SummeCombiner reports both sides as open.
    erwarte(BedingungsOperatorHelper::kombiniereWerte(leer, BedingungsOperatorHelper::SummeCombiner()),
            "0", false, false);
}

TEST(BedingungsOperatorHelperTest, SetAggregatesTakeLargestAndSmallestNotTheZeroStart) {
    // All above zero resp. all below zero: a start value of 0 must not leak into the answer.
    erwarte(BedingungsOperatorHelper::maxWert({zahl("-7"), zahl("-2.5"), zahl("-4")}), "-2.5", false, false);
    erwarte(BedingungsOperatorHelper::minWert({zahl("7"), zahl("2.5"), zahl("4")}), "2.5", false, false);
    erwarte(BedingungsOperatorHelper::maxWert({zahl("3")}), "3", false, false);
    erwarte(BedingungsOperatorHelper::kombiniereWerte({zahl("1"), zahl("2"), zahl("3.5")},
                                                      BedingungsOperatorHelper::SummeCombiner()),
            "6.5", false, false);
}

TEST(BedingungsOperatorHelperTest, KombiniereWerteCombinesInSetOrderFirstFlagOnlyOnce) {
    Protokoll protokoll;
    // The set sorts 9, -1, 4 into -1, 4, 9. The accumulator starts at 0, which gives "0+-1", then
    // "-1,4", then "4,9".
    BedingungsOperatorHelper::kombiniereWerte({zahl("9"), zahl("-1"), zahl("4")}, protokoll);
    EXPECT_EQ((std::vector<std::string>{"0+-1", "-1,4", "4,9"}), protokoll.schritte);
}

TEST(BedingungsOperatorHelperTest, CombinersAndTheirOpenSides) {
    const BedingungsOperatorHelper::SummeCombiner summe;
    const BedingungsOperatorHelper::MaxWertCombiner max;
    const BedingungsOperatorHelper::MinWertCombiner min;
    erwarte(summe.combine(zahl("2"), zahl("3"), true), "5", false, false);
    // On the first step the accumulator is ignored: a plain maximum of 0 and -3 would be 0, not
    // -3.
    erwarte(max.combine(zahl("0"), zahl("-3"), true), "-3", false, false);
    erwarte(max.combine(zahl("2"), zahl("3"), false), "3", false, false);
    erwarte(min.combine(zahl("0"), zahl("3"), true), "3", false, false);
    erwarte(min.combine(zahl("2"), zahl("3"), false), "2", false, false);
    // A further value can move a sum either way, a maximum only up and a minimum only down.
    EXPECT_TRUE(summe.openAbove() && summe.openBelow());
    EXPECT_TRUE(max.openAbove() && !max.openBelow());
    EXPECT_TRUE(!min.openAbove() && min.openBelow());
}

TEST(BedingungsOperatorHelperTest, RoundingForms) {
    // The second argument is the number of decimals kept.
    erwarte(BedingungsOperatorHelper::abrunden(zahl("2.57"), 1), "2.5", false, false);
    erwarte(BedingungsOperatorHelper::aufrunden(zahl("2.51"), 1), "2.6", false, false);
    // A half goes up, and the whole remainder decides: 2.549 becomes 2.5, whereas rounding digit
    // by digit would pass through 2.55 and end at 2.6.
    erwarte(BedingungsOperatorHelper::runden(zahl("2.55"), 1), "2.6", false, false);
    erwarte(BedingungsOperatorHelper::runden(zahl("2.549"), 1), "2.5", false, false);
    erwarte(BedingungsOperatorHelper::betrag(zahl("-4.25")), "4.25", false, false);
}

}  // namespace
}  // namespace tarvekrules_35_0
