/*
 * Declares the format parameter sets so that other source files can refer to them by address,
 * while their values stay in one source file. The extern is essential: a const object at namespace
 * scope otherwise has internal linkage, and the definitions could not be reached from elsewhere. A
 * new set needs a declaration here and a definition with the same type and label.
 */
#ifndef KELO_RULESET_50_2018_FORMATPARAMETER_H
#define KELO_RULESET_50_2018_FORMATPARAMETER_H

// The 31 format parameter sets of the rule set's fields; the generated field table points
// at them by label (its format kind code follows from the label's letters).

#include "rules/FormatParameter.h"

namespace kelo_50_2018 {

// The letters of a label go with the type: Z for numbers, S for strings. Keep the two in step,
// because the kind code is derived from the letters.
extern const tarvekrules_35_0::FormatParameterZahl FORMAT_Z1;
extern const tarvekrules_35_0::FormatParameterZahl FORMAT_Z2;
extern const tarvekrules_35_0::FormatParameterZahl FORMAT_Z3;
extern const tarvekrules_35_0::FormatParameterZahl FORMAT_Z4;
extern const tarvekrules_35_0::FormatParameterZahl FORMAT_Z5;
extern const tarvekrules_35_0::FormatParameterZahl FORMAT_Z6;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S1;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S2;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S3;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S4;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S5;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S6;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S7;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S8;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S9;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S10;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S11;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S12;
extern const tarvekrules_35_0::FormatParameterString FORMAT_S13;
// D marks a single date and DB a date range; they are different types despite the shared first
// letter.
extern const tarvekrules_35_0::FormatParameterDatum FORMAT_D1;
extern const tarvekrules_35_0::FormatParameterDatum FORMAT_D2;
extern const tarvekrules_35_0::FormatParameterDatumBereich FORMAT_DB1;
extern const tarvekrules_35_0::FormatParameterJa FORMAT_J1;
extern const tarvekrules_35_0::FormatParameterJa FORMAT_J2;
extern const tarvekrules_35_0::FormatParameterJaNein FORMAT_JN1;
// These sets name a type whose verifier does the actual checking.
extern const tarvekrules_35_0::FormatParameterVordefiniert FORMAT_V1;
extern const tarvekrules_35_0::FormatParameterVordefiniert FORMAT_V2;
extern const tarvekrules_35_0::FormatParameterVordefiniert FORMAT_V3;
extern const tarvekrules_35_0::FormatParameterVordefiniert FORMAT_V4;
extern const tarvekrules_35_0::FormatParameterVordefiniert FORMAT_V5;
extern const tarvekrules_35_0::FormatParameterEnumeration FORMAT_E1;

}  // namespace kelo_50_2018

#endif
