/*
 * Turns field ids and rule names into entries of the generated tables, runs declarations through
 * one shared validator and sorts out what the run left behind. A declaration resolves each id to
 * its path when the value is set, and the full check hands its data, a mode with rule kind and
 * date, and fresh recorders to the validator. The findings can then be narrowed to one rule by
 * path, while the trace lines give the rules that ran. Unknown ids and names throw
 * std::invalid_argument, so a typing error cannot pass as a silent rule.
 */
#include "ruleset_50_2018/tests/RegelTestHilfen.h"

#include "ruleset_50_2018/Regeltabelle_kelo_50_2018.h"
#include "ruleset_50_2018/Tabellen_kelo_50_2018.h"

#include "rules/FormatParameter.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/ValidierungsModus.h"

#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

namespace kelo_50_2018_test {

using namespace tarvekrules_35_0;

std::string pfadVon(const std::string& feldId) {
    static const std::map<std::string, std::string> pfade = [] {
        std::map<std::string, std::string> m;
        // The table has no count; a row with a null pfadName ends it. The map is built on the
        // first call and then reused.
        for (const FeldSatz* f = kelo_50_2018::FELDTABELLE_kelo_50_2018; f->pfadName != nullptr; ++f) {
            m[f->uniqueName] = f->pfadName;
        }
        return m;
    }();
    const auto it = pfade.find(feldId);
    if (it == pfade.end()) {
        throw std::invalid_argument("Feld " + feldId + " steht nicht in der Feldtabelle");
    }
    return it->second;
}

std::string gueltigerWert(const std::string& feldId) {
    for (const FeldSatz* f = kelo_50_2018::FELDTABELLE_kelo_50_2018; f->pfadName != nullptr; ++f) {
        if (feldId != f->uniqueName) {
            continue;
        }
        switch (f->formatArt) {
        case FORMATART_ZAHL:
            // The sample has to fit the field's format: "10,00" if it has decimal places, "10" if
            // it has none. Formats not listed here throw, so a new one needs its own case.
            return f->formatParameter.als<FormatParameterZahl>().Nachkommastellen > 0 ? "10,00" : "10";
        case FORMATART_JA:
            return f->formatParameter.als<FormatParameterJa>().WertWahr;
        case FORMATART_JA_NEIN:
            return f->formatParameter.als<FormatParameterJaNein>().WertWahr;
        case FORMATART_STRING:
            return "Text";
        default:
            throw std::invalid_argument("kein Beispielwert fuer Feld " + feldId);
        }
    }
    throw std::invalid_argument("Feld " + feldId + " steht nicht in der Feldtabelle");
}

const kelo_50_2018::RegelEintrag& regel(const std::string& name) {
    for (std::size_t i = 0; i < kelo_50_2018::ANZAHL_REGELN_kelo_50_2018; ++i) {
        if (name == kelo_50_2018::REGELN_kelo_50_2018[i].name) {
            return kelo_50_2018::REGELN_kelo_50_2018[i];
        }
    }
    throw std::invalid_argument("keine Regel " + name);
}

Erklaerung::Erklaerung(std::initializer_list<std::pair<const char*, const char*>> werte) {
    for (const auto& w : werte) {
        setze(w.first, w.second);
    }
}

Erklaerung& Erklaerung::setze(const std::string& feldId, const std::string& wert, int zeile, int usb) {
    // The row is the first index and the second is fixed at 1. Setting the same occurrence again
    // replaces its value.
    daten_.values[RtExternalIdentifier(pfadVon(feldId), std::vector<int>{zeile, 1}, usb)] = wert;
    return *this;
}

kelo_50_2018::TRValidator_kelo_50_2018& validator() {
    static kelo_50_2018::TRValidator_kelo_50_2018 v;
    return v;
}

ValidierungsModus modus(int regelart, boost::gregorian::date heute) {
    ValidierungsModus m;
    m.setRegelart(regelart);
    m.setAktuellesDatumFuerTest(heute);
    return m;
}

std::vector<RecordingErgebnis::Finding> pruefeAlles(Erklaerung& erklaerung, int regelart,
                                                    boost::gregorian::date heute) {
    RecordingErgebnis ergebnis;
    RecordingLogger logger;
    validator().checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(regelart, heute), &logger);
    return ergebnis.findings;
}

std::vector<RecordingErgebnis::Finding> befundeVon(const std::vector<RecordingErgebnis::Finding>& befunde,
                                                   const std::string& regelName) {
    const std::string pfad = regel(regelName).pfad;
    std::vector<RecordingErgebnis::Finding> auswahl;
    for (const auto& b : befunde) {
        // A finding carries the rule's path in regelName, not its short name. Findings of the
        // formal check, which carry "formalePruefung" there, drop out.
        if (b.regelName == pfad) {
            auswahl.push_back(b);
        }
    }
    return auswahl;
}

std::vector<std::string> gelaufeneRegeln(const RecordingLogger& logger) {
    static const std::set<std::string> namen = [] {
        std::set<std::string> s;
        for (std::size_t i = 0; i < kelo_50_2018::ANZAHL_REGELN_kelo_50_2018; ++i) {
            s.insert(kelo_50_2018::REGELN_kelo_50_2018[i].name);
        }
        return s;
    }();
    std::vector<std::string> gelaufen;
    for (const auto& zeile : logger.lines) {
        if (zeile.level != "trace") {
            continue;
        }
        // The rule name ends at the first "(" or ":"; without either the whole text is taken.
        // Comparing with the known names then drops trace lines that are not about a rule.
        const std::string name = zeile.text.substr(0, zeile.text.find_first_of("(:"));
        if (namen.count(name)) {
            gelaufen.push_back(name);
        }
    }
    return gelaufen;
}

}  // namespace kelo_50_2018_test
