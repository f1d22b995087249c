/*
 * Pins down the character table: its layout, the code points it covers, and the category, ISO
 * 8859-15 byte, permission and case partner of its records. Several tests walk the table through
 * records(), which leaves out the empty entries, and compare counts or, by way of rangesOf(), runs
 * of code points with fixed lists. Lookups go through getCharInfo(), which yields an empty record
 * for an absent code point. The totals depend on each other, so adding or removing a record means
 * changing several of them together.
 */
#include "util/CharTable.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace kelo {
namespace util {
namespace {

using Range = std::pair<std::uint16_t, std::uint16_t>;

// Every record of the table that describes a code point.
std::vector<const CharInfo*> records() {
    // The pointers lead into charTable itself and come in table order, which the layout test
    // requires to be ascending by code point.
    std::vector<const CharInfo*> result;
    for (std::size_t i = 0; i < charTableSize; ++i) {
        if (charTable[i].codePoint != invalidCodePoint) result.push_back(&charTable[i]);
    }
    return result;
}

// Joins neighbouring code points of the chosen records into inclusive ranges: 0x0009, 0x000A and
// 0x000D become {0x0009, 0x000A} and {0x000D, 0x000D}. Only the last range is looked at, so this
// relies on records() being ascending. The + 1 is computed as int and cannot wrap at 0xFFFF.
template <typename Predicate>
std::vector<Range> rangesOf(Predicate include) {
    std::vector<Range> ranges;
    for (const CharInfo* info : records()) {
        if (!include(*info)) continue;
        if (!ranges.empty() && ranges.back().second + 1 == info->codePoint) {
            ranges.back().second = info->codePoint;
        } else {
            ranges.emplace_back(info->codePoint, info->codePoint);
        }
    }
    return ranges;
}

// Gaps in the direct part, the closing record and the answer for an absent code point all have to
// look like this, so code that reads a field without testing codePoint first meets neutral values.
void expectEmpty(const CharInfo& info) {
    EXPECT_EQ(info.codePoint, invalidCodePoint);
    EXPECT_EQ(info.category, CharCategory::None);
    EXPECT_EQ(info.subclass, CharSubclass::None);
    EXPECT_EQ(info.isoByte, 0);
    EXPECT_FALSE(info.permitted);
    EXPECT_EQ(info.casePartner, 0);
}

TEST(CharTable, LayoutIsDirectIndexThenAscendingUpperRecordsThenEmptyRecord) {
    for (std::size_t i = 0; i < charTableDirectSize; ++i) {
        const CharInfo& info = charTable[i];
        if (info.codePoint == invalidCodePoint) {
            expectEmpty(info);
        } else {
            EXPECT_EQ(info.codePoint, i);
        }
    }
    std::size_t upper = 0;
    // i + 1 leaves out the closing empty record, which is checked afterwards. The strict
    // comparison also rules out duplicates; it starts at the second upper record, because the
    // entry before the first one belongs to the direct part.
    for (std::size_t i = charTableDirectSize; i + 1 < charTableSize; ++i) {
        ASSERT_GE(charTable[i].codePoint, 0x0200u) << i;
        ASSERT_NE(charTable[i].codePoint, invalidCodePoint) << i;
        if (i > charTableDirectSize) {
            EXPECT_LT(charTable[i - 1].codePoint, charTable[i].codePoint);
        }
        ++upper;
    }
    EXPECT_EQ(upper, 137u);
    expectEmpty(charTable[charTableSize - 1]);
    EXPECT_EQ(records().size(), 481u);
}

TEST(CharTable, CodePointsFormTheDocumentedRanges) {
    const std::vector<Range> expected = {
        {0x0009, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x007E}, {0x00A1, 0x00AC}, {0x00AE, 0x0107},
        {0x010A, 0x011B}, {0x011E, 0x0123}, {0x0126, 0x0131}, {0x0134, 0x015B}, {0x015E, 0x016B},
        {0x016E, 0x017E}, {0x018F, 0x018F}, {0x01A0, 0x01A1}, {0x01AF, 0x01B0}, {0x01B7, 0x01B7},
        {0x01CD, 0x01D4}, {0x01DE, 0x01DF}, {0x01E4, 0x01F0}, {0x01F4, 0x01F5}, {0x01FA, 0x01FF},
        {0x0218, 0x021B}, {0x021E, 0x021F}, {0x022A, 0x022B}, {0x022E, 0x0233}, {0x0259, 0x0259},
        {0x0292, 0x0292}, {0x1E02, 0x1E03}, {0x1E0A, 0x1E0B}, {0x1E10, 0x1E11}, {0x1E1E, 0x1E21},
        {0x1E24, 0x1E27}, {0x1E30, 0x1E31}, {0x1E40, 0x1E41}, {0x1E44, 0x1E45}, {0x1E56, 0x1E57},
        {0x1E60, 0x1E63}, {0x1E6A, 0x1E6B}, {0x1E80, 0x1E85}, {0x1E8C, 0x1E93}, {0x1E9E, 0x1E9E},
        {0x1EA0, 0x1EA7}, {0x1EAA, 0x1EAC}, {0x1EAE, 0x1EC1}, {0x1EC4, 0x1ED3}, {0x1ED6, 0x1EDD},
        {0x1EE4, 0x1EF9}, {0x20AC, 0x20AC},
    };
    EXPECT_EQ(expected.size(), 47u);
    EXPECT_EQ(rangesOf([](const CharInfo&) { return true; }), expected);
}

// 0x20 to 0x7E and 0xA0 to 0xFF make 95 + 96 = 191 positions; without U+00A0, U+00A9, U+00AD,
// U+00B6 and U+00B7, 186 remain.
TEST(CharTable, PermittedSetIsPrintableIso885915WithoutFive) {
    const std::vector<Range> expected = {
        {0x0020, 0x007E}, {0x00A1, 0x00A3}, {0x00A5, 0x00A5}, {0x00A7, 0x00A7}, {0x00AA, 0x00AC},
        {0x00AE, 0x00B3}, {0x00B5, 0x00B5}, {0x00B9, 0x00BB}, {0x00BF, 0x00FF}, {0x0152, 0x0153},
        {0x0160, 0x0161}, {0x0178, 0x0178}, {0x017D, 0x017E}, {0x20AC, 0x20AC},
    };
    EXPECT_EQ(rangesOf([](const CharInfo& c) { return c.permitted; }), expected);
    std::size_t permitted = 0;
    for (const CharInfo* info : records()) {
        if (!info->permitted) continue;
        ++permitted;
        EXPECT_NE(info->isoByte, 0) << std::hex << info->codePoint;
    }
    EXPECT_EQ(permitted, 186u);
}

TEST(CharTable, IsoBytesFollowIso885915) {
    const std::map<std::uint16_t, std::uint8_t> replaced = {
        {0x20AC, 0xA4}, {0x0160, 0xA6}, {0x0161, 0xA8}, {0x017D, 0xB4},
        {0x017E, 0xB8}, {0x0152, 0xBC}, {0x0153, 0xBD}, {0x0178, 0xBE},
    };
    for (const CharInfo* info : records()) {
        const std::uint16_t cp = info->codePoint;
        std::uint8_t expected = 0;
        if (replaced.count(cp) != 0) {
            expected = replaced.at(cp);
        } else if (cp <= 0xFF) {
            // Up to 0xFF the byte equals the code point, except where ISO 8859-15 gives that byte
            // to another character: 0xA4 belongs to U+20AC, so U+00A4 has to carry 0, meaning no
            // byte.
            bool displaced = false;
            for (const auto& r : replaced) displaced = displaced || r.second == cp;
            expected = displaced ? 0 : static_cast<std::uint8_t>(cp);
        }
        EXPECT_EQ(info->isoByte, expected) << std::hex << cp;
    }
}

TEST(CharTable, CategoryCountsMatchUnicode60) {
    struct Count {
        CharCategory category;
        CharSubclass subclass;
        std::size_t count;
    };
    const Count expected[] = {
        {CharCategory::Control, CharSubclass::Control, 3},
        {CharCategory::Number, CharSubclass::DecimalDigit, 10},
        {CharCategory::Number, CharSubclass::Other, 6},
        {CharCategory::Punctuation, CharSubclass::Other, 18},
        {CharCategory::Punctuation, CharSubclass::InitialQuote, 1},
        {CharCategory::Punctuation, CharSubclass::FinalQuote, 1},
        {CharCategory::Punctuation, CharSubclass::OpenBracket, 3},
        {CharCategory::Punctuation, CharSubclass::CloseBracket, 3},
        {CharCategory::Punctuation, CharSubclass::Dash, 1},
        {CharCategory::Punctuation, CharSubclass::Connector, 1},
        {CharCategory::Letter, CharSubclass::UpperCase, 200},
        {CharCategory::Letter, CharSubclass::LowerCase, 205},
        {CharCategory::Symbol, CharSubclass::Other, 6},
        {CharCategory::Symbol, CharSubclass::ModifierSymbol, 6},
        {CharCategory::Symbol, CharSubclass::MathSymbol, 10},
        {CharCategory::Symbol, CharSubclass::CurrencySymbol, 6},
        {CharCategory::Separator, CharSubclass::Space, 1},
    };
    std::size_t total = 0;
    for (const Count& c : expected) {
        std::size_t found = 0;
        for (const CharInfo* info : records()) {
            if (info->category == c.category && info->subclass == c.subclass) ++found;
        }
        EXPECT_EQ(found, c.count) << static_cast<int>(c.category) << "/" << static_cast<int>(c.subclass);
        total += found;
    }
    // The listed pairs are distinct, so a sum equal to the number of records proves that no record
    // has a combination outside the list.
    EXPECT_EQ(total, 481u);
    std::size_t empty = 0;
    for (std::size_t i = 0; i < charTableSize; ++i) empty += charTable[i].codePoint == invalidCodePoint;
    // 481 - 137 = 344 records lie in the direct part; its 512 entries leave 168 gaps, and the
    // closing record makes 169.
    EXPECT_EQ(empty, 169u);
    // Unicode 6.0 assignments that later versions changed.
    EXPECT_EQ(getCharInfo(0x00AA).subclass, CharSubclass::LowerCase);
    EXPECT_EQ(getCharInfo(0x00BA).subclass, CharSubclass::LowerCase);
    EXPECT_EQ(getCharInfo(0x00A7).category, CharCategory::Symbol);
    EXPECT_EQ(getCharInfo(0x00B6).subclass, CharSubclass::Other);
    EXPECT_EQ(getCharInfo(0x00B6).category, CharCategory::Symbol);
}

// Partners have to point at each other, except that U+1E9E leads to U+00DF, which has no partner
// in return. Of 200 capitals 2 have no partner, of 205 small letters 8, which leaves 198 against
// 197; the difference is this one-way link.
TEST(CharTable, CasePartnersAreMutualLettersExceptCapitalSharpS) {
    const std::vector<std::uint16_t> withoutPartner = {0x00AA, 0x00B5, 0x00BA, 0x00DF, 0x0130,
                                                       0x0131, 0x0138, 0x0149, 0x01F0, 0x1EAC};
    std::vector<std::uint16_t> lettersWithout;
    for (const CharInfo* info : records()) {
        const bool upper = info->subclass == CharSubclass::UpperCase;
        const bool lower = info->subclass == CharSubclass::LowerCase;
        if (!upper && !lower) {
            EXPECT_EQ(info->casePartner, 0) << std::hex << info->codePoint;
            continue;
        }
        if (info->casePartner == 0) {
            lettersWithout.push_back(info->codePoint);
            continue;
        }
        const CharInfo& partner = getCharInfo(info->casePartner);
        // An absent code point yields the empty record, so this also catches a partner that is not
        // in the table, as U+1EAD would be for U+1EAC.
        ASSERT_EQ(partner.codePoint, info->casePartner) << std::hex << info->codePoint;
        EXPECT_EQ(partner.subclass, upper ? CharSubclass::LowerCase : CharSubclass::UpperCase)
            << std::hex << info->codePoint;
        if (info->codePoint == 0x1E9E) {
            EXPECT_EQ(info->casePartner, 0x00DF);
            EXPECT_EQ(partner.casePartner, 0);
        } else {
            EXPECT_EQ(partner.casePartner, info->codePoint) << std::hex << info->codePoint;
        }
    }
    EXPECT_EQ(lettersWithout, withoutPartner);
    EXPECT_EQ(getCharInfo(0x00FF).casePartner, 0x0178);
    EXPECT_EQ(getCharInfo(0x0259).casePartner, 0x018F);
    EXPECT_EQ(getCharInfo(0x0292).casePartner, 0x01B7);
    EXPECT_EQ(getCharInfo(0x013A).casePartner, 0x0139);  // odd upper-case run
}

TEST(CharTable, GetCharInfoOfSampleCodePoints) {
    const CharInfo& aUmlaut = getCharInfo(0x00E4);
    EXPECT_TRUE(aUmlaut.permitted);
    EXPECT_EQ(aUmlaut.subclass, CharSubclass::LowerCase);
    EXPECT_EQ(aUmlaut.casePartner, 0x00C4);
    EXPECT_EQ(aUmlaut.isoByte, 0xE4);

    const CharInfo& euro = getCharInfo(0x20AC);
    EXPECT_EQ(euro.codePoint, 0x20AC);
    EXPECT_TRUE(euro.permitted);
    EXPECT_EQ(euro.isoByte, 0xA4);

    const CharInfo& aMacron = getCharInfo(0x0101);
    EXPECT_EQ(aMacron.codePoint, 0x0101);
    EXPECT_FALSE(aMacron.permitted);
    EXPECT_EQ(aMacron.casePartner, 0x0100);

    // Absent values from both parts: 0x0000, 0x007F and 0x00A0 are gaps in the direct part; the
    // others lie above it, between two records or past the last one, U+20AC.
    for (std::uint16_t absent : {0x0302, 0x030C, 0x4E00, 0x0000, 0x007F, 0x00A0, 0x1EAD, 0x20AD, 0xFFFE,
                                 0xFFFF}) {
        SCOPED_TRACE(absent);
        expectEmpty(getCharInfo(absent));
    }
}

TEST(CharTable, AsciiClassification) {
    // The range runs past ASCII and past the direct part, so the superscript two at U+00B2 and the
    // letter at U+00C4 must give false, as must code points without a record.
    for (unsigned cp = 0; cp < 0x300; ++cp) {
        const bool digit = cp >= '0' && cp <= '9';
        const bool letter = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
        EXPECT_EQ(isDigit(static_cast<std::uint16_t>(cp)), digit) << cp;
        EXPECT_EQ(isAsciiLetter(static_cast<std::uint16_t>(cp)), letter) << cp;
        EXPECT_EQ(isAsciiLetterOrDigit(static_cast<std::uint16_t>(cp)), digit || letter) << cp;
    }
}

TEST(CharTable, PrintCharacterIndexListsSixteenPerLine) {
    testing::internal::CaptureStdout();
    printCharacterIndex();
    const std::string out = testing::internal::GetCapturedStdout();
    std::size_t lines = 0;
    for (char c : out) lines += c == '\n';
    // (481 + 15) / 16 rounds up to 31: thirty full lines and a last one with a single entry, which
    // is why 0x0288 is followed by a line break. The numbers printed are table indices, equal to
    // the code points only in the direct part.
    EXPECT_EQ(lines, (481u + 15) / 16);
    EXPECT_EQ(out.substr(0, 14), "0x0009 0x000A ");
    EXPECT_NE(out.find("0x0288\n"), std::string::npos);  // the last record, U+20AC, sits at index 648
}

}  // namespace
}  // namespace util
}  // namespace kelo
