// Each rule family on declarations built from its condition: one on which the rule reports and
// one on which it stays silent, run through the full validation on the real metadata, formats
// and verifiers. A reporting rule gives exactly one finding with its number, report field, kind
// and message; the findings of the other rules are not looked at here.

#include "ruleset_50_2018/tests/RegelTestHilfen.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kelo_50_2018_test {
namespace {

using boost::gregorian::date;

// One case: the rule under test, the field values as they would be entered (decimal comma, no
// thousands separator), whether the rule must report, and the date the rules take as today.
struct Fall {
    const char* regel;
    std::vector<std::pair<const char*, const char*>> werte;
    bool meldet;
    date heute;
};

// GoogleTest finds this function through the namespace of Fall and uses it to print the parameter,
// so a failure shows the rule and its values instead of raw bytes. It has to stay in the same
// namespace as the struct.
void PrintTo(const Fall& f, std::ostream* os) {
    *os << f.regel << (f.meldet ? " meldet bei" : " schweigt bei");
    for (const auto& w : f.werte) {
        *os << " " << w.first << "=" << w.second;
    }
}

// Most cases do not depend on the date and take this one, the same day that modus() uses by
// default.
const date SOMMER_2018(2018, 6, 1);

// Builds a case in which the rule must report exactly once. Its counterpart below builds one in
// which it must stay silent; the two differ in the flag alone.
Fall meldet(const char* regel, std::vector<std::pair<const char*, const char*>> werte, date heute = SOMMER_2018) {
    return Fall{regel, std::move(werte), true, heute};
}
Fall schweigt(const char* regel, std::vector<std::pair<const char*, const char*>> werte, date heute = SOMMER_2018) {
    return Fall{regel, std::move(werte), false, heute};
}

// The message as the sink receives it: each "$id@-2@1@1$" reference replaced by the field's
// path between two "$" (the test data's path text is "Pfad:" and the identifier's name).
std::string aufgeloest(const std::string& meldung) {
    // "$AbsName@-2@1@1$" is cut at its two "$" signs, the part before the first "@" gives the id
    // AbsName, and pfadVon() supplies the path. The "$" signs must come in pairs. Text without any
    // is returned unchanged, and an id that is not in the field table throws.
    std::string ergebnis;
    std::string::size_type pos = 0;
    for (;;) {
        const std::string::size_type a = meldung.find('$', pos);
        if (a == std::string::npos) {
            return ergebnis + meldung.substr(pos);
        }
        const std::string::size_type b = meldung.find('$', a + 1);
        const std::string referenz = meldung.substr(a + 1, b - a - 1);
        ergebnis += meldung.substr(pos, a - pos) + "$Pfad:" + pfadVon(referenz.substr(0, referenz.find('@'))) + "$";
        // The search goes on behind the closing "$"; starting on it would take it for the opening
        // sign of the next reference.
        pos = b + 1;
    }
}

class RegelVerhalten : public ::testing::TestWithParam<Fall> {};

// Runs one case with kind 2, so that error and hint rules are both reached, and keeps the findings
// of the rule under test. Other rules usually report on such sparse declarations as well, which is
// why the total number of findings is not checked.
TEST_P(RegelVerhalten, MeldetGenauDannEinmalMitNummerFeldUndMeldung) {
    const Fall& fall = GetParam();
    Erklaerung erklaerung;
    for (const auto& w : fall.werte) {
        erklaerung.setze(w.first, w.second);
    }
    const auto befunde = befundeVon(pruefeAlles(erklaerung, 2, fall.heute), fall.regel);
    if (!fall.meldet) {
        // The message is streamed only when the expectation fails, that is when there is at least
        // one finding, so front() is not reached on an empty list.
        EXPECT_TRUE(befunde.empty()) << befunde.front().text;
        return;
    }
    // This has to be an ASSERT, because the lines below read befunde[0].
    ASSERT_EQ(1u, befunde.size());
    const kelo_50_2018::RegelEintrag& r = regel(fall.regel);
    // The expected values come from the rule's table entry, so a case states only whether the rule
    // reports. The entry holds a field id and a text with references, while the finding holds a
    // path and resolved text; both are converted before comparing.
    EXPECT_EQ(r.art == tarvekrules_35_0::REGELART_FEHLER, befunde[0].fehler);
    EXPECT_EQ(r.nummer, befunde[0].fehlerId);
    EXPECT_EQ(pfadVon(r.feld), befunde[0].feld);
    EXPECT_EQ(aufgeloest(r.meldung), befunde[0].text);
    EXPECT_EQ(tarvekrules_35_0::WERT_FEHLER, befunde[0].kategorie);
}

// An empty declaration runs only the root block, so a rule that reports on {} has to stand there.
// Vorsatzdaten_Zeitraum_VZ is silent without a value, which is left to the mandatory-field rule;
// "2018" and "201805" pass, while "2017", "2019" and "0000" are reported. The kind in ordNrArt is
// case-sensitive: "S" without StNr is reported, "s" is not. "O" is the reverse of "S" and is
// reported when StNr is given.
INSTANTIATE_TEST_SUITE_P(Vorsatz, RegelVerhalten, ::testing::Values(
    meldet("Vorsatzdaten_AbsName_Pflichtfeld_kelo", {}),
    schweigt("Vorsatzdaten_AbsName_Pflichtfeld_kelo", {{"AbsName", "Muster GmbH"}}),
    meldet("Vorsatzdaten_vorgang_Pflichtfeld_kelo", {{"AbsName", "Muster GmbH"}}),
    meldet("Vorsatzdaten_Zeitraum_Pflichtfeld", {}),
    schweigt("Vorsatzdaten_Zeitraum_VZ", {}),
    schweigt("Vorsatzdaten_Zeitraum_VZ", {{"Zeitraum", "2018"}}),
    meldet("Vorsatzdaten_Zeitraum_VZ", {{"Zeitraum", "2017"}}),
    schweigt("Vorsatzdaten_Zeitraum_VZ", {{"Zeitraum", "201805"}}),
    meldet("Vorsatzdaten_Zeitraum_VZ", {{"Zeitraum", "2019"}}),
    meldet("Vorsatzdaten_Zeitraum_VZ", {{"Zeitraum", "0000"}}),
    meldet("Vorsatzdaten_ordNrArt_NeuaufnahmeStNr", {{"ordNrArt", "O"}, {"StNr", "1127012345671"}}),
    schweigt("Vorsatzdaten_ordNrArt_NeuaufnahmeStNr", {{"ordNrArt", "O"}}),
    schweigt("Vorsatzdaten_ordNrArt_NeuaufnahmeStNr", {{"ordNrArt", "S"}, {"StNr", "1127012345671"}}),
    meldet("Vorsatzdaten_ordNrArt_Steuernummer", {{"ordNrArt", "S"}}),
    schweigt("Vorsatzdaten_ordNrArt_Steuernummer", {{"ordNrArt", "S"}, {"StNr", "1127012345671"}}),
    schweigt("Vorsatzdaten_ordNrArt_Steuernummer", {{"ordNrArt", "s"}}),
    meldet("Vorsatzdaten_ID_nicht_erlaubt_kelo", {{"ID", "12345678911"}}),
    schweigt("Vorsatzdaten_ID_nicht_erlaubt_kelo", {{"AbsName", "Muster GmbH"}}),
    meldet("Vorsatzdaten_IDEhefrau_nicht_erlaubt_kelo", {{"IDEhefrau", "12345678911"}})));

// In USt_30348_UN the total 100,00 must equal 60,00 + 40,00, and one cent more in a part is
// reported. A part that is not given counts as zero, and "100" equals "100,00", because amounts
// are compared as numbers. For USt_30612_UN a 3201001 beginning with CH, SM or MC needs 3201002
// beside it, whereas DE does not and lower-case "ch" is not recognised. The rule also reports
// 3201002 given without 3201001.
INSTANTIATE_TEST_SUITE_P(AnlageUN, RegelVerhalten, ::testing::Values(
    schweigt("USt_30348_UN", {{"3202102", "100,00"}, {"3201902", "60,00"}, {"3202002", "40,00"}}),
    meldet("USt_30348_UN", {{"3202102", "100,00"}, {"3201902", "60,00"}, {"3202002", "40,01"}}),
    schweigt("USt_30348_UN", {{"3202102", "100,00"}, {"3201902", "100"}}),
    meldet("USt_30418_UN", {{"3201902", "60,00"}}),
    schweigt("USt_30418_UN", {{"3201902", "60,00"}, {"3202102", "60,00"}}),
    meldet("USt_30545_UN", {{"3010602", "60,00"}}),
    meldet("USt_30950_UN", {{"3202102", "60,00"}}),
    meldet("USt_30610_UN", {{"3200902", "1234567"}, {"3201002", "COBADEFFXXX"}}),
    schweigt("USt_30610_UN", {{"3200902", "1234567"}}),
    meldet("USt_30612_UN", {{"3201001", "CH9300762011623852957"}}),
    meldet("USt_30612_UN", {{"3201001", "SM86U0322509800000000270100"}}),
    meldet("USt_30612_UN", {{"3201001", "MC5811222000010123456789030"}}),
    schweigt("USt_30612_UN", {{"3201001", "CH9300762011623852957"}, {"3201002", "UBSWCHZH80A"}}),
    schweigt("USt_30612_UN", {{"3201001", "DE89370400440532013000"}}),
    schweigt("USt_30612_UN", {{"3201001", "ch9300762011623852957"}}),
    meldet("USt_30612_UN", {{"3201002", "COBADEFFXXX"}}),
    meldet("USt_30613_UN", {{"3201001", "DE89370400440532013000"}}),
    schweigt("USt_30613_UN", {{"3201001", "DE89370400440532013000"}, {"3200901", "Bank"}}),
    meldet("USt_30614_UN", {{"3200901", "Bank"}}),
    schweigt("USt_30614_UN", {{"3200901", "Bank"}, {"3200905", "Muster"}}),
    meldet("USt_30615_UN", {{"3200904", "X"}, {"3200905", "Muster"}}),
    schweigt("USt_30615_UN", {{"3200904", "X"}}),
    meldet("USt_30674_UN", {{"3201301", "X"}, {"3201501", "Name"}, {"3201601", "Strasse 1"}}),
    schweigt("USt_30674_UN", {{"3201301", "X"}, {"3201501", "Name"}, {"3201601", "Strasse 1"}, {"3201402", "1 Ort"}}),
    meldet("USt_30680_UN", {{"3201601", "Strasse 1"}}),
    schweigt("USt_30680_UN", {{"3201601", "Strasse 1"}, {"3201401", "X"}}),
    meldet("USt_30673_UN", {{"3200901", "Bank"}}),
    schweigt("USt_30673_UN", {{"3200901", "Bank"}, {"3201101", "2"}}),
    schweigt("USt_30673_UN", {{"3000901", "Muster"}})));

// USt_30081 compares two date ranges. After 01.01-30.06 a second range from 01.06 is reported, one
// from 01.07 is not, and neither is one that starts on 30.06, the last day of the first. USt_30089
// depends on the current date: it still reports on 31 December 2018 and is silent from 1 January
// 2019. USt_30676 reports only the full year 01.01-31.12; a range one day shorter at either end
// passes.
INSTANTIATE_TEST_SUITE_P(AllgemeineAngaben, RegelVerhalten, ::testing::Values(
    meldet("USt_30081", {{"3001401", "01.01-30.06"}, {"3001501", "01.06-31.12"}}),
    schweigt("USt_30081", {{"3001401", "01.01-30.06"}, {"3001501", "01.07-31.12"}}),
    schweigt("USt_30081", {{"3001401", "01.01-30.06"}, {"3001501", "30.06-31.12"}}),
    meldet("USt_30086", {{"3001501", "01.07-31.12"}}),
    meldet("USt_30087", {{"3001402", "1"}}),
    schweigt("USt_30087", {{"3001402", "1"}, {"3200901", "Bank"}}),
    meldet("USt_30088", {{"3200901", "Bank"}}),
    schweigt("USt_30088", {{"3200901", "Bank"}, {"3001402", "1"}}),
    meldet("USt_30089", {{"3000901", "Muster"}}),
    meldet("USt_30089", {{"3000901", "Muster"}}, date(2018, 12, 31)),
    schweigt("USt_30089", {{"3000901", "Muster"}}, date(2019, 1, 1)),
    schweigt("USt_30089", {{"3000901", "Muster"}, {"3001501", "01.07-31.12"}}),
    schweigt("USt_30089", {{"3200901", "Bank"}}),
    meldet("USt_30675", {}),
    meldet("USt_30675", {{"3000901", "Muster"}, {"3001101", "Strasse 1"}}),
    schweigt("USt_30675", {{"3000901", "Muster"}, {"3001101", "Strasse 1"}, {"3001201", "12345 Ort"}}),
    meldet("USt_30676", {{"3001401", "01.01-31.12"}}),
    schweigt("USt_30676", {{"3001401", "01.01-30.12"}}),
    schweigt("USt_30676", {{"3001401", "02.01-31.12"}}),
    meldet("USt_30917", {{"3002202", "Text"}}),
    schweigt("USt_30917", {{"3002202", "Text"}, {"3002201", "1"}}),
    meldet("USt_30131", {{"3102805", "10,00"}}),
    meldet("USt_30354", {{"3102904", "100,00"}, {"3102805", "100,01"}}),
    schweigt("USt_30354", {{"3102904", "100"}, {"3102805", "100,00"}}),
    meldet("USt_30404", {{"3102805", "100,00"}}),
    meldet("USt_30801", {{"3102904", "100,00"}})));

// USt_30636 allows a difference of 10,00 in both directions: 500,00 - 100,00 = 400,00, so 410,00
// passes while 410,01 and 389,99 are reported. USt_30638 has no such margin: 400,00 - 100,00
// against 300,01 is reported, and a negative result is valid, as -50,00 - 100,00 = -150,00. An
// amount of 0,00 counts as given, so it silences USt_30070 but is enough to trigger USt_30905.
// USt_30270 stays silent if one side is missing; that case belongs to USt_30490.
INSTANTIATE_TEST_SUITE_P(Berechnungsschema, RegelVerhalten, ::testing::Values(
    meldet("USt_30070", {}),
    schweigt("USt_30070", {{"3011101", "0,00"}}),
    meldet("USt_30620", {}),
    meldet("USt_30915", {}),
    schweigt("USt_30915", {{"3011301", "0"}}),
    meldet("USt_30180", {{"3101501", "10,00"}}),
    meldet("USt_30490", {{"3009401", "10,00"}}),
    schweigt("USt_30490", {{"3009401", "10,00"}, {"3101501", "10,00"}}),
    schweigt("USt_30270", {{"3009401", "1000"}, {"3101501", "1000,00"}}),
    meldet("USt_30270", {{"3009401", "1000,00"}, {"3101501", "1000,01"}}),
    schweigt("USt_30270", {{"3009401", "1000,00"}}),
    meldet("USt_30452", {{"3009201", "0,00"}}),
    meldet("USt_30225", {{"3202102", "5,00"}}),
    meldet("USt_30313", {{"3202102", "5,00"}, {"3010602", "5,01"}}),
    meldet("USt_30540", {{"3009602", "5,00"}}),
    schweigt("USt_30630", {{"3009801", "100,00"}, {"3009201", "100,00"}}),
    meldet("USt_30630", {{"3009801", "100,00"}, {"3009201", "60,00"}, {"3009401", "30,00"}}),
    schweigt("USt_30632", {{"3010201", "40,00"}, {"3009801", "100,00"}, {"3009901", "60,00"}}),
    meldet("USt_30632", {{"3010201", "100,00"}, {"3009801", "100,00"}, {"3009901", "60,00"}}),
    schweigt("USt_30636", {{"3010601", "500,00"}, {"3010602", "100,00"}, {"3011101", "410,00"}}),
    meldet("USt_30636", {{"3010601", "500,00"}, {"3010602", "100,00"}, {"3011101", "410,01"}}),
    meldet("USt_30636", {{"3010601", "500,00"}, {"3010602", "100,00"}, {"3011101", "389,99"}}),
    meldet("USt_30638", {{"3011101", "400,00"}, {"3011301", "100,00"}, {"3011401", "300,01"}}),
    schweigt("USt_30638", {{"3011101", "-50,00"}, {"3011301", "100,00"}, {"3011401", "-150,00"}}),
    meldet("USt_30905", {{"3009801", "0,00"}}),
    schweigt("USt_30910", {{"3011101", "0,00"}}),
    meldet("USt_30910", {{"3011101", "5,00"}}),
    meldet("USt_30911", {{"3011401", "0,00"}}),
    meldet("USt_30912", {{"3009502", "1,00"}}),
    meldet("USt_30913", {{"3009901", "1,00"}}),
    meldet("USt_30914", {{"3010501", "1,00"}}),
    schweigt("USt_30914", {{"3010501", "1,00"}, {"3010601", "1,00"}})));

// All cases test one rule around 3011101 and 3011401. It is silent if neither is given or both are
// 0,00, but reports if just one of them is given with 0,00. With 500,00 in both it reports until a
// further field is added that it accepts: 3105602, 3007301, 3202905 and 3104502 do, 3006001 and
// 3104601 do not. 3000601 alone is reported, yet passes beside two zero amounts.
INSTANTIATE_TEST_SUITE_P(Besteuerungsgrundlagen, RegelVerhalten, ::testing::Values(
    schweigt("USt_30449", {}),
    schweigt("USt_30449", {{"3011101", "0,00"}, {"3011401", "0,00"}}),
    meldet("USt_30449", {{"3011101", "0,00"}}),
    meldet("USt_30449", {{"3011401", "0,00"}}),
    meldet("USt_30449", {{"3011101", "500,00"}, {"3011401", "500,00"}}),
    meldet("USt_30449", {{"3000601", "1"}}),
    schweigt("USt_30449", {{"3011101", "500,00"}, {"3011401", "500,00"}, {"3105602", "100"}}),
    schweigt("USt_30449", {{"3011101", "500,00"}, {"3011401", "500,00"}, {"3007301", "1"}}),
    schweigt("USt_30449", {{"3011101", "500,00"}, {"3011401", "500,00"}, {"3202905", "7"}}),
    schweigt("USt_30449", {{"3011101", "0,00"}, {"3011401", "0,00"}, {"3000601", "1"}}),
    meldet("USt_30449", {{"3011101", "500,00"}, {"3011401", "500,00"}, {"3006001", "10,00"}}),
    meldet("USt_30449", {{"3011101", "500,00"}, {"3011401", "500,00"}, {"3104601", "10"}}),
    schweigt("USt_30449", {{"3011101", "500,00"}, {"3011401", "500,00"}, {"3104502", "10"}})));

// USt_30345 checks a sum: 60 + 40 = 100 passes and 60 + 39 is reported. If a total stands without
// its parts, the sum rule can stay silent and leave the case to another: 3104601 alone triggers
// USt_30805 but not USt_30346. A total of "0" without parts is still reported by USt_30804, so it
// is presence that counts there, not the amount.
INSTANTIATE_TEST_SUITE_P(SteuerfreieUndErgaenzendeAngaben, RegelVerhalten, ::testing::Values(
    schweigt("USt_30345", {{"3104201", "100"}, {"3103801", "60"}, {"3104101", "40"}}),
    meldet("USt_30345", {{"3104201", "100"}, {"3103801", "60"}, {"3104101", "39"}}),
    meldet("USt_30805", {{"3104601", "100"}}),
    schweigt("USt_30346", {{"3104601", "100"}}),
    meldet("USt_30416", {{"3104401", "100"}}),
    meldet("USt_30804", {{"3104201", "0"}}),
    meldet("USt_30807", {{"3105602", "0"}}),
    schweigt("USt_30807", {{"3105601", "10"}})));

// The tax may differ from rate times base by up to 1,00 in either direction. At 19 % of 1000 that
// is 189,00 to 191,00, so 191,01 and 188,99 are reported, and the same distance holds for a
// negative base. A base of 0 still allows a tax of 0,90. USt_30314 adds signed amounts without a
// margin: 1900,00 - 100,00 = 1800,00 passes. USt_30916 needs a base other than zero and a tax that
// is given as 0,00; a missing tax is the business of USt_30091.
INSTANTIATE_TEST_SUITE_P(SteuerpflichtigeLieferungen, RegelVerhalten, ::testing::Values(
    schweigt("USt_30639", {{"3003303", "1000"}, {"3003304", "190,00"}}),
    schweigt("USt_30639", {{"3003303", "1000"}, {"3003304", "191,00"}}),
    meldet("USt_30639", {{"3003303", "1000"}, {"3003304", "191,01"}}),
    meldet("USt_30639", {{"3003303", "1000"}, {"3003304", "188,99"}}),
    schweigt("USt_30639", {{"3003303", "-1000"}, {"3003304", "-190,00"}}),
    schweigt("USt_30639", {{"3003303", "1000"}}),
    schweigt("USt_30646", {{"3005003", "1000"}, {"3005004", "84,00"}}),
    meldet("USt_30646", {{"3005003", "1000"}, {"3005004", "84,01"}}),
    // 8.3 % of 13 is 1.079: exact, 2.08 lies 1.001 away; a product rounded to cents would pass it.
    meldet("USt_30646", {{"3005003", "13"}, {"3005004", "2,08"}}),
    schweigt("USt_30646", {{"3005003", "13"}, {"3005004", "2,07"}}),
    schweigt("USt_30642", {{"3004401", "0"}, {"3004402", "0,90"}}),
    meldet("USt_30642", {{"3004401", "100"}, {"3004402", "8,01"}}),
    meldet("USt_30916", {{"3005001", "500"}, {"3005002", "0,00"}}),
    schweigt("USt_30916", {{"3005001", "0"}, {"3005002", "0,00"}}),
    schweigt("USt_30916", {{"3005001", "500"}}),
    meldet("USt_30091", {{"3005001", "500"}}),
    schweigt("USt_30091", {{"3005001", "500"}, {"3005002", "0,00"}}),
    meldet("USt_30649", {{"3003303", "0"}}),
    schweigt("USt_30314", {{"3006001", "1900,00"}, {"3003304", "1900,00"}}),
    meldet("USt_30314", {{"3006001", "1900,01"}, {"3003304", "1900,00"}}),
    schweigt("USt_30314", {{"3006001", "1800,00"}, {"3003304", "1900,00"}, {"3102901", "-100,00"}}),
    meldet("USt_30364", {{"3005901", "0,00"}}),
    meldet("USt_30900", {{"3006001", "1,00"}}),
    meldet("USt_30142", {{"3006001", "1,00"}}),
    meldet("USt_30232", {{"3006001", "1,00"}, {"3009201", "2,00"}})));

// The sum rules here have no margin: 200,00 + 300,00 against 499,99 is reported by USt_30321, and
// 700,00 + 300,00 against 1000,01 by USt_30317. Rules that compare two places for the same amount
// are as strict, as 1200,00 against 1200,01 shows for USt_30250. In USt_30925 the entry "1" in
// 3007601 asks for an amount, and 3008702 satisfies it.
INSTANTIATE_TEST_SUITE_P(VorsteuerUndBerichtigung, RegelVerhalten, ::testing::Values(
    meldet("USt_30160", {{"3008901", "1,00"}}),
    meldet("USt_30170", {{"3008902", "1,00"}}),
    meldet("USt_30250", {{"3008901", "1200,00"}, {"3010001", "1200,01"}}),
    schweigt("USt_30321", {{"3008901", "500,00"}, {"3008701", "200,00"}, {"3008803", "300,00"}}),
    meldet("USt_30321", {{"3008901", "499,99"}, {"3008701", "200,00"}, {"3008803", "300,00"}}),
    meldet("USt_30902", {{"3008901", "1,00"}}),
    meldet("USt_30381", {{"3008804", "1,00"}}),
    meldet("USt_30925", {{"3007601", "1"}}),
    schweigt("USt_30925", {{"3007601", "1"}, {"3008702", "1,00"}}),
    meldet("USt_30926", {{"3008702", "1,00"}}),
    meldet("USt_30927", {{"3008501", "1"}, {"3008701", "1,00"}}),
    meldet("USt_30930", {{"3008803", "1,00"}}),
    meldet("USt_30150", {{"3006901", "1,00"}}),
    meldet("USt_30240", {{"3006901", "840,50"}, {"3009901", "840,00"}}),
    schweigt("USt_30317", {{"3006901", "1000,00"}, {"3006201", "700,00"}, {"3006401", "300,00"}}),
    meldet("USt_30317", {{"3006901", "1000,01"}, {"3006201", "700,00"}, {"3006401", "300,00"}}),
    meldet("USt_30367", {{"3006801", "0,00"}}),
    meldet("USt_30901", {{"3006901", "1,00"}})));

// A turnover of "0" in 3002401 already counts as given, so USt_30705 reports beside it. The silent
// cases mark which neighbouring fields are exempt: 3006701 for USt_30705, 3007803 for USt_30715
// and 3008902 for USt_30725. USt_30710 and USt_30715 carry the same message, so their findings are
// told apart by the rule path that befundeVon() compares.
INSTANTIATE_TEST_SUITE_P(Kleinunternehmer, RegelVerhalten, ::testing::Values(
    meldet("USt_30700", {{"3002301", "10000"}, {"3102801", "5"}}),
    schweigt("USt_30700", {{"3102801", "5"}}),
    meldet("USt_30705", {{"3002401", "0"}, {"3006801", "1,00"}}),
    schweigt("USt_30705", {{"3002401", "0"}, {"3006701", "1,00"}}),
    meldet("USt_30710", {{"3002401", "100"}, {"3007801", "X"}}),
    meldet("USt_30715", {{"3002401", "100"}, {"3007802", "X"}}),
    schweigt("USt_30715", {{"3002401", "100"}, {"3007803", "X"}}),
    meldet("USt_30725", {{"3002401", "100"}, {"3008901", "1,00"}}),
    schweigt("USt_30725", {{"3002401", "100"}, {"3008902", "1,00"}}),
    meldet("USt_30760", {{"3002301", "100"}, {"3200901", "Bank"}}),
    schweigt("USt_30760", {{"3200901", "Bank"}})));

// Bases that are not round show that the product is not rounded: 19 % of 1001 is 190,19, so 191,19
// passes and 191,20 is reported. The margin works downwards too: 7 % of 15 is 1,05, so 0,05 passes
// and 0,04 is reported. In USt_30356 a missing part counts as zero, hence 19,00 alone does not
// make up 30,00. USt_30800 still reports when 3100901 is added, so that field does not count as a
// part of the total.
INSTANTIATE_TEST_SUITE_P(SteuerschuldnerUndErwerbe, RegelVerhalten, ::testing::Values(
    meldet("USt_30137", {{"3102206", "1,00"}}),
    schweigt("USt_30666", {{"3102505", "1000"}, {"3102506", "191,00"}}),
    meldet("USt_30666", {{"3102505", "1000"}, {"3102506", "191,01"}}),
    schweigt("USt_30666", {{"3102505", "1001"}, {"3102506", "191,19"}}),
    meldet("USt_30666", {{"3102505", "1001"}, {"3102506", "191,20"}}),
    schweigt("USt_30358", {{"3102601", "500,00"}, {"3102206", "300,00"}, {"3102504", "200,00"}}),
    meldet("USt_30358", {{"3102601", "500,00"}, {"3102206", "300,00"}, {"3102504", "199,99"}}),
    meldet("USt_30803", {{"3102601", "500,00"}}),
    meldet("USt_30408", {{"3102504", "1,00"}}),
    meldet("USt_30669", {{"3100902", "100"}}),
    meldet("USt_30115", {{"3101304", "1,00"}}),
    schweigt("USt_30656", {{"3100902", "2000"}, {"3100903", "381,00"}}),
    meldet("USt_30656", {{"3100902", "2000"}, {"3100903", "381,01"}}),
    schweigt("USt_30658", {{"3101301", "15"}, {"3101302", "0,05"}}),
    meldet("USt_30658", {{"3101301", "15"}, {"3101302", "0,04"}}),
    schweigt("USt_30342", {{"3101501", "100,00"}, {"3100903", "60,00"}, {"3101402", "40,00"}}),
    meldet("USt_30342", {{"3101501", "100,01"}, {"3100903", "60,00"}, {"3101402", "40,00"}}),
    meldet("USt_30800", {{"3101501", "100,00"}}),
    meldet("USt_30800", {{"3101501", "100,00"}, {"3100901", "100"}}),
    schweigt("USt_30661", {{"3102301", "1234"}, {"3102302", "87,38"}}),
    meldet("USt_30661", {{"3102301", "1234"}, {"3102302", "87,39"}}),
    schweigt("USt_30660", {{"3101701", "500"}, {"3101702", "96,00"}}),
    meldet("USt_30660", {{"3101701", "500"}, {"3101702", "93,99"}}),
    meldet("USt_30671", {{"3101702", "19,00"}}),
    meldet("USt_30125", {{"3102304", "1,00"}}),
    schweigt("USt_30356", {{"3102401", "30,00"}, {"3101702", "19,00"}, {"3102302", "11,00"}}),
    meldet("USt_30356", {{"3102401", "30,00"}, {"3101702", "19,00"}}),
    meldet("USt_30406", {{"3102304", "1,00"}}),
    meldet("USt_30802", {{"3102401", "30,00"}})));

}  // namespace
}  // namespace kelo_50_2018_test

namespace kelo_50_2018_test {
namespace {

// A field given with an empty value is not a missing field: the formal check reports it, and
// the rules that ask for the field's absence do not.
// The rules read only the occurrence without sub-area at indices (1, 1); a value elsewhere counts
// as absent.
TEST(AnderesVorkommen, ZaehltAlsFehlend) {
    // The same amount is stored in row 2, then in sub-area 1, and USt_30070 still reports the
    // field as missing. The third declaration is the control: at the default occurrence the amount
    // silences the rule, so the two findings before it come from the position and not from the
    // value.
    Erklaerung zeile2;
    zeile2.setze("3011101", "5,00", 2);
    EXPECT_EQ(1u, befundeVon(pruefeAlles(zeile2, 0), "USt_30070").size());
    Erklaerung usb1;
    usb1.setze("3011101", "5,00", 1, 1);
    EXPECT_EQ(1u, befundeVon(pruefeAlles(usb1, 0), "USt_30070").size());
    Erklaerung richtig;
    richtig.setze("3011101", "5,00");
    EXPECT_TRUE(befundeVon(pruefeAlles(richtig, 0), "USt_30070").empty());
}

// An empty string is still an entry in the data, so USt_30070, which asks for absence, stays
// silent. The formal check reports the field instead, exactly once and with the id "feldLeer".
// Path and regelName are both compared, because ordinary rules may report at the same field.
TEST(LeeresFeld, IstFormalerFehlerStattFehlendemFeld) {
    Erklaerung leer{{"3011101", ""}};
    const auto befunde = pruefeAlles(leer, 2);
    EXPECT_TRUE(befundeVon(befunde, "USt_30070").empty());
    int formal = 0;
    for (const auto& b : befunde) {
        if (b.feld == pfadVon("3011101") && b.regelName == "formalePruefung") {
            ++formal;
            EXPECT_EQ("feldLeer", b.fehlerId);
        }
    }
    EXPECT_EQ(1, formal);
}

}  // namespace
}  // namespace kelo_50_2018_test

namespace kelo_50_2018_test {
namespace {

// Every pair rule: of two fields that belong together exactly one is given.
struct Paar {
    // The order of the two fields does not matter to the test, since each is tried alone.
    const char* regel;
    const char* erstes;
    const char* zweites;
};

class Paarregel : public ::testing::TestWithParam<Paar> {};

TEST_P(Paarregel, MeldetNurWennGenauEinesDerFelderGegebenIst) {
    const Paar& p = GetParam();
    // The values fit the fields' formats, so the rule decides on presence and is not disturbed by
    // a value the formal check would reject.
    const std::string a = gueltigerWert(p.erstes), b = gueltigerWert(p.zweites);
    Erklaerung nurErstes{{p.erstes, a.c_str()}};
    Erklaerung nurZweites{{p.zweites, b.c_str()}};
    Erklaerung beide{{p.erstes, a.c_str()}, {p.zweites, b.c_str()}};
    // An empty declaration would run only the root block, and silence of a rule from another block
    // would then prove nothing. 3000901 is one of the values alleContainer() uses to fill a
    // container, and it belongs to none of the pairs.
    Erklaerung keines{{"3000901", "Muster GmbH"}};
    EXPECT_EQ(1u, befundeVon(pruefeAlles(nurErstes, 0), p.regel).size());
    EXPECT_EQ(1u, befundeVon(pruefeAlles(nurZweites, 0), p.regel).size());
    EXPECT_TRUE(befundeVon(pruefeAlles(beide, 0), p.regel).empty());
    EXPECT_TRUE(befundeVon(pruefeAlles(keines, 0), p.regel).empty());
}

// The rule name becomes the suffix of the test name. GoogleTest requires these suffixes to be
// unique and made of letters, digits and underscores, so a rule can be listed only once here.
INSTANTIATE_TEST_SUITE_P(
    AllePaarregeln, Paarregel,
    ::testing::Values(Paar{"USt_30917", "3002201", "3002202"}, Paar{"USt_30131", "3102804", "3102805"},
                      Paar{"USt_30091", "3005001", "3005002"}, Paar{"USt_30101", "3005301", "3005302"},
                      Paar{"USt_30113", "3005701", "3005702"}, Paar{"USt_30649", "3003303", "3003304"},
                      Paar{"USt_30650", "3003405", "3003406"}, Paar{"USt_30651", "3003505", "3003506"},
                      Paar{"USt_30652", "3004401", "3004402"}, Paar{"USt_30653", "3003703", "3003704"},
                      Paar{"USt_30654", "3003803", "3003804"}, Paar{"USt_30655", "3005003", "3005004"},
                      Paar{"USt_30137", "3102205", "3102206"}, Paar{"USt_30138", "3102203", "3102204"},
                      Paar{"USt_30139", "3102307", "3102308"}, Paar{"USt_30143", "3102505", "3102506"},
                      Paar{"USt_30147", "3102503", "3102504"}, Paar{"USt_30115", "3101303", "3101304"},
                      Paar{"USt_30120", "3101401", "3101402"}, Paar{"USt_30669", "3100902", "3100903"},
                      Paar{"USt_30670", "3101301", "3101302"}, Paar{"USt_30125", "3102303", "3102304"},
                      Paar{"USt_30671", "3101701", "3101702"}, Paar{"USt_30672", "3102301", "3102302"}),
    [](const ::testing::TestParamInfo<Paar>& info) { return std::string(info.param.regel); });

// Every rate rule at base 1000: a tax that differs from rate x base by exactly 1 passes, by 1.01
// it is reported; the tax and the base must both be given.
struct Satz {
    // At 19 % the expected tax is 190,00, which gives 191,00 for the value that just passes and
    // 191,01 for the one that is reported. At 7 % the values are 71,00 and 71,01.
    const char* regel;
    const char* steuer;
    const char* basis;
    const char* genau1;   // rate x 1000 + 1
    const char* daneben;  // rate x 1000 + 1.01
};

class Steuersatzregel : public ::testing::TestWithParam<Satz> {};

// Base 1000 gives whole amounts even for the rate of 8.3 % (83,00), so the limit can be written
// exactly. Only the upper side is tested here; cases below the expected tax stand with the single
// rules above.
TEST_P(Steuersatzregel, ToleranzVonEinemEuroOhneRundung) {
    const Satz& s = GetParam();
    Erklaerung genau{{s.basis, "1000"}, {s.steuer, s.genau1}};
    Erklaerung daneben{{s.basis, "1000"}, {s.steuer, s.daneben}};
    // The tax that was reported beside its base must pass without it. If the missing base were
    // read as zero, 191,01 would lie far outside the margin and be reported.
    Erklaerung ohneBasis{{s.steuer, s.daneben}};
    EXPECT_TRUE(befundeVon(pruefeAlles(genau, 0), s.regel).empty());
    EXPECT_EQ(1u, befundeVon(pruefeAlles(daneben, 0), s.regel).size());
    EXPECT_TRUE(befundeVon(pruefeAlles(ohneBasis, 0), s.regel).empty());
}

// The tax field comes before the base, the reverse of most pairs listed above. With the two
// swapped, 1000 would be stored as the tax and 191,00 as the base, and the case meant to pass
// would be reported.
INSTANTIATE_TEST_SUITE_P(
    AlleSteuersatzregeln, Steuersatzregel,
    ::testing::Values(Satz{"USt_30639", "3003304", "3003303", "191,00", "191,01"},
                      Satz{"USt_30640", "3003406", "3003405", "191,00", "191,01"},
                      Satz{"USt_30641", "3003506", "3003505", "191,00", "191,01"},
                      Satz{"USt_30642", "3004402", "3004401", "71,00", "71,01"},
                      Satz{"USt_30643", "3003704", "3003703", "71,00", "71,01"},
                      Satz{"USt_30644", "3003804", "3003803", "71,00", "71,01"},
                      Satz{"USt_30646", "3005004", "3005003", "84,00", "84,01"},
                      Satz{"USt_30666", "3102506", "3102505", "191,00", "191,01"},
                      Satz{"USt_30656", "3100903", "3100902", "191,00", "191,01"},
                      Satz{"USt_30658", "3101302", "3101301", "71,00", "71,01"},
                      Satz{"USt_30660", "3101702", "3101701", "191,00", "191,01"},
                      Satz{"USt_30661", "3102302", "3102301", "71,00", "71,01"}),
    [](const ::testing::TestParamInfo<Satz>& info) { return std::string(info.param.regel); });

}  // namespace
}  // namespace kelo_50_2018_test
