#ifndef KELO_RULES_FORMATS_FORMATDEFINITIONFABRIK_H
#define KELO_RULES_FORMATS_FORMATDEFINITIONFABRIK_H

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"

namespace tarvekrules_35_0 {

// Creates the format of a kind from its parameter record (the struct of
// rules/FormatParameter.h that the kind names); the caller owns the result.
// Throws std::runtime_error for a code outside 0 to 8, for a record of another
// kind, and for the predefined kind while no creator for it is installed.
IFormatDefinition* createFormatDefinition(FormatArt formatArt, FormatParameterVerweis parameter);

// The creator of predefined-type formats; they live with their verifiers.
typedef IFormatDefinition* (*ErzeugerVordefiniert)(const FormatParameterVordefiniert& parameter);

// Installs the creator (null removes it) and returns the one installed before.
// The creator is held atomically: installing and creating are safe for
// concurrent use.
ErzeugerVordefiniert setzeErzeugerVordefiniert(ErzeugerVordefiniert erzeuger);

}  // namespace tarvekrules_35_0

#endif
