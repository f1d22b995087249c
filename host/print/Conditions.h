#ifndef KELO_HOST_PRINT_CONDITIONS_H
#define KELO_HOST_PRINT_CONDITIONS_H

#include "host/printsdk/Components.h"

// The engine's own conditions. Variables are read as the local store of the
// current context reads them (then the enclosing contexts, then the
// globals). "negiert" = "ja" (any letter case) inverts a result.

namespace kelo {
namespace print2 {

// Always true: the last alternative of a conditional template.
class Bedingung_istWahr : public formatting::finder::FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
};

// The variable "varname" exists (any type, any value, also empty).
class Bedingung_istGesetzt : public formatting::finder::FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
};

// The variable "varname" exists and its text equals "varstringwert"
// exactly (an int or unsigned variable compares by its decimal text).
class Bedingung_variablenWert : public formatting::finder::FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
};

// Compares the whole numbers "wert1" and "wert2" (after ${} substitution) by
// "operation": "gleich", "ungleich", "kleiner", "kleinergleich", "groesser",
// "groessergleich" (also "==", "!=", "<", "<=", ">", ">="). False when a
// value is no whole number or the operation is unknown.
class Bedingung_arithmetisch : public formatting::finder::FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
};

// Replaces every ${name} in text by the variable's value as the local store
// of state reads it (absent: empty); values holding references are
// substituted again, up to a fixed depth. "\${" is left as "${" (the page
// numbers are filled in later).
std::string PrintUtil_substitute(FormatState* state, const std::string& text);

}  // namespace print2
}  // namespace kelo

#endif
