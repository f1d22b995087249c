// Build-time generator of the rule set's plausibility rules: reads the rule table (regeln.txt) and
// the field table (felder.tsv), checks every entry against them and against what the table
// declares of the rule set, and writes the rule object's class, the entry table of the rules, one
// member function per rule, the run lists and the partial-validation checkers. Any inconsistency
// stops the build.
//
// Usage: Regelgenerator <regeln.txt> <felder.tsv> <R_kelo_50_2018.h> <Regeltabelle.h> <Regeln.cpp>
//                       <Ablauf.cpp>

#include "ruleset_50_2018/tables/Drucker.h"
#include "ruleset_50_2018/tables/Regeltabelle.h"
#include "ruleset_50_2018/tables/TsvZeilen.h"

#include "rules/Regelcodes.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kelo_tabellen;
using tarvekrules_35_0::REGELARTEN;
using tarvekrules_35_0::Regelartwort;

[[noreturn]] void fehler(const std::string& text) { throw std::runtime_error(text); }

// ---- Field table --------------------------------------------------------------------------

struct Feld {
    int nummer;
    std::string pfad;  // container path, "/" and identifier
};

std::map<std::string, Feld> liesFelder(const std::string& datei) {
    std::map<std::string, Feld> felder;
    for (const auto& [nr, teile] : liesZeilen(datei, true)) {
        const std::string ort = datei + ":" + std::to_string(nr) + ": ";
        if (teile.size() < 3) {
            fehler(ort + "Zeile ohne Kennung");
        }
        if (!felder.emplace(teile[2], Feld{ganzeZahl(teile[0], ort), teile[1] + "/" + teile[2]}).second) {
            fehler(ort + "Kennung doppelt: " + teile[2]);
        }
    }
    return felder;
}

// ---- Checks ---------------------------------------------------------------------------------

// The kind of a rule by the word the table writes; null for a word that names no kind.
const Regelartwort* regelart(const std::string& wort) {
    for (const Regelartwort& art : REGELARTEN) {
        if (wort == art.wort) {
            return &art;
        }
    }
    return nullptr;
}

void sammleFelder(const Knoten& k, std::vector<std::string>& felder) {
    for (const std::string& f : k.felder) {
        felder.push_back(f);
    }
    for (const KnotenPtr& kind : k.kinder) {
        sammleFelder(*kind, felder);
    }
}

// Texts are compared only for equality: any other code would fail every run of the rule.
void pruefeVergleiche(const Knoten& k, const std::string& ort) {
    if (k.art == Knoten::VergleichText && k.vergleich->code != tarvekrules_35_0::VERGLEICH_GLEICH &&
        k.vergleich->code != tarvekrules_35_0::VERGLEICH_UNGLEICH) {
        fehler(ort + "Texte werden nur mit == und != verglichen");
    }
    for (const KnotenPtr& kind : k.kinder) {
        pruefeVergleiche(*kind, ort);
    }
}

// The rules and checkers against what the entry "Regelwerk:" declares.
void pruefeRegelwerk(const Regeltabelle& t, const std::map<std::string, const Regel*>& nachName) {
    const Regelwerk& w = t.regelwerk;
    const std::string ort = "Regelwerk (Zeile " + std::to_string(w.zeile) + "): ";
    if (static_cast<int>(t.regeln.size()) != w.regeln) {
        fehler(ort + "erwartet " + std::to_string(w.regeln) + " Regeln, gefunden " + std::to_string(t.regeln.size()));
    }
    int summe = 0;
    for (const Regelartwort& art : REGELARTEN) {
        const auto erwartet = w.regelnJeArt.find(art.wort);
        const auto bereiche = w.pruefer.find(art.wort);
        if (erwartet == w.regelnJeArt.end() || bereiche == w.pruefer.end()) {
            fehler(ort + "Anzahl oder Teilpruefung der Art " + art.wort + " fehlt");
        }
        const int gefunden = static_cast<int>(
            std::count_if(t.regeln.begin(), t.regeln.end(), [&](const Regel& r) { return r.art == art.wort; }));
        if (gefunden != erwartet->second) {
            fehler(ort + "erwartet " + std::to_string(erwartet->second) + " Regeln der Art " + art.wort +
                   ", gefunden " + std::to_string(gefunden));
        }
        summe += gefunden;
        int ende = -1;
        for (const Nummernbereich& b : bereiche->second) {
            if (b.von <= ende || b.bis < b.von) {
                fehler(ort + "die Bereiche der Teilpruefung " + art.wort + " steigen nicht an");
            }
            ende = b.bis;
        }
    }
    if (summe != w.regeln) {
        fehler(ort + "die Arten ergeben " + std::to_string(summe) + " Regeln");
    }
    for (const Teilpruefung& p : t.teilpruefungen) {
        const std::string& art = nachName.at(p.regeln.front())->art;
        const std::vector<Nummernbereich>& bereiche = w.pruefer.at(art);
        if (std::none_of(bereiche.begin(), bereiche.end(),
                         [&](const Nummernbereich& b) { return p.nummer >= b.von && p.nummer <= b.bis; })) {
            fehler("Teilpruefung " + p.feld + ": Nummer " + std::to_string(p.nummer) +
                   " ausserhalb der Bereiche der Teilpruefung " + art);
        }
    }
}

void pruefe(const Regeltabelle& t, const std::map<std::string, Feld>& felder) {
    std::map<std::string, const Regel*> nachName;
    for (const Regel& r : t.regeln) {
        const std::string ort = "Regel " + r.name + ": ";
        if (!nachName.emplace(r.name, &r).second) {
            fehler(ort + "doppelt");
        }
        if (regelart(r.art) == nullptr) {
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
        pruefeVergleiche(*r.bedingung, ort);
        if (r.meldung.empty() || r.meldung.find('\n') != std::string::npos) {
            fehler(ort + "Meldung fehlt");
        }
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
            if (nachName[n]->art != nachName[p.regeln.front()]->art) {
                fehler("Teilpruefung " + p.feld + " mischt Fehler und Hinweise");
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
    pruefeRegelwerk(t, nachName);
}

// ---- Code output ----------------------------------------------------------------------------

const char* const KOPF =
    "// Generated by ruleset_50_2018/tables/Regelgenerator.cpp from ruleset_50_2018/tables/regeln.txt.\n"
    "// Do not edit: change the table and rebuild.\n"
    "\n";

const std::string NICHT_ERFUELLT = "BEDINGUNG_NICHT_ERFUELLT";

std::string vorlagenName(const std::string& feld) { return "f" + feld; }

// The code of one rule. Value operands are computed into numbered locals, right operand first,
// just before the comparison that needs them; the truth value collects in "gilt".
class RegelSchreiber {
public:
    RegelSchreiber(const Regel& r, Drucker& p) : r_(r), p_(p) {}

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
        p_("void R_kelo_50_2018::$name$(RuntimeController& ctx, const RegelTexte& texte) {\n", {{"name", r_.name}});
        {
            const Drucker::Einzug rumpf(p_);
            // Built once per process (thread-safe static initialisation), not on every run.
            for (const std::string& f : vorlagen) {
                p_("static const VorlageImZustand $vorlage$ = feldVorlage($feld$);\n",
                   {{"vorlage", vorlagenName(f)}, {"feld", literal(f)}});
            }
            for (std::size_t i = 0; i < listen_.size(); ++i) {
                std::string glieder;
                for (const std::string& f : listen_[i]) {
                    glieder += (glieder.empty() ? "&" : ", &") + vorlagenName(f);
                }
                p_("static const VorlagenImZustand $liste$ = vorlagenListe({$glieder$});\n",
                   {{"liste", liste(listen_[i])}, {"glieder", glieder}});
            }
            p_("pruefeVorkommen(ctx, texte, [&](const IterationState& zustand) {\n");
            {
                const Drucker::Einzug bedingung(p_);
                p_("BedingungsErgebnis e = $nicht$;\n", {{"nicht", NICHT_ERFUELLT}});
                if (istVerknuepfung(*r_.bedingung)) {
                    gilt(*r_.bedingung);
                    p_("return gilt;\n");
                } else {
                    p_("return $test$;\n", {{"test", test(*r_.bedingung)}});
                }
            }
            p_("});\n");
        }
        p_("}\n\n");
    }

private:
    static bool istVerknuepfung(const Knoten& k) { return k.art == Knoten::Und || k.art == Knoten::Oder; }

    // The condition as a comment, wrapped at blanks.
    void kommentar(const std::string& text) {
        std::string zeile = "//";
        std::stringstream woerter(text);
        std::string wort;
        while (woerter >> wort) {
            if (zeile.size() + 1 + wort.size() > 110 && zeile != "//") {
                p_("$zeile$\n", {{"zeile", zeile}});
                zeile = "//  ";
            }
            zeile += " " + wort;
        }
        p_("$zeile$\n", {{"zeile", zeile}});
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

    // Writes the statements that leave the truth value of k in "gilt", declared by the first;
    // "and" and "or" go on only while they are undecided.
    void gilt(const Knoten& k) {
        if (!istVerknuepfung(k)) {
            const std::string t = test(k);
            p_(giltDeklariert_ ? "gilt = $test$;\n" : "bool gilt = $test$;\n", {{"test", t}});
            giltDeklariert_ = true;
            return;
        }
        gilt(*k.kinder[0]);
        for (std::size_t i = 1; i < k.kinder.size(); ++i) {
            p_(k.art == Knoten::Und ? "if (gilt) {\n" : "if (!gilt) {\n");
            {
                const Drucker::Einzug zweig(p_);
                gilt(*k.kinder[i]);
            }
            p_("}\n");
        }
    }

    // Writes what the operator needs first; returns the expression that is true when it holds.
    std::string test(const Knoten& k) {
        switch (k.art) {
            case Knoten::Praesenz:
                return "ctx." + k.name + "(e, zustand, " + liste(k.felder) + ") != " + NICHT_ERFUELLT;
            case Knoten::Container:
                return "ctx." +
                       std::string(k.text2 == "containerExistiert" ? "containerExistiertImpl" : "containerFehlt") +
                       "(e, " + literal(k.name) + ", " + std::to_string(k.vorkommen) + ", " + std::to_string(k.von) +
                       ", zustand, RtIdentifierTemplate()) != " + NICHT_ERFUELLT;
            case Knoten::Vergleich:
            case Knoten::VergleichDatum: {
                const std::string rechts = wert(*k.kinder[1]);
                const std::string links = wert(*k.kinder[0]);
                return "RuntimeController::" +
                       std::string(k.art == Knoten::Vergleich ? "vergleiche" : "vergleicheDatum") + "(e, " +
                       k.vergleich->name + ", " + links + ", " + rechts + ") != " + NICHT_ERFUELLT;
            }
            case Knoten::VergleichText: {
                const std::string links = wert(*k.kinder[0]);
                return "RuntimeController::vergleicheText(e, " + std::string(k.vergleich->name) + ", " + links +
                       ", std::string(" + literal(k.name) + ")) != " + NICHT_ERFUELLT;
            }
            default:
                fehler("Regel " + r_.name + ": Wert an Stelle einer Bedingung");
        }
    }

    std::string neu() { return "w" + std::to_string(++temp_); }

    // The identifier of a value operator's one field in the state.
    std::string identifier(const Knoten& k) {
        const std::string id = neu();
        p_("const RtInternalIdentifier $id$ = createIdentifier(zustand, $vorlage$.getVorlage());\n",
           {{"id", id}, {"vorlage", vorlagenName(k.felder[0])}});
        return id;
    }

    // Writes statements computing a value operand; returns the local that holds it.
    std::string wert(const Knoten& k) {
        switch (k.art) {
            case Knoten::WertAlsZahl: {
                const std::string v = neu();
                p_("const QVTRationalNumber $v$ = ctx.wertAlsZahl(zustand, $vorlage$);\n",
                   {{"v", v}, {"vorlage", vorlagenName(k.felder[0])}});
                return v;
            }
            case Knoten::Summe: {
                const std::string v = neu();
                p_("const QVTRationalNumber $v$ = ctx.summe(zustand, $liste$);\n",
                   {{"v", v}, {"liste", liste(k.felder)}});
                return v;
            }
            case Knoten::Konstante: {
                const std::string v = neu();
                p_("const QVTRationalNumber $v$(std::string($text$));\n", {{"v", v}, {"text", literal(k.name)}});
                return v;
            }
            case Knoten::VZ: {
                const std::string v = neu();
                p_("const QVTRationalNumber $v$(veranlagungsjahr());\n", {{"v", v}});
                return v;
            }
            case Knoten::Jahr: {
                const std::string d = wert(*k.kinder[0]);
                const std::string v = neu();
                p_("const QVTRationalNumber $v$ = ctx.jahr($datum$);\n", {{"v", v}, {"datum", d}});
                return v;
            }
            case Knoten::TeilString: {
                const std::string id = identifier(k);
                const std::string v = neu();
                p_("QVTString $v$ = QVTString::NO_VALUE;\n"
                   "ctx.teilString($v$, $id$, $von$, $bis$);\n",
                   {{"v", v}, {"id", id}, {"von", std::to_string(k.von)}, {"bis", std::to_string(k.bis)}});
                return v;
            }
            case Knoten::TeilStringAlsZahl: {
                const std::string id = identifier(k);
                const std::string v = neu();
                p_("QVTRationalNumber $v$ = QVTRationalNumber::UNDEFINED;\n"
                   "ctx.teilStringAlsZahl($v$, $id$, $von$, $bis$);\n",
                   {{"v", v}, {"id", id}, {"von", std::to_string(k.von)}, {"bis", std::to_string(k.bis)}});
                return v;
            }
            case Knoten::Differenz:
            case Knoten::Produkt: {
                const std::string rechts = wert(*k.kinder[1]);
                const std::string links = wert(*k.kinder[0]);
                const std::string v = neu();
                p_("const QVTRationalNumber $v$ = $links$ $op$ $rechts$;\n",
                   {{"v", v}, {"links", links}, {"op", k.art == Knoten::Differenz ? "-" : "*"}, {"rechts", rechts}});
                return v;
            }
            case Knoten::DatumVon:
            case Knoten::DatumBis: {
                const std::string id = identifier(k);
                const std::string v = neu();
                p_("QVTDate $v$ = KEIN_DATUM;\n"
                   "ctx.$operator$($v$, $id$);\n",
                   {{"v", v},
                    {"id", id},
                    {"operator", k.art == Knoten::DatumVon ? "wertAlsDatumVon" : "wertAlsDatumBis"}});
                return v;
            }
            case Knoten::DatumAusText: {
                const std::string v = neu();
                p_("const QVTDate $v$ = ctx.datumAusText($text$, $muster$);\n",
                   {{"v", v}, {"text", literal(k.name)}, {"muster", literal(k.text2)}});
                return v;
            }
            case Knoten::AktuellesDatum: {
                const std::string v = neu();
                p_("const QVTDate $v$ = ctx.getAktuellesDatum();\n", {{"v", v}});
                return v;
            }
            case Knoten::WertAlsString: {
                const std::string v = neu();
                p_("const QVTString $v$ = ctx.wertAlsString(zustand, $vorlage$.getVorlage());\n",
                   {{"v", v}, {"vorlage", vorlagenName(k.felder[0])}});
                return v;
            }
            default:
                fehler("Regel " + r_.name + ": Bedingung an Stelle eines Wertes");
        }
    }

    const Regel& r_;
    Drucker& p_;
    int temp_ = 0;
    bool giltDeklariert_ = false;
    std::vector<std::vector<std::string>> listen_;
};

std::string regelartName(const Regel& r) { return std::string("tarvekrules_35_0::") + regelart(r.art)->name; }

std::string laufName(const std::string& art, const std::string& block) { return "lauf" + art + block; }

// The kinds of run lists and the blocks of each: the root block first, then the containers in
// the order in which the table first names them; the run of all rules has every block.
std::vector<std::pair<std::string, std::vector<std::string>>> laeufe(const Regeltabelle& t) {
    std::vector<std::string> containerFolge;
    std::set<std::string> bloecke;
    for (const Ablauf& a : t.ablaeufe) {
        bloecke.insert(a.art + " " + a.block);
        if (a.block != "Wurzel" &&
            std::find(containerFolge.begin(), containerFolge.end(), a.block) == containerFolge.end()) {
            containerFolge.push_back(a.block);
        }
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> liste;
    for (const std::string art : {"Fehler", "Hinweis", "Alle"}) {
        std::vector<std::string> b = {"Wurzel"};
        for (const std::string& c : containerFolge) {
            if (art == "Alle" || bloecke.count(art + " " + c)) {
                b.push_back(c);
            }
        }
        liste.emplace_back(art, b);
    }
    return liste;
}

void schreibeKlasse(const Regeltabelle& t, std::ostream& aus) {
    Drucker p(aus);
    p(KOPF);
    p("#ifndef KELO_RULESET_50_2018_R_KELO_50_2018_H\n"
      "#define KELO_RULESET_50_2018_R_KELO_50_2018_H\n"
      "\n"
      "#include \"ruleset_50_2018/RegelRahmen_kelo_50_2018.h\"\n"
      "\n"
      "namespace kelo_50_2018 {\n"
      "\n"
      "// The rules in the order of the entry table (Regeltabelle_kelo_50_2018.h).\n"
      "enum class RegelId : std::uint16_t {\n");
    {
        const Drucker::Einzug einzug(p);
        for (const Regel& r : t.regeln) {
            p("$name$,\n", {{"name", r.name}});
        }
    }
    p("};\n"
      "\n"
      "// The rule object of the rule set: the $anzahl$ plausibility rules as members, the run lists by\n"
      "// kind and the partial validation by changed field. It holds no state of a run; one object\n"
      "// serves every call of the process, concurrently. The metadata is not owned.\n"
      "class R_kelo_50_2018 : public tarvekrules_35_0::IValidatorIntern {\n"
      "public:\n"
      "    explicit R_kelo_50_2018(const tarvekrules_35_0::IMetaDatenartVZApp* meta);\n"
      "    ~R_kelo_50_2018() override;\n"
      "\n"
      "    void vorbereiten(RuntimeController& ctx) override;\n"
      "    void validiere(RuntimeController& ctx, const tarvekrules_35_0::ValidierungsModus& modus) override;\n"
      "    void validiereTeil(RuntimeController& ctx, const tarvekrules_35_0::ValidierungsModus& modus,\n"
      "                       const tarvekrules_35_0::TeilpruefungsFelder& geaenderteFelder) override;\n"
      "\n"
      "    const tarvekrules_35_0::IMetaDatenartVZApp* getMeta() const { return meta_; }\n"
      "\n"
      "    // The rules, each reporting at most one finding per call, with the texts of its entry.\n",
      {{"anzahl", std::to_string(t.regeln.size())}});
    {
        const Drucker::Einzug einzug(p);
        for (const Regel& r : t.regeln) {
            p("void $name$(RuntimeController& ctx, const RegelTexte& texte);\n", {{"name", r.name}});
        }
    }
    p("\n"
      "private:\n"
      "    friend class TVCheckFehler_kelo_50_2018;\n"
      "    friend class TVCheckHinweis_kelo_50_2018;\n"
      "\n"
      "    // The year of assessment as the metadata holds it (\"VZ\").\n"
      "    std::string veranlagungsjahr() const;\n"
      "    // Runs one rule as the current rule, between the controller's timing calls; whatever\n"
      "    // escapes the rule becomes its evaluation error at its report field and number.\n"
      "    void laufe(RuntimeController& ctx, RegelId regel, const std::vector<int>& indices);\n"
      "    // Runs the rules of one container block when occurrence 1 of the container is present.\n"
      "    void laufeContainer(RuntimeController& ctx, const char* container,\n"
      "                        void (R_kelo_50_2018::*block)(RuntimeController&, const std::vector<int>&));\n"
      "    // The blocks of the run lists.\n");
    std::set<std::string> bloecke;
    for (const auto& [art, liste] : laeufe(t)) {
        for (const std::string& block : liste) {
            bloecke.insert(laufName(art, block));
        }
    }
    {
        const Drucker::Einzug einzug(p);
        for (const std::string& b : bloecke) {
            p("void $block$(RuntimeController& ctx, const std::vector<int>& vorkommen);\n", {{"block", b}});
        }
    }
    p("    void laufeFehler(RuntimeController& ctx);\n"
      "    void laufeHinweise(RuntimeController& ctx);\n"
      "    void laufeAlle(RuntimeController& ctx);\n"
      "\n"
      "    TVCheckAlle_kelo_50_2018 alle_;\n"
      "    TVCheckFehler_kelo_50_2018 fehler_;\n"
      "    TVCheckHinweis_kelo_50_2018 hinweis_;\n"
      "    const tarvekrules_35_0::IMetaDatenartVZApp* meta_;\n"
      "    // The texts of every rule, by RegelId, made from the entry table once.\n"
      "    std::vector<RegelTexte> texte_;\n"
      "};\n"
      "\n"
      "}  // namespace kelo_50_2018\n"
      "\n"
      "#endif\n");
}

void schreibeEintraege(const Regeltabelle& t, std::ostream& aus) {
    Drucker p(aus);
    p(KOPF);
    p("#ifndef KELO_RULESET_50_2018_REGELTABELLE_KELO_50_2018_H\n"
      "#define KELO_RULESET_50_2018_REGELTABELLE_KELO_50_2018_H\n"
      "\n"
      "#include \"ruleset_50_2018/R_kelo_50_2018.h\"\n"
      "\n"
      "#include <cstddef>\n"
      "#include <iterator>\n"
      "\n"
      "namespace kelo_50_2018 {\n"
      "\n"
      "// Every rule of the rule set with its identity, in RegelId order: member, name, kind, number,\n"
      "// path, report field and message. Constant data, safe for concurrent use.\n"
      "inline constexpr RegelEintrag REGELN_kelo_50_2018[] = {\n");
    {
        const Drucker::Einzug einzug(p);
        for (const Regel& r : t.regeln) {
            p("{RegelId::$name$, &R_kelo_50_2018::$name$,\n"
              " $text$, $art$, $nummer$,\n"
              " $pfad$, $feld$,\n"
              " $meldung$},\n",
              {{"name", r.name},
               {"text", literal(r.name)},
               {"art", regelartName(r)},
               {"nummer", literal(r.nummer)},
               {"pfad", literal(r.pfad)},
               {"feld", literal(r.feld)},
               {"meldung", literal(r.meldung)}});
        }
    }
    p("};\n"
      "\n"
      "inline constexpr std::size_t ANZAHL_REGELN_kelo_50_2018 = std::size(REGELN_kelo_50_2018);\n"
      "\n"
      "static_assert(stehenInIdFolge(REGELN_kelo_50_2018, ANZAHL_REGELN_kelo_50_2018),\n"
      "              \"Die Regeltabelle steht in der Folge der RegelIds\");\n"
      "\n"
      "}  // namespace kelo_50_2018\n"
      "\n"
      "#endif\n");
}

void schreibeRegeln(const Regeltabelle& t, std::ostream& aus) {
    Drucker p(aus);
    p(KOPF);
    p("#include \"ruleset_50_2018/R_kelo_50_2018.h\"\n"
      "\n"
      "namespace kelo_50_2018 {\n"
      "\n"
      "using namespace tarvekrules_35_0;\n"
      "using namespace regelrahmen;\n"
      "\n"
      "// A rule's templates and lists are statics: built once per process (thread-safe static\n"
      "// initialisation), not on every run.\n"
      "\n");
    for (const Regel& r : t.regeln) {
        RegelSchreiber(r, p).schreibe();
    }
    p("}  // namespace kelo_50_2018\n");
}

void schreibeAblauf(const Regeltabelle& t, std::ostream& aus) {
    std::map<std::string, const Regel*> nachName;
    for (const Regel& r : t.regeln) {
        nachName[r.name] = &r;
    }
    std::map<std::string, const Ablauf*> nachBlock;
    for (const Ablauf& a : t.ablaeufe) {
        nachBlock[a.art + " " + a.block] = &a;
    }
    Drucker p(aus);
    p(KOPF);
    p("#include \"ruleset_50_2018/R_kelo_50_2018.h\"\n"
      "\n"
      "namespace kelo_50_2018 {\n"
      "\n");

    // Blocks of the error and hint lists, then the blocks of the run of all rules.
    const auto listen = laeufe(t);
    for (const auto& [art, bloecke] : listen) {
        for (const std::string& block : bloecke) {
            p("void R_kelo_50_2018::$block$(RuntimeController& ctx, const std::vector<int>& vorkommen) {\n",
              {{"block", laufName(art, block)}});
            {
                const Drucker::Einzug einzug(p);
                if (art == "Alle") {
                    // A block of all rules: the block's hint rules, then its error rules.
                    for (const std::string teil : {"Hinweis", "Fehler"}) {
                        if (nachBlock.count(teil + " " + block)) {
                            p("$block$(ctx, vorkommen);\n", {{"block", laufName(teil, block)}});
                        }
                    }
                } else {
                    for (const std::string& n : nachBlock.at(art + " " + block)->regeln) {
                        p("laufe(ctx, RegelId::$regel$, vorkommen);\n", {{"regel", n}});
                    }
                }
            }
            p("}\n\n");
        }
    }
    const std::map<std::string, std::string> listenName = {
        {"Fehler", "laufeFehler"}, {"Hinweis", "laufeHinweise"}, {"Alle", "laufeAlle"}};
    for (const auto& [art, bloecke] : listen) {
        p("void R_kelo_50_2018::$liste$(RuntimeController& ctx) {\n", {{"liste", listenName.at(art)}});
        {
            const Drucker::Einzug einzug(p);
            for (const std::string& block : bloecke) {
                const Drucker::Werte werte = {{"block", laufName(art, block)}, {"container", literal(block)}};
                p(block == "Wurzel" ? "$block$(ctx, std::vector<int>(1, 0));\n"
                                    : "laufeContainer(ctx, $container$, &R_kelo_50_2018::$block$);\n",
                  werte);
            }
        }
        p("}\n\n");
    }

    // Partial validation: internal field number to the rules of its report field, one switch per
    // range that the table declares for the kind's checker.
    const std::map<std::string, std::string> checker = {{"Fehler", "TVCheckFehler_kelo_50_2018"},
                                                        {"Hinweis", "TVCheckHinweis_kelo_50_2018"}};
    for (const Regelartwort& art : REGELARTEN) {
        p("void $klasse$::check(RuntimeController& ctx, int n, const std::vector<int>& indices) {\n"
          "    if (owner_ == nullptr) {\n"
          "        return;\n"
          "    }\n",
          {{"klasse", checker.at(art.wort)}});
        {
            const Drucker::Einzug rumpf(p);
            bool erster = true;
            for (const Nummernbereich& b : t.regelwerk.pruefer.at(art.wort)) {
                p(erster ? "if (n >= $von$ && n <= $bis$) {\n" : "} else if (n >= $von$ && n <= $bis$) {\n",
                  {{"von", std::to_string(b.von)}, {"bis", std::to_string(b.bis)}});
                erster = false;
                const Drucker::Einzug bereich(p);
                p("switch (n) {\n");
                for (const Teilpruefung& eintrag : t.teilpruefungen) {
                    if (eintrag.nummer < b.von || eintrag.nummer > b.bis ||
                        nachName.at(eintrag.regeln.front())->art != art.wort) {
                        continue;
                    }
                    p("case $nummer$:  // $feld$\n",
                      {{"nummer", std::to_string(eintrag.nummer)}, {"feld", eintrag.feld}});
                    const Drucker::Einzug fall(p);
                    for (const std::string& n : eintrag.regeln) {
                        p("owner_->laufe(ctx, RegelId::$regel$, indices);\n", {{"regel", n}});
                    }
                    p("break;\n");
                }
                p("default:\n"
                  "    break;\n"
                  "}\n");
            }
            p("}\n");
        }
        p("}\n\n");
    }
    p("}  // namespace kelo_50_2018\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "Aufruf: " << argv[0]
                  << " <regeln.txt> <felder.tsv> <Klasse.h> <Regeltabelle.h> <Regeln.cpp> <Ablauf.cpp>\n";
        return 2;
    }
    try {
        const Regeltabelle t = liesRegeltabelle(argv[1]);
        pruefe(t, liesFelder(argv[2]));
        std::ostringstream klasse, eintraege, regeln, ablauf;
        schreibeKlasse(t, klasse);
        schreibeEintraege(t, eintraege);
        schreibeRegeln(t, regeln);
        schreibeAblauf(t, ablauf);
        schreibeDatei(argv[3], klasse.str());
        schreibeDatei(argv[4], eintraege.str());
        schreibeDatei(argv[5], regeln.str());
        schreibeDatei(argv[6], ablauf.str());
    } catch (const std::exception& e) {
        std::cerr << "Regelgenerator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
