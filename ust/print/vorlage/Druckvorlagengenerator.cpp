// Build-time generator of the print template "2018_50.xml": expands the authored template by
// the forms' runs over the data, generated from the rule set's field table (so that no field
// is written down twice), and writes the plain template with CRLF line ends. The build then
// carries it compressed (ust/generator/Einbetten.cpp), with every size taken from the data.
//
// Usage: Druckvorlagengenerator <2018_50.xml.in> <felder.tsv> <out.xml>

#include "ruleset_50_2018/tables/TsvZeilen.h"
#include "util/generator/WriteIfChanged.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const PLATZHALTER = "<!--@VORDRUCKE@-->";
// The forms of the run, in print order; a form without fields in the table prints no block.
const char* const VORDRUCKE[] = {"USt2A", "UN", "Vorsatzdat"};
// Fields whose print text says so are not printed on the form.
const char* const NICHT_GEDRUCKT = "Feld wird nicht gedruckt";
// Section names whose heading is written with umlauts; the others are their name with blanks.
const std::map<std::string, std::string> UEBERSCHRIFTEN = {
    {"Abziehbare_Vorsteuerbetraege", "Abziehbare Vorsteuerbeträge"},
    {"Anrechenbare_Betraege", "Anrechenbare Beträge"},
    {"Ergaenzende_Angaben", "Ergänzende Angaben"},
    {"Ergaenzende_Angaben_zu_Umsaetzen", "Ergänzende Angaben zu Umsätzen"},
    {"Innergemeinschaftliche_Dreiecksgeschaefte", "Innergemeinschaftliche Dreiecksgeschäfte"},
    {"Leistungsempfaenger_als_Steuerschuldner", "Leistungsempfänger als Steuerschuldner"},
    {"Vorsteuer_Verguetungsverfahren_beim_BZSt", "Vorsteuer Vergütungsverfahren beim BZSt"},
};
// Fields with a layout of their own: the adviser's details, which an FZD or KEeU printout has in
// its closing block, and the notice to the adviser, which the closing block says in words.
const std::map<std::string, std::string> EIGENE_VORLAGEN = {
    {"/USt2A/Unterschrift/3002501", "feld.mitwirkung"},
    {"/USt2A/Unterschrift/3002502", "feld.mitwirkung"},
    {"/USt2A/Unterschrift/3002503", "feld.mitwirkung"},
    {"/USt2A/Unterschrift/3002504", "feld.mitwirkung"},
    {"/USt2A/Unterschrift/3002505", "feld.mitwirkung"},
    {"/USt2A/Unterschrift/3002506", "feld.mitwirkung"},
    {"/USt2A/Unterschrift/3002508", "feld.mitwirkung"},
    {"/USt2A/Unterschrift/3002509", "feld.mitwirkung"},
    {"/USt2A/Unterschrift/3002602", "feld.mitwirkung.bekanntgabe"},
};

struct Feld {
    std::string container;  // "/USt2A/Allgemeine_Angaben"
    std::string kennung;
    int zeile = 0;  // 0: the field has no line of its own on the form
    std::string kennzahl;
    bool wiederholt = false;  // a row of the repeated group (99 rows)
    std::string text;
};

struct Block {
    std::string name;
    std::vector<Feld> felder;
};

std::string lies(const std::string& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) {
        throw std::runtime_error("kann " + datei + " nicht lesen");
    }
    std::ostringstream text;
    text << ein.rdbuf();
    return text.str();
}

std::vector<Feld> leseFelder(const std::string& datei) {
    std::vector<Feld> felder;
    for (const auto& [nr, t] : kelo_tabellen::liesZeilen(datei, true)) {
        if (t.size() != 11) {
            throw std::runtime_error(datei + ":" + std::to_string(nr) + ": 11 Spalten erwartet");
        }
        Feld f;
        f.container = t[1];
        f.kennung = t[2];
        f.zeile = std::stoi(t[4]);
        f.kennzahl = t[5];
        f.wiederholt = (" " + t[8] + " ").find(" R99 ") != std::string::npos;
        f.text = t[9];
        felder.push_back(f);
    }
    return felder;
}

std::string xmlText(const std::string& text) {
    std::string aus;
    for (const char c : text) {
        switch (c) {
        case '&': aus += "&amp;"; break;
        case '<': aus += "&lt;"; break;
        case '>': aus += "&gt;"; break;
        case '"': aus += "&quot;"; break;
        default: aus += c;
        }
    }
    return aus;
}

// "/USt2A/Allgemeine_Angaben" -> "USt2A"
std::string vordruckVon(const std::string& container) {
    const std::string::size_type ende = container.find('/', 1);
    return container.substr(1, ende == std::string::npos ? std::string::npos : ende - 1);
}

std::string ueberschrift(const std::string& abschnitt) {
    const auto eigene = UEBERSCHRIFTEN.find(abschnitt);
    if (eigene != UEBERSCHRIFTEN.end()) {
        return eigene->second;
    }
    std::string text = abschnitt;
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

void schreibeFeld(std::ostringstream& aus, const Feld& f, const char* vorlage, const char* einzug) {
    aus << einzug << "<feld id=\"" << xmlText(f.container + "/" + f.kennung) << "\" vorlageRef=\""
        << vorlage << "\" zeilennummer=\"" << (f.zeile > 0 ? std::to_string(f.zeile) : std::string()) << "\">\n"
        << einzug << "  <textvariable varname=\"feldtext\" varstringwert=\"" << xmlText(f.text)
        << "\"/>\n"
        << einzug << "</feld>\n";
}

// The forms with one block per section; the fields of a block stand at their form line, the
// rows of the repeated group together as one multi-row area where the group's first row is.
std::string laufdaten(const std::vector<Feld>& felder) {
    std::ostringstream aus;
    for (const char* vordruck : VORDRUCKE) {
        std::vector<Block> bloecke;
        for (const Feld& f : felder) {
            if (vordruckVon(f.container) != vordruck ||
                f.text.find(NICHT_GEDRUCKT) != std::string::npos) {
                continue;
            }
            const std::string abschnitt = f.container.substr(f.container.rfind('/') + 1);
            if (bloecke.empty() || bloecke.back().name != abschnitt) {
                bloecke.push_back(Block{abschnitt, {}});
            }
            bloecke.back().felder.push_back(f);
        }
        // The Vorsatz values are printed by the page frame, not as form lines.
        if (std::string(vordruck) == "Vorsatzdat") {
            bloecke.clear();
        }
        aus << "    <vordruck name=\"" << vordruck << "\" vorlageRef=\"neuerVordruck\">\n";
        int uid = 0;
        for (Block& block : bloecke) {
            std::stable_sort(block.felder.begin(), block.felder.end(),
                             [](const Feld& a, const Feld& b) { return a.zeile < b.zeile; });
            aus << "      <block name=\"" << block.name << "\" uid=\"" << vordruck << "." << ++uid
                << "\" vorlageRef=\"neuerBlock\">\n"
                << "        <statischerinhalt vorlageRef=\"blockUeberschrift\">\n"
                << "          <textvariable varname=\"block.text\" varstringwert=\""
                << xmlText(ueberschrift(block.name)) << "\"/>\n"
                << "        </statischerinhalt>\n";
            bool mziGeschrieben = false;
            for (const Feld& f : block.felder) {
                if (!f.wiederholt) {
                    const auto eigene = EIGENE_VORLAGEN.find(f.container + "/" + f.kennung);
                    schreibeFeld(aus, f, eigene == EIGENE_VORLAGEN.end() ? "feld" : eigene->second.c_str(), "        ");
                    continue;
                }
                if (mziGeschrieben) {
                    continue;
                }
                mziGeschrieben = true;
                std::vector<const Feld*> gruppe;
                for (const Feld& g : block.felder) {
                    if (g.wiederholt) {
                        gruppe.push_back(&g);
                    }
                }
                aus << "        <mzi max=\"99\" felderanzahl=\"" << gruppe.size()
                    << "\" vorlageRef=\"neuerMzi\">\n";
                for (const Feld* g : gruppe) {
                    schreibeFeld(aus, *g, "mziFeld", "          ");
                }
                aus << "        </mzi>\n";
            }
            aus << "      </block>\n";
        }
        aus << "    </vordruck>\n";
    }
    return aus.str();
}

// The template with the forms put in place of the placeholder line, all line ends CRLF.
std::string vorlage(const std::string& rahmen, const std::string& vordrucke) {
    const std::string::size_type stelle = rahmen.find(PLATZHALTER);
    if (stelle == std::string::npos) {
        throw std::runtime_error(std::string("Platzhalter ") + PLATZHALTER + " fehlt");
    }
    const std::string::size_type zeilenAnfang = rahmen.rfind('\n', stelle) + 1;
    const std::string::size_type zeilenEnde = rahmen.find('\n', stelle);
    const std::string text = rahmen.substr(0, zeilenAnfang) + vordrucke +
                             (zeilenEnde == std::string::npos ? "" : rahmen.substr(zeilenEnde + 1));
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 20);
    for (const char c : text) {
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    return crlf;
}

void schreibe(const std::string& datei, const std::string& text) {
    if (!kelo::generator::writeIfChanged(datei, text)) {
        throw std::runtime_error("kann " + datei + " nicht schreiben");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Aufruf: " << argv[0] << " <2018_50.xml.in> <felder.tsv> <out.xml>\n";
        return 2;
    }
    try {
        const std::string text = vorlage(lies(argv[1]), laufdaten(leseFelder(argv[2])));
        schreibe(argv[3], text);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
