/*
 * Answers the yes/no questions a print template asks about the current field and the document. An
 * evaluate method first fetches what it needs, the data-set service, the global variables or both,
 * and gives false if a fetch fails; then it joins the shared BedingungUtil tests with its own.
 * Nothing here writes a variable: the last Sachbereich, the counter of fields, the document type
 * and the signature flag must already be in the global store when a condition runs. Evaluating a
 * condition twice without a change in that store or in the current field therefore gives the same
 * answer.
 */
#include "comp/keloqvt2/print/expressions/Bedingungen.h"

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/print/DataSetLookup.h"
#include "comp/keloqvt2/print/PrintVariablen.h"
#include "util/Utf8.h"

namespace kelo {
namespace print2 {

namespace {

// Binding a reference neither copies nor reads the string, so these aliases stay correct even if
// the strings themselves are constructed later during start-up.
const std::string& VAR_BETRIEBSMODUS = variablen::KELOPRINT_BETRIEBSMODUS;
const std::string& VAR_DOKUMENT_TYP = variablen::DOKUMENT_TYP;
const std::string& VAR_IST_SIGNIERT = variablen::STEUERFALL_IST_SIGNIERT;
const std::string& VAR_UEBERMITTLUNG_DATUM = variablen::DATENUEBERMITTLUNG_DATUM;
const char* const KEINE_DATEN = "keine Daten vorhanden";
const int GLOBAL = FormatState::VARIABLE_SCOPE_GLOBAL;
// The same number that BaseFixation2::exportDruckmodus reports as "LIVE"; the two must stay in
// step.
const int LIVE_PRINT = 2;

// Level 1 carries the ordinary course of a condition; a missing service or variable store is
// logged at level 4 instead.
void debug(const std::string& text) { kelo::qvt2::writeLog(1, text); }

// An absent variable and a different value both give false. The comparison is exact, so "Ja" does
// not match "ja".
bool textIs(const FormatStateVariables& store, const std::string& name, const std::string& expected) {
    std::string value;
    return store.getStringVariable(name, value) && value == expected;
}

// A document type that was never set counts as neither of the two, which leaves the USB conditions
// open to the field.
bool istFZDoderKEeU(const FormatStateVariables& store) {
    std::string typ;
    return store.getStringVariable(VAR_DOKUMENT_TYP, typ) && (typ == "FZD" || typ == "KEeU");
}

// The field being laid out, when the data-set service is there (logged otherwise).
bool currentField(FormatState* state, BaseIntrusivePtr<DataField>& field) {
    // True says that the service was found, not that there is a field: the pointer may still be
    // null, and the BedingungUtil tests it is handed to check for that.
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!BedingungUtil_findDataSetService(state, service)) {
        return false;
    }
    field = service->getCurrentDataField();
    return true;
}

// The current field as the newer data interface's field; the USB conditions need nothing else.
const DataItemDataField* dataItemField(const DataSetServiceKeLoDataImpl& service) {
    // A dynamic_cast of a null pointer gives null, so having no current field at all ends in the
    // same exception as a field of the older kind. The raw pointer returned takes no reference of
    // its own; use it while the service still holds the field and do not store it.
    const DataItemDataField* field = dynamic_cast<const DataItemDataField*>(service.getCurrentDataField().get());
    if (field == nullptr) {
        throw IllegalStateException("DataField scheint nicht vom Typ DataItemDataField zu sein!", __FILE__,
                                    __LINE__);
    }
    return field;
}

}  // namespace

bool BedingungUtil_findDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceKeLoDataImpl>& service) {
    if (lookUpDataSetService(state, service)) {
        return true;
    }
    std::ostringstream line = kelo::qvt2::newLogStream();
    line << "Kann Service " << DataSetServiceKeLoDataImpl::getDataSetServiceName() << " zum Zugriff auf KeLoData nicht auffinden - Bedingung wird ignoriert";
    kelo::qvt2::writeLog(4, line.str());
    return false;
}

bool BedingungUtil_getVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& store) {
    if (lookUpVariables(state, scope, store)) {
        return true;
    }
    std::ostringstream line = kelo::qvt2::newLogStream();
    line << "Kann auf den Variablenspeciher mit Gueltigkeitsbereich " << scope
         << " nicht zugreifen - Bedingung wird ignoriert!";
    kelo::qvt2::writeLog(4, line.str());
    return false;
}

// Shared by the conditions on old and new fields alike, because DataItemDataField converts to
// DataField. No field counts as no Kennzahl.
bool BedingungUtil_hatKennzahl(const DataField* field) {
    if (field == nullptr) {
        debug(KEINE_DATEN);
        return false;
    }
    if (field->hasKennzahl()) {
        debug("eine kennzahl vorhanden ");
        return true;
    }
    return false;
}

bool BedingungUtil_istMzi1(const DataField* field) {
    if (field == nullptr) {
        debug(KEINE_DATEN);
        return false;
    }
    // Presence is asked before the value, so the number is looked at only for a field that has
    // one. An index of 2 gives false without a log line.
    if (!field->hasMzi()) {
        debug("kein Mzi");
        return false;
    }
    if (field->getMzi() == 1) {
        debug("Mzi ist 1");
        return true;
    }
    return false;
}

// Looks up the globals itself, so that the combined USB conditions get the exclusion of "FZD" and
// "KEeU" without testing the document type themselves. For those two types the field is not asked
// at all.
bool BedingungUtil_hatUSB(const DataItemDataField* field, FormatState* state) {
    if (field == nullptr) {
        debug(KEINE_DATEN);
        return false;
    }
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    BaseIntrusivePtr<FormatStateVariables> globals;
    if (!BedingungUtil_findDataSetService(state, service) || !BedingungUtil_getVariables(state, GLOBAL, globals)) {
        return false;
    }
    if (istFZDoderKEeU(*globals)) {
        return false;
    }
    if (field->hasUntersachbereich()) {
        debug("hat USB");
        return true;
    }
    debug("hat kein USB");
    return false;
}

// Compares the current field's Sachbereich with the one last stored in the globals. For a field in
// "11": nothing stored gives true, a stored "11" gives false, a stored "12" gives true. The
// current value is not stored here, so whoever prints the field has to update the variable
// afterwards, or later fields are compared with an outdated one.
bool BedingungUtil_istSachbereichswechsel(FormatState* state) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    BaseIntrusivePtr<FormatStateVariables> globals;
    if (!BedingungUtil_findDataSetService(state, service) || !BedingungUtil_getVariables(state, GLOBAL, globals)) {
        return false;
    }
    const BaseIntrusivePtr<DataField> field = service->getCurrentDataField();
    if (!field) {
        debug(KEINE_DATEN);
        return false;
    }
    // A field without a Sachbereich cannot start a new one. The condition for
    // "keinSachbereichswechsel" negates this answer and so holds for such a field.
    if (!field->hasSachbereich()) {
        debug("Kein aktueller Sachbereich");
        return false;
    }
    std::string letzter;
    // With no predecessor the first Sachbereich counts as a change, so a heading tied to this
    // condition also appears at the start.
    if (!globals->getStringVariable(getContext_KEY_LETZTER_SB(), letzter)) {
        debug("Kein vorangangener Sachbereich");
        return true;
    }
    debug("Letzter Sachbereich ist=" + letzter);
    if (field->getSachbereich() == letzter) {
        return false;
    }
    debug("Aktueller Sachbereich ist=" + field->getSachbereich());
    return true;
}

Basic_Bedingung::~Basic_Bedingung() {}

// The tests run from strongest to weakest: server mode and "FZD" settle the answer as false, then
// a print mode other than live settles it as true, and only what is left depends on the signature.
// Reordering them changes results: an "FZD" preview would become true if the print mode came
// first.
bool Bedingung_nichtFuerFABestimmt::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<FormatStateVariables> globals;
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!BedingungUtil_getVariables(state, GLOBAL, globals) || !BedingungUtil_findDataSetService(state, service)) {
        return false;
    }
    std::string modus;
    // An absent or unknown mode settles nothing here. It is logged and the later tests still run,
    // so a print in mode 3 gives true even then.
    if (!globals->getStringVariable(VAR_BETRIEBSMODUS, modus) || modus == "unbekannt") {
        kelo::qvt2::writeLog(4, "Es liegt keine Information ueber den Betriebsmodus vor - wird ignoriert bzw. es "
                                "wird davon ausgegangen, dass fuer FA bestimmt ist");
    } else if (modus == "server") {
        return false;
    }
    if (textIs(*globals, VAR_DOKUMENT_TYP, "FZD")) {
        return false;
    }
    int druckmodus = 0;
    // Mode 1 gives true whatever the signature says. Mode 2, and a mode that was never set, go on
    // to the signature.
    if (globals->getIntVariable(getKELOPRINT2_CONTEXT_PRINT_MODE(), druckmodus) && druckmodus != LIVE_PRINT) {
        return true;
    }
    std::string signiert;
    if (!globals->getStringVariable(VAR_IST_SIGNIERT, signiert)) {
        kelo::qvt2::writeLog(4, "Es liegt keine Information vor, ob der Steuerfall signiert ist - wird ignoriert "
                                "bzw. es wird davon ausgegangen, dass fuer FA bestimmt ist");
        return false;
    }
    return signiert == "ja";
}

bool Bedingung_mitSendAuthVersendet::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<FormatStateVariables> globals;
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!BedingungUtil_getVariables(state, GLOBAL, globals) || !BedingungUtil_findDataSetService(state, service)) {
        return false;
    }
    // The presence of the transmission date is enough, even with an empty value; the signature
    // flag must be exactly "ja".
    return globals->hasVariable(VAR_UEBERMITTLUNG_DATUM) && textIs(*globals, VAR_IST_SIGNIERT, "ja");
}

bool Bedingung_istFZDoderKEeU::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<FormatStateVariables> globals;
    // This exit comes before the negation, so without globals the answer is false with and without
    // negiert.
    if (!BedingungUtil_getVariables(state, GLOBAL, globals)) {
        return false;
    }
    const bool x = istFZDoderKEeU(*globals);
    std::string negiert;
    // Both sides are put in upper case, so "ja", "Ja" and "JA" all invert. A missing parameter or
    // another word such as "nein" leaves the answer as it is.
    if (getParameter("negiert", negiert) && kelo::util::toUpperUtf8(negiert) == kelo::util::toUpperUtf8("ja")) {
        return !x;
    }
    return x;
}

bool Bedingung_hatKennzahl_istSachbereichswechsel::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<DataField> field;
    // The order of the operands matters: currentField fills the pointer that the next test reads,
    // and && stops before that when the service is missing.
    return currentField(state, field) && BedingungUtil_hatKennzahl(field.get()) &&
           BedingungUtil_istSachbereichswechsel(state);
}

bool Bedingung_hatKennzahl_keinSachbereichswechsel::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<DataField> field;
    // Only the change is negated, not the Kennzahl test, so a field without a Kennzahl fulfils
    // neither this condition nor its counterpart.
    return currentField(state, field) && BedingungUtil_hatKennzahl(field.get()) &&
           !BedingungUtil_istSachbereichswechsel(state);
}

bool Bedingung_hatKennzahl_istErstesFeld::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<FormatStateVariables> globals;
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!BedingungUtil_getVariables(state, GLOBAL, globals) || !BedingungUtil_findDataSetService(state, service)) {
        return false;
    }
    // Starting at -1 keeps an unset counter from passing as the first field. The counter has to
    // include the current field already, since 1 is the value that matches.
    int zaehler = -1;
    if (!globals->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), zaehler) || zaehler != 1) {
        return false;
    }
    return BedingungUtil_hatKennzahl(service->getCurrentDataField().get());
}

bool Bedingung_hatMZI_1::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<DataField> field;
    return currentField(state, field) && BedingungUtil_istMzi1(field.get());
}

bool Bedingung_hatMZI_1_istSachbereichswechsel::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<DataField> field;
    return currentField(state, field) && BedingungUtil_istMzi1(field.get()) &&
           BedingungUtil_istSachbereichswechsel(state);
}

bool Bedingung_hatUSB::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    BaseIntrusivePtr<FormatStateVariables> globals;
    if (!BedingungUtil_findDataSetService(state, service) || !BedingungUtil_getVariables(state, GLOBAL, globals)) {
        return false;
    }
    // This test must stay ahead of dataItemField: a field of the older interface then gives false
    // for "FZD" and "KEeU" instead of an exception.
    if (istFZDoderKEeU(*globals)) {
        return false;
    }
    return BedingungUtil_hatUSB(dataItemField(*service), state);
}

bool Bedingung_hatUSB_hatKennzahl::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!BedingungUtil_findDataSetService(state, service)) {
        return false;
    }
    // The cast comes first here, so an older field throws whatever the document type is; the type
    // is looked at later, in BedingungUtil_hatUSB.
    const DataItemDataField* field = dataItemField(*service);
    return BedingungUtil_hatKennzahl(field) && BedingungUtil_hatUSB(field, state);
}

bool Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel::evaluate(FormatState* state,
                                                                FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!BedingungUtil_findDataSetService(state, service)) {
        return false;
    }
    const DataItemDataField* field = dataItemField(*service);
    // The cheap test on the field goes first. The document type is checked last, inside
    // BedingungUtil_hatUSB, and still turns the whole condition false.
    return BedingungUtil_istMzi1(field) && BedingungUtil_istSachbereichswechsel(state) &&
           BedingungUtil_hatUSB(field, state);
}

}  // namespace print2
}  // namespace kelo
