/*
 * Splits the rule table into blocks separated by blank lines and turns each block into a typed
 * record. liesRegeltabelle gathers the lines, and its closure chooses the record kind from the
 * start of a block's first line and calls the helpers in detail. For a rule, the condition text
 * goes through Parser, which descends from "or" through "and" to single tests and their operands
 * and returns a tree of Knoten that the Regel then owns. Comparison nodes point into the operator
 * table of rules/Regelcodes.h instead of copying from it. Syntax errors are thrown as exceptions,
 * so a caller gets either a complete Regeltabelle or none.
 */
#ifndef KELO_RULESET_50_2018_TABLES_REGELTABELLE_H
#define KELO_RULESET_50_2018_TABLES_REGELTABELLE_H

// The rule table (regeln.txt) as records: the rules with their conditions parsed, the run lists,
// the partial-validation entries and what the table declares of the rule set as a whole. Read
// by the rule generator and by the tests that hold the generated rules against the table.
// Header-only, so that the generator stays a single program. A Regeltabelle owns its records
// and is not changed after reading; the functions keep no state.

#include "ruleset_50_2018/tables/TsvZeilen.h"

#include "rules/Regelcodes.h"
#include "util/StringUtil.h"

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelo_tabellen {

// ---- Conditions -----------------------------------------------------------------------------

// One node of a condition. Conditions (Und, Oder, Praesenz, Container, Vergleich*) give a truth
// value; the others give a number, a date or a text.
struct Knoten {
    // Und to VergleichText can be the root of a condition, since Parser::atom, und and oder build
    // nothing else. The later kinds occur only below a comparison, as its operands or nested
    // inside them; Jahr, for instance, has a date node as its child.
    enum Art {
        Und,
        Oder,
        Praesenz,
        Container,
        Vergleich,
        VergleichDatum,
        VergleichText,
        WertAlsZahl,
        Summe,
        Konstante,
        VZ,
        Jahr,
        TeilStringAlsZahl,
        Differenz,
        Produkt,
        DatumVon,
        DatumBis,
        DatumAusText,
        AktuellesDatum,
        WertAlsString,
        TeilString
    };
    explicit Knoten(Art a) : art(a) {}

    // Decides which of the members below carry meaning. The parser fills only those its kind needs
    // and leaves the others at their defaults, so look at art before reading them.
    Art art;
    // Operator name, container name, constant or literal text.
    std::string name;
    // Field ids (one for value operators).
    std::vector<std::string> felder;
    // Date pattern; operator of a container test.
    std::string text2;
    // The operator of a comparison.
    const tarvekrules_35_0::Vergleichsoperator* vergleich = nullptr;
    // Occurrence of a container test.
    int vorkommen = 0;
    // Substring positions; von is the sub-area of a container test.
    int von = 0, bis = 0;
    // Operands in the order they are written. Und and Oder hold two or more, Differenz and Produkt
    // exactly two, and Jahr one. Vergleich and VergleichDatum hold the left and right side, while
    // VergleichText holds only the left side because its right side is the literal in name.
    std::vector<std::unique_ptr<Knoten>> kinder;
};
typedef std::unique_ptr<Knoten> KnotenPtr;

// Parser::atom accepts a name from this set as an operator followed by a field list, so a name
// added here parses at once. Whoever evaluates the tree must then know it too, as the node keeps
// the operator only as text.
inline const std::set<std::string>& praesenzOperatoren() {
    static const std::set<std::string> namen = {"alleGefuellt", "keinerGefuellt",  "einerGefuellt",
                                                "einerLeer",    "mehrereGefuellt", "teilweiseGefuellt"};
    return namen;
}

// Recursive-descent parser of the condition notation described in regeln.txt. Comparison
// operators are those of rules/Regelcodes.h, written by their sign or their tolerance.
class Parser {
public:
    // Takes a copy of the text and starts at its beginning. A parser serves one condition:
    // bedingung() does not reset the position, so a second call would start where the first one
    // stopped.
    explicit Parser(const std::string& text) : text_(text), pos_(0) {}

    KnotenPtr bedingung() {
        KnotenPtr k = oder();
        leer();
        // The grammar functions stop at the first thing they cannot use and do not complain about
        // it. Without this check a condition followed by a stray ")" would be accepted and its
        // tail silently dropped.
        if (pos_ != text_.size()) {
            fehlerHier("unerwarteter Text");
        }
        return k;
    }

private:
    // Marked noreturn so that value-returning functions such as atom() and relation() can end in
    // this call without a return statement. The position counts from 0 and is where reading
    // stopped, which for an unknown name is just behind that name.
    [[noreturn]] void fehlerHier(const std::string& was) const {
        throw std::runtime_error(was + " an Stelle " + std::to_string(pos_) + " in: " + text_);
    }
    void leer() {
        while (pos_ < text_.size() && text_[pos_] == ' ') {
            ++pos_;
        }
    }
    // Looks ahead without consuming s, but does move past blanks, which is why it is not const.
    // That is harmless, since the token readers skip blanks first anyway. It does not test for a
    // word boundary.
    bool siehe(const std::string& s) {
        leer();
        return text_.compare(pos_, s.size(), s) == 0;
    }
    // Meant for punctuation: it matches a bare prefix. Keywords go through nimmWort, which also
    // requires the word to end there, so that "or" is not taken from the front of a longer name
    // such as "order".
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
    static bool istWortzeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
    bool nimmWort(const std::string& wort) {
        leer();
        if (text_.compare(pos_, wort.size(), wort) != 0) {
            return false;
        }
        const std::size_t ende = pos_ + wort.size();
        if (ende < text_.size() && istWortzeichen(text_[ende])) {
            return false;
        }
        pos_ = ende;
        return true;
    }
    // Letters, digits and underscores in any order, so a name may also begin with a digit.
    // Operator names and field ids are both read this way; whether a field id exists is not
    // checked here.
    std::string wort() {
        leer();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && istWortzeichen(text_[pos_])) {
            ++pos_;
        }
        if (start == pos_) {
            fehlerHier("Name erwartet");
        }
        return text_.substr(start, pos_ - start);
    }
    // A leading minus belongs to the number. Values outside the range of int make std::stoi throw
    // its own exception type, which detail::regel catches together with the parser's errors
    // because it catches std::exception.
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
        // The text runs to the next double quote. There is no escape character, so a literal
        // cannot contain a double quote itself; blanks inside the quotes are kept.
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
        // The loop body runs before the first test, so a list has at least one field: "()" fails
        // in wort(). Order and duplicates are kept as written.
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
    // The relation at the current position; the longest sign that fits, so that "<=" is not
    // read as "<".
    const tarvekrules_35_0::Vergleichsoperator& relation() {
        leer();
        const tarvekrules_35_0::Vergleichsoperator* gefunden = nullptr;
        // The loop variable must stay a reference, because the address of the table entry is
        // returned and stored in the node. A copy would leave Knoten::vergleich dangling.
        for (const tarvekrules_35_0::Vergleichsoperator& op : tarvekrules_35_0::VERGLEICHSOPERATOREN) {
            // Operators without a sign are the tolerance operators. They become an empty string
            // here and are skipped, since an empty string would match at every position.
            const std::string zeichen = op.zeichen != nullptr ? op.zeichen : "";
            if (!zeichen.empty() && text_.compare(pos_, zeichen.size(), zeichen) == 0 &&
                (gefunden == nullptr || zeichen.size() > std::string(gefunden->zeichen).size())) {
                gefunden = &op;
            }
        }
        if (gefunden == nullptr) {
            fehlerHier("Vergleichsoperator erwartet");
        }
        pos_ += std::string(gefunden->zeichen).size();
        return *gefunden;
    }
    // Finds the operator for the form |a - b| > n. With n = 5 it returns the entry that has no
    // sign and a tolerance of 5; a number for which the table has no such entry is an error and is
    // not rounded to a neighbour.
    const tarvekrules_35_0::Vergleichsoperator& toleranzvergleich() {
        const int toleranz = ganzzahl();
        for (const tarvekrules_35_0::Vergleichsoperator& op : tarvekrules_35_0::VERGLEICHSOPERATOREN) {
            if (op.zeichen == nullptr && op.toleranz == toleranz) {
                return op;
            }
        }
        fehlerHier("keine Toleranz der Vergleichscodes");
    }

    // "or" binds weaker than "and": "A or B and C" becomes Oder(A, Und(B, C)). A single operand is
    // returned as it is, without an Oder node around it, and a chain "A or B or C" gives one node
    // with three children, not nested pairs.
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
    // Works like oder() one level down. Its operands come from atom(), so an "or" below an "and"
    // needs parentheses.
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
        // An opening parenthesis here always groups a condition. It leaves no node of its own and
        // shows only in the shape of the tree. Parentheses around numbers are handled separately
        // in zahlAtom().
        if (nimm("(")) {
            KnotenPtr k = oder();
            erwarte(")");
            return k;
        }
        const std::string name = wort();
        if (praesenzOperatoren().count(name)) {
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
            k->vorkommen = ganzzahl();
            erwarte(",");
            k->von = ganzzahl();
            erwarte(")");
            return k;
        }
        if (name == "vergleiche" || name == "vergleicheDatum" || name == "vergleicheText") {
            erwarte("(");
            KnotenPtr k(new Knoten(name == "vergleiche"        ? Knoten::Vergleich
                                   : name == "vergleicheDatum" ? Knoten::VergleichDatum
                                                               : Knoten::VergleichText));
            // The tolerance form, as in vergleiche(|a - b| > 5). Both sides are read with
            // zahlTerm() because zahlAusdruck() would swallow the "-" that separates them; a side
            // that is itself a difference must be put in parentheses. The node looks like an
            // ordinary comparison with two children and differs only in that its operator has no
            // sign.
            if (k->art == Knoten::Vergleich && nimm("|")) {
                k->kinder.push_back(zahlTerm());
                erwarte("-");
                k->kinder.push_back(zahlTerm());
                erwarte("|");
                erwarte(">");
                k->vergleich = &toleranzvergleich();
            } else if (k->art == Knoten::Vergleich) {
                k->kinder.push_back(zahlAusdruck());
                k->vergleich = &relation();
                k->kinder.push_back(zahlAusdruck());
            } else if (k->art == Knoten::VergleichDatum) {
                k->kinder.push_back(datum());
                k->vergleich = &relation();
                k->kinder.push_back(datum());
            } else {
                k->kinder.push_back(text());
                k->vergleich = &relation();
                // The right side of a text comparison can only be a quoted literal. It is stored
                // in name and not as a child node.
                k->name = zeichenkette();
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
            // The tree so far becomes the left child of the next one, so "a - b - c" gives
            // Differenz(Differenz(a, b), c). Nesting to the right would compute a - (b - c).
            links = std::move(k);
        }
        return links;
    }
    // Products bind tighter than differences: "a - b * c" becomes Differenz(a, Produkt(b, c)).
    // Chains nest to the left, as in zahlAusdruck().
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
        // A number constant is written in quotes and kept as text; nothing here checks that it is
        // numeric. Unquoted digits would be read by wort() and rejected as an unknown number
        // value.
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
    // Reads "(field, from, to)" into an existing node, shared by teilStringAlsZahl and teilString.
    // The positions are stored as written, with no check of their order or sign.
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
    // Never exceeds text_.size(). The comparisons in siehe(), nimmWort() and relation() depend on
    // this, because std::string::compare throws for a start beyond the end.
    std::size_t pos_;
};

// ---- Records --------------------------------------------------------------------------------

struct Regel {
    // The text members are trimmed of blanks and tabs except meldung, which keeps them.
    std::string name, art, nummer, pfad, feld, bedingungText, meldung;
    // The unique pointer makes a Regel movable but not copyable, and with it a filled
    // Regeltabelle; pass them by reference or move them.
    KnotenPtr bedingung;
    int zeile = 0;
};

struct Ablauf {
    std::string art;    // Fehler or Hinweis
    std::string block;  // Wurzel or a container name
    // In the order of the table, by rule name as written. Whether each name has a Regel is not
    // checked while reading.
    std::vector<std::string> regeln;
};

struct Teilpruefung {
    int nummer;
    std::string feld;
    std::vector<std::string> regeln;
};

// A range of internal field numbers, both ends included.
struct Nummernbereich {
    int von, bis;
};

// What the table declares of the rule set as a whole (the entry "Regelwerk:").
struct Regelwerk {
    // The -1 marks a value not yet read. It cannot reach a caller of liesRegeltabelle, which
    // throws when the entry is missing. A kind the entry does not mention is simply absent from
    // the two maps.
    int regeln = -1;
    std::map<std::string, int> regelnJeArt;                      // by kind word
    std::map<std::string, std::vector<Nummernbereich>> pruefer;  // by kind word, in order
    int zeile = 0;
};

struct Regeltabelle {
    std::vector<Regel> regeln;
    std::vector<Ablauf> ablaeufe;
    std::vector<Teilpruefung> teilpruefungen;
    Regelwerk regelwerk;
};

// ---- Reading --------------------------------------------------------------------------------

inline std::string ohneRand(const std::string& text) { return kelo::util::trimBytes(text, " \t"); }

// The comma-separated items of lines, each without surrounding blanks; an empty item throws.
inline std::vector<std::string> kommaliste(const std::vector<std::string>& zeilen) {
    std::string alles;
    for (const std::string& z : zeilen) {
        // Lines are joined without a separator, so every line that is followed by another must end
        // in a comma: "A, B," and "C" give A, B, C, whereas "A, B" and "C" would give A and BC. No
        // lines at all give an empty list.
        alles += z;
    }
    std::vector<std::string> teile;
    std::stringstream s(alles);
    std::string teil;
    while (std::getline(s, teil, ',')) {
        teil = ohneRand(teil);
        if (teil.empty()) {
            throw std::runtime_error("leerer Eintrag in einer Liste: " + alles);
        }
        teile.push_back(teil);
    }
    return teile;
}

namespace detail {

// Line number and text of each line of one entry. The functions below that call front() rely on a
// block having at least one line, which the caller ensures.
typedef std::vector<std::pair<int, std::string>> Block;

// The "Key: value" lines of a block by key; each key once, and only the keys allowed.
inline std::map<std::string, std::string> schluesselwerte(const Block& block, const std::set<std::string>& erlaubt,
                                                          const std::string& ort) {
    std::map<std::string, std::string> werte;
    for (const auto& z : block) {
        // The first ": " separates, so a value may contain further ones: "Meldung: Zeile 5: fehlt"
        // has the key Meldung and the value "Zeile 5: fehlt". The key is not trimmed and must
        // start at the beginning of the line.
        const std::string::size_type dp = z.second.find(": ");
        if (dp == std::string::npos) {
            throw std::runtime_error(ort + "Zeile ohne 'Schluessel: ': " + z.second);
        }
        const std::string schluessel = z.second.substr(0, dp);
        if (!erlaubt.count(schluessel) || werte.count(schluessel)) {
            throw std::runtime_error(ort + "unbekannter oder doppelter Schluessel " + schluessel);
        }
        werte[schluessel] = z.second.substr(dp + 2);
    }
    return werte;
}

inline Regel regel(const Block& block, const std::string& ort) {
    static const std::set<std::string> schluessel = {"Regel", "Art", "Nummer", "Pfad", "Feld", "Bedingung", "Meldung"};
    std::map<std::string, std::string> w = schluesselwerte(block, schluessel, ort);
    // Unknown and repeated keys have already been refused, so equal counts mean that every key is
    // present.
    if (w.size() != schluessel.size()) {
        throw std::runtime_error(ort + "unvollstaendiger Eintrag " + ohneRand(w["Regel"]));
    }
    Regel r;
    r.zeile = block.front().first;
    r.name = ohneRand(w["Regel"]);
    r.art = ohneRand(w["Art"]);
    r.nummer = ohneRand(w["Nummer"]);
    r.pfad = ohneRand(w["Pfad"]);
    r.feld = ohneRand(w["Feld"]);
    r.bedingungText = ohneRand(w["Bedingung"]);
    r.meldung = w["Meldung"];  // verbatim
    try {
        r.bedingung = Parser(r.bedingungText).bedingung();
    } catch (const std::exception& e) {
        // Adds file, line and rule name to the parser's message, which knows only the condition
        // text. The line is that of the entry's first line, not of its condition.
        throw std::runtime_error(ort + r.name + ": " + e.what());
    }
    return r;
}

inline std::vector<std::string> folgezeilen(const Block& block) {
    std::vector<std::string> zeilen;
    // Starts at 1 because the first line is the entry's heading. Rule names therefore belong on
    // the lines below it.
    for (std::size_t i = 1; i < block.size(); ++i) {
        zeilen.push_back(block[i].second);
    }
    return zeilen;
}

// "Teilpruefung <kind>: 0-146, 147-209"
inline std::vector<Nummernbereich> nummernbereiche(const std::string& text, const std::string& ort) {
    std::vector<Nummernbereich> bereiche;
    for (const std::string& teil : kommaliste({text})) {
        // The search starts at the second character so that a leading minus counts as a sign:
        // "-1-5" splits into -1 and 5, and "0-146" into 0 and 146. That the first number is not
        // above the second is not checked.
        const std::string::size_type strich = teil.find('-', 1);
        if (strich == std::string::npos) {
            throw std::runtime_error(ort + "Bereich ohne '-': " + teil);
        }
        bereiche.push_back(
            {ganzeZahl(ohneRand(teil.substr(0, strich)), ort), ganzeZahl(ohneRand(teil.substr(strich + 1)), ort)});
    }
    return bereiche;
}

inline Regelwerk regelwerk(const Block& block, const std::string& ort) {
    Regelwerk w;
    w.zeile = block.front().first;
    std::set<std::string> schluessel = {"Regelwerk"};
    // The permitted keys come from the table of rule kinds, so a kind added there is accepted here
    // without a change, both as a count and as a list of ranges.
    for (const tarvekrules_35_0::Regelartwort& art : tarvekrules_35_0::REGELARTEN) {
        schluessel.insert(art.wort);
        schluessel.insert(std::string("Teilpruefung ") + art.wort);
    }
    for (const auto& [name, wert] : schluesselwerte(block, schluessel, ort)) {
        if (name == "Regelwerk") {
            w.regeln = ganzeZahl(ohneRand(wert), ort);
        } else if (kelo::util::startsWith(name, "Teilpruefung ")) {
            // 13 is the length of "Teilpruefung " with its blank; what remains is the kind word.
            // Change both together.
            w.pruefer[name.substr(13)] = nummernbereiche(wert, ort);
        } else {
            w.regelnJeArt[name] = ganzeZahl(ohneRand(wert), ort);
        }
    }
    return w;
}

}  // namespace detail

// Reads the rule table; a malformed entry throws std::runtime_error with file and line. What
// the entries must agree on (with each other, the field table and the declaration "Regelwerk:")
// is the generator's check.
inline Regeltabelle liesRegeltabelle(const std::string& datei) {
    Regeltabelle t;
    bool regelwerkGelesen = false;
    detail::Block block;
    // Turns the collected lines into a record and empties the block. Blank lines in a row call it
    // with an empty block, which does nothing. kopf refers into block, so the clearing has to stay
    // the last step.
    auto schliesse = [&]() {
        if (block.empty()) {
            return;
        }
        const std::string& kopf = block.front().second;
        const std::string ort = datei + ":" + std::to_string(block.front().first) + ": ";
        // The colon is part of the test, otherwise the heading "Regelwerk:" would be taken for a
        // rule.
        if (kelo::util::startsWith(kopf, "Regel:")) {
            t.regeln.push_back(detail::regel(block, ort));
        } else if (kelo::util::startsWith(kopf, "Regelwerk:")) {
            if (regelwerkGelesen) {
                throw std::runtime_error(ort + "zweiter Eintrag 'Regelwerk:'");
            }
            t.regelwerk = detail::regelwerk(block, ort);
            regelwerkGelesen = true;
        } else if (kelo::util::startsWith(kopf, "Ablauf: ")) {
            Ablauf a;
            std::stringstream(kopf.substr(8)) >> a.art >> a.block;
            a.regeln = kommaliste(detail::folgezeilen(block));
            t.ablaeufe.push_back(a);
        } else if (kelo::util::startsWith(kopf, "Teilpruefung: ")) {
            Teilpruefung p;
            std::stringstream(kopf.substr(14)) >> p.nummer >> p.feld;
            p.regeln = kommaliste(detail::folgezeilen(block));
            t.teilpruefungen.push_back(p);
        } else {
            throw std::runtime_error(ort + "unbekannter Eintrag: " + kopf);
        }
        block.clear();
    };
    for (const auto& [nr, zeile] : liesTextzeilen(datei)) {
        if (ohneRand(zeile).empty()) {
            schliesse();
        } else {
            block.emplace_back(nr, zeile);
        }
    }
    // The last entry has no blank line after it when the file ends directly behind it. This call
    // must also precede the check below, since that entry may be the "Regelwerk:" one.
    schliesse();
    if (!regelwerkGelesen) {
        throw std::runtime_error(datei + ": der Eintrag 'Regelwerk:' fehlt");
    }
    return t;
}

}  // namespace kelo_tabellen

#endif
