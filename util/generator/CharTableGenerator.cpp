// Writes the C++ source of kelo::util::charTable to the file named by its
// argument. The data below is the complete definition of the permitted
// character set; the table's layout is derived from it.
#include "util/generator/WriteIfChanged.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

enum Kind { Cc, Nd, No, Po, Pi, Pf, Ps, Pe, Pd, Pc, Lu, Ll, So, Sk, Sm, Sc, Zs };

struct KindInfo {
    const char* category;
    const char* subclass;
};

const KindInfo kindInfo[] = {
    {"Control", "Control"},       {"Number", "DecimalDigit"},
    {"Number", "Other"},          {"Punctuation", "Other"},
    {"Punctuation", "InitialQuote"}, {"Punctuation", "FinalQuote"},
    {"Punctuation", "OpenBracket"},  {"Punctuation", "CloseBracket"},
    {"Punctuation", "Dash"},      {"Punctuation", "Connector"},
    {"Letter", "UpperCase"},      {"Letter", "LowerCase"},
    {"Symbol", "Other"},          {"Symbol", "ModifierSymbol"},
    {"Symbol", "MathSymbol"},     {"Symbol", "CurrencySymbol"},
    {"Separator", "Space"},
};

// How the letters of a run find their case partners.
enum CaseRule {
    NoCase,      // no partner
    PlusOffset,  // upper-case letter, partner at code point + 0x20
    MinusOffset, // lower-case letter, partner at code point - 0x20
    EvenUpper,   // pairs: even code point upper-case, the odd one after it lower-case
    OddUpper     // pairs: odd code point upper-case, the even one after it lower-case
};

struct Run {
    std::uint16_t first;
    std::uint16_t last;
    Kind kind;  // ignored for EvenUpper/OddUpper runs, which alternate Lu/Ll
    CaseRule caseRule;
};

// Unicode 6.0 general categories (U+00AA and U+00BA are Ll, U+00A7 and
// U+00B6 So there).
const Run runs[] = {
    {0x0009, 0x000A, Cc, NoCase}, {0x000D, 0x000D, Cc, NoCase},
    {0x0020, 0x0020, Zs, NoCase}, {0x0021, 0x0023, Po, NoCase},
    {0x0024, 0x0024, Sc, NoCase}, {0x0025, 0x0027, Po, NoCase},
    {0x0028, 0x0028, Ps, NoCase}, {0x0029, 0x0029, Pe, NoCase},
    {0x002A, 0x002A, Po, NoCase}, {0x002B, 0x002B, Sm, NoCase},
    {0x002C, 0x002C, Po, NoCase}, {0x002D, 0x002D, Pd, NoCase},
    {0x002E, 0x002F, Po, NoCase}, {0x0030, 0x0039, Nd, NoCase},
    {0x003A, 0x003B, Po, NoCase}, {0x003C, 0x003E, Sm, NoCase},
    {0x003F, 0x0040, Po, NoCase}, {0x0041, 0x005A, Lu, PlusOffset},
    {0x005B, 0x005B, Ps, NoCase}, {0x005C, 0x005C, Po, NoCase},
    {0x005D, 0x005D, Pe, NoCase}, {0x005E, 0x005E, Sk, NoCase},
    {0x005F, 0x005F, Pc, NoCase}, {0x0060, 0x0060, Sk, NoCase},
    {0x0061, 0x007A, Ll, MinusOffset}, {0x007B, 0x007B, Ps, NoCase},
    {0x007C, 0x007C, Sm, NoCase}, {0x007D, 0x007D, Pe, NoCase},
    {0x007E, 0x007E, Sm, NoCase},
    {0x00A1, 0x00A1, Po, NoCase}, {0x00A2, 0x00A5, Sc, NoCase},
    {0x00A6, 0x00A7, So, NoCase}, {0x00A8, 0x00A8, Sk, NoCase},
    {0x00A9, 0x00A9, So, NoCase}, {0x00AA, 0x00AA, Ll, NoCase},
    {0x00AB, 0x00AB, Pi, NoCase}, {0x00AC, 0x00AC, Sm, NoCase},
    {0x00AE, 0x00AE, So, NoCase}, {0x00AF, 0x00AF, Sk, NoCase},
    {0x00B0, 0x00B0, So, NoCase}, {0x00B1, 0x00B1, Sm, NoCase},
    {0x00B2, 0x00B3, No, NoCase}, {0x00B4, 0x00B4, Sk, NoCase},
    {0x00B5, 0x00B5, Ll, NoCase}, {0x00B6, 0x00B6, So, NoCase},
    {0x00B7, 0x00B7, Po, NoCase}, {0x00B8, 0x00B8, Sk, NoCase},
    {0x00B9, 0x00B9, No, NoCase}, {0x00BA, 0x00BA, Ll, NoCase},
    {0x00BB, 0x00BB, Pf, NoCase}, {0x00BC, 0x00BE, No, NoCase},
    {0x00BF, 0x00BF, Po, NoCase}, {0x00C0, 0x00D6, Lu, PlusOffset},
    {0x00D7, 0x00D7, Sm, NoCase}, {0x00D8, 0x00DE, Lu, PlusOffset},
    {0x00DF, 0x00DF, Ll, NoCase}, {0x00E0, 0x00F6, Ll, MinusOffset},
    {0x00F7, 0x00F7, Sm, NoCase}, {0x00F8, 0x00FE, Ll, MinusOffset},
    {0x00FF, 0x00FF, Ll, NoCase},  // partner U+0178, set below
    {0x0100, 0x0107, Lu, EvenUpper}, {0x010A, 0x011B, Lu, EvenUpper},
    {0x011E, 0x0123, Lu, EvenUpper}, {0x0126, 0x012F, Lu, EvenUpper},
    {0x0130, 0x0130, Lu, NoCase},  {0x0131, 0x0131, Ll, NoCase},
    {0x0134, 0x0137, Lu, EvenUpper}, {0x0138, 0x0138, Ll, NoCase},
    {0x0139, 0x0148, Lu, OddUpper},  {0x0149, 0x0149, Ll, NoCase},
    {0x014A, 0x015B, Lu, EvenUpper}, {0x015E, 0x016B, Lu, EvenUpper},
    {0x016E, 0x0177, Lu, EvenUpper}, {0x0178, 0x0178, Lu, NoCase},
    {0x0179, 0x017E, Lu, OddUpper},  {0x018F, 0x018F, Lu, NoCase},
    {0x01A0, 0x01A1, Lu, EvenUpper}, {0x01AF, 0x01B0, Lu, OddUpper},
    {0x01B7, 0x01B7, Lu, NoCase},  {0x01CD, 0x01D4, Lu, OddUpper},
    {0x01DE, 0x01DF, Lu, EvenUpper}, {0x01E4, 0x01EF, Lu, EvenUpper},
    {0x01F0, 0x01F0, Ll, NoCase},  {0x01F4, 0x01F5, Lu, EvenUpper},
    {0x01FA, 0x01FF, Lu, EvenUpper}, {0x0218, 0x021B, Lu, EvenUpper},
    {0x021E, 0x021F, Lu, EvenUpper}, {0x022A, 0x022B, Lu, EvenUpper},
    {0x022E, 0x0233, Lu, EvenUpper}, {0x0259, 0x0259, Ll, NoCase},
    {0x0292, 0x0292, Ll, NoCase},
    {0x1E02, 0x1E03, Lu, EvenUpper}, {0x1E0A, 0x1E0B, Lu, EvenUpper},
    {0x1E10, 0x1E11, Lu, EvenUpper}, {0x1E1E, 0x1E21, Lu, EvenUpper},
    {0x1E24, 0x1E27, Lu, EvenUpper}, {0x1E30, 0x1E31, Lu, EvenUpper},
    {0x1E40, 0x1E41, Lu, EvenUpper}, {0x1E44, 0x1E45, Lu, EvenUpper},
    {0x1E56, 0x1E57, Lu, EvenUpper}, {0x1E60, 0x1E63, Lu, EvenUpper},
    {0x1E6A, 0x1E6B, Lu, EvenUpper}, {0x1E80, 0x1E85, Lu, EvenUpper},
    {0x1E8C, 0x1E93, Lu, EvenUpper}, {0x1E9E, 0x1E9E, Lu, NoCase},
    {0x1EA0, 0x1EA7, Lu, EvenUpper}, {0x1EAA, 0x1EAB, Lu, EvenUpper},
    {0x1EAC, 0x1EAC, Lu, NoCase},  // its lower-case U+1EAD is not in the table
    {0x1EAE, 0x1EC1, Lu, EvenUpper}, {0x1EC4, 0x1ED3, Lu, EvenUpper},
    {0x1ED6, 0x1EDD, Lu, EvenUpper}, {0x1EE4, 0x1EF9, Lu, EvenUpper},
    {0x20AC, 0x20AC, Sc, NoCase},
};

// Partners that follow no run rule; the first one of each pair is set.
struct Partner {
    std::uint16_t codePoint;
    std::uint16_t partner;
};
const Partner extraPartners[] = {
    {0x00FF, 0x0178}, {0x0178, 0x00FF}, {0x018F, 0x0259}, {0x0259, 0x018F},
    {0x01B7, 0x0292}, {0x0292, 0x01B7},
    {0x1E9E, 0x00DF},  // one way: U+00DF has no single upper-case letter
};

// ISO-8859-15 differs from Latin-1 in eight positions.
const Partner isoReplacements[] = {
    {0x20AC, 0xA4}, {0x0160, 0xA6}, {0x0161, 0xA8}, {0x017D, 0xB4},
    {0x017E, 0xB8}, {0x0152, 0xBC}, {0x0153, 0xBD}, {0x0178, 0xBE},
};

// Printable ISO-8859-15 characters a declaration must not contain.
const std::uint16_t excludedPrintable[] = {0x00A0, 0x00AD, 0x00A9, 0x00B6, 0x00B7};

struct Record {
    std::uint16_t codePoint;
    Kind kind;
    std::uint8_t isoByte;
    bool permitted;
    std::uint16_t partner;
};

std::uint8_t isoByteOf(std::uint16_t cp) {
    for (const Partner& r : isoReplacements) {
        if (r.codePoint == cp) return static_cast<std::uint8_t>(r.partner);
    }
    if (cp > 0xFF) return 0;
    for (const Partner& r : isoReplacements) {
        if (r.partner == cp) return 0;  // Latin-1 position taken over in ISO-8859-15
    }
    return static_cast<std::uint8_t>(cp);
}

bool isPrintableIso(std::uint16_t cp, std::uint8_t isoByte) {
    if (isoByte == 0 && cp != 0) return false;
    return (isoByte >= 0x20 && isoByte <= 0x7E) || isoByte >= 0xA0;
}

std::string recordText(const Record* r) {
    char buf[160];
    if (r == nullptr) {
        return "{0xFFFF, CharCategory::None, CharSubclass::None, 0x00, false, 0x0000}";
    }
    const KindInfo& k = kindInfo[r->kind];
    std::snprintf(buf, sizeof buf, "{0x%04X, CharCategory::%s, CharSubclass::%s, 0x%02X, %s, 0x%04X}",
                  static_cast<unsigned>(r->codePoint), k.category, k.subclass,
                  static_cast<unsigned>(r->isoByte), r->permitted ? "true" : "false",
                  static_cast<unsigned>(r->partner));
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::map<std::uint16_t, Record> records;
    for (const Run& run : runs) {
        for (unsigned cp = run.first; cp <= run.last; ++cp) {
            Record r{static_cast<std::uint16_t>(cp), run.kind, 0, false, 0};
            switch (run.caseRule) {
                case NoCase: break;
                case PlusOffset: r.partner = static_cast<std::uint16_t>(cp + 0x20); break;
                case MinusOffset: r.partner = static_cast<std::uint16_t>(cp - 0x20); break;
                case EvenUpper:
                case OddUpper: {
                    const bool upper = (cp % 2 == 0) == (run.caseRule == EvenUpper);
                    r.kind = upper ? Lu : Ll;
                    r.partner = static_cast<std::uint16_t>(upper ? cp + 1 : cp - 1);
                    break;
                }
            }
            if (!records.emplace(r.codePoint, r).second) {
                std::fprintf(stderr, "code point U+%04X defined twice\n", cp);
                return 1;
            }
        }
    }
    for (const Partner& p : extraPartners) records.at(p.codePoint).partner = p.partner;
    for (auto& entry : records) {
        Record& r = entry.second;
        r.isoByte = isoByteOf(r.codePoint);
        r.permitted = isPrintableIso(r.codePoint, r.isoByte) &&
                      std::find(std::begin(excludedPrintable), std::end(excludedPrintable),
                                r.codePoint) == std::end(excludedPrintable);
        if (r.partner != 0 && records.count(r.partner) == 0) {
            std::fprintf(stderr, "partner U+%04X of U+%04X not in the table\n",
                         static_cast<unsigned>(r.partner), static_cast<unsigned>(r.codePoint));
            return 1;
        }
    }

    const std::size_t directSize = 512;
    std::vector<const Record*> table(directSize, nullptr);
    for (const auto& entry : records) {
        if (entry.first < directSize) {
            table[entry.first] = &entry.second;
        } else {
            table.push_back(&entry.second);
        }
    }
    table.push_back(nullptr);

    std::string out =
        "// Generated by CharTableGenerator; do not edit.\n"
        "#include \"util/CharTable.h\"\n\n"
        "namespace kelo {\nnamespace util {\n\n";
    out += "static_assert(charTableSize == " + std::to_string(table.size()) + ", \"table size\");\n";
    out += "static_assert(charTableDirectSize == " + std::to_string(directSize) +
           ", \"records indexed by code point\");\n\n";
    out += "const CharInfo charTable[charTableSize] = {\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        out += "    " + recordText(table[i]) + ",  // " + std::to_string(i) + "\n";
    }
    out += "};\n\n}  // namespace util\n}  // namespace kelo\n";
    if (!kelo::generator::writeIfChanged(argv[1], out)) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
