// The rule generator on the rule table and on copies of it with one fault each: it writes the
// rules from the table as it is, and refuses a table that contradicts its own declaration of the
// rule set or the operator codes of the runtime, naming the contradiction.

#include "ruleset_50_2018/tables/Regeltabelle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/testsupport/TempFolder.h"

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
    std::string regeltabelle;
};

// The generator over the table text, writing into a folder of its own; its exit status and what
// it wrote to standard error, and the Regeltabelle.h it wrote.
Lauf generiere(const std::string& tabelle) {
    const kelo::testsupport::TempFolder temp("kelo_regelgenerator");
    const std::string ordner = temp.path() + "/";
    const std::string regeln = ordner + "regeln.txt";
    std::ofstream(regeln, std::ios::binary) << tabelle;
    const std::string befehl = std::string(KELO_REGELGENERATOR) + " " + regeln + " " + KELO_FELDTABELLE + " " + ordner +
                               "R.h " + ordner + "Regeltabelle.h " + ordner + "Regeln.cpp " + ordner +
                               "Ablauf.cpp 2> " + ordner + "fehler.txt";
    const int status = std::system(befehl.c_str());
    return Lauf{status, lies(ordner + "fehler.txt"), lies(ordner + "Regeltabelle.h")};
}

// The text with the first "alt" after the first "ab" replaced by "neu".
std::string ersetzt(std::string text, const std::string& ab, const std::string& alt, const std::string& neu) {
    const std::string::size_type anfang = text.find(ab);
    const std::string::size_type pos = anfang == std::string::npos ? anfang : text.find(alt, anfang);
    if (pos == std::string::npos) {
        throw std::invalid_argument("nicht in der Regeltabelle: " + ab + " ... " + alt);
    }
    return text.replace(pos, alt.size(), neu);
}

// The table with the line "<schluessel>: ..." of its declaration "Regelwerk:" given the value
// wert, or left out when wert is null.
std::string mitAngabe(const std::string& tabelle, const std::string& schluessel, const char* wert) {
    const std::string::size_type anfang = tabelle.find("\n" + schluessel + ": ");
    if (anfang == std::string::npos) {
        throw std::invalid_argument("keine Angabe " + schluessel);
    }
    const std::string::size_type ende = tabelle.find('\n', anfang + 1);
    const std::string zeile = wert != nullptr ? "\n" + schluessel + ": " + wert : std::string();
    return tabelle.substr(0, anfang) + zeile + tabelle.substr(ende);
}

TEST(Regelgenerator, SchreibtDieRegelnDerTabelle) {
    const Lauf lauf = generiere(lies(KELO_REGELTABELLE));
    EXPECT_EQ(0, lauf.status) << lauf.fehler;
    EXPECT_EQ("", lauf.fehler);
    EXPECT_NE(std::string::npos, lauf.regeltabelle.find("{RegelId::USt_30070,"));
}

TEST(Regelgenerator, WeistWiderspruecheAb) {
    const std::string tabelle = lies(KELO_REGELTABELLE);
    const kelo_tabellen::Regelwerk regelwerk = kelo_tabellen::liesRegeltabelle(KELO_REGELTABELLE).regelwerk;
    const std::string regeln = std::to_string(regelwerk.regeln);
    const std::string eineWeniger = std::to_string(regelwerk.regeln - 1);
    const std::string hinweise = std::to_string(regelwerk.regelnJeArt.at("Hinweis"));
    const std::string hinweiseWeniger = std::to_string(regelwerk.regelnJeArt.at("Hinweis") - 1);
    std::string ohneRegelwerk = tabelle;
    const std::string::size_type block = ohneRegelwerk.find("\nRegelwerk: ");
    ohneRegelwerk.erase(block, ohneRegelwerk.find("\n\n", block) - block);

    struct Fall {
        std::string tabelle, meldung;
    };
    const std::vector<Fall> faelle = {
        {mitAngabe(tabelle, "Regelwerk", eineWeniger.c_str()),
         "erwartet " + eineWeniger + " Regeln, gefunden " + regeln},
        {mitAngabe(tabelle, "Hinweis", hinweiseWeniger.c_str()),
         "erwartet " + hinweiseWeniger + " Regeln der Art Hinweis, gefunden " + hinweise},
        {mitAngabe(tabelle, "Teilpruefung Hinweis", "0-0"), "ausserhalb der Bereiche der Teilpruefung Hinweis"},
        {mitAngabe(tabelle, "Teilpruefung Fehler", "10-20, 0-5"),
         "die Bereiche der Teilpruefung Fehler steigen nicht an"},
        {mitAngabe(tabelle, "Teilpruefung Fehler", nullptr), "Anzahl oder Teilpruefung der Art Fehler fehlt"},
        {ohneRegelwerk, "der Eintrag 'Regelwerk:' fehlt"},
        {ersetzt(tabelle, "\nBedingung: ", ") == \"", ") > \""), "Texte werden nur mit == und != verglichen"},
        {ersetzt(tabelle, "\nBedingung: ", "| > 10)", "| > 3)"), "keine Toleranz der Vergleichscodes"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        const Lauf lauf = generiere(fall.tabelle);
        EXPECT_NE(0, lauf.status);
        EXPECT_NE(std::string::npos, lauf.fehler.find(fall.meldung)) << lauf.fehler;
    }
}

}  // namespace
}  // namespace kelo_50_2018_test
