// The rule generator on the rule table and on copies of it with one fault each: it writes the
// rules from the table as it is, and refuses a table that contradicts its own declaration of the
// rule set or the operator codes of the runtime, naming the contradiction.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelo_50_2018_test {
namespace {

std::string lies(const std::string& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

struct Lauf {
    int status;
    std::string fehler;
};

// A folder of the current test's own (the tests may run at the same time).
std::string ordnerDesTests() {
    const std::string ordner =
        ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::create_directories(ordner);
    return ordner;
}

// The generator over the table text, writing into the test's folder; its exit status and what it
// wrote to standard error.
Lauf generiere(const std::string& tabelle) {
    const std::string ordner = ordnerDesTests();
    const std::string regeln = ordner + "regeln.txt";
    std::ofstream(regeln, std::ios::binary) << tabelle;
    const std::string befehl = std::string(KELO_REGELGENERATOR) + " " + regeln + " " + KELO_FELDTABELLE + " " + ordner +
                               "R.h " + ordner + "Regeltabelle.h " + ordner + "Regeln.cpp " + ordner +
                               "Ablauf.cpp 2> " + ordner + "fehler.txt";
    const int status = std::system(befehl.c_str());
    return Lauf{status, lies(ordner + "fehler.txt")};
}

std::string ersetzt(std::string text, const std::string& alt, const std::string& neu) {
    const std::string::size_type pos = text.find(alt);
    if (pos == std::string::npos) {
        throw std::invalid_argument("nicht in der Regeltabelle: " + alt);
    }
    return text.replace(pos, alt.size(), neu);
}

TEST(Regelgenerator, SchreibtDieRegelnDerTabelle) {
    const Lauf lauf = generiere(lies(KELO_REGELTABELLE));
    EXPECT_EQ(0, lauf.status) << lauf.fehler;
    EXPECT_EQ("", lauf.fehler);
    EXPECT_NE(std::string::npos, lies(ordnerDesTests() + "Regeltabelle.h").find("{RegelId::USt_30070,"));
}

TEST(Regelgenerator, WeistWiderspruecheAb) {
    struct Fall {
        std::string alt, neu, meldung;
    };
    const std::vector<Fall> faelle = {
        {"Regelwerk: 161", "Regelwerk: 160", "erwartet 160 Regeln, gefunden 161"},
        {"\nHinweis: 10\n", "\nHinweis: 9\n", "erwartet 9 Regeln der Art Hinweis, gefunden 10"},
        {"Teilpruefung Hinweis: 0-134", "Teilpruefung Hinweis: 0-133",
         "Nummer 134 ausserhalb der Bereiche der Teilpruefung Hinweis"},
        {"Teilpruefung Fehler: 0-146, 147-209", "Teilpruefung Fehler: 0-146, 140-209",
         "die Bereiche der Teilpruefung Fehler steigen nicht an"},
        {"Teilpruefung Fehler: 0-146, 147-209\n", "", "Anzahl oder Teilpruefung der Art Fehler fehlt"},
        {"Regelwerk: 161\nFehler: 151\nHinweis: 10\nTeilpruefung Fehler: 0-146, 147-209\nTeilpruefung Hinweis: 0-134\n",
         "", "der Eintrag 'Regelwerk:' fehlt"},
        {"wertAlsString(ordNrArt) == \"O\"", "wertAlsString(ordNrArt) > \"O\"",
         "Texte werden nur mit == und != verglichen"},
        {"| > 1)", "| > 3)", "keine Toleranz der Vergleichscodes"},
    };
    const std::string tabelle = lies(KELO_REGELTABELLE);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.neu);
        const Lauf lauf = generiere(ersetzt(tabelle, fall.alt, fall.neu));
        EXPECT_NE(0, lauf.status);
        EXPECT_NE(std::string::npos, lauf.fehler.find(fall.meldung)) << lauf.fehler;
    }
}

}  // namespace
}  // namespace kelo_50_2018_test
