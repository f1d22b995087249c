#ifndef KELO_COMP_KELOQVT2_PRINT_EXPRESSIONS_BEDINGUNGEN_H
#define KELO_COMP_KELOQVT2_PRINT_EXPRESSIONS_BEDINGUNGEN_H

// The plug-in's print conditions: stateless predicates over the field being printed (through
// the engine's data-set service) and the engine's global variables, which the fixations and
// the field attendants fill. The engine creates them by name and owns them by reference count;
// they answer false, logging why, when something they need is missing. Host thread only.

#include <string>

#include "host/printsdk/BaseObject.h"
#include "host/printsdk/Components.h"
#include "host/printsdk/DataSet.h"
#include "host/printsdk/FormatState.h"

namespace kelo {
namespace print2 {

// A field of the wrong kind where a condition needs the newer data interface.
class IllegalStateException : public PrintException {
public:
    IllegalStateException(const std::string& message, const char* file, int line)
        : PrintException(message, file, line) {}
};

// The shared steps of the conditions.
bool BedingungUtil_findDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceKeLoDataImpl>& service);
bool BedingungUtil_getVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& store);
bool BedingungUtil_hatKennzahl(const DataField* field);
bool BedingungUtil_istMzi1(const DataField* field);
bool BedingungUtil_hatUSB(const DataItemDataField* field, FormatState* state);
bool BedingungUtil_istSachbereichswechsel(FormatState* state);

class Basic_Bedingung : public formatting::finder::FormatConditionalAssignmentPredicate {
public:
    ~Basic_Bedingung() override;
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) override = 0;
};

#define KELO_BEDINGUNG(name)                                                           \
    class name : public Basic_Bedingung {                                              \
    public:                                                                            \
        bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) override; \
    }

// Not meant for the tax office: outside the server mode and for documents other than "FZD",
// a printout that is not a live print, or a live one of a signed case.
KELO_BEDINGUNG(Bedingung_nichtFuerFABestimmt);
KELO_BEDINGUNG(Bedingung_hatKennzahl_istErstesFeld);
KELO_BEDINGUNG(Bedingung_hatKennzahl_istSachbereichswechsel);
KELO_BEDINGUNG(Bedingung_hatKennzahl_keinSachbereichswechsel);
KELO_BEDINGUNG(Bedingung_hatMZI_1);
KELO_BEDINGUNG(Bedingung_hatMZI_1_istSachbereichswechsel);
// The three USB conditions throw IllegalStateException for a field of the older interface.
KELO_BEDINGUNG(Bedingung_hatUSB);
KELO_BEDINGUNG(Bedingung_hatUSB_hatKennzahl);
KELO_BEDINGUNG(Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel);
KELO_BEDINGUNG(Bedingung_mitSendAuthVersendet);
// "FZD" or "KEeU"; the parameter negiert = "ja" (any case) inverts.
KELO_BEDINGUNG(Bedingung_istFZDoderKEeU);

#undef KELO_BEDINGUNG

}  // namespace print2
}  // namespace kelo

#endif
