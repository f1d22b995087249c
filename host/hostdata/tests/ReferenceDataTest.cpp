/*
 * Checks that reference data answers lookups with the expected values and that bad data is refused
 * with an exact message. Good data comes from three sources: the bundled set, a text parsed in
 * memory and the same text read back from disk. All three give a ReferenceTables object that is
 * queried directly. The refusals are a parameterised suite: each case describes a file, the
 * fixture creates it, and the test compares the caught ReferenceDataError with the expected line
 * and message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/hostdata/ReferenceData.h"
#include "util/testsupport/TempFolder.h"

namespace {

using namespace kelo::host;

// The name stands in for a file path, since a text parsed from memory has none of its own.
std::unique_ptr<ReferenceTables> parse(const std::string& text) { return parseReferenceData(text, "test.txt"); }

// The smallest set that loads: Land 12 needs an entry in each of the first three sections, and
// office 1234 belongs to it through its leading digits 12. In the formatierung row the numbers are
// the digits of the office (2), group 2 (3), the addition (0) and group 3 (4), followed by the
// prefix 9 and three separators, the last one empty. Groups 2 and 3 must add up to 7, here 3 + 4.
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
        // The lookup returns a new record that the caller must delete, hence the unique_ptr here
        // and for the procedure below.
        std::unique_ptr<kelo::plugin2::iface::IFormatierungDaten> form(
            data->getFormatierung(land.first));
        EXPECT_EQ(form->getStellenGruppe2() + form->getStellenGruppe3(), 7) << land.first;
        // The office number is built from the Land prefix, so that both arguments agree: prefix 28
        // gives office 2801.
        std::unique_ptr<kelo::plugin2::iface::IPruefziffernverfahrenDaten> verfahren(
            data->getPruefziffernverfahren(land.first, land.first * 100 + 1, 123));
        EXPECT_EQ(verfahren->getFaktoren().size(), 12u) << land.first;
        EXPECT_EQ(verfahren->getSummanden().size(), 12u) << land.first;
        EXPECT_FALSE(verfahren->getName().empty()) << land.first;
    }
    // All 16 Laender are there.
    std::set<std::string> kuerzel;
    // Several prefixes may carry the same Land code, so the codes are gathered in a set and
    // counted without duplicates. The table itself may therefore have more than 16 entries.
    for (const auto& land : data->laender) {
        kuerzel.insert(land.second);
    }
    EXPECT_EQ(kuerzel.size(), 16u);

    // Every office belongs to a known Land, is confirmed and has an address.
    for (const auto& amt : data->finanzaemter) {
        EXPECT_FALSE(data->getLandZuFinanzamt(amt.first / 100).empty()) << amt.first;
        EXPECT_TRUE(data->istFinanzamtBekannt(amt.first));
        // Declared inside the loop so that each office starts with empty texts. A failed lookup
        // leaves its outputs untouched and would otherwise show the previous office's name and
        // town.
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
        // An id without an entry gets the fallback "Meldung " plus its number, so a text that
        // differs from it proves that an entry exists.
        EXPECT_NE(data->getText(id), "Meldung " + std::to_string(id)) << id;
    }
    EXPECT_TRUE(data->istLaenderkuerzelBekannt("DE"));
    EXPECT_FALSE(data->istLaenderkuerzelBekannt("XX"));
    EXPECT_FALSE(data->getTelenummerSperrliste().empty());
    EXPECT_EQ(data->getTextpaare(91).size(), 1u);

    std::string formatted;
    // The internal number splits into office 2801, a 0, group 2 (123), group 3 (4567) and check
    // digit 1. The print form drops the Land digits 28 and the 0, which leaves 01, 123 and 45671.
    // The result is asserted before each comparison because a failed call would leave the previous
    // text in formatted.
    ASSERT_EQ(data->formatSteuernummer("2801012345671", formatted), 0);
    EXPECT_EQ(formatted, "01123/45671");
    ASSERT_EQ(data->formatSteuernummer("2101012345671", formatted), 0);
    EXPECT_EQ(formatted, "01 123 45671");
    ASSERT_EQ(data->formatSteuernummer("9101012345671", formatted), 0);
    // This Land's form puts the prefix 1 before the office digits 01, giving 101.
    EXPECT_EQ(formatted, "101/123/45671");
}

TEST(ReferenceDataTest, AReplacedFileChangesTheAnswers) {
    std::unique_ptr<ReferenceTables> bundled = loadBundledReferenceData();
    EXPECT_FALSE(bundled->istFinanzamtBekannt(1234));

    std::unique_ptr<ReferenceTables> data = parse(kSmallData);
    EXPECT_TRUE(data->istFinanzamtBekannt(1234));
    // Only offices listed in the parsed text are known; the bundled ones are not merged in.
    EXPECT_FALSE(data->istFinanzamtBekannt(1101));
    std::string name, zusatz, strasse, plz, ort;
    ASSERT_EQ(data->getFinanzamtDaten("1234", name, zusatz, strasse, plz, ort, 0), 0);
    EXPECT_EQ(name, "Finanzamt Probe");
    EXPECT_EQ(zusatz, "  Zusatz  ");  // quoted texts keep their blanks
    EXPECT_EQ(data->getLandZuFinanzamt(12), "XX");
    // A bar inside quotes belongs to the text and does not separate columns.
    EXPECT_EQ(data->getText(10422), "eigener | Text");
    EXPECT_EQ(data->getText(6), "Meldung 6");

    std::string formatted;
    ASSERT_EQ(data->formatSteuernummer("1234012345678", formatted), 0);
    // Prefix 9, office digits 34, "-", group 2 (123), ".", then group 3 with the check digit
    // (45678). The second separator is written as \. in the data, being a regular expression
    // fragment, but is printed without the backslash.
    EXPECT_EQ(formatted, "934-123.45678");
}

TEST(ReferenceDataTest, AFileIsReadFromDisk) {
    const kelo::testsupport::TempFolder folder("kelo_referenzdaten");
    const std::string path = folder.path() + "/referenzdaten.txt";
    {
        // The inner block closes the stream, so the content is flushed before the file is loaded.
        std::ofstream out(path);
        out << kSmallData;
    }
    EXPECT_TRUE(loadReferenceData(path)->istFinanzamtBekannt(1234));
}

// What the test makes at the path of a refused file.
enum class Kind { Text, Missing, Directory, Fifo, Device, Sparse, Proc };

struct Refusal {
    Kind kind;
    const char* text;  // the file's content for Kind::Text
    int line;          // 0: the file as a whole
    const char* message;
    std::size_t maxBytes = MAX_REFERENZDATEN_BYTES;
};

class RefusedDataTest : public testing::TestWithParam<Refusal> {
protected:
    // The path of the case's file, made as its kind asks.
    std::string make(const Refusal& c) {
        const std::string path = folder_.path() + "/daten.txt";
        switch (c.kind) {
            case Kind::Text:
                // Binary mode keeps the bytes as given, which the invalid UTF-8 cases rely on. The
                // temporary stream closes at the end of the statement.
                std::ofstream(path, std::ios::binary) << c.text;
                break;
            case Kind::Missing:
                break;
            case Kind::Directory:
                std::filesystem::create_directory(path);
                break;
            case Kind::Fifo:
                // Opening a FIFO for reading normally blocks until a writer appears, so a loader
                // that opened it that way would hang here instead of failing.
                EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
            case Kind::Device:
                return "/dev/zero";
            case Kind::Sparse:
                std::ofstream(path, std::ios::binary).close();
                // Extends the empty file to one byte over the limit without writing 64 MiB of
                // content.
                std::filesystem::resize_file(path, MAX_REFERENZDATEN_BYTES + 1);
                break;
            // A check of the stated size alone would let this file through, so the limit must also
            // hold for the bytes actually read.
            case Kind::Proc:
                // A regular file that states no size but has more bytes than allowed.
                return "/proc/self/status";
        }
        return path;
    }

    const kelo::testsupport::TempFolder folder_{"kelo_referenzdaten"};
};

TEST_P(RefusedDataTest, IsReportedWithItsFileAndLine) {
    const Refusal& c = GetParam();
    const std::string path = make(c);
    try {
        loadReferenceData(path, c.maxBytes);
        FAIL() << "accepted: " << path;
    } catch (const ReferenceDataError& error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(std::string(error.what()),
                  path + (c.line > 0 ? ":" + std::to_string(c.line) : std::string()) + ": " + c.message);
    }
}

// Land 12 is complete here, so the missing offices are the only reason left for a refusal.
const char* const kOneLandWithoutOffices =
    "[laender]\n12 | XX\n[formatierung]\n12 | 2 | 3 | 0 | 4 | | | |\n"
    "[verfahren]\n12 | 11er-Verfahren | 0 0 5 4 0 3 2 7 6 5 4 3 |\n";

// Lines count from 1 and include blank and comment lines; UTF-8 positions count bytes from 1
// within the line and name the first byte of the bad sequence. In "12 | X\xE4Y" that is byte 7.
// The order of checks matters too: an office without its Land is reported as such although the
// file has no Laender at all, so cross-table checks come before those for empty tables.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDataTest,
    testing::Values(
        Refusal{Kind::Text, "12 | XX\n", 1, "Daten vor dem ersten Abschnitt"},
        Refusal{Kind::Text, "# x\n[laender\n", 2, "Abschnittsname ohne schliessende Klammer"},
        Refusal{Kind::Text, "[orte]\n", 1, "unbekannter Abschnitt [orte]"},
        Refusal{Kind::Text, "[laender]\n12 | XX | YY\n", 2, "2 Werte erwartet, 3 gefunden"},
        Refusal{Kind::Text, "[laender]\n123 | XX\n", 2, "Bundeslandnummer muss 2 Ziffern haben: \"123\""},
        Refusal{Kind::Text, "[laender]\n12 | XX\n12 | YY\n", 3, "Bundeslandnummer ist doppelt angegeben"},
        Refusal{Kind::Text, "[formatierung]\n12 | 2 | 3 | 0 | 5 | | | |\n", 2,
                "die zweite und dritte Gruppe muessen zusammen 7 Stellen haben"},
        Refusal{Kind::Text, "[formatierung]\n12 | x | 3 | 0 | 4 | | | |\n", 2,
                "Stellen des Finanzamts ist keine ganze Zahl: \"x\""},
        Refusal{Kind::Text, "[verfahren]\n12 | 11er-Verfahren | 1 2 3 |\n", 2,
                "Faktoren: 12 Zahlen erwartet, 3 gefunden"},
        Refusal{Kind::Text, "[finanzaemter]\n12345 | A | | | |\n", 2,
                "Finanzamtsnummer muss 4 Ziffern haben: \"12345\""},
        Refusal{Kind::Text, "[meldungen]\n7 | \"offen\n", 2, "Anfuehrungszeichen nicht geschlossen"},
        Refusal{Kind::Text, "[meldungen]\n7 | \"a\" b\n", 2, "Text nach dem schliessenden Anfuehrungszeichen"},
        // Not UTF-8 (Latin-1), also in a comment: the line is refused, not passed on.
        Refusal{Kind::Text, "[laender]\n12 | X\xE4Y\n", 2, "kein gueltiges UTF-8 an Byte 7"},
        Refusal{Kind::Text, "# K\xF6ln\n", 1, "kein gueltiges UTF-8 an Byte 4"},
        // Overlong forms ('/' in two bytes, 'A' in three) and an encoded surrogate.
        Refusal{Kind::Text, "[laender]\n12 | X\xC0\xAF\n", 2, "kein gueltiges UTF-8 an Byte 7"},
        Refusal{Kind::Text, "# \xE0\x81\x81\n", 1, "kein gueltiges UTF-8 an Byte 3"},
        Refusal{Kind::Text, "[meldungen]\n7 | a\xED\xA0\x80\n", 2, "kein gueltiges UTF-8 an Byte 6"},
        // Patterns are compiled at load, as the plug-in compiles them.
        Refusal{Kind::Text, "[negativmuster]\n12 | [ | x\n", 2,
                "Negativmuster \"[\" ist ungueltig an Stelle 2: missing terminating ] for character class"},
        // Cross-table checks point at the line that names the incomplete entry.
        Refusal{Kind::Text, "[laender]\n\n12 | XX\n", 3, "Land 12 hat keine Formatierung"},
        Refusal{Kind::Text, "[finanzaemter]\n1234 | Finanzamt Probe | | | |\n", 2,
                "Finanzamt 1234: Land 12 ist nicht angegeben"},
        // Data that would refuse every declaration's office is refused itself.
        Refusal{Kind::Text, "", 0, "keine Laender angegeben"},
        Refusal{Kind::Text, "# nur ein Kommentar\n", 0, "keine Laender angegeben"},
        Refusal{Kind::Text, kOneLandWithoutOffices, 0, "keine Finanzaemter angegeben"},
        // The same file rules as for a declaration; neither a FIFO nor a device is read.
        // clang-format off
        Refusal{Kind::Missing, "", 0, "nicht gefunden"},
        Refusal{Kind::Directory, "", 0, "ist ein Verzeichnis"},
        Refusal{Kind::Fifo, "", 0, "keine regulaere Datei"},
        Refusal{Kind::Device, "", 0, "keine regulaere Datei"},
        // clang-format on
        Refusal{Kind::Sparse, "", 0, "ist groesser als 67108864 Bytes"},
        Refusal{Kind::Proc, "", 0, "ist groesser als 16 Bytes", 16}));

}  // namespace
