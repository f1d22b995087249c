/*
 * Checks comparisons chosen by a numeric operator code, for numbers, dates and texts. The result
 * is 0 if the condition holds, 2 if it does not, and 1 if it holds for the given values but an
 * uncertain operand could overturn it. The free functions do the comparing; the
 * BedingungsOperatorHelper wrappers give the same answers as a return value and, in some
 * overloads, through an output argument as well. Unusable operands are dealt with before the code
 * is looked at, so an undefined code raises an error only when the operands are usable.
 */
#include "rules/VergleichMitOperator.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "rules/BedingungsOperatorHelper.h"

namespace tarvekrules_35_0 {
namespace {

namespace bg = boost::gregorian;

// The flags mark a number as uncertain: with oben the real value may lie higher, with unten lower.
QVTRationalNumber zahl(const char* text, bool oben = false, bool unten = false) {
    return QVTRationalNumber(RationalNumber(std::string(text)), false, oben, unten);
}

// In the table below it behaves like 0 with both flags set. It is bound as a reference, because a
// copy made during start-up could be taken before the original is initialised.
const QVTRationalNumber& UNBEKANNT = QVTRationalNumber::UNKNOWN;

// Returns the message of a std::runtime_error; other exceptions pass through.
std::string fehlertext(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

struct ZahlFall {
    Vergleichsoperatorcode code;
    QVTRationalNumber a;
    QVTRationalNumber b;
    BedingungsErgebnis ergebnis;
};

TEST(VergleichMitOperatorTest, NumbersByEveryCode) {
    // Uncertainty can only turn a 0 into a 1. 5 > 3 becomes open if the 3 may be higher, but 3 > 5
    // stays at 2 even if the 5 may be lower. Flags that point away from the limit change nothing:
    // 3 < 5 still gives 0 when the 3 may be lower and the 5 higher. In the tolerance rows the
    // difference must exceed the limit: 100 against 90 is exactly 10 and fails, against 89 it is
    // 11 and holds. 0.19 * 1000 must be exactly 190, since 191 may not exceed the tolerance of 1.
    const ZahlFall faelle[] = {
        // >
        {0, zahl("5"), zahl("3"), 0},
        {0, zahl("5"), zahl("3", true), 1},
        {0, zahl("5", false, true), zahl("3"), 1},
        {0, zahl("3"), zahl("5", true, true), 2},
        {0, zahl("3"), zahl("3"), 2},
        {0, UNBEKANNT, zahl("-1"), 1},
        {0, UNBEKANNT, zahl("5"), 2},
        // !=
        {1, zahl("5"), zahl("3"), 0},
        {1, zahl("3"), zahl("3"), 2},
        {1, zahl("3", true), zahl("5"), 1},
        {1, zahl("7", true), zahl("5"), 0},
        {1, zahl("7"), zahl("5", true), 1},
        {1, UNBEKANNT, zahl("5"), 1},
        {1, zahl("5"), UNBEKANNT, 1},
        {1, UNBEKANNT, zahl("0"), 2},
        // <
        {2, zahl("3"), zahl("5"), 0},
        {2, zahl("5"), zahl("3"), 2},
        {2, zahl("3", true), zahl("5"), 1},
        {2, zahl("-1"), UNBEKANNT, 1},
        {2, zahl("3", false, true), zahl("5", true), 0},
        // ==
        {3, zahl("3"), zahl("3"), 0},
        {3, zahl("3"), zahl("5"), 2},
        {3, zahl("0", false, true), zahl("0"), 1},
        {3, zahl("0"), zahl("0", true), 1},
        {3, UNBEKANNT, UNBEKANNT, 1},
        // >=
        {4, zahl("3"), zahl("3"), 0},
        {4, zahl("3"), zahl("5"), 2},
        {4, UNBEKANNT, zahl("0"), 1},
        {4, zahl("3", true), zahl("3"), 0},
        // <=
        {5, zahl("3"), zahl("3"), 0},
        {5, zahl("5"), zahl("3"), 2},
        {5, UNBEKANNT, zahl("0"), 1},
        {5, zahl("3", false, true), zahl("3"), 0},
        // |a - b| > 10, 5, 2, 1
        {8, zahl("100"), zahl("89"), 0},
        {8, zahl("100"), zahl("90"), 2},
        {8, UNBEKANNT, zahl("11"), 1},
        {8, zahl("11"), UNBEKANNT, 1},
        {9, zahl("100"), zahl("94"), 0},
        {9, zahl("100"), zahl("95"), 2},
        {9, zahl("94", false, true), zahl("100"), 0},
        {10, zahl("100"), zahl("97.5"), 0},
        {10, zahl("100"), zahl("98"), 2},
        {10, zahl("97.5"), zahl("100", false, true), 1},
        {11, zahl("100"), zahl("98.5"), 0},
        {11, zahl("100"), zahl("99"), 2},
        {11, zahl("98.5"), zahl("100"), 0},
        {11, UNBEKANNT, zahl("0"), 2},
        {11, zahl("0.19") * zahl("1000"), zahl("191"), 2},
        {11, zahl("0.19") * zahl("1000"), zahl("191.01"), 0},
    };
    for (const ZahlFall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.code) + ": " + fall.a.toString(2, 0) + " " +
                     fall.b.toString(2, 0));
        // -1 is not a result, so an output argument that was not written would show.
        BedingungsErgebnis ergebnis = -1;
        vergleicheZahlenMitOperator(ergebnis, fall.code, fall.a, fall.b);
        EXPECT_EQ(ergebnis, fall.ergebnis);
        BedingungsErgebnis wort = -1;
        EXPECT_EQ(BedingungsOperatorHelper::vergleiche(wort, fall.code, fall.a, fall.b),
                  fall.ergebnis);
        EXPECT_EQ(wort, fall.ergebnis);
        // The overload without an output argument has to agree with the other two ways.
        EXPECT_EQ(BedingungsOperatorHelper::vergleiche(fall.code, fall.a, fall.b), fall.ergebnis);
    }
}

TEST(VergleichMitOperatorTest, InvalidNumbersNeverHoldAndNeverRaise) {
    // Besides the two constants, a number whose second constructor argument is true and a
    // twenty-digit number beyond the 64-bit range count as unusable.
    const QVTRationalNumber unbrauchbar[] = {
        QVTRationalNumber::INVALID,
        QVTRationalNumber::UNDEFINED,
        QVTRationalNumber(RationalNumber(3), true, true, true),
        zahl("99999999999999999999"),
    };
    for (const QVTRationalNumber& operand : unbrauchbar) {
        // The list includes 6, 7, 12 and -1, which raise an error for usable numbers. Here they
        // give 2, so the operands must be tested first.
        for (Vergleichsoperatorcode code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1}) {
            SCOPED_TRACE(code);
            EXPECT_EQ(BedingungsOperatorHelper::vergleiche(code, operand, zahl("3")), 2);
            EXPECT_EQ(BedingungsOperatorHelper::vergleiche(code, zahl("3"), operand), 2);
        }
    }
}

TEST(VergleichMitOperatorTest, UndefinedNumberCodesRaise) {
    for (Vergleichsoperatorcode code : {6, 7, 12, -1, 100}) {
        // The number message ends without a line feed, while the date and text messages for an
        // unknown code end with one.
        EXPECT_EQ(fehlertext([code] { BedingungsOperatorHelper::vergleiche(code, zahl("1"), zahl("2")); }),
                  "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" +
                      std::to_string(code) + ">");
    }
}

// In all rows the two values differ. The result is 1 if a flag points into the gap between them,
// as with 3 that may be higher against 5, and 0 if the flags point away from it.
TEST(VergleichMitOperatorTest, InequalityResultFollowsTheSideOfTheGap) {
    const struct {
        QVTRationalNumber a;
        QVTRationalNumber b;
        BedingungsErgebnis ergebnis;
    } faelle[] = {
        {zahl("3"), zahl("5"), 0},
        {zahl("3", true), zahl("5"), 1},
        {zahl("3"), zahl("5", false, true), 1},
        {zahl("3", false, true), zahl("5", true), 0},
        {zahl("7"), zahl("5"), 0},
        {zahl("7", false, true), zahl("5"), 1},
        {zahl("7"), zahl("5", true), 1},
        {zahl("7", true), zahl("5", false, true), 0},
    };
    for (const auto& fall : faelle) {
        BedingungsErgebnis ergebnis = -1;
        ergebnisFuerUngleich(ergebnis, fall.a, fall.b);
        EXPECT_EQ(ergebnis, fall.ergebnis);
    }
}

TEST(VergleichMitOperatorTest, DatesByCode) {
    const bg::date frueh(2018, 1, 1);
    const bg::date spaet(2018, 12, 31);
    // The three answers are for the early date against the late one, for equal dates, and for the
    // late date against the early one.
    const struct {
        Vergleichsoperatorcode code;
        bool frueherSpaeter;
        bool gleich;
        bool spaeterFrueher;
    } faelle[] = {
        {0, false, false, true}, {1, true, false, true}, {2, true, false, false},
        {3, false, true, false}, {4, false, true, true}, {5, true, true, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.code);
        EXPECT_EQ(vergleicheDatumMitOperator(fall.code, frueh, spaet), fall.frueherSpaeter);
        EXPECT_EQ(vergleicheDatumMitOperator(fall.code, spaet, spaet), fall.gleich);
        EXPECT_EQ(vergleicheDatumMitOperator(fall.code, spaet, frueh), fall.spaeterFrueher);
        // A missing date makes each comparison false, the one for inequality included, so != is
        // not simply the opposite of ==.
        EXPECT_EQ(vergleicheDatumMitOperator(fall.code, bg::date(bg::not_a_date_time), spaet), false);
        EXPECT_EQ(vergleicheDatumMitOperator(fall.code, frueh, bg::date(bg::not_a_date_time)), false);
    }
    // The missing date is tested before the code.
    EXPECT_FALSE(vergleicheDatumMitOperator(8, bg::date(bg::not_a_date_time), frueh));
    // The tolerance codes 8 and 11 have no meaning for dates and are reported as unknown.
    for (Vergleichsoperatorcode code : {6, 8, 11, -1}) {
        EXPECT_EQ(fehlertext([&] { vergleicheDatumMitOperator(code, frueh, spaet); }),
                  "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" +
                      std::to_string(code) + ">\n");
    }
}

TEST(VergleichMitOperatorTest, DateWrapperAnswersTwoWithoutADay) {
    // Both flags are set here and still the answers below are plain 0 and 2, not 1 as a number
    // could give.
    const QVTDate frueh(bg::date(2018, 1, 1), true, true);
    const QVTDate spaet(bg::date(2018, 12, 31), false, false);
    // This day number produces a date object that holds no day.
    const QVTDate ohneTag = QVTDate::ausTagesnummer(-2, true, false);
    // Flags are not consulted.
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheDatum(2, frueh, spaet), 0);
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheDatum(3, frueh, spaet), 2);
    BedingungsErgebnis wort = -1;
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheDatum(wort, 3, spaet, spaet), 0);
    EXPECT_EQ(wort, 0);
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheDatum(wort, 5, ohneTag, spaet), 2);
    EXPECT_EQ(wort, 2);
    // Code 99 is undefined, yet the date without a day settles the answer first. With two real
    // dates, as in the next check, an undefined code raises.
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheDatum(99, spaet, ohneTag), 2);
    EXPECT_THROW(BedingungsOperatorHelper::vergleicheDatum(7, frueh, spaet), std::runtime_error);
}

TEST(VergleichMitOperatorTest, TextsOnlyByEqualityAndInequality) {
    // The comparison is exact, so "S" and "s" are different texts.
    EXPECT_TRUE(vergleicheTexteMitOperator(3, "S", "S"));
    EXPECT_FALSE(vergleicheTexteMitOperator(3, "S", "s"));
    EXPECT_TRUE(vergleicheTexteMitOperator(1, "CH", "SM"));
    EXPECT_FALSE(vergleicheTexteMitOperator(1, "CH", "CH"));
    // An empty text is tested before the code.
    for (Vergleichsoperatorcode code : {0, 1, 3, 8, 42}) {
        EXPECT_FALSE(vergleicheTexteMitOperator(code, "", ""));
        // Even the inequality code gives false here, although the two texts differ.
        EXPECT_FALSE(vergleicheTexteMitOperator(code, "", "S"));
        EXPECT_FALSE(vergleicheTexteMitOperator(code, "S", ""));
    }
    // There are three kinds of error: an ordering operator, a tolerance operator and a code that
    // is not defined. The texts are compared in full, including the line feed at the end of the
    // last kind.
    const struct {
        Vergleichsoperatorcode code;
        const char* text;
    } fehler[] = {
        {0, "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' "
            "erlaubt."},
        {2, "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' "
            "erlaubt."},
        {4, "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' "
            "erlaubt."},
        {5, "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' "
            "erlaubt."},
        {8, "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern"},
        {11, "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern"},
        {6, "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <6>\n"},
        {12, "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <12>\n"},
    };
    for (const auto& fall : fehler) {
        EXPECT_EQ(fehlertext([&] { vergleicheTexteMitOperator(fall.code, "S", "O"); }), fall.text);
        // The wrapper lets the same exception through instead of turning it into a result.
        EXPECT_EQ(fehlertext([&] { BedingungsOperatorHelper::vergleicheString(fall.code, "S", "O"); }),
                  fall.text);
    }
}

TEST(VergleichMitOperatorTest, TextWrappersAnswerTwoForFlaggedTexts) {
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheString(3, "O", "O"), 0);
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheString(1, "O", "O"), 2);
    // Two empty texts do not count as equal; the false from the comparison becomes 2.
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheString(3, "", ""), 2);

    // With both flags false the stored text itself is compared.
    const QVTString wert("S", false, false);
    BedingungsErgebnis wort = -1;
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheText(wort, 3, wert, "S"), 0);
    EXPECT_EQ(wort, 0);
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheText(wort, 3, wert, "O"), 2);
    EXPECT_EQ(wort, 2);
    EXPECT_EQ(BedingungsOperatorHelper::vergleicheText(1, wert, "O"), 0);
    // Codes 0, 8 and 42 would raise for a plain text. A flagged operand answers 2 before the code
    // is examined.
    for (Vergleichsoperatorcode code : {1, 3, 0, 8, 42}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(BedingungsOperatorHelper::vergleicheText(code, QVTString::NO_VALUE, "S"), 2);
        EXPECT_EQ(BedingungsOperatorHelper::vergleicheText(code, QVTString::NOT_RESOLVABLE, "S"), 2);
        // A flag wins even over a non-empty text.
        EXPECT_EQ(BedingungsOperatorHelper::vergleicheText(code, QVTString("S", true, false), "T"), 2);
    }
    // Without a flag the same code 0 reaches the comparison and raises.
    EXPECT_THROW(BedingungsOperatorHelper::vergleicheText(0, wert, "O"), std::runtime_error);
}

}  // namespace
}  // namespace tarvekrules_35_0
