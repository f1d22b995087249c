/*
 * Wraps a result sink and forwards hints and errors unchanged, unless their error id marks a test
 * identification number; those are dropped silently.
 */
#include "rules/MoxaErgebnisImpl.h"

namespace tarvekrules_35_0 {

namespace {

// Compares the whole id, case included; the rule name plays no part in the decision.
bool istTestIdNummer(const std::string& fehlerId) { return fehlerId == "testIDNummer"; }

} // namespace

// The sink must not be null and has to outlive this object, since the calls below use it without a
// check.
MoxaErgebnisImpl::MoxaErgebnisImpl(IErgebnis* ergebnis) : ergebnis_(ergebnis) {}

MoxaErgebnisImpl::~MoxaErgebnisImpl() { ergebnis_ = nullptr; }

void MoxaErgebnisImpl::addHinweis(const std::string& regelName, const std::string& fehlerId,
                                  const IIdentifier& feld, const std::string& text, int kategorie,
                                  const IdentifierSet& referenzierteFelder, const IdentifierSet& weitereFelder,
                                  const IdentifierSet& unbestimmteFelder)
{
    if (istTestIdNummer(fehlerId)) {
        return;
    }
    ergebnis_->addHinweis(regelName, fehlerId, feld, text, kategorie, referenzierteFelder, weitereFelder,
                          unbestimmteFelder);
}

void MoxaErgebnisImpl::addFehler(const std::string& regelName, const std::string& fehlerId,
                                 const IIdentifier& feld, const std::string& text, int kategorie,
                                 const IdentifierSet& referenzierteFelder, const IdentifierSet& weitereFelder,
                                 const IdentifierSet& unbestimmteFelder)
{
    if (istTestIdNummer(fehlerId)) {
        return;
    }
    ergebnis_->addFehler(regelName, fehlerId, feld, text, kategorie, referenzierteFelder, weitereFelder,
                         unbestimmteFelder);
}

// No tally is kept here: the number is the wrapped sink's own, so a finding dropped above does not
// raise it.
int MoxaErgebnisImpl::getAnzahl(int kategorie) { return ergebnis_->getAnzahl(kategorie); }

} // namespace tarvekrules_35_0
