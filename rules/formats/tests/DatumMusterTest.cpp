/*
 * Exercises the functions that read, write and complete dates by a pattern such as "dd.MM.yyyy". A
 * pattern is broken into day, month and year parts, the text is read into numbers for these parts,
 * and the numbers become a Boost date. The strict, lenient and partial parsers share these steps
 * but differ in what a failure gives: an own message, a default date or Boost's exception, or a
 * date that is no date. Fixed-width reading is compared with a second reading by regular
 * expression, and the validity check runs with a replaced source for the current year.
 */
#include "rules/formats/DatumMuster.h"

#include "rules/formats/Regex.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

namespace {

using namespace tarvekrules_35_0;
using boost::gregorian::date;

// Turns the outcome of a strict parse into a text that can be compared. Only std::runtime_error is
// caught: Boost's std::out_of_range is a std::logic_error, so it would escape and fail the test
// instead of passing for a parser message.
std::string fehlerText(const DatumMitMuster& dm) {
    try {
        parseDatumStreng(dm);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "kein Fehler";
}

// The text does not fit the pattern, so there are no numbers to judge, as with "1.2.2018" for
// "dd.MM.yyyy".
const std::string KEINE_TEILE =
    "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.";
// The text fits the pattern but its numbers form no calendar date, as with "31.02.2018".
const std::string UNGUELTIGE_WERTE =
    "ParserFehler - Die einzelnen Werte fuer Tag, Monat und Jahr sind ungueltig.";

TEST(DatumMusterTest, PatternFunctions) {
    EXPECT_EQ("", trennerAusMuster("ddMMyyyy"));
    EXPECT_EQ(".", trennerAusMuster("dd.MM.yyyy"));
    EXPECT_EQ("-", trennerAusMuster("yyyy-MM-dd"));
    EXPECT_EQ("d.M.yyyy", kuerzeMuster("dd.MM.yyyy"));
    EXPECT_EQ("dd.MM.yyyy", erweitereMuster("d.M.yyyy"));
    // A piece that already has two letters is left alone, so only the month grows.
    EXPECT_EQ("dd.MM", erweitereMuster("dd.M"));
    // Day and month must both be present and the year absent; "MM.yyyy" fails on both counts.
    EXPECT_TRUE(hatTagUndMonatOhneJahr("dd.MM."));
    EXPECT_FALSE(hatTagUndMonatOhneJahr("dd.MM.yyyy"));
    EXPECT_FALSE(hatTagUndMonatOhneJahr("MM.yyyy"));
    EXPECT_TRUE(enthaeltTeil(DatumTeil::Monat, "MM.yyyy"));
    EXPECT_FALSE(enthaeltTeil(DatumTeil::Tag, "MM.yyyy"));
    EXPECT_EQ("d", tagMuster(true));
    EXPECT_EQ("MM", monatMuster(false));
    // Equality goes by the letter: an arbitrary second text does not make the part a different
    // one.
    EXPECT_TRUE(DatumTeil::Jahr.istGleich(DatumTeil('y', "x")));
    EXPECT_EQ("0000", DatumTeil::Jahr.getUnbekanntText());
}

// The parts come in the order of the pattern, and the numbers read later are matched to them by
// position.
TEST(DatumMusterTest, PartsAndExpressionOfAPattern) {
    EXPECT_EQ(std::vector<char>({'y'}), datumPartsList("yyyy"));
    EXPECT_EQ(std::vector<char>({'d', 'M'}), datumPartsList("dd.MM."));
    EXPECT_EQ(std::vector<char>({'y', 'M', 'd'}), datumPartsList("yyyy-MM-dd"));
    // A two-letter year is no part.
    EXPECT_EQ(std::vector<char>({'M', 'd'}), datumPartsList("yyMMdd"));
    // The separator becomes a group that takes any character. A foreign separator therefore still
    // matches and has to be noticed afterwards, when the groups are evaluated.
    EXPECT_EQ("([0-3][0-9])(.)([0-1][0-9])(.)([0-9]{4})", musterAlsRegex("dd.MM.yyyy"));
    // A one-letter piece makes the first digit optional, so "d" takes both "5" and "05".
    EXPECT_EQ("([0-3]?[0-9])([0-1]?[0-9])", musterAlsRegex("dM"));
}

// Each case is written and then read back by both parsers, which must return the date it started
// from.
TEST(DatumMusterTest, FormatAndParseRoundTrip) {
    const struct {
        date datum;
        const char* muster;
        const char* text;
    } faelle[] = {
        {date(2018, 2, 1), "ddMMyyyy", "01022018"},
        {date(2018, 3, 5), "dd.MM.yyyy", "05.03.2018"},
        {date(2018, 3, 5), "yyyy-MM-dd", "2018-03-05"},
        {date(2018, 12, 31), "yyyy/MM/dd", "2018/12/31"},
        // One-letter pieces are written with two digits all the same.
        {date(2018, 3, 5), "d.M.yyyy", "05.03.2018"},
        {date(2000, 2, 29), "dd.MM.yyyy", "29.02.2000"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.text, formatiereDatum(fall.datum, fall.muster)) << fall.muster;
        EXPECT_EQ(fall.datum, parseDatumStreng(DatumMitMuster(fall.text, fall.muster)))
            << fall.muster;
        EXPECT_EQ(fall.datum, parseDatum(DatumMitMuster(fall.text, fall.muster))) << fall.muster;
    }
    // This pattern cannot make the round trip, since the year is lost in the text.
    EXPECT_EQ("05.03.", formatiereDatum(date(2018, 3, 5), "dd.MM."));
    // A pattern without parts: unpadded parts, and the closing separator.
    EXPECT_EQ("5.3.2018.", formatiereDatum(date(2018, 3, 5), "."));
    // Each part pairs its letter with a number, so leading zeros are gone: "01" becomes 1.
    const DatumTeile teile = leseDatumTeile("01022018", "ddMMyyyy");
    ASSERT_EQ(3u, teile.size());
    EXPECT_EQ(std::make_pair('d', std::uint16_t(1)), teile[0]);
    EXPECT_EQ(std::make_pair('y', std::uint16_t(2018)), teile[2]);
}

// What the pattern's regular expression reads from a text: the parts, or "throws".
std::string perRegex(const std::string& text, const std::string& muster) {
    // The letters give the names and the expression gives the numbers; both lists follow the
    // pattern's order and are joined by index at the end.
    const std::vector<char> teile = datumPartsList(muster);
    if (teile.empty()) return "";
    RegexMatcher matcher(*RegexCache::get(musterAlsRegex(muster), true), text);
    const std::string s = trennerAusMuster(muster);
    std::vector<std::uint16_t> zahlen;
    // A text that does not match leaves the number list empty, which ends in an empty result and
    // not in "throws".
    if (matcher.matchesFully()) {
        // Group 0 is the whole match, so the parts and separators start at 1.
        for (unsigned i = 1; i < matcher.groupCount(); ++i) {
            const std::string gruppe = matcher.group(i);
            // The expected separator carries no number and is passed over.
            if (!s.empty() && gruppe == s) continue;
            // A digit in the separator's place counts as a number of its own. "01.0212018" read as
            // "dd.MM.yyyy" gives 1, 2, 1 and 2018, four numbers for three parts, and so an empty
            // result below.
            if (!gruppe.empty() && gruppe.find_first_not_of("0123456789") == std::string::npos) {
                zahlen.push_back(static_cast<std::uint16_t>(std::stoul(gruppe)));
            } else if (!s.empty()) {
                // With "01/02/2018" and "dd.MM.yyyy" the second group is "/", neither the
                // separator nor digits, and that is the case which throws.
                return "throws";
            }
        }
    }
    std::string ergebnis;
    // Numbers are assigned only if there is exactly one for each part; otherwise a wrong part
    // could receive a number.
    if (!zahlen.empty() && zahlen.size() == teile.size()) {
        for (std::size_t i = 0; i < teile.size(); ++i) ergebnis += std::string(1, teile[i]) + std::to_string(zahlen[i]) + " ";
    }
    return ergebnis;
}

// Writes the parts in the same form as perRegex, for instance "d1 M2 y2018 ", so that the two
// results can be compared as strings. Exceptions other than std::runtime_error are let through and
// fail the test.
std::string gelesen(const std::string& text, const std::string& muster) {
    try {
        std::string ergebnis;
        for (const auto& teil : leseDatumTeile(text, muster)) {
            ergebnis += std::string(1, teil.first) + std::to_string(teil.second) + " ";
        }
        return ergebnis;
    } catch (const std::runtime_error&) {
        return "throws";
    }
}

// Fixed-width patterns are read without the regular expression; every text must read as
// the expression reads it: digits out of a position's range, a digit or a foreign
// character where the separator belongs, wrong lengths, line ends and non-ASCII bytes.
TEST(DatumMusterTest, ReadsEveryTextAsThePatternsExpression) {
    // Besides common patterns there are a two-letter year, which is no part, three letters in a
    // row, two different separators, a parenthesis that has a meaning of its own in expressions, a
    // digit as separator and a separator in front.
    const std::vector<std::string> muster = {"dd.MM.yyyy", "ddMMyyyy", "yyyy-MM-dd", "dd.MM.", "MM.yyyy",
                                             "yyyy",       "dd",       "dd/MM/yyyy", "d.M.yyyy", "dd.MM-yyyy",
                                             "yyMMdd",     "ddd.MM",   "(dd(MM",     "dd0MM",    ".dd.MM",
                                             // Longer than the fixed reader takes: the expression reads it.
                                             "dd..........MM..........yyyy"};
    // The literal with the two non-ASCII bytes is split on purpose: a hex escape takes as many hex
    // digits as follow, so the "02" behind it would otherwise be swallowed.
    const std::vector<std::string> texte = {
        "01.02.2018", "01022018",    "2018-02-01",   "31.12.",       "12.2018",    "2018",       "31",
        "1.2.2018",   "01/02/2018",  "0102.2018",    "01.0212018",   "41.02.2018", "01.22.2018", "01.02.201",
        "01.02.20188", "01\n02\n2018", "01\xc3\xa4" "02.2018", "",      "01.02.2018.", "29.02.2000", "0a.02.2018",
        "01x02x2018", "(01(02",      "01002",        "190212",       ".01.02",     "x01.02",     "01.02",
        "011.02",     "01.1",        "01\t02\t2018", "39.19.0000",   "2018-1-01",  "2018-13-01",
        "01..........02..........2018"};
    // Every pattern meets every text, so most pairs do not fit and the agreement on failures is
    // tested as much as that on dates.
    for (const std::string& m : muster) {
        for (const std::string& t : texte) {
            EXPECT_EQ(perRegex(t, m), gelesen(t, m)) << "pattern " << m << ", text " << t;
        }
    }
}

// The two parsers part ways on failure. If the text does not fit the pattern, the strict one
// throws and the lenient one returns 01.01.1970; if the numbers form no date, the strict one
// throws its own message and the lenient one lets Boost's exception through.
TEST(DatumMusterTest, StrictAndLenientParse) {
    EXPECT_EQ(date(2018, 2, 1), parseDatumStreng(DatumMitMuster("1.2.2018", "d.M.yyyy")));
    EXPECT_EQ(KEINE_TEILE, fehlerText(DatumMitMuster("1.2.2018", "dd.MM.yyyy")));
    EXPECT_EQ(date(1970, 1, 1), parseDatum(DatumMitMuster("1.2.2018", "dd.MM.yyyy")));
    EXPECT_FALSE(istFormatGueltig(DatumMitMuster("1.2.2018", "dd.MM.yyyy")));

    EXPECT_EQ(UNGUELTIGE_WERTE, fehlerText(DatumMitMuster("31.02.2018", "dd.MM.yyyy")));
    try {
        parseDatum(DatumMitMuster("31.02.2018", "dd.MM.yyyy"));
        FAIL() << "parsed";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ("Day of month is not valid for year", e.what());
    }
    // 2000 is divisible by 400 and has a 29 February; 1900 is divisible by 100 but not by 400 and
    // has none.
    EXPECT_EQ(date(2000, 2, 29), parseDatumStreng(DatumMitMuster("29.02.2000", "dd.MM.yyyy")));
    EXPECT_EQ(UNGUELTIGE_WERTE, fehlerText(DatumMitMuster("29.02.1900", "dd.MM.yyyy")));
    EXPECT_EQ(UNGUELTIGE_WERTE, fehlerText(DatumMitMuster("01.13.2018", "dd.MM.yyyy")));
    // Without a year the day is taken as it stands, the year as 1970.
    EXPECT_EQ(date(1970, 3, 5), parseDatumStreng(DatumMitMuster("05.03.", "dd.MM.")));
    // "32" passes the expression [0-3][0-9] and is rejected only as a value. A missing month is
    // taken as January.
    EXPECT_EQ(UNGUELTIGE_WERTE, fehlerText(DatumMitMuster("32", "dd")));
    EXPECT_EQ(date(1970, 1, 31), parseDatumStreng(DatumMitMuster("31", "dd")));
}

TEST(DatumMusterTest, YearRangeOfTheCalendar) {
    EXPECT_EQ(date(1400, 1, 1), parseDatumStreng(DatumMitMuster("01.01.1400", "dd.MM.yyyy")));
    EXPECT_EQ(date(9999, 12, 31), parseDatumStreng(DatumMitMuster("31.12.9999", "dd.MM.yyyy")));
    // The day before the calendar's first is well formed, so the complaint is about the values and
    // not about the pattern.
    EXPECT_EQ(UNGUELTIGE_WERTE, fehlerText(DatumMitMuster("31.12.1399", "dd.MM.yyyy")));
    // Boost 1.74 as shipped by Debian states its real upper bound.
    try {
        parseDatum(DatumMitMuster("31.12.1399", "dd.MM.yyyy"));
        FAIL() << "parsed";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ("Year is out of valid range: 1400..9999", e.what());
    }
}

// A wrong separator has an error of its own, distinct from that for a text that does not match the
// pattern.
TEST(DatumMusterTest, ForeignSeparatorIsAnError) {
    EXPECT_THROW(leseDatumTeile("01/02/2018", "dd.MM.yyyy"), std::runtime_error);
    try {
        parseDatumStreng(DatumMitMuster("01/02/2018", "dd.MM.yyyy"));
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Unbekanntes Zeichen im Datums-string entdeckt", e.what());
    }
    // An empty pattern has no parts, so nothing is read and nothing is thrown.
    EXPECT_TRUE(leseDatumTeile("", "").empty());
}

// The year is added to text and pattern together so that they keep fitting each other. A closing
// separator is used rather than doubled ("31.12." becomes "31.12.2018"), a pattern without
// separators gets none, and a year already present is kept.
TEST(DatumMusterTest, CompletionOfYearAndClosingSeparator) {
    const struct {
        const char* text;
        const char* muster;
        const char* text2;
        const char* muster2;
    } faelle[] = {
        {"31.12", "dd.MM", "31.12.2018", "dd.MM.yyyy"},
        {"31.12.", "dd.MM.", "31.12.2018", "dd.MM.yyyy"},
        {"3112", "ddMM", "31122018", "ddMMyyyy"},
        {"31.12.2017", "dd.MM.yyyy", "31.12.2017", "dd.MM.yyyy"},
    };
    for (const auto& fall : faelle) {
        DatumMitMuster dm(fall.text, fall.muster);
        ergaenzeJahr(dm, 2018);
        EXPECT_EQ(fall.text2, dm.getText());
        EXPECT_EQ(fall.muster2, dm.getMuster());
    }
    // Whichever side lacks the closing separator receives it: first the pattern, then the text.
    DatumMitMuster mitPunkt("31.12.", "dd.MM");
    gleicheSchlussTrennerAn(mitPunkt);
    EXPECT_EQ("dd.MM.", mitPunkt.muster);
    DatumMitMuster ohnePunkt("31.12", "dd.MM.");
    gleicheSchlussTrennerAn(ohnePunkt);
    EXPECT_EQ("31.12.", ohnePunkt.text);

    DatumMitMuster dm("24.12", "dd.MM");
    ergaenzeDatum(dm, "dd.MM.", true, 2018);
    EXPECT_EQ("24.12.2018", dm.text);
    // The 2018 passed in must not replace the year that the text already has.
    DatumMitMuster vollstaendig("24.12.2017", "dd.MM.yyyy");
    ergaenzeDatum(vollstaendig, "dd.MM.yyyy", false, 2018);
    EXPECT_EQ("24.12.2017", vollstaendig.text);
}

// Missing parts are put in front, with the pattern's separator if it has one. The start boundary
// supplies 01 for day and month; the end boundary supplies month 12 and the last day of the month,
// which depends on the year: 29 for February 2016.
TEST(DatumMusterTest, CompletionOfMonthAndDayByBoundary) {
    const struct {
        const char* text;
        const char* muster;
        bool anfang;
        const char* text2;
        const char* muster2;
    } faelle[] = {
        {"02.2016", "MM.yyyy", true, "01.02.2016", "dd.MM.yyyy"},
        {"02.2016", "MM.yyyy", false, "29.02.2016", "dd.MM.yyyy"},
        {"12.2018", "MM.yyyy", false, "31.12.2018", "dd.MM.yyyy"},
        {"2018", "yyyy", true, "01012018", "ddMMyyyy"},
        {"2018", "yyyy", false, "31122018", "ddMMyyyy"},
    };
    for (const auto& fall : faelle) {
        DatumMitMuster dm(fall.text, fall.muster);
        ergaenzeMonatUndTag(dm, DatumBereichsGrenze::waehle(fall.anfang));
        EXPECT_EQ(fall.text2, dm.text) << fall.text;
        EXPECT_EQ(fall.muster2, dm.muster) << fall.text;
    }
    EXPECT_EQ("01", DatumBereichsGrenze::Anfang.getMonatText());
    EXPECT_EQ("12", DatumBereichsGrenze::Ende.getMonatText());
    EXPECT_EQ(1, DatumBereichsGrenze::waehle(false).getWert());
}

// Callers of these parsers get a date in each case, if need be one that is no date, where the
// strict parser would throw.
TEST(DatumMusterTest, PartialParsesNeverThrow) {
    // The year in the text wins over the 2000 passed in; the boundary fills in the rest.
    EXPECT_EQ(date(2018, 12, 31),
              parseTeilDatum(DatumMitMuster("2018", "yyyy"), DatumBereichsGrenze::Ende, 2000));
    // With nothing to read, the year comes from the argument and day and month from the boundary.
    EXPECT_EQ(date(2018, 1, 1),
              parseTeilDatum(DatumMitMuster("", ""), DatumBereichsGrenze::Anfang, 2018));
    EXPECT_EQ(date(2018, 1, 1), parseDatumMitJahr(DatumMitMuster("01.01.", "dd.MM."), 2018));
    EXPECT_EQ(date(2018, 12, 31), parseDatumMitJahr(DatumMitMuster("31.12.", "dd.MM."), 2018));
    // The year passed in decides: 2019 has no 29 February.
    EXPECT_TRUE(parseDatumMitJahr(DatumMitMuster("29.02.", "dd.MM."), 2019).is_not_a_date());
    EXPECT_TRUE(parseDatumMitJahr(DatumMitMuster("01/01/", "dd.MM."), 2019).is_not_a_date());
    // Both 39 and 19 pass the digit ranges of the expression and fail only as values. Boost stores
    // not_a_date_time as the second-highest unsigned 32-bit number, which reads as -2 when signed.
    EXPECT_EQ(-2, static_cast<std::int32_t>(
                      parseDatumMitJahr(DatumMitMuster("39.19.", "dd.MM."), 2018).day_number()));
}

// Stands in for the clock so that the two-digit years below do not depend on the day of the run.
std::int32_t jahr2019() { return 2019; }

TEST(DatumMusterTest, FixedPositionValidityWithTheCurrentYear) {
    // The setter returns the source it replaces, which is kept to be put back at the end.
    const JahresQuelle vorher = setzeJahresQuelle(&jahr2019);
    const struct {
        const char* text;
        const char* muster;
        bool gueltig;
    } faelle[] = {
        {"191231", "yyMMdd", true},
        {"001219", "ddMMyy", false},
        // 1920 and 2020 are both leap years; "20" reads as 1920 in 2019.
        {"290220", "ddMMyy", true},
        {"290219", "ddMMyy", false},
        {"290200", "ddMMyy", true},
        {"1912", "yyMM", true},
        {"1913", "yyMM", false},
        {"19123", "yyMMdd", false},
        {"1a1231", "yyMMdd", false},
        {"31", "dd", false},
        {"20181231", "yyyyMMdd", true},
        {"29021900", "ddMMyyyy", false},
        {"29022000", "ddMMyyyy", true},
        {"31042018", "ddMMyyyy", false},
        // Without a year (and for year 0) the 29th of February stays valid.
        {"2902", "ddMM", true},
        {"3002", "ddMM", false},
        {"29020000", "ddMMyyyy", true},
        {"abc", "xyz", false},
    };
    // EXPECT_EQ carries on after a failed case, so the original year source is still restored
    // below.
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.gueltig, istDatumGueltig(fall.text, fall.muster)) << fall.text;
    }
    EXPECT_EQ(2019, aktuellesJahr());
    // The restore has to come before the last check, which compares with the system clock.
    setzeJahresQuelle(vorher);
    EXPECT_EQ(static_cast<std::int32_t>(boost::gregorian::day_clock::local_day().year()),
              aktuellesJahr());
}

}  // namespace
