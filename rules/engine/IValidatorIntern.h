#ifndef KELO_RULES_ENGINE_IVALIDATORINTERN_H
#define KELO_RULES_ENGINE_IVALIDATORINTERN_H

// The rule object of a generated rule set, as the validation command drives it. The command
// only stores the pointer; the rule object must be usable from several calls at once (it is
// read-only; everything of a run lives in the controller it is handed).

#include "rules/RtInternalIdentifier.h"

#include <map>
#include <string>

namespace tarvekrules_35_0 {

class RuntimeController;
class ValidierungsModus;

// The changed fields of a partial run: one entry per field name (the field's unique name),
// holding its identifier (indices 0 where several occurrences changed), in name order.
typedef std::map<std::string, RtInternalIdentifier> TeilpruefungsFelder;

class IValidatorIntern {
public:
    virtual ~IValidatorIntern() {}
    // Called before a full run; the generated rule sets do nothing here.
    virtual void vorbereiten(RuntimeController& controller) = 0;
    // Runs every rule of the mode's regelart.
    virtual void validiere(RuntimeController& controller, const ValidierungsModus& modus) = 0;
    // Runs the rules that the changed fields concern.
    virtual void validiereTeil(RuntimeController& controller, const ValidierungsModus& modus,
                               const TeilpruefungsFelder& geaenderteFelder) = 0;
};

}  // namespace tarvekrules_35_0

#endif
