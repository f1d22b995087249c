#ifndef KELO_RULES_ENGINE_VALIDATIONCOMMAND_H
#define KELO_RULES_ENGINE_VALIDATIONCOMMAND_H

// One validation call of a generated validator: built on the caller's stack, one entry point
// called once, then destroyed. checkAll validates a whole data block, check only what a set
// of changed fields affects; both check the values formally, decide by the mode's
// pruefungsart whether the rules run, and let the rule object run under a
// MainValidatorController that reports to the caller's sink. Exceptions pass to the caller.

#include "rules/IIdentifier.h"
#include "rules/engine/CheckCommand.h"
#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/IValidatorIntern.h"

#include <set>
#include <stdexcept>
#include <vector>

namespace tarvekrules_35_0 {

class ValidationCommand : public CheckCommand {
public:
    ValidationCommand(IValidatorIntern* validatorIntern, const ValidierungsModus& modus,
                      const MetaDataValidierungIntern* metaData, ILogger* logger);
    ~ValidationCommand() override;

    void checkAll(const IDaten* daten, const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis);
    // geaenderteFelder: the changed fields as the caller names them (field names or paths,
    // container paths); a name the metadata does not know contributes nothing.
    void check(const IDaten* daten, const IdentifierSet& geaenderteFelder,
               const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis);

private:
    std::set<RtInternalIdentifier> ermittleRelevanteFelder(const IdentifierSet& geaenderteFelder);
    void expandiereContainer(const RtInternalIdentifier& container, std::set<RtInternalIdentifier>& ergebnis);
    void pruefeUsbAbdeckung(const std::set<RtInternalIdentifier>& kontext);
    TeilpruefungsFelder ermittleTeilpruefungsIdentifier(const std::set<RtInternalIdentifier>& kontext);
    // Data kinds without unique field names: every container occurrence that holds a context
    // identifier joins vorkommen; those that the context covers whole join container.
    void waehleContainerAus(const std::set<RtInternalIdentifier>& kontext,
                            ValidierungsZustand::AuswahlNachName& vorkommen,
                            ValidierungsZustand::AuswahlNachName& container) const;
};

// source[from, min(size, to)) padded with zeros to to - from; std::invalid_argument when
// from > size or from > to.
void kopiereTeilvektor(const std::vector<int>& source, unsigned from, unsigned to, std::vector<int>& out);
std::vector<int> teilvektor(const std::vector<int>& source, unsigned from, unsigned to);

}  // namespace tarvekrules_35_0

#endif
