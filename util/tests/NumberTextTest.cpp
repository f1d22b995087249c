/*
 * Checks the conversions between numbers and text, with a comma as decimal separator in the
 * output. The parsers come in three kinds: strict ones throw boost::bad_lexical_cast, the Or
 * variants return a fallback instead, and lenient ones read leading digits and stop at the integer
 * limits. Further helpers work on the text itself, changing signs, zeros and padding or
 * classifying it, partly without checking that it is a number. One test replaces the global locale
 * and has to put it back before others run.
 */
#include "util/StringUtil.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>

#include <cmath>
#include <limits>
#include <locale>

namespace kelo {
namespace util {
namespace {

TEST(NumberToText, IntegersInEveryWidth) {
    EXPECT_EQ(toString(static_cast<short>(-32768)), "-32768");
    EXPECT_EQ(toString(static_cast<unsigned short>(65535)), "65535");
    EXPECT_EQ(toString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(toString(1234567), "1234567");  // no grouping
    EXPECT_EQ(toString(4294967295u), "4294967295");
    EXPECT_EQ(toString(-5L), "-5");
    EXPECT_EQ(toString(7UL), "7");
    EXPECT_EQ(toString(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(toString(std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
    EXPECT_EQ(toString(true), "true");
    EXPECT_EQ(toString(false), "false");
    const int value = 42;
    const int& reference = value;
    EXPECT_EQ(toString(reference), "42");
}

TEST(NumberToText, IndependentOfTheGlobalLocale) {
    // Comma as decimal point, point between groups of three. do_grouping() returns sizes as
    // character values, so "\3" means a size of 3, not the digit.
    struct Grouping : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet, so it needs no delete. global() returns the locale
    // in force before, which is kept for the end of the test.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
    EXPECT_EQ(toString(1234567), "1234567");
    EXPECT_EQ(toString(1234.5), "1234,5");
    EXPECT_EQ(parseDouble("1234,5"), 1234.5);   // not the classic locale: the stream path
    EXPECT_EQ(parseDouble("-"), 0.0);
    EXPECT_THROW(parseDouble(""), boost::bad_lexical_cast);
    EXPECT_THROW(parseDouble("1,5x"), boost::bad_lexical_cast);
    EXPECT_THROW(parseDouble("1.234,5"), boost::bad_lexical_cast);
    EXPECT_EQ(localeDecimalPoint(), ",");
    EXPECT_DOUBLE_EQ(parseDecimalText("12,25"), 12.25);
    std::locale::global(previous);
    EXPECT_EQ(localeDecimalPoint(), ".");
}

TEST(NumberToText, FloatingPointWithDecimalComma) {
    // A float is printed with four significant digits and without trailing zeros; 123456 has more
    // digits before the comma, so it switches to an exponent.
    EXPECT_EQ(toString(3.14159f), "3,142");
    EXPECT_EQ(toString(123456.0f), "1,235e+05");
    EXPECT_EQ(toString(0.1f), "0,1");
    EXPECT_EQ(toString(0.5), "0,5");
    EXPECT_EQ(toString(1.0 / 3.0), "0,3333333333333");
    EXPECT_EQ(toString(100.0), "100");
    EXPECT_EQ(formatDecimal(2.0, 2), "2,00");
    EXPECT_EQ(formatDecimal(-1234.5678, 1), "-1234,6");
    EXPECT_EQ(formatDecimal(0.125, 2), "0,12");  // as printf rounds the binary value
    EXPECT_EQ(formatDecimal(1e20, 0), "100000000000000000000");
    const int object = 0;
    EXPECT_EQ(toString(static_cast<const void*>(&object)).substr(0, 2), "0x");
}

TEST(TextToNumber, StrictSignedParsers) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // A sign and leading zeros are accepted, blanks are not. Values one past either 32-bit limit
    // are refused rather than wrapped.
    const Case cases[] = {
        {"0", true, 0},           {"007", true, 7},       {"-0", true, 0},
        {"+12", true, 12},        {"-2147483648", true, -2147483647 - 1},
        {"2147483647", true, 2147483647},
        {"", false, 0},           {"+", false, 0},        {"-", false, 0},
        {" 5", false, 0},         {"5 ", false, 0},       {"2147483648", false, 0},
        {"-2147483649", false, 0}, {"1,5", false, 0},     {"0x10", false, 0},
        {"+-1", false, 0},        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.ok) {
            EXPECT_EQ(toInt(c.text), c.value);
            EXPECT_EQ(toLong(c.text), c.value);
            EXPECT_EQ(toIntOr(c.text, 99), c.value);
            EXPECT_EQ(toInt64(c.text), c.value);
        } else {
            EXPECT_THROW(toInt(c.text), boost::bad_lexical_cast);
            // toLong() has the 32-bit range as well, whatever the size of long, so 2147483648
            // fails here and passes in toInt64() below.
            EXPECT_THROW(toLong(c.text), boost::bad_lexical_cast);
            EXPECT_EQ(toIntOr(c.text, 3), 3);
            EXPECT_EQ(toLongOr(c.text, -3), -3);
        }
    }
    EXPECT_EQ(toInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(toInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(toInt64("2147483648"), 2147483648LL);
    EXPECT_THROW(toInt64("9223372036854775808"), boost::bad_lexical_cast);
    EXPECT_EQ(toInt64Or("x", 5), 5);
    EXPECT_EQ(toInt64Or("-9223372036854775808", 5), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(toLongOr("-2147483648", 5), -2147483647 - 1);
    try {
        toInt("x");
        FAIL();
    } catch (const boost::bad_lexical_cast& e) {
        EXPECT_EQ(e.source_type(), typeid(std::string));
        EXPECT_EQ(e.target_type(), typeid(std::int32_t));
    }
}

TEST(TextToNumber, StrictUnsignedParsers) {
    EXPECT_EQ(toUnsignedInt("+7"), 7u);
    EXPECT_EQ(toUnsignedInt("4294967295"), 4294967295u);
    EXPECT_EQ(toUnsignedLong("0"), 0u);
    EXPECT_EQ(toUnsignedIntOr("+4294967295", 9u), 4294967295u);
    EXPECT_EQ(toUnsignedLongOr("0", 8u), 0u);
    // The minus sign itself is refused, even in -0. Left to lexical_cast, -1 would be accepted and
    // wrap round to 4294967295.
    for (const char* bad : {"-1", "  -1", "-0", "4294967296", "", "+", " 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(toUnsignedInt(bad), boost::bad_lexical_cast);
        EXPECT_THROW(toUnsignedLong(bad), boost::bad_lexical_cast);
        EXPECT_EQ(toUnsignedIntOr(bad, 9u), 9u);
        EXPECT_EQ(toUnsignedLongOr(bad, 8u), 8u);
    }
}

TEST(TextToNumber, DoubleAndFloat) {
    EXPECT_THROW(parseDouble(""), boost::bad_lexical_cast);
    const double negativeZero = parseDouble("-");
    EXPECT_EQ(negativeZero, 0.0);
    // 0.0 and -0.0 compare equal, so the sign has to be asked for separately.
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(parseDouble(" 1,5 "), 1.5);
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    EXPECT_EQ(parseDouble(",25"), 0.25);
    // Blanks may stand around the number and between the sign and the digits, and the digits
    // before the comma may be missing.
    EXPECT_EQ(parseDouble("- ,5"), -0.5);
    EXPECT_EQ(parseDouble("+3"), 3.0);
    // A point and a comma are each accepted as decimal separator, but not both together, so a text
    // with group separators is refused.
    EXPECT_THROW(parseDouble("1.234,5"), boost::bad_lexical_cast);
    EXPECT_THROW(parseDouble("abc"), boost::bad_lexical_cast);
    EXPECT_THROW(parseDouble("nan"), boost::bad_lexical_cast);
    EXPECT_EQ(parseDoubleOr("x", 2.5), 2.5);
    EXPECT_EQ(parseFloat("0,5"), 0.5f);
    EXPECT_EQ(parseFloatOr("1,2,3", -1.0f), -1.0f);
}

TEST(TextToNumber, BoolWords) {
    for (const char* yes : {"true", "yes", "ja", "ok", "1", "JA", "True", "OK"}) {
        EXPECT_TRUE(parseBool(yes)) << yes;
        EXPECT_TRUE(isTrueWord(yes)) << yes;
    }
    for (const char* no : {"false", "no", "nein", "0", "Nein", "FALSE"}) {
        EXPECT_FALSE(parseBool(no)) << no;
        EXPECT_FALSE(isTrueWord(no)) << no;
    }
    for (const char* other : {" ja", "", "y", "2", "jaa"}) {
        EXPECT_THROW(parseBool(other), boost::bad_lexical_cast) << other;
        // The fallback is true so that an unknown word merely read as false would show. Words must
        // match in full, ignoring case and without trimming; isTrueWord() answers false for the
        // rest instead of throwing.
        EXPECT_TRUE(parseBoolOr(other, true)) << other;
        EXPECT_FALSE(isTrueWord(other)) << other;
    }
}

TEST(TextToNumber, LenientParsersSaturate) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Leading blanks and one sign directly before the digits are allowed, and reading stops at the
    // first other character: "  42abc" gives 42, "- 8" gives 0. Values past a 32-bit limit stop at
    // that limit, for toLongLenient() too.
    const Case cases[] = {
        {"", 0},           {"abc", 0},           {"  42abc", 42},        {"\t-17 ", -17},
        {"+8", 8},         {"- 8", 0},           {"007", 7},             {"2147483647", 2147483647},
        {"2147483648", 2147483647},              {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999999", -2147483647 - 1},
        {"99999999999999999999999", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toIntLenient(c.text), c.value);
        EXPECT_EQ(toLongLenient(c.text), c.value);
    }
}

TEST(NumberTexts, SignsAndMagnitudes) {
    struct Case {
        const char* text;
        const char* stripped;
        const char* magnitude;
        const char* signedText;
        const char* normalized;
        const char* decimal;
    };
    // For " -,5" the blank goes and the sign stays; normalizeNumberText() also puts a 0 before the
    // comma, normalizeDecimalText() does not. In "007,50" normalizeDecimalText() removes the
    // leading zeros, but it keeps the one in "0,5". A text such as "abc" is not rejected.
    const Case cases[] = {
        {"", "", "0", "0", "", "0"},
        {"+ 12", "12", "12", "12", "12", "12"},
        {" -7 ", "7", "7", "-7", "-7", "-7"},
        {" -,5", ",5", ",5", "-,5", "-0,5", "-,5"},
        {"+", "", "0", "0", "0", "0"},
        {"007,50", "007,50", "007,50", "007,50", "007,50", "7,50"},
        {"0,5", "0,5", "0,5", "0,5", "0,5", "0,5"},
        {"000", "000", "000", "000", "000", "0"},
        {"-0", "0", "0", "-0", "-0", "-0"},
        {"+5", "5", "5", "5", "5", "5"},
        {"abc", "abc", "abc", "abc", "0abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stripSign(c.text), c.stripped);
        EXPECT_EQ(magnitudeText(c.text), c.magnitude);
        EXPECT_EQ(signedNumberText(c.text), c.signedText);
        EXPECT_EQ(normalizeNumberText(c.text), c.normalized);
        EXPECT_EQ(normalizeDecimalText(c.text), c.decimal);
    }
}

TEST(NumberTexts, PaddedIntegers) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* padded;
        const char* formatted;
    };
    // The width is a minimum and counts digits without the sign: -3 with width 2 becomes 03 as a
    // magnitude and -03 when formatted, and 123 is not cut.
    const Case cases[] = {
        {"5", 2, "05", "05"},     {"-3", 2, "03", "-03"},   {"", 2, "00", "00"},
        {"123", 2, "123", "123"}, {"7", 3, "007", "007"},   {"18", 4, "0018", "0018"},
        {" -12 ", 4, "0012", "-0012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(padMagnitude(c.text, c.width), c.padded);
        EXPECT_EQ(formatInteger(c.text, c.width), c.formatted);
    }
}

TEST(NumberTexts, Classification) {
    struct Case {
        const char* text;
        bool allDigits;
        bool integer;
        bool decimal;
        bool twoDecimals;
    };
    // Empty text has no character that is not a digit, so it passes isAllDigits() but is no
    // integer. A decimal text may have blanks around it, a sign and at most one comma, and its
    // digits may be missing; one digit after the comma is not enough for hasTwoDecimals().
    const Case cases[] = {
        {"", true, false, false, false},
        {"123", true, true, true, false},
        {" -12 ", false, true, true, false},
        {"+", false, false, true, false},
        {"-", false, false, true, false},
        {",", false, false, true, false},
        {"1,", false, false, true, false},
        {"1,2,3", false, false, false, false},
        {"12,34", false, false, true, true},
        {" -1,50 ", false, false, true, true},
        {",50", false, false, true, true},
        {"1,5", false, false, true, false},
        {"1.50", false, false, false, false},
        {"1a", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isAllDigits(c.text), c.allDigits);
        EXPECT_EQ(isInteger(c.text), c.integer);
        EXPECT_EQ(isDecimalText(c.text), c.decimal);
        EXPECT_EQ(hasTwoDecimals(c.text), c.twoDecimals);
    }
}

TEST(NumberTexts, DecimalValues) {
    EXPECT_DOUBLE_EQ(parseDecimalText("12,25"), 12.25);
    EXPECT_DOUBLE_EQ(parseDecimalText(" -3 "), -3.0);
    EXPECT_DOUBLE_EQ(parseDecimalText(",5"), 0.5);
    // This text and the unreadable ones below give 0.0 instead of an exception, so the result
    // alone does not tell them from a real zero.
    EXPECT_EQ(parseDecimalText("-"), 0.0);
    EXPECT_EQ(parseDecimalText("1,2,3"), 0.0);
    EXPECT_EQ(parseDecimalText("abc"), 0.0);
    EXPECT_EQ(parseDecimalText(std::string(400, '9')), 0.0);  // does not fit: a failed read
    EXPECT_FLOAT_EQ(parseDecimalTextAsFloat("2,5"), 2.5f);
    // 1e40 fits in a double but exceeds the float limit of about 3.4e38, so the text is read and
    // the narrowing throws.
    EXPECT_THROW(parseDecimalTextAsFloat("1" + std::string(40, '0')), boost::numeric::positive_overflow);
    EXPECT_THROW(parseDecimalTextAsFloat("-1" + std::string(40, '0')), boost::numeric::negative_overflow);

    EXPECT_EQ(parseIntegerPart("42"), 42);
    EXPECT_EQ(parseIntegerPart(" - 12 "), -12);
    // The fraction is cut off, not rounded, and with no digit before the comma the result is 0.
    EXPECT_EQ(parseIntegerPart("-12,75"), -12);
    EXPECT_EQ(parseIntegerPart(",75"), 0);
    EXPECT_EQ(parseIntegerPart("12345678901"), 12345678901LL);
    EXPECT_EQ(parseIntegerPart("99999999999999999999"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parseIntegerPart("1.5"), 0);

    // The literal is split so that the hex escape does not take in the 9. The two bytes above 127
    // add nothing, and 1 + 2 + 9 = 12.
    EXPECT_EQ(digitSum("a1b2" "\xC3\xA4" "9"), 12u);
    EXPECT_EQ(digitSum(""), 0u);
}

}  // namespace
}  // namespace util
}  // namespace kelo
