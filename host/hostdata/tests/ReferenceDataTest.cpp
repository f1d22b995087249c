#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "host/hostdata/ReferenceData.h"

namespace {

using namespace kelo::host;

std::unique_ptr<ReferenceTables> parse(const std::string& text) {
    std::istringstream in(text);
    return parseReferenceData(in, "test.txt");
}

const char* const kSmallData =
    "# a replacement of our own\n"
    "[laender]\n"
    "12 | XX\n"
    "[formatierung]\n"
    "12 | 2 | 3 | 0 | 4 | 9 | \"-\" | \\. | \n"
    "[verfahren]\n"
    "12 | 11er-Verfahren | 0 0 5 4 0 3 2 7 6 5 4 3 |\n"
    "[finanzaemter]\n"
    "1234 | Finanzamt Probe | \"  Zusatz  \" | Weg 1 | 12345 | Probe\n"
    "[meldungen]\n"
    "10422 | \"eigener | Text\"\n";

TEST(ReferenceDataTest, BundledDataAnswersEveryLookupOfThePlugIn) {
    std::unique_ptr<ReferenceTables> data = loadBundledReferenceData();

    // Every Land prefix has a display form with 7 digits in groups 2 and 3
    // and a procedure with twelve factors and summands.
    ASSERT_GE(data->laender.size(), 16u);
    for (const auto& land : data->laender) {
        std::unique_ptr<kelo::plugin2::iface::IFormatierungDaten> form(
            data->getFormatierung(land.first));
        EXPECT_EQ(form->getStellenGruppe2() + form->getStellenGruppe3(), 7) << land.first;
        std::unique_ptr<kelo::plugin2::iface::IPruefziffernverfahrenDaten> verfahren(
            data->getPruefziffernverfahren(land.first, land.first * 100 + 1, 123));
        EXPECT_EQ(verfahren->getFaktoren().size(), 12u) << land.first;
        EXPECT_EQ(verfahren->getSummanden().size(), 12u) << land.first;
        EXPECT_FALSE(verfahren->getName().empty()) << land.first;
    }
    // All 16 Laender are there.
    std::set<std::string> kuerzel;
    for (const auto& land : data->laender) {
        kuerzel.insert(land.second);
    }
    EXPECT_EQ(kuerzel.size(), 16u);

    // Every office belongs to a known Land, is confirmed and has an address.
    for (const auto& amt : data->finanzaemter) {
        EXPECT_FALSE(data->getLandZuFinanzamt(amt.first / 100).empty()) << amt.first;
        EXPECT_TRUE(data->istFinanzamtBekannt(amt.first));
        std::string name, zusatz, strasse, plz, ort;
        EXPECT_EQ(data->getFinanzamtDaten(std::to_string(amt.first), name, zusatz, strasse, plz,
                                          ort, 0),
                  0);
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(ort.empty());
    }

    // The frame's own error ids all have a text of their own.
    for (int id : {6, 10010, 10150, 10151, 10152, 10153, 10155, 10158, 10411, 10412, 10413,
                   10414, 10421, 10422, 10432, 10441, 10442}) {
        EXPECT_NE(data->getText(id), "Meldung " + std::to_string(id)) << id;
    }
    EXPECT_TRUE(data->istLaenderkuerzelBekannt("DE"));
    EXPECT_FALSE(data->istLaenderkuerzelBekannt("XX"));
    EXPECT_FALSE(data->getTelenummerSperrliste().empty());
    EXPECT_EQ(data->getTextpaare(91).size(), 1u);

    std::string formatted;
    ASSERT_EQ(data->formatSteuernummer("2801012345671", formatted), 0);
    EXPECT_EQ(formatted, "01123/45671");
    ASSERT_EQ(data->formatSteuernummer("2101012345671", formatted), 0);
    EXPECT_EQ(formatted, "01 123 45671");
    ASSERT_EQ(data->formatSteuernummer("9101012345671", formatted), 0);
    EXPECT_EQ(formatted, "101/123/45671");
}

TEST(ReferenceDataTest, AReplacedFileChangesTheAnswers) {
    std::unique_ptr<ReferenceTables> bundled = loadBundledReferenceData();
    EXPECT_FALSE(bundled->istFinanzamtBekannt(1234));

    std::unique_ptr<ReferenceTables> data = parse(kSmallData);
    EXPECT_TRUE(data->istFinanzamtBekannt(1234));
    EXPECT_FALSE(data->istFinanzamtBekannt(1101));
    std::string name, zusatz, strasse, plz, ort;
    ASSERT_EQ(data->getFinanzamtDaten("1234", name, zusatz, strasse, plz, ort, 0), 0);
    EXPECT_EQ(name, "Finanzamt Probe");
    EXPECT_EQ(zusatz, "  Zusatz  ");  // quoted texts keep their blanks
    EXPECT_EQ(data->getLandZuFinanzamt(12), "XX");
    EXPECT_EQ(data->getText(10422), "eigener | Text");
    EXPECT_EQ(data->getText(6), "Meldung 6");

    std::string formatted;
    ASSERT_EQ(data->formatSteuernummer("1234012345678", formatted), 0);
    EXPECT_EQ(formatted, "934-123.45678");
}

TEST(ReferenceDataTest, AFileIsReadFromDisk) {
    const std::string path = testing::TempDir() + "/referenzdaten-test.txt";
    {
        std::ofstream out(path);
        out << kSmallData;
    }
    EXPECT_TRUE(loadReferenceData(path)->istFinanzamtBekannt(1234));
    std::remove(path.c_str());
    try {
        loadReferenceData(path);
        FAIL() << "a missing file must not load";
    } catch (const ReferenceDataError& error) {
        EXPECT_EQ(error.line(), 0);
    }
}

struct Malformed {
    const char* text;
    int line;
    const char* message;
};

class MalformedDataTest : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedDataTest, IsReportedWithItsLineNumber) {
    const Malformed& c = GetParam();
    try {
        parse(c.text);
        FAIL() << "accepted: " << c.text;
    } catch (const ReferenceDataError& error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(std::string(error.what()),
                  "test.txt:" + std::to_string(c.line) + ": " + c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDataTest,
    testing::Values(
        Malformed{"12 | XX\n", 1, "Daten vor dem ersten Abschnitt"},
        Malformed{"# x\n[laender\n", 2, "Abschnittsname ohne schliessende Klammer"},
        Malformed{"[orte]\n", 1, "unbekannter Abschnitt [orte]"},
        Malformed{"[laender]\n12 | XX | YY\n", 2, "2 Werte erwartet, 3 gefunden"},
        Malformed{"[laender]\n123 | XX\n", 2, "Bundeslandnummer muss 2 Ziffern haben: \"123\""},
        Malformed{"[laender]\n12 | XX\n12 | YY\n", 3, "Bundeslandnummer ist doppelt angegeben"},
        Malformed{"[formatierung]\n12 | 2 | 3 | 0 | 5 | | | |\n", 2,
                  "die zweite und dritte Gruppe muessen zusammen 7 Stellen haben"},
        Malformed{"[formatierung]\n12 | x | 3 | 0 | 4 | | | |\n", 2,
                  "Stellen des Finanzamts ist keine ganze Zahl: \"x\""},
        Malformed{"[verfahren]\n12 | 11er-Verfahren | 1 2 3 |\n", 2,
                  "Faktoren: 12 Zahlen erwartet, 3 gefunden"},
        Malformed{"[finanzaemter]\n12345 | A | | | |\n", 2,
                  "Finanzamtsnummer muss 4 Ziffern haben: \"12345\""},
        Malformed{"[meldungen]\n7 | \"offen\n", 2, "Anfuehrungszeichen nicht geschlossen"},
        Malformed{"[meldungen]\n7 | \"a\" b\n", 2,
                  "Text nach dem schliessenden Anfuehrungszeichen"},
        // Cross-table checks point at the line that names the incomplete entry.
        Malformed{"[laender]\n\n12 | XX\n", 3, "Land 12 hat keine Formatierung"},
        Malformed{"[finanzaemter]\n1234 | Finanzamt Probe | | | |\n", 2,
                  "Finanzamt 1234: Land 12 ist nicht angegeben"}));

}  // namespace
