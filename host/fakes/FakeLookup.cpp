/*
 * Fills the inherited reference tables with a small fixed data set when constructed. Most tables
 * are keyed by the two-digit Land number, the offices by a four-digit number that starts with it,
 * so office 2801 belongs to Land 28. A Land needs matching entries in several tables to be
 * complete. Tests may change the tables afterwards.
 */
#include "host/fakes/FakeLookup.h"

#include <utility>

namespace kelo {
namespace host {
namespace {

// The arguments do not follow the printed order: the office group is printed first but passed
// second. All three are ints, so a swap would still compile.
FakeFormatierung makeFormatierung(int gruppe2, int finanzamt, int gruppe3, const std::string& t1,
                              const std::string& t2) {
    FakeFormatierung record;
    record.stellenGruppe2 = gruppe2;
    record.stellenFinanzamt = finanzamt;
    record.stellenGruppe3 = gruppe3;
    record.trenner1 = t1;
    record.trenner2 = t2;
    return record;
}

FakePruefziffernverfahren makeVerfahren(const std::string& name, std::vector<int> faktoren,
                                    std::vector<int> summanden) {
    FakePruefziffernverfahren record;
    record.name = name;
    record.faktoren = std::move(faktoren);
    record.summanden = std::move(summanden);
    return record;
}

}  // namespace

FakeHostLookup::FakeHostLookup() {
    finanzaemter[1101] = Finanzamt{"Finanzamt Spreeufer", "", "Uferweg 1", "10001", "Spreeufer"};
    finanzaemter[2801] = Finanzamt{"Finanzamt Neckarhalde", "Aussenstelle Nord", "Hauptstrasse 12",
                                   "70001", "Neckarhalde"};
    finanzaemter[2802] = Finanzamt{"Finanzamt Rebenhang", "", "Kelterweg 3", "70002", "Rebenhang"};
    finanzaemter[5101] = Finanzamt{"Finanzamt Rheinaue", "", "Am Deich 7", "50001", "Rheinaue"};
    finanzaemter[9101] = Finanzamt{"Finanzamt Isarwinkel", "", "Brueckenplatz 2", "80001",
                                   "Isarwinkel"};
    finanzaemter[9201] = Finanzamt{"Finanzamt Donaugrund", "", "Schiffslaende 5", "90001",
                                   "Donaugrund"};

    laender = {{11, "BE"}, {28, "BW"}, {51, "NW"}, {91, "BY"}, {92, "BY"}};

    // Two office digits, then groups of three and four, give FF/BBB/BBBB; the check digit P is not
    // counted in the last group.
    formatierungen[11] = makeFormatierung(3, 2, 4, "/", "/");
    formatierungen[28] = makeFormatierung(4, 2, 3, "", "/");
    formatierungen[51] = makeFormatierung(4, 3, 3, "/", "/");
    formatierungen[91] = makeFormatierung(3, 3, 4, "/", "/");
    // Copies the record, so Land 91 must be filled first; later changes to 91 do not reach 92.
    formatierungen[92] = formatierungen[91];

    // Factors and summands both have twelve entries and belong together by position. Zeros stand
    // for a method without summands.
    const std::vector<int> keineSummanden(12, 0);
    verfahren[11] = makeVerfahren("modifiziertes 11er-Verfahren", {0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2},
                              keineSummanden);
    verfahren[28] = makeVerfahren("2er-Verfahren", {0, 0, 2, 1, 0, 2, 1, 2, 1, 2, 1, 2},
                              {0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1});
    verfahren[51] = makeVerfahren("11er-Verfahren-NRW", {3, 2, 1, 7, 0, 6, 5, 4, 3, 2, 1, 7},
                              keineSummanden);
    verfahren[91] = makeVerfahren("11er-Verfahren", {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2},
                              keineSummanden);
    verfahren[92] = verfahren[91];

    // Four fixed digits and nine free ones match 13-digit numbers. Office 9199 is not in the
    // office table, and Land 92 gets no pattern.
    negativmuster[91] = {{"9199[0-9]{9}", "Testfinanzamt"}};

    laenderkuerzel = {"AT", "BE", "CH", "DE", "DK", "FR", "IT", "LU", "NL", "PL"};
    telenummerSperrliste = {"KZ", "SA", "SS"};
}

}  // namespace host
}  // namespace kelo
