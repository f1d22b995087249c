/*
 * Adds to the inherited field handling a running count of the fields that have a Kennzahl. The
 * count is kept in the global variables of the print state.
 */
#include "ust/print/UStGenericIteratorAttendant.h"

#include "comp/keloqvt2/FunctionTrace.h"

namespace kelo {
namespace ust {

using namespace kelo::print2;

UStGenericIteratorAttendant::~UStGenericIteratorAttendant() {}

void UStGenericIteratorAttendant::beginField(FormatState* state, FormatTemplateInstanceAbstract* instance,
                                             DataField* field) {
    BaseIntrusivePtr<FormatStateVariables> globals;
    // Without the global store the call ends here, and the inherited handling is skipped too.
    if (!getVariableStore(state, FormatState::VARIABLE_SCOPE_GLOBAL, globals)) {
        return;
    }
    BasicIteratorAttendant::beginField(state, instance, field);
    if (!field->hasKennzahl()) {
        return;
    }
    // Starts at 0, so with nothing stored yet the first counted field writes 1 and the next one 2.
    int n = 0;
    globals->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), n);
    std::ostringstream line = kelo::qvt2::newLogStream();
    line << "Setze " << getContext_KEY_FELDMITKZ_NUMMER() << " auf : " << (n + 1);
    kelo::qvt2::writeLog(1, line.str());
    globals->setIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), n + 1);
}

}  // namespace ust
}  // namespace kelo
