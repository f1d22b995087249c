/*
 * Gives formats a default conversion that returns the text as given in both directions, consulting
 * neither the conversion information nor the definitions.
 */
#include "rules/IFormatDefinition.h"

namespace tarvekrules_35_0 {

IFormatDefinition::IFormatDefinition() {}

IFormatDefinition::~IFormatDefinition() {}

std::string IFormatDefinition::konvertiere(const std::string& wert,
                                           const KonvertierungsInformation*, bool,
                                           const IDefdatenSteuernummer*) const {
    return wert;
}

}  // namespace tarvekrules_35_0
