// Build-time generator: reads the field, container and format parameter tables and the data-kind
// descriptor (TSV) of the rule set and writes them as typed C++ records. Any inconsistency in the
// tables stops the build.
//
// Usage: Tabellengenerator <felder.tsv> <container.tsv> <formate.tsv> <datenart.tsv> <output.cpp>
//                          <FormatParameter.h>

#include "ruleset_50_2018/tables/Drucker.h"
#include "ruleset_50_2018/tables/TsvZeilen.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Container {
    std::string pfad;
    int maxIndex;
    std::string indexFelder;
    int maxUsb;
    std::string usbIndexFeld;
    int anzahlFelder;
};

struct Feld {
    int nummer;
    std::string container;
    std::string kennung;
    std::string format;
    std::string zeile;
    std::string kennzahl;
    std::string fk;
    std::string ek;
    bool pflicht = false;
    bool vordruckPflicht = false;
    bool zeilen99 = false;
    bool transient = false;
    std::string druckText;
    std::string oberflaechenText;
};

using kelo_tabellen::liesZeilen;
using kelo_tabellen::literal;
using kelo_tabellen::schreibeDatei;

[[noreturn]] void fehler(const std::string& datei, int zeile, const std::string& text) {
    throw std::runtime_error(datei + ":" + std::to_string(zeile) + ": " + text);
}

int zahl(const std::string& text, const std::string& datei, int zeile) {
    return kelo_tabellen::ganzeZahl(text, datei + ":" + std::to_string(zeile) + ": ");
}

// Data rows of a TSV file with a fixed column count: comment lines ("#") and the header row are
// skipped.
std::vector<std::pair<int, std::vector<std::string>>> lies(const std::string& datei,
                                                           std::size_t anzahlSpalten) {
    const auto zeilen = liesZeilen(datei, true);
    for (const auto& [nr, teile] : zeilen) {
        if (teile.size() != anzahlSpalten) {
            fehler(datei, nr, "erwartet " + std::to_string(anzahlSpalten) + " Spalten, gefunden " +
                                  std::to_string(teile.size()));
        }
    }
    return zeilen;
}

// The named format kind constant (rules/IFormatDefinition.h) by the letters of a parameter
// set label (Z1, DB1, JN1, ...).
std::string formatArt(const std::string& label, const std::string& datei, int zeile) {
    static const std::map<std::string, std::string> arten = {
        {"Z", "FORMATART_ZAHL"},        {"S", "FORMATART_STRING"},   {"D", "FORMATART_DATUM"},
        {"DB", "FORMATART_DATUM_BEREICH"}, {"J", "FORMATART_JA"},     {"JN", "FORMATART_JA_NEIN"},
        {"V", "FORMATART_VORDEFINIERT"}, {"E", "FORMATART_ENUMERATION"}};
    std::string::size_type n = 0;
    while (n < label.size() && label[n] >= 'A' && label[n] <= 'Z') {
        ++n;
    }
    const auto it = arten.find(label.substr(0, n));
    if (n == 0 || n == label.size() || it == arten.end() ||
        label.find_first_not_of("0123456789", n) != std::string::npos) {
        fehler(datei, zeile, "unbekannter Formatparametersatz '" + label + "'");
    }
    return "tarvekrules_35_0::" + it->second;
}

std::vector<Container> leseContainer(const std::string& datei) {
    std::vector<Container> liste;
    std::set<std::string> pfade;
    for (const auto& [nr, t] : lies(datei, 6)) {
        Container c{t[0], zahl(t[1], datei, nr), t[2], zahl(t[3], datei, nr), t[4], zahl(t[5], datei, nr)};
        if (c.pfad.size() < 2 || c.pfad[0] != '/' || c.pfad.back() == '/') {
            fehler(datei, nr, "ungueltiger Containerpfad '" + c.pfad + "'");
        }
        const std::string eltern = c.pfad.substr(0, c.pfad.rfind('/'));
        if (!eltern.empty() && pfade.count(eltern) == 0) {
            fehler(datei, nr, "Elterncontainer '" + eltern + "' steht nicht vor '" + c.pfad + "'");
        }
        if (!pfade.insert(c.pfad).second) {
            fehler(datei, nr, "Container doppelt: '" + c.pfad + "'");
        }
        liste.push_back(c);
    }
    return liste;
}

std::vector<Feld> leseFelder(const std::string& datei, const std::vector<Container>& container) {
    std::map<std::string, std::size_t> containerPosition;
    for (std::size_t i = 0; i < container.size(); ++i) {
        containerPosition[container[i].pfad] = i;
    }
    std::vector<Feld> liste;
    std::set<std::string> kennungen;
    std::size_t letzterContainer = 0;
    for (const auto& [nr, t] : lies(datei, 11)) {
        Feld f;
        f.nummer = zahl(t[0], datei, nr);
        f.container = t[1];
        f.kennung = t[2];
        f.format = t[3];
        f.zeile = t[4];
        f.kennzahl = t[5];
        f.fk = t[6];
        f.ek = t[7];
        std::istringstream marken(t[8]);
        std::string marke;
        while (marken >> marke) {
            if (marke == "M") {
                f.pflicht = true;
            } else if (marke == "VP") {
                f.vordruckPflicht = true;
            } else if (marke == "R99") {
                f.zeilen99 = true;
            } else if (marke == "T") {
                f.transient = true;
            } else {
                fehler(datei, nr, "unbekannte Markierung '" + marke + "'");
            }
        }
        f.druckText = t[9];
        f.oberflaechenText = t[10] == "=" ? t[9] : t[10];
        formatArt(f.format, datei, nr);
        if (f.nummer != static_cast<int>(liste.size())) {
            fehler(datei, nr, "interne Nummer " + t[0] + " entspricht nicht der Position " +
                                  std::to_string(liste.size()));
        }
        const auto pos = containerPosition.find(f.container);
        if (pos == containerPosition.end()) {
            fehler(datei, nr, "unbekannter Container '" + f.container + "'");
        }
        if (pos->second < letzterContainer) {
            fehler(datei, nr, "Felder nicht in der Reihenfolge der Container");
        }
        letzterContainer = pos->second;
        if (f.kennung.empty() || f.kennung.find('/') != std::string::npos ||
            !kennungen.insert(f.kennung).second) {
            fehler(datei, nr, "Kennung fehlt, enthaelt '/' oder ist doppelt: '" + f.kennung + "'");
        }
        liste.push_back(f);
    }
    for (const Container& c : container) {
        int anzahl = 0;
        for (const Feld& f : liste) {
            anzahl += f.container == c.pfad ? 1 : 0;
        }
        if (anzahl != c.anzahlFelder) {
            fehler(datei, 0, "Container '" + c.pfad + "' hat " + std::to_string(anzahl) +
                                 " Felder, erwartet " + std::to_string(c.anzahlFelder));
        }
    }
    return liste;
}

// One value of a parameter record or of the descriptor as a C++ initialiser: 'b' bool
// (true/false), 'i' whole number, 'c' character, 't' text, 'l' list (texts separated by "|",
// written as a named null-terminated array).
std::string wert(char typ, const std::string& text, const std::string& listenName, std::ostream& listen,
                 const std::string& datei, int zeile) {
    switch (typ) {
    case 'b':
        if (text != "true" && text != "false") {
            fehler(datei, zeile, "true oder false erwartet: '" + text + "'");
        }
        return text;
    case 'i':
        return std::to_string(zahl(text, datei, zeile));
    case 'c':
        if (text.size() != 1 || text == "'" || text == "\\") {
            fehler(datei, zeile, "ein Zeichen erwartet: '" + text + "'");
        }
        return "'" + text + "'";
    case 't':
        return literal(text);
    case 'l': {
        listen << "const char* const " << listenName << "[] = {";
        std::string::size_type start = 0;
        while (!text.empty()) {
            const std::string::size_type strich = text.find('|', start);
            listen << literal(text.substr(start, strich - start)) << ", ";
            if (strich == std::string::npos) {
                break;
            }
            start = strich + 1;
        }
        listen << "nullptr};\n";
        return listenName;
    }
    default:
        fehler(datei, zeile, "unbekannter Werttyp");
    }
}

struct FormatSatz {
    std::string label;
    std::string struktur;
    std::string definition;  // the initialiser list
};

// The format parameter sets: the record struct and the column types of each kind, by the letters
// of the label.
std::vector<FormatSatz> leseFormate(const std::string& datei, std::ostream& listen) {
    struct Art {
        const char* struktur;
        const char* spalten;
    };
    static const std::map<std::string, Art> arten = {
        {"Z", {"FormatParameterZahl", "bbbiiiiiiibtt"}},   {"S", {"FormatParameterString", "iiiittbb"}},
        {"D", {"FormatParameterDatum", "tbi"}},            {"DB", {"FormatParameterDatumBereich", "tbti"}},
        {"J", {"FormatParameterJa", "t"}},                 {"JN", {"FormatParameterJaNein", "tt"}},
        {"V", {"FormatParameterVordefiniert", "iit"}},     {"E", {"FormatParameterEnumeration", "tllllt"}}};
    std::vector<FormatSatz> saetze;
    std::set<std::string> labels;
    for (const auto& [nr, t] : liesZeilen(datei, false)) {
        const std::string& label = t[0];
        formatArt(label, datei, nr);
        const Art& art = arten.at(label.substr(0, label.find_first_of("0123456789")));
        const std::string typen = art.spalten;
        if (t.size() != typen.size() + 1) {
            fehler(datei, nr, label + ": erwartet " + std::to_string(typen.size()) + " Werte, gefunden " +
                                  std::to_string(t.size() - 1));
        }
        if (!labels.insert(label).second) {
            fehler(datei, nr, "Formatparametersatz doppelt: " + label);
        }
        std::string definition;
        for (std::size_t i = 0; i < typen.size(); ++i) {
            definition += (i ? ", " : "") + wert(typen[i], t[i + 1], "FORMAT_" + label + "_LISTE_" + std::to_string(i),
                                                   listen, datei, nr);
        }
        saetze.push_back(FormatSatz{label, art.struktur, definition});
    }
    return saetze;
}

// The descriptor, member by member in the record's order.
std::string leseDeskriptor(const std::string& datei, std::ostream& listen) {
    static const std::vector<std::pair<std::string, char>> schluessel = {
        {"TRVersion", 't'},       {"Dezimaltrenner", 'c'},    {"Zuordnungsziel", 'b'},
        {"Quelldatenart", 'b'},   {"ApplikationsBedingungen", 'l'}, {"SortInfo", '-'},
        {"Datenart", 't'},        {"LangName", 't'},          {"VZ", 'i'},
        {"VZFuerDatumsErgaenzung", 'i'}, {"AppVersion", 't'}, {"Anwendung", 't'},
        {"Version", 't'},         {"BranchUrsprung", 't'},    {"VZbasiert", 'b'},
        {"MaxAnzahlUSB", 'i'},    {"TRServletname", 't'},     {"TRHostname", 't'},
        {"Feldnamen_Eindeutig", 'b'}, {"Teilgenerierung", 'b'}, {"MitOberflaeche", 'b'},
        {"Jahressteuer", 'b'},    {"EncodingUTF8", 'b'}};
    const auto zeilen = liesZeilen(datei, true);
    if (zeilen.size() != schluessel.size()) {
        fehler(datei, 0, "erwartet " + std::to_string(schluessel.size()) + " Schluessel");
    }
    std::string definition;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const auto& [nr, t] = zeilen[i];
        if (t.size() != 2 || t[0] != schluessel[i].first) {
            fehler(datei, nr, "erwartet den Schluessel " + schluessel[i].first);
        }
        std::string w;
        if (schluessel[i].second == '-') {
            // Sort groups: this rule set has none.
            if (!t[1].empty()) {
                fehler(datei, nr, "Sortiergruppen werden nicht unterstuetzt");
            }
            listen << "const SortierGruppeSatz SORTIERINFO[] = {{nullptr, nullptr}};\n";
            w = "SORTIERINFO";
        } else {
            w = wert(schluessel[i].second, t[1], "APPLIKATIONSBEDINGUNGEN", listen, datei, nr);
        }
        definition += "    " + w + ",  // " + t[0] + "\n";
        if (t[0] == "Quelldatenart") {
            definition += "    0,\n";
        }
    }
    return definition;
}

void schreibe(std::ostream& aus, const std::vector<Feld>& felder, const std::vector<Container>& container,
              const std::vector<FormatSatz>& formate, const std::string& deskriptor, const std::string& listen) {
    aus << "// Generated by Tabellengenerator from ruleset_50_2018/tables/*.tsv. Do not edit.\n\n"
           "#include \"ruleset_50_2018/Tabellen_kelo_50_2018.h\"\n"
           "#include \"ruleset_50_2018/FormatParameter_kelo_50_2018.h\"\n\n"
           "namespace kelo_50_2018 {\n\n"
           "using namespace tarvekrules_35_0;\n\n"
           "namespace {\n\n"
        << listen
        << "\n// Every mandatory-row list of the rule set is the single row 0.\n"
           "const uint32_t ZEILEN_0[] = {0u};\n\n";
    for (const Feld& f : felder) {
        if (!f.kennzahl.empty()) {
            aus << "const SbKzEintrag SBKZ_" << f.nummer << "[] = {{{-1, -1, -1, -1, -1}, \"11\", "
                << literal(f.kennzahl) << "}};\n";
        }
    }
    aus << "\n}  // namespace\n\n";
    for (const FormatSatz& f : formate) {
        aus << "const " << f.struktur << " FORMAT_" << f.label << " = {" << f.definition << "};\n";
    }
    // Each member is set by name; constexpr makes a format kind that does not match its
    // parameter record a compile error.
    aus << "\n"
           "constexpr FeldSatz FELDTABELLE_kelo_50_2018[] = {\n";
    for (const Feld& f : felder) {
        aus << "    FeldSatzBau()\n"
            << "        .interneNummer(" << f.nummer << ")\n";
        if (f.vordruckPflicht) {
            aus << "        .vordruckPflichtfeld(ZEILEN_0)\n";
        }
        if (f.pflicht) {
            aus << "        .pflichtfeld(ZEILEN_0)\n";
        }
        aus << "        .uniqueName(" << literal(f.kennung) << ")\n"
            << "        .pfadName(" << literal(f.container + "/" + f.kennung) << ")\n"
            << "        .maxZeile(" << (f.zeilen99 ? 99 : 1) << ")\n";
        if (f.pflicht) {
            aus << "        .pflichtMarke(true)\n";
        }
        aus << "        .format(" << formatArt(f.format, "", 0) << ", &FORMAT_" << f.format << ")\n"
            << "        .formatKennzeichen(" << literal(f.fk) << ")\n"
            << "        .sonderdruck(\"\")\n"
            << "        .eingefuegtKennzeichen(" << literal(f.ek) << ")\n"
            << "        .vordruckZeilennummer(" << literal(f.zeile) << ")\n";
        if (f.transient) {
            aus << "        .transientField(true)\n";
        }
        aus << "        .druckText(" << literal(f.druckText) << ")\n"
            << "        .oberflaechenText(" << literal(f.oberflaechenText) << ")\n";
        if (!f.kennzahl.empty()) {
            aus << "        .sbKz(SBKZ_" << f.nummer << ")\n";
        }
        aus << "        .satz(),\n";
    }
    aus << "    FeldSatz{}};\n\n"
           "const ContainerSatz CONTAINERTABELLE_kelo_50_2018[] = {\n";
    for (const Container& c : container) {
        aus << "    {" << literal(c.pfad) << ", " << c.maxIndex << ", " << literal(c.indexFelder) << ", "
            << c.maxUsb << ", " << literal(c.usbIndexFeld) << "},\n";
    }
    aus << "    {nullptr, -1, nullptr, -1, nullptr}};\n\n"
           "const FeldSatz* const FELDTABELLEN_kelo_50_2018[] = {FELDTABELLE_kelo_50_2018, nullptr};\n\n"
           "const DatenartDeskriptor DESKRIPTOR_kelo_50_2018 = {\n"
        << deskriptor << "};\n\n"
           "const std::size_t ANZAHL_FELDER_kelo_50_2018 = "
        << felder.size() << ";\nconst std::size_t ANZAHL_CONTAINER_kelo_50_2018 = " << container.size()
        << ";\n\n}  // namespace kelo_50_2018\n";
}

void schreibeKopf(std::ostream& aus, const std::vector<FormatSatz>& formate) {
    aus << "// Generated by Tabellengenerator from ruleset_50_2018/tables/formate.tsv. Do not edit.\n\n"
           "#ifndef KELO_RULESET_50_2018_FORMATPARAMETER_H\n#define KELO_RULESET_50_2018_FORMATPARAMETER_H\n\n"
           "// The format parameter sets of the rule set's fields; the field table points at them by label.\n"
           "// Constant data, safe to share.\n\n"
           "#include \"rules/FormatParameter.h\"\n\nnamespace kelo_50_2018 {\n\n";
    for (const FormatSatz& f : formate) {
        aus << "extern const tarvekrules_35_0::" << f.struktur << " FORMAT_" << f.label << ";\n";
    }
    aus << "\n}  // namespace kelo_50_2018\n\n#endif\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "Aufruf: " << argv[0]
                  << " <felder.tsv> <container.tsv> <formate.tsv> <datenart.tsv> <ausgabe.cpp> <FormatParameter.h>\n";
        return EXIT_FAILURE;
    }
    try {
        const std::vector<Container> container = leseContainer(argv[2]);
        const std::vector<Feld> felder = leseFelder(argv[1], container);
        std::ostringstream listen;
        const std::vector<FormatSatz> formate = leseFormate(argv[3], listen);
        const std::string deskriptor = leseDeskriptor(argv[4], listen);
        std::set<std::string> labels;
        for (const FormatSatz& f : formate) {
            labels.insert(f.label);
        }
        for (const Feld& f : felder) {
            if (!labels.count(f.format)) {
                fehler(argv[1], 0, "Feld " + f.kennung + ": Formatparametersatz " + f.format + " fehlt in " + argv[3]);
            }
        }
        std::ostringstream text, kopf;
        schreibe(text, felder, container, formate, deskriptor, listen.str());
        schreibeKopf(kopf, formate);
        schreibeDatei(argv[5], text.str());
        schreibeDatei(argv[6], kopf.str());
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
