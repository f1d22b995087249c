#ifndef KELO_HOST_PRINT_CONDITIONS_H
#define KELO_HOST_PRINT_CONDITIONS_H

#include <functional>
#include <string>

#include "host/printsdk/Components.h"

// The engine's own conditions and the ${} substitution of texts, which the
// engine uses as well. Variables are read as the local store of the current
// context reads them (then the enclosing contexts, then the globals).
// "negiert" = "ja" (any letter case) inverts a result.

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

// Whether the value a variable holds is template text, whose references are substituted in turn.
typedef std::function<bool(const std::string& name, const std::string& value)> TemplateTextTest;

// PrintUtil_substitute where only the values that isTemplateText accepts (null: every value) are
// substituted again; any other goes in as it stands, with dataReferenceMark (TextSetting.h) put
// into each of its "${" when markData is set, so that the page pass leaves it.
std::string substituteVariables(FormatState* state, const std::string& text, const TemplateTextTest& isTemplateText,
                                bool markData);

}  // namespace print2
}  // namespace kelo

#endif
