#ifndef KELO_RULES_MOXAERGEBNISIMPL_H
#define KELO_RULES_MOXAERGEBNISIMPL_H

#include "rules/IErgebnis.h"

namespace tarvekrules_35_0 {

// Passes findings on to another sink, except those of test identification
// numbers ("testIDNummer"). The wrapped sink is not owned.
class MoxaErgebnisImpl : public IErgebnis {
public:
    explicit MoxaErgebnisImpl(IErgebnis* ergebnis);
    ~MoxaErgebnisImpl() override;

    void addHinweis(const std::string& regelName, const std::string& fehlerId,
                    const IIdentifier& feld, const std::string& text, int kategorie,
                    const IdentifierSet& referenzierteFelder, const IdentifierSet& weitereFelder,
                    const IdentifierSet& unbestimmteFelder) override;
    void addFehler(const std::string& regelName, const std::string& fehlerId,
                   const IIdentifier& feld, const std::string& text, int kategorie,
                   const IdentifierSet& referenzierteFelder, const IdentifierSet& weitereFelder,
                   const IdentifierSet& unbestimmteFelder) override;
    int getAnzahl(int kategorie) override;

private:
    IErgebnis* ergebnis_;
};

} // namespace tarvekrules_35_0

#endif
