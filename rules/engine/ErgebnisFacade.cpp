/*
 * Collects the findings of a check in memory, in the order they are reported, and counts them on
 * request. Errors and hints share one list and are told apart by the entry's hinweis flag. The
 * three identifier sets passed with a finding are not kept.
 */
#include "rules/engine/ErgebnisFacade.h"

namespace tarvekrules_35_0 {

namespace {

ErgebnisFacadeEintrag eintrag(const std::string& regelName, const std::string& fehlerId, const IIdentifier& feld,
                              const std::string& text, int kategorie, bool hinweis) {
    return ErgebnisFacadeEintrag{fehlerId,
                                 hinweis ? 1 : 0,
                                 regelName,
                                 text,
                                 RtInternalIdentifier(feld.getName(), feld.getIndices(), feld.getUsb()),
                                 kategorie};
}

}  // namespace

ErgebnisFacade::~ErgebnisFacade() = default;

void ErgebnisFacade::addHinweis(const std::string& regelName, const std::string& fehlerId, const IIdentifier& feld,
                                const std::string& text, int kategorie, const IdentifierSet&, const IdentifierSet&,
                                const IdentifierSet&) {
    eintraege_.push_back(eintrag(regelName, fehlerId, feld, text, kategorie, true));
}

void ErgebnisFacade::addFehler(const std::string& regelName, const std::string& fehlerId, const IIdentifier& feld,
                               const std::string& text, int kategorie, const IdentifierSet&, const IdentifierSet&,
                               const IdentifierSet&) {
    eintraege_.push_back(eintrag(regelName, fehlerId, feld, text, kategorie, false));
}

int ErgebnisFacade::getAnzahl(int kategorie) {
    // The empty name selects the errors of all rules.
    return getAnzahl(std::string(), kategorie);
}

int ErgebnisFacade::getAnzahl(const std::string& regelName, int kategorie) {
    int anzahl = 0;
    for (const ErgebnisFacadeEintrag& e : eintraege_) {
        // Hints never count: if R1 has two errors and one hint in category 3, the result for R1
        // and 3 is 2. An empty regelName switches off the name test, so errors stored without a
        // rule name cannot be counted separately.
        if (e.hinweis == 0 && e.kategorie == kategorie && (regelName.empty() || e.regelName == regelName)) {
            ++anzahl;
        }
    }
    return anzahl;
}

}  // namespace tarvekrules_35_0
