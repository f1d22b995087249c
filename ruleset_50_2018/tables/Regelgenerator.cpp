// Build-time generator of the rule set's plausibility rules: reads the rule table (regeln.txt) and
// the field table (felder.tsv), checks every entry against them, and writes the rule object's
// class, one member function per rule, the run lists and the partial-validation tables. Any
// inconsistency stops the build.
//
// Usage: Regelgenerator <regeln.txt> <felder.tsv> <R_kelo_50_2018.h> <Regeln.cpp> <Ablauf.cpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/StringUtil.h"

namespace {

[[noreturn]] void fehler(const std::string& text) { throw std::runtime_error(text); }

std::string trim(const std::string& text) { return kelo::util::trimBytes(text, " \t\r"); }

bool beginntMit(const std::string& text, const std::string& anfang) {
    return text.compare(0, anfang.size(), anfang) == 0;
}

// ---- Field table --------------------------------------------------------------------------

struct Feld {
    int nummer;
    std::string pfad;  // container path, "/" and identifier
};

std::map<std::string, Feld> liesFelder(const std::string& datei) {
    std::ifstream ein(datei);
    if (!ein) {
        fehler("kann " + datei + " nicht lesen");
    }
    std::map<std::string, Feld> felder;
    std::string zeile;
    bool kopf = true;
    while (std::getline(ein, zeile)) {
        if (zeile.empty() || zeile[0] == '#') {
            continue;
        }
        if (kopf) {
            kopf = false;
            continue;
        }
        std::vector<std::string> teile;
        std::stringstream s(zeile);
        std::string teil;
        while (std::getline(s, teil, '\t')) {
            teile.push_back(teil);
        }
        if (teile.size() < 3) {
            fehler(datei + ": Zeile ohne Kennung: " + zeile);
        }
        Feld feld{std::stoi(teile[0]), teile[1] + "/" + teile[2]};
        if (!felder.emplace(teile[2], feld).second) {
            fehler(datei + ": Kennung doppelt: " + teile[2]);
        }
    }
    return felder;
}

// ---- Conditions -----------------------------------------------------------------------------

// One node of a condition. Conditions (Und, Oder, Praesenz, Container, Vergleich*) give a truth
// value; the others give a number, a date or a text.
struct Knoten {
    enum Art {
        Und, Oder, Praesenz, Container, Vergleich, VergleichDatum, VergleichText,
        WertAlsZahl, Summe, Konstante, VZ, Jahr, TeilStringAlsZahl, Differenz, Produkt,
        DatumVon, DatumBis, DatumAusText, AktuellesDatum,
        WertAlsString, TeilString
    };
    explicit Knoten(Art a) : art(a) {}

    Art art;
    std::string name;                // operator name, container name, constant or literal text
    std::vector<std::string> felder; // field ids (one for value operators)
    std::string text2;               // date pattern
    int code = 0;                    // comparison code; occurrence of a container test
    int von = 0, bis = 0;            // substring positions; sub-area of a container test
    std::vector<std::unique_ptr<Knoten>> kinder;
};
typedef std::unique_ptr<Knoten> KnotenPtr;

const std::set<std::string> PRAESENZ = {"alleGefuellt",   "keinerGefuellt",  "einerGefuellt",
                                        "einerLeer",      "mehrereGefuellt", "teilweiseGefuellt"};

// Recursive-descent parser of the condition notation described in regeln.txt.
class Parser {
public:
    explicit Parser(const std::string& text) : text_(text), pos_(0) {}

    KnotenPtr bedingung() {
        KnotenPtr k = oder();
        leer();
        if (pos_ != text_.size()) {
            fehlerHier("unerwarteter Text");
        }
        return k;
    }

private:
    [[noreturn]] void fehlerHier(const std::string& was) {
        fehler(was + " an Stelle " + std::to_string(pos_) + " in: " + text_);
    }
    void leer() {
        while (pos_ < text_.size() && text_[pos_] == ' ') {
            ++pos_;
        }
    }
    bool siehe(const std::string& s) {
        leer();
        return text_.compare(pos_, s.size(), s) == 0;
    }
    bool nimm(const std::string& s) {
        if (!siehe(s)) {
            return false;
        }
        pos_ += s.size();
        return true;
    }
    void erwarte(const std::string& s) {
        if (!nimm(s)) {
            fehlerHier("'" + s + "' erwartet");
        }
    }
    bool nimmWort(const std::string& wort) {
        leer();
        if (text_.compare(pos_, wort.size(), wort) != 0) {
            return false;
        }
        const std::size_t ende = pos_ + wort.size();
        if (ende < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[ende])) || text_[ende] == '_')) {
            return false;
        }
        pos_ = ende;
        return true;
    }
    std::string wort() {
        leer();
        const std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
            ++pos_;
        }
        if (start == pos_) {
            fehlerHier("Name erwartet");
        }
        return text_.substr(start, pos_ - start);
    }
    int ganzzahl() {
        leer();
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') {
            ++pos_;
        }
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
        if (start == pos_) {
            fehlerHier("Zahl erwartet");
        }
        return std::stoi(text_.substr(start, pos_ - start));
    }
    std::string zeichenkette() {
        erwarte("\"");
        const std::size_t ende = text_.find('"', pos_);
        if (ende == std::string::npos) {
            fehlerHier("Ende des Textes fehlt");
        }
        const std::string s = text_.substr(pos_, ende - pos_);
        pos_ = ende + 1;
        return s;
    }
    std::vector<std::string> feldliste() {
        std::vector<std::string> felder;
        erwarte("(");
        do {
            felder.push_back(wort());
        } while (nimm(","));
        erwarte(")");
        return felder;
    }
    std::string einFeld() {
        erwarte("(");
        const std::string feld = wort();
        erwarte(")");
        return feld;
    }

    KnotenPtr oder() {
        KnotenPtr links = und();
        if (!siehe("or ")) {
            return links;
        }
        KnotenPtr k(new Knoten(Knoten::Oder));
        k->kinder.push_back(std::move(links));
        while (nimmWort("or")) {
            k->kinder.push_back(und());
        }
        return k;
    }
    KnotenPtr und() {
        KnotenPtr links = atom();
        if (!siehe("and ")) {
            return links;
        }
        KnotenPtr k(new Knoten(Knoten::Und));
        k->kinder.push_back(std::move(links));
        while (nimmWort("and")) {
            k->kinder.push_back(atom());
        }
        return k;
    }
    KnotenPtr atom() {
        if (nimm("(")) {
            KnotenPtr k = oder();
            erwarte(")");
            return k;
        }
        const std::string name = wort();
        if (PRAESENZ.count(name)) {
            KnotenPtr k(new Knoten(Knoten::Praesenz));
            k->name = name;
            k->felder = feldliste();
            return k;
        }
        if (name == "containerExistiert" || name == "containerFehlt") {
            KnotenPtr k(new Knoten(Knoten::Container));
            k->text2 = name;
            erwarte("(");
            k->name = zeichenkette();
            erwarte(",");
            k->code = ganzzahl();
            erwarte(",");
            k->von = ganzzahl();
            erwarte(")");
            return k;
        }
        if (name == "vergleiche" || name == "vergleicheDatum" || name == "vergleicheText") {
            erwarte("(");
            KnotenPtr k(new Knoten(name == "vergleiche" ? Knoten::Vergleich
                                   : name == "vergleicheDatum" ? Knoten::VergleichDatum
                                                               : Knoten::VergleichText));
            if (k->art == Knoten::Vergleich && nimm("|")) {
                k->kinder.push_back(zahlTerm());
                erwarte("-");
                k->kinder.push_back(zahlTerm());
                erwarte("|");
                erwarte(">");
                const int toleranz = ganzzahl();
                const std::map<int, int> codes = {{10, 8}, {5, 9}, {2, 10}, {1, 11}};
                if (!codes.count(toleranz)) {
                    fehlerHier("keine Toleranz der Vergleichscodes");
                }
                k->code = codes.at(toleranz);
            } else {
                if (k->art == Knoten::Vergleich) {
                    k->kinder.push_back(zahlAusdruck());
                } else if (k->art == Knoten::VergleichDatum) {
                    k->kinder.push_back(datum());
                } else {
                    k->kinder.push_back(text());
                }
                // Longer operators first, so that "<=" is not read as "<".
                static const std::vector<std::pair<std::string, int>> ops = {
                    {">=", 4}, {"<=", 5}, {"!=", 1}, {"==", 3}, {">", 0}, {"<", 2}};
                bool gefunden = false;
                for (const auto& op : ops) {
                    if (nimm(op.first)) {
                        k->code = op.second;
                        gefunden = true;
                        break;
                    }
                }
                if (!gefunden) {
                    fehlerHier("Vergleichsoperator erwartet");
                }
                if (k->art == Knoten::Vergleich) {
                    k->kinder.push_back(zahlAusdruck());
                } else if (k->art == Knoten::VergleichDatum) {
                    k->kinder.push_back(datum());
                } else {
                    k->name = zeichenkette();
                }
            }
            erwarte(")");
            return k;
        }
        fehlerHier("unbekannter Operator '" + name + "'");
    }

    // a - b - c, left-associative
    KnotenPtr zahlAusdruck() {
        KnotenPtr links = zahlTerm();
        while (nimm("-")) {
            KnotenPtr k(new Knoten(Knoten::Differenz));
            k->kinder.push_back(std::move(links));
            k->kinder.push_back(zahlTerm());
            links = std::move(k);
        }
        return links;
    }
    KnotenPtr zahlTerm() {
        KnotenPtr links = zahlAtom();
        while (nimm("*")) {
            KnotenPtr k(new Knoten(Knoten::Produkt));
            k->kinder.push_back(std::move(links));
            k->kinder.push_back(zahlAtom());
            links = std::move(k);
        }
        return links;
    }
    KnotenPtr zahlAtom() {
        if (nimm("(")) {
            KnotenPtr k = zahlAusdruck();
            erwarte(")");
            return k;
        }
        if (siehe("\"")) {
            KnotenPtr k(new Knoten(Knoten::Konstante));
            k->name = zeichenkette();
            return k;
        }
        const std::string name = wort();
        if (name == "wertAlsZahl") {
            KnotenPtr k(new Knoten(Knoten::WertAlsZahl));
            k->felder.push_back(einFeld());
            return k;
        }
        if (name == "summe") {
            KnotenPtr k(new Knoten(Knoten::Summe));
            k->felder = feldliste();
            return k;
        }
        if (name == "VZ") {
            return KnotenPtr(new Knoten(Knoten::VZ));
        }
        if (name == "jahr") {
            KnotenPtr k(new Knoten(Knoten::Jahr));
            erwarte("(");
            k->kinder.push_back(datum());
            erwarte(")");
            return k;
        }
        if (name == "teilStringAlsZahl") {
            KnotenPtr k(new Knoten(Knoten::TeilStringAlsZahl));
            teilstueck(*k);
            return k;
        }
        fehlerHier("unbekannter Zahlwert '" + name + "'");
    }
    void teilstueck(Knoten& k) {
        erwarte("(");
        k.felder.push_back(wort());
        erwarte(",");
        k.von = ganzzahl();
        erwarte(",");
        k.bis = ganzzahl();
        erwarte(")");
    }
    KnotenPtr datum() {
        const std::string name = wort();
        if (name == "wertAlsDatumVon" || name == "wertAlsDatumBis") {
            KnotenPtr k(new Knoten(name == "wertAlsDatumVon" ? Knoten::DatumVon : Knoten::DatumBis));
            k->felder.push_back(einFeld());
            return k;
        }
        if (name == "datumAusText") {
            KnotenPtr k(new Knoten(Knoten::DatumAusText));
            erwarte("(");
            k->name = zeichenkette();
            erwarte(",");
            k->text2 = zeichenkette();
            erwarte(")");
            return k;
        }
        if (name == "getAktuellesDatum") {
            return KnotenPtr(new Knoten(Knoten::AktuellesDatum));
        }
        fehlerHier("unbekannter Datumswert '" + name + "'");
    }
    KnotenPtr text() {
        const std::string name = wort();
        if (name == "wertAlsString") {
            KnotenPtr k(new Knoten(Knoten::WertAlsString));
            k->felder.push_back(einFeld());
            return k;
        }
        if (name == "teilString") {
            KnotenPtr k(new Knoten(Knoten::TeilString));
            teilstueck(*k);
            return k;
        }
        fehlerHier("unbekannter Textwert '" + name + "'");
    }

    const std::string text_;
    std::size_t pos_;
};

// ---- Rule table -----------------------------------------------------------------------------

struct Regel {
    std::string name, art, nummer, pfad, feld, bedingungText, meldung;
    KnotenPtr bedingung;
    int zeile = 0;
};

struct Ablauf {
    std::string art;    // Fehler or Hinweis
    std::string block;  // Wurzel or a container name
    std::vector<std::string> regeln;
};

struct Teilpruefung {
    int nummer;
    std::string feld;
    std::vector<std::string> regeln;
};

struct Tabelle {
    std::vector<Regel> regeln;
    std::vector<Ablauf> ablaeufe;
    std::vector<Teilpruefung> teilpruefungen;
};

std::vector<std::string> namensliste(const std::vector<std::string>& zeilen) {
    std::string alles;
    for (const std::string& z : zeilen) {
        alles += z;
    }
    std::vector<std::string> namen;
    std::stringstream s(alles);
    std::string n;
    while (std::getline(s, n, ',')) {
        n = trim(n);
        if (n.empty()) {
            fehler("leerer Name in einer Liste: " + alles);
        }
        namen.push_back(n);
    }
    return namen;
}

Tabelle liesRegeln(const std::string& datei) {
    std::ifstream ein(datei);
    if (!ein) {
        fehler("kann " + datei + " nicht lesen");
    }
    Tabelle t;
    std::vector<std::pair<int, std::string>> block;
    auto schliesse = [&]() {
        if (block.empty()) {
            return;
        }
        const std::string& kopf = block.front().second;
        const std::string ort = datei + ":" + std::to_string(block.front().first) + ": ";
        if (beginntMit(kopf, "Regel:")) {
            Regel r;
            r.zeile = block.front().first;
            std::map<std::string, std::string*> ziele = {
                {"Regel", &r.name},         {"Art", &r.art},   {"Nummer", &r.nummer},
                {"Pfad", &r.pfad},          {"Feld", &r.feld}, {"Bedingung", &r.bedingungText},
                {"Meldung", &r.meldung}};
            std::set<std::string> gesehen;
            for (const auto& z : block) {
                const std::string::size_type dp = z.second.find(": ");
                if (dp == std::string::npos) {
                    fehler(ort + "Zeile ohne 'Schluessel: ': " + z.second);
                }
                const std::string schluessel = z.second.substr(0, dp);
                if (!ziele.count(schluessel) || !gesehen.insert(schluessel).second) {
                    fehler(ort + "unbekannter oder doppelter Schluessel " + schluessel);
                }
                // The message is taken verbatim; only the other values are trimmed.
                *ziele[schluessel] = schluessel == "Meldung" ? z.second.substr(dp + 2) : trim(z.second.substr(dp + 2));
            }
            if (gesehen.size() != ziele.size()) {
                fehler(ort + "unvollstaendiger Eintrag " + r.name);
            }
            try {
                r.bedingung = Parser(r.bedingungText).bedingung();
            } catch (const std::exception& e) {
                fehler(ort + r.name + ": " + e.what());
            }
            t.regeln.push_back(std::move(r));
        } else if (beginntMit(kopf, "Ablauf: ")) {
            std::stringstream s(kopf.substr(8));
            Ablauf a;
            s >> a.art >> a.block;
            std::vector<std::string> rest;
            for (std::size_t i = 1; i < block.size(); ++i) {
                rest.push_back(block[i].second);
            }
            a.regeln = namensliste(rest);
            t.ablaeufe.push_back(a);
        } else if (beginntMit(kopf, "Teilpruefung: ")) {
            std::stringstream s(kopf.substr(14));
            Teilpruefung p;
            s >> p.nummer >> p.feld;
            std::vector<std::string> rest;
            for (std::size_t i = 1; i < block.size(); ++i) {
                rest.push_back(block[i].second);
            }
            p.regeln = namensliste(rest);
            t.teilpruefungen.push_back(p);
        } else {
            fehler(ort + "unbekannter Eintrag: " + kopf);
        }
        block.clear();
    };
    std::string zeile;
    int nr = 0;
    while (std::getline(ein, zeile)) {
        ++nr;
        if (!zeile.empty() && zeile.back() == '\r') {
            zeile.pop_back();
        }
        if (!zeile.empty() && zeile[0] == '#') {
            continue;
        }
        if (trim(zeile).empty()) {
            schliesse();
            continue;
        }
        block.emplace_back(nr, zeile);
    }
    schliesse();
    return t;
}

// ---- Checks ---------------------------------------------------------------------------------

void sammleFelder(const Knoten& k, std::vector<std::string>& felder) {
    for (const std::string& f : k.felder) {
        felder.push_back(f);
    }
    for (const KnotenPtr& kind : k.kinder) {
        sammleFelder(*kind, felder);
    }
}

void pruefe(const Tabelle& t, const std::map<std::string, Feld>& felder) {
    std::map<std::string, const Regel*> nachName;
    int fehlerRegeln = 0;
    int hinweisRegeln = 0;
    for (const Regel& r : t.regeln) {
        const std::string ort = "Regel " + r.name + ": ";
        if (!nachName.emplace(r.name, &r).second) {
            fehler(ort + "doppelt");
        }
        if (r.art == "Fehler") {
            ++fehlerRegeln;
        } else if (r.art == "Hinweis") {
            ++hinweisRegeln;
        } else {
            fehler(ort + "Art ist weder Fehler noch Hinweis");
        }
        if (r.nummer.empty() || r.nummer.find_first_not_of("0123456789") != std::string::npos) {
            fehler(ort + "Nummer ist keine Zahl");
        }
        const std::string::size_type letzter = r.pfad.rfind('/');
        if (r.pfad.empty() || r.pfad[0] != '/' || letzter == std::string::npos ||
            r.pfad.substr(letzter + 1) != r.name || std::count(r.pfad.begin(), r.pfad.end(), '/') != 3) {
            fehler(ort + "Pfad ist nicht /Container/Abschnitt/Name");
        }
        if (!felder.count(r.feld)) {
            fehler(ort + "Meldefeld " + r.feld + " steht nicht in der Feldtabelle");
        }
        std::vector<std::string> gelesen;
        sammleFelder(*r.bedingung, gelesen);
        for (const std::string& f : gelesen) {
            if (!felder.count(f)) {
                fehler(ort + "Feld " + f + " steht nicht in der Feldtabelle");
            }
        }
        if (r.meldung.empty() || r.meldung.find('\n') != std::string::npos) {
            fehler(ort + "Meldung fehlt");
        }
    }
    if (t.regeln.size() != 161 || fehlerRegeln != 151 || hinweisRegeln != 10) {
        fehler("erwartet 161 Regeln (151 Fehler, 10 Hinweise), gefunden " + std::to_string(t.regeln.size()) +
               " (" + std::to_string(fehlerRegeln) + ", " + std::to_string(hinweisRegeln) + ")");
    }

    std::map<std::string, int> imAblauf;
    std::set<std::string> bloecke;
    for (const Ablauf& a : t.ablaeufe) {
        if (!bloecke.insert(a.art + " " + a.block).second) {
            fehler("Ablauf " + a.art + " " + a.block + " doppelt");
        }
        for (const std::string& n : a.regeln) {
            if (!nachName.count(n)) {
                fehler("Ablauf " + a.art + " " + a.block + ": unbekannte Regel " + n);
            }
            if (nachName[n]->art != a.art) {
                fehler("Ablauf " + a.art + " " + a.block + ": Regel " + n + " ist " + nachName[n]->art);
            }
            ++imAblauf[n];
        }
    }
    std::map<std::string, int> inTeilpruefung;
    std::set<std::pair<std::string, int>> eintraege;
    for (const Teilpruefung& p : t.teilpruefungen) {
        const auto feld = felder.find(p.feld);
        if (feld == felder.end() || feld->second.nummer != p.nummer) {
            fehler("Teilpruefung " + std::to_string(p.nummer) + " " + p.feld + ": passt nicht zur Feldtabelle");
        }
        for (const std::string& n : p.regeln) {
            if (!nachName.count(n)) {
                fehler("Teilpruefung " + p.feld + ": unbekannte Regel " + n);
            }
            // One entry per field and kind: the checkers of a kind look a field up once.
            if (&n == &p.regeln.front() && !eintraege.insert(std::make_pair(nachName[n]->art, p.nummer)).second) {
                fehler("Teilpruefung " + p.feld + " doppelt");
            }
            if (nachName[n]->feld != p.feld) {
                fehler("Teilpruefung " + p.feld + ": Regel " + n + " meldet an " + nachName[n]->feld);
            }
            ++inTeilpruefung[n];
        }
    }
    for (const Regel& r : t.regeln) {
        if (imAblauf[r.name] != 1) {
            fehler("Regel " + r.name + " steht " + std::to_string(imAblauf[r.name]) + " mal in den Ablaeufen");
        }
        if (inTeilpruefung[r.name] != 1) {
            fehler("Regel " + r.name + " steht " + std::to_string(inTeilpruefung[r.name]) +
                   " mal in der Teilpruefung");
        }
    }
}

// ---- Code output ----------------------------------------------------------------------------

std::string cppText(const std::string& text) {
    std::string s = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            s += '\\';
        }
        s += c;
    }
    return s + "\"";
}

std::string vorlagenName(const std::string& feld) { return "f" + feld; }

// The code of one rule body. Value operands are computed into numbered locals, right operand
// first, just before the comparison that needs them.
class RegelSchreiber {
public:
    RegelSchreiber(const Regel& r, std::ostream& aus) : r_(r), aus_(aus), temp_(0) {}

    void schreibe() {
        // Templates: one per field, in the order in which the condition first reads them.
        std::vector<std::string> gelesen;
        sammleFelder(*r_.bedingung, gelesen);
        std::vector<std::string> vorlagen;
        for (const std::string& f : gelesen) {
            if (std::find(vorlagen.begin(), vorlagen.end(), f) == vorlagen.end()) {
                vorlagen.push_back(f);
            }
        }
        sammleListen(*r_.bedingung);

        kommentar(r_.name + ": " + r_.bedingungText);
        aus_ << "void R_kelo_50_2018::" << r_.name << "(RuntimeController& ctx, const std::vector<int>&) {\n";
        aus_ << "    ctx.setzeAktuelleRegel(" << cppText(r_.pfad) << ", "
             << (r_.art == "Fehler" ? "&FEHLERREGEL" : "&HINWEISREGEL") << ", false);\n";
        // The iteration, templates and lists are fixed and immutable: built once per process
        // (thread-safe static initialisation), not on every run of the rule.
        // The rule runs in the iteration's one state: its templates are worked out for it here.
        aus_ << "    static const Vorkommen iteration(einzelnesVorkommen(), einzelnesVorkommen());\n";
        for (const std::string& f : vorlagen) {
            aus_ << "    static const VorlageImZustand " << vorlagenName(f) << " = feldVorlage(iteration, " << cppText(f)
                 << ");\n";
        }
        for (std::size_t i = 0; i < listen_.size(); ++i) {
            aus_ << "    static const VorlagenImZustand l" << i + 1 << " = vorlagenListe({";
            for (std::size_t j = 0; j < listen_[i].size(); ++j) {
                aus_ << (j ? ", " : "") << "&" << vorlagenName(listen_[i][j]);
            }
            aus_ << "});\n";
        }
        aus_ << "    static const RegelTexte texte(" << cppText(r_.feld) << ", " << cppText(r_.nummer) << ",\n";
        aus_ << "        " << cppText(r_.meldung) << ");\n";
        aus_ << "    pruefeVorkommen(ctx, iteration, texte,\n";
        aus_ << "        [&](const IterationState& zustand) {\n";
        aus_ << "            BedingungsErgebnis e = 2;\n";
        aus_ << "            bool gilt = false;\n";
        bedingung(*r_.bedingung, 3);
        aus_ << "            return gilt;\n";
        aus_ << "        });\n";
        aus_ << "}\n\n";
    }

private:
    // The condition as a comment, wrapped at blanks.
    void kommentar(const std::string& text) {
        std::string zeile = "//";
        std::stringstream woerter(text);
        std::string wort;
        while (woerter >> wort) {
            if (zeile.size() + 1 + wort.size() > 110 && zeile != "//") {
                aus_ << zeile << "\n";
                zeile = "//  ";
            }
            zeile += " " + wort;
        }
        aus_ << zeile << "\n";
    }

    void sammleListen(const Knoten& k) {
        if (k.art == Knoten::Praesenz || k.art == Knoten::Summe) {
            if (std::find(listen_.begin(), listen_.end(), k.felder) == listen_.end()) {
                listen_.push_back(k.felder);
            }
        }
        for (const KnotenPtr& kind : k.kinder) {
            sammleListen(*kind);
        }
    }
    std::string liste(const std::vector<std::string>& felder) const {
        return "l" + std::to_string(std::find(listen_.begin(), listen_.end(), felder) - listen_.begin() + 1);
    }
    std::string einzug(int tiefe) const { return std::string(4 * tiefe, ' '); }

    // Writes statements that leave the truth value of k in "gilt".
    void bedingung(const Knoten& k, int tiefe) {
        const std::string e = einzug(tiefe);
        switch (k.art) {
        case Knoten::Und:
        case Knoten::Oder: {
            bedingung(*k.kinder[0], tiefe);
            const std::string test = k.art == Knoten::Und ? "if (gilt)" : "if (!gilt)";
            for (std::size_t i = 1; i < k.kinder.size(); ++i) {
                aus_ << e << test << " {\n";
                bedingung(*k.kinder[i], tiefe + 1);
                aus_ << e << "}\n";
            }
            break;
        }
        case Knoten::Praesenz:
            aus_ << e << "gilt = ctx." << k.name << "(e, zustand, " << liste(k.felder) << ") != 2;\n";
            break;
        case Knoten::Container:
            aus_ << e << "gilt = ctx." << (k.text2 == "containerExistiert" ? "containerExistiertImpl" : "containerFehlt")
                 << "(e, " << cppText(k.name) << ", " << k.code << ", " << k.von
                 << ", zustand, RtIdentifierTemplate()) != 2;\n";
            break;
        case Knoten::Vergleich:
        case Knoten::VergleichDatum: {
            const std::string rechts = wert(*k.kinder[1], tiefe);
            const std::string links = wert(*k.kinder[0], tiefe);
            const std::string code = neu();
            aus_ << e << "const Vergleichsoperatorcode " << code << " = " << k.code << ";\n";
            aus_ << e << "gilt = RuntimeController::" << (k.art == Knoten::Vergleich ? "vergleiche" : "vergleicheDatum") << "(e, "
                 << code << ", " << links << ", " << rechts << ") != 2;\n";
            break;
        }
        case Knoten::VergleichText: {
            const std::string links = wert(*k.kinder[0], tiefe);
            const std::string code = neu();
            aus_ << e << "const Vergleichsoperatorcode " << code << " = " << k.code << ";\n";
            aus_ << e << "gilt = RuntimeController::vergleicheText(e, " << code << ", " << links << ", std::string("
                 << cppText(k.name) << ")) != 2;\n";
            break;
        }
        default:
            fehler("Regel " + r_.name + ": Wert an Stelle einer Bedingung");
        }
    }

    std::string neu() { return "w" + std::to_string(++temp_); }

    // Writes statements computing a value operand; returns the local that holds it.
    std::string wert(const Knoten& k, int tiefe) {
        const std::string e = einzug(tiefe);
        std::string v;
        switch (k.art) {
        case Knoten::WertAlsZahl:
            v = neu();
            aus_ << e << "const QVTRationalNumber " << v << " = ctx.wertAlsZahl(zustand, " << vorlagenName(k.felder[0])
                 << ");\n";
            return v;
        case Knoten::Summe:
            v = neu();
            aus_ << e << "const QVTRationalNumber " << v << " = ctx.summe(zustand, " << liste(k.felder) << ");\n";
            return v;
        case Knoten::Konstante:
            v = neu();
            aus_ << e << "const QVTRationalNumber " << v << "(std::string(" << cppText(k.name) << "));\n";
            return v;
        case Knoten::VZ:
            v = neu();
            aus_ << e << "const QVTRationalNumber " << v << "(veranlagungsjahr());\n";
            return v;
        case Knoten::Jahr: {
            const std::string d = wert(*k.kinder[0], tiefe);
            v = neu();
            aus_ << e << "const QVTRationalNumber " << v << " = ctx.jahr(" << d << ");\n";
            return v;
        }
        case Knoten::TeilStringAlsZahl:
        case Knoten::TeilString: {
            const std::string id = neu();
            aus_ << e << "const RtInternalIdentifier " << id << " = createIdentifier(zustand, "
                 << vorlagenName(k.felder[0]) << ".getVorlage());\n";
            v = neu();
            if (k.art == Knoten::TeilString) {
                aus_ << e << "QVTString " << v << " = QVTString::NO_VALUE;\n";
                aus_ << e << "ctx.teilString(" << v << ", " << id << ", " << k.von << ", " << k.bis << ");\n";
            } else {
                aus_ << e << "QVTRationalNumber " << v << " = QVTRationalNumber::UNDEFINED;\n";
                aus_ << e << "ctx.teilStringAlsZahl(" << v << ", " << id << ", " << k.von << ", " << k.bis << ");\n";
            }
            return v;
        }
        case Knoten::Differenz:
        case Knoten::Produkt: {
            const std::string rechts = wert(*k.kinder[1], tiefe);
            const std::string links = wert(*k.kinder[0], tiefe);
            v = neu();
            aus_ << e << "const QVTRationalNumber " << v << " = " << links << (k.art == Knoten::Differenz ? " - " : " * ")
                 << rechts << ";\n";
            return v;
        }
        case Knoten::DatumVon:
        case Knoten::DatumBis: {
            const std::string id = neu();
            aus_ << e << "const RtInternalIdentifier " << id << " = createIdentifier(zustand, "
                 << vorlagenName(k.felder[0]) << ".getVorlage());\n";
            v = neu();
            aus_ << e << "QVTDate " << v << " = KEIN_DATUM;\n";
            aus_ << e << "ctx." << (k.art == Knoten::DatumVon ? "wertAlsDatumVon" : "wertAlsDatumBis") << "(" << v
                 << ", " << id << ");\n";
            return v;
        }
        case Knoten::DatumAusText:
            v = neu();
            aus_ << e << "const QVTDate " << v << " = ctx.datumAusText(" << cppText(k.name) << ", " << cppText(k.text2)
                 << ");\n";
            return v;
        case Knoten::AktuellesDatum:
            v = neu();
            aus_ << e << "const QVTDate " << v << " = ctx.getAktuellesDatum();\n";
            return v;
        case Knoten::WertAlsString:
            v = neu();
            aus_ << e << "const QVTString " << v << " = ctx.wertAlsString(zustand, " << vorlagenName(k.felder[0]) << ".getVorlage());\n";
            return v;
        default:
            fehler("Regel " + r_.name + ": Bedingung an Stelle eines Wertes");
        }
    }

    const Regel& r_;
    std::ostream& aus_;
    int temp_;
    std::vector<std::vector<std::string>> listen_;
};

const char* KOPF =
    "// Generated by ruleset_50_2018/tables/Regelgenerator.cpp from ruleset_50_2018/tables/regeln.txt.\n"
    "// Do not edit: change the table and rebuild.\n\n";

void schreibeKlasse(const Tabelle& t, std::ostream& aus) {
    aus << KOPF;
    aus << "#ifndef KELO_RULESET_50_2018_R_KELO_50_2018_H\n#define KELO_RULESET_50_2018_R_KELO_50_2018_H\n\n";
    aus << "#include \"ruleset_50_2018/RegelRahmen_kelo_50_2018.h\"\n\n";
    aus << "namespace kelo_50_2018 {\n\n";
    aus << "// The rule object of the rule set: the 161 plausibility rules as members, the run lists by\n"
           "// kind and the partial validation by changed field. It holds no state of a run; one object\n"
           "// serves every call of the process, concurrently. The metadata is not owned.\n";
    aus << "class R_kelo_50_2018 : public tarvekrules_35_0::IValidatorIntern {\n";
    aus << "public:\n";
    aus << "    explicit R_kelo_50_2018(const tarvekrules_35_0::IMetaDatenartVZApp* meta);\n";
    aus << "    ~R_kelo_50_2018() override;\n\n";
    aus << "    void vorbereiten(tarvekrules_35_0::RuntimeController& ctx) override;\n";
    aus << "    void validiere(tarvekrules_35_0::RuntimeController& ctx,\n"
           "                   const tarvekrules_35_0::ValidierungsModus& modus) override;\n";
    aus << "    void validiereTeil(tarvekrules_35_0::RuntimeController& ctx,\n"
           "                       const tarvekrules_35_0::ValidierungsModus& modus,\n"
           "                       const tarvekrules_35_0::TeilpruefungsFelder& geaenderteFelder) override;\n\n";
    aus << "    const tarvekrules_35_0::IMetaDatenartVZApp* getMeta() const { return meta_; }\n\n";
    aus << "    // The rules, each reporting at most one finding per call.\n";
    for (const Regel& r : t.regeln) {
        aus << "    void " << r.name << "(tarvekrules_35_0::RuntimeController& ctx, const std::vector<int>& vorkommen);\n";
    }
    aus << "\nprivate:\n";
    aus << "    friend class TVCheckFehler_kelo_50_2018;\n";
    aus << "    friend class TVCheckHinweis_kelo_50_2018;\n\n";
    aus << "    // The year of assessment as the metadata holds it (\"VZ\").\n";
    aus << "    std::string veranlagungsjahr() const;\n";
    aus << "    // Runs one rule between the controller's timing calls; whatever escapes the rule becomes its\n"
           "    // evaluation error at its report field and number.\n";
    aus << "    void laufe(tarvekrules_35_0::RuntimeController& ctx, Regelfunktion regel, const char* name,\n"
           "               const char* feld, const char* nummer, const std::vector<int>& indices);\n";
    aus << "    // Runs the rules of one container block when occurrence 1 of the container is present.\n";
    aus << "    void laufeContainer(tarvekrules_35_0::RuntimeController& ctx, const char* container,\n"
           "                        void (R_kelo_50_2018::*block)(tarvekrules_35_0::RuntimeController&,\n"
           "                                                      const std::vector<int>&));\n";
    std::set<std::string> bloecke;
    for (const Ablauf& a : t.ablaeufe) {
        bloecke.insert("Alle " + a.block);
        bloecke.insert(a.art + " " + a.block);
    }
    aus << "    // The blocks of the run lists.\n";
    for (const std::string& b : bloecke) {
        const std::string::size_type sp = b.find(' ');
        aus << "    void lauf" << b.substr(0, sp) << b.substr(sp + 1)
            << "(tarvekrules_35_0::RuntimeController& ctx, const std::vector<int>& vorkommen);\n";
    }
    aus << "    void laufeFehler(tarvekrules_35_0::RuntimeController& ctx);\n";
    aus << "    void laufeHinweise(tarvekrules_35_0::RuntimeController& ctx);\n";
    aus << "    void laufeAlle(tarvekrules_35_0::RuntimeController& ctx);\n\n";
    aus << "    TVCheckAlle_kelo_50_2018 alle_;\n";
    aus << "    TVCheckFehler_kelo_50_2018 fehler_;\n";
    aus << "    TVCheckHinweis_kelo_50_2018 hinweis_;\n";
    aus << "    const tarvekrules_35_0::IMetaDatenartVZApp* meta_;\n";
    aus << "};\n\n}  // namespace kelo_50_2018\n\n#endif\n";
}

void schreibeRegeln(const Tabelle& t, std::ostream& aus) {
    aus << KOPF;
    aus << "#include \"ruleset_50_2018/R_kelo_50_2018.h\"\n\n";
    aus << "namespace kelo_50_2018 {\n\n";
    aus << "using namespace tarvekrules_35_0;\n";
    aus << "using namespace regelrahmen;\n\n";
    for (const Regel& r : t.regeln) {
        RegelSchreiber(r, aus).schreibe();
    }
    aus << "}  // namespace kelo_50_2018\n";
}

std::string laufName(const std::string& art, const std::string& block) { return "lauf" + art + block; }

// Name, report field and number of a rule, as the run lists hand them on.
std::string kennung(const Regel& r) { return cppText(r.name) + ", " + cppText(r.feld) + ", " + cppText(r.nummer); }

void schreibeAblauf(const Tabelle& t, std::ostream& aus) {
    std::map<std::string, const Regel*> nachName;
    for (const Regel& r : t.regeln) {
        nachName[r.name] = &r;
    }
    aus << KOPF;
    aus << "#include \"ruleset_50_2018/R_kelo_50_2018.h\"\n\n";
    aus << "namespace kelo_50_2018 {\n\n";
    aus << "using tarvekrules_35_0::RuntimeController;\n\n";

    // Blocks of the error and hint lists, then the blocks of the run of all rules.
    std::vector<std::string> containerFolge;
    std::map<std::string, const Ablauf*> nachBlock;
    for (const Ablauf& a : t.ablaeufe) {
        nachBlock[a.art + " " + a.block] = &a;
        if (a.block != "Wurzel" &&
            std::find(containerFolge.begin(), containerFolge.end(), a.block) == containerFolge.end()) {
            containerFolge.push_back(a.block);
        }
    }
    auto schreibeBlock = [&](const std::string& art, const std::string& block) {
        aus << "void R_kelo_50_2018::" << laufName(art, block)
            << "(RuntimeController& ctx, const std::vector<int>& vorkommen) {\n";
        if (art == "Alle") {
            // A block of all rules: the block's hint rules, then its error rules.
            for (const char* a : {"Hinweis", "Fehler"}) {
                if (nachBlock.count(std::string(a) + " " + block)) {
                    aus << "    " << laufName(a, block) << "(ctx, vorkommen);\n";
                }
            }
        } else {
            for (const std::string& n : nachBlock[art + " " + block]->regeln) {
                aus << "    laufe(ctx, &R_kelo_50_2018::" << n << ", " << kennung(*nachName[n]) << ", vorkommen);\n";
            }
        }
        aus << "}\n\n";
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> listen;
    for (const char* art : {"Fehler", "Hinweis", "Alle"}) {
        std::vector<std::string> bloecke;
        for (const std::string& b : std::vector<std::string>{"Wurzel"}) {
            bloecke.push_back(b);
        }
        for (const std::string& c : containerFolge) {
            if (std::string(art) == "Alle" || nachBlock.count(std::string(art) + " " + c)) {
                bloecke.push_back(c);
            }
        }
        for (const std::string& b : bloecke) {
            schreibeBlock(art, b);
        }
        listen.emplace_back(art, bloecke);
    }
    const std::map<std::string, std::string> listenName = {
        {"Fehler", "laufeFehler"}, {"Hinweis", "laufeHinweise"}, {"Alle", "laufeAlle"}};
    for (const auto& l : listen) {
        aus << "void R_kelo_50_2018::" << listenName.at(l.first) << "(RuntimeController& ctx) {\n";
        for (const std::string& b : l.second) {
            if (b == "Wurzel") {
                aus << "    " << laufName(l.first, b) << "(ctx, std::vector<int>(1, 0));\n";
            } else {
                aus << "    laufeContainer(ctx, " << cppText(b) << ", &R_kelo_50_2018::" << laufName(l.first, b)
                    << ");\n";
            }
        }
        aus << "}\n\n";
    }

    // Partial validation: internal field number to the rules of its report field.
    auto schreibeCheck = [&](const std::string& klasse, const std::string& art,
                             const std::vector<std::pair<int, int>>& bereiche) {
        aus << "void " << klasse << "::check(RuntimeController& ctx, int n, const std::vector<int>& indices) {\n";
        aus << "    if (owner_ == nullptr) {\n        return;\n    }\n";
        for (std::size_t b = 0; b < bereiche.size(); ++b) {
            aus << "    " << (b ? "} else if" : "if") << " (n >= " << bereiche[b].first << " && n <= "
                << bereiche[b].second << ") {\n";
            aus << "        switch (n) {\n";
            for (const Teilpruefung& p : t.teilpruefungen) {
                if (p.nummer < bereiche[b].first || p.nummer > bereiche[b].second ||
                    nachName[p.regeln.front()]->art != art) {
                    continue;
                }
                aus << "        case " << p.nummer << ":  // " << p.feld << "\n";
                for (const std::string& n : p.regeln) {
                    aus << "            owner_->laufe(ctx, &R_kelo_50_2018::" << n << ", " << kennung(*nachName[n])
                        << ", indices);\n";
                }
                aus << "            break;\n";
            }
            aus << "        default:\n            break;\n        }\n";
        }
        aus << "    }\n}\n\n";
    };
    for (const Teilpruefung& p : t.teilpruefungen) {
        const std::string& art = nachName[p.regeln.front()]->art;
        for (const std::string& n : p.regeln) {
            if (nachName[n]->art != art) {
                fehler("Teilpruefung " + p.feld + " mischt Fehler und Hinweise");
            }
        }
        if ((art == "Fehler" && (p.nummer < 0 || p.nummer > 209)) || (art == "Hinweis" && (p.nummer < 0 || p.nummer > 134))) {
            fehler("Teilpruefung " + p.feld + ": Nummer ausserhalb des Bereichs der Pruefer");
        }
    }
    schreibeCheck("TVCheckFehler_kelo_50_2018", "Fehler", {{0, 146}, {147, 209}});
    schreibeCheck("TVCheckHinweis_kelo_50_2018", "Hinweis", {{0, 134}});

    // The inventory: each rule's identity and texts, for whoever needs to know the rules.
    aus << "const RegelEintrag REGELN_kelo_50_2018[] = {\n";
    for (const Regel& r : t.regeln) {
        aus << "    {" << cppText(r.name) << ", " << (r.art == "Fehler" ? "false" : "true") << ", "
            << cppText(r.nummer) << ", " << cppText(r.pfad) << ", " << cppText(r.feld) << ",\n     "
            << cppText(r.meldung) << "},\n";
    }
    aus << "};\n";
    aus << "const std::size_t ANZAHL_REGELN_kelo_50_2018 = " << t.regeln.size() << ";\n\n";
    aus << "}  // namespace kelo_50_2018\n";
}

void schreibeDatei(const std::string& datei, const std::string& inhalt) {
    // Rewrite only when the content changed, so that dependents are not rebuilt for nothing.
    std::ifstream alt(datei, std::ios::binary);
    if (alt) {
        std::stringstream s;
        s << alt.rdbuf();
        if (s.str() == inhalt) {
            return;
        }
    }
    std::ofstream aus(datei, std::ios::binary);
    aus << inhalt;
    if (!aus) {
        fehler("kann " + datei + " nicht schreiben");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "Aufruf: " << argv[0] << " <regeln.txt> <felder.tsv> <Klasse.h> <Regeln.cpp> <Ablauf.cpp>\n";
        return 2;
    }
    try {
        const Tabelle t = liesRegeln(argv[1]);
        const std::map<std::string, Feld> felder = liesFelder(argv[2]);
        pruefe(t, felder);
        std::ostringstream klasse, regeln, ablauf;
        schreibeKlasse(t, klasse);
        schreibeRegeln(t, regeln);
        schreibeAblauf(t, ablauf);
        schreibeDatei(argv[3], klasse.str());
        schreibeDatei(argv[4], regeln.str());
        schreibeDatei(argv[5], ablauf.str());
    } catch (const std::exception& e) {
        std::cerr << "Regelgenerator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
