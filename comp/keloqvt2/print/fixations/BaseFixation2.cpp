/*
 * Turns the case's control data and data fields into the text variables a print template uses.
 * evaluate fetches the data-set service, the case and the global variables, throws if one is
 * missing, and then runs the exports one after another. The signature flag and the operating mode
 * go into the engine's global variables, where the print conditions read them, and a value already
 * there is kept; the other results go into the exports map. The exports for tax office, names,
 * signature block, tax number, period and sender are not part of evaluate and need their own
 * calls, with field ids that mostly come from template parameters.
 */
#include "comp/keloqvt2/print/fixations/BaseFixation2.h"

#include <memory>
#include <sstream>
#include <vector>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/PrintUtils.h"
#include "comp/keloqvt2/QVTDaten.h"
#include "comp/keloqvt2/print/PrintVariablen.h"
#include "util/KeloDate.h"
#include "util/StringUtil.h"

namespace kelo {
namespace print2 {
namespace businesslogic {

namespace {

namespace v = kelo::print2::variablen;
using kelo::plugin2::iface::IControlData;
using kelo::plugin2::iface::IPrintDaten;
using kelo::qvt2::writeLog;

const int GLOBAL = FormatState::VARIABLE_SCOPE_GLOBAL;
const char* const WHITESPACE = " \t\r\n";
const char* const KEINE_STEUERFALLDATEN =
    "Keine Steuerfalldaten vorhanden. Besteht eine KeLoData Anbindung? Klasse nicht funktionsfaehig!";
const char* const STEUERFALL_NICHT_GESETZT = "Steuerfall ist nicht gesetzt!";

// A null map and a missing name both give an empty text, so callers cannot tell a parameter that
// is absent from one that is empty.
std::string parameter(const SimplyTypedMap* parameters, const std::string& name) {
    std::string value;
    if (parameters != nullptr) {
        parameters->getStringVariable(name, value);
    }
    return value;
}

// The value of the data field; false, value untouched, when the service has none of that name.
bool feldwert(const DataSetServiceKeLoDataImpl& service, const std::string& id, std::string& value) {
    BaseIntrusivePtr<DataField> field;
    // An empty id is refused before the service is asked, which lets callers pass on parameters
    // that were not set. A field that exists with an empty value still gives true.
    if (id.empty() || !service.getDataField(id, field) || !field) {
        return false;
    }
    value = field->getWert();
    return true;
}

// Appends the field's value when it has data; with a blank in front when blank is set.
bool anhaengen(const DataSetServiceKeLoDataImpl& service, const std::string& id, std::string& text, bool blank) {
    std::string value;
    if (!feldwert(service, id, value)) {
        return false;
    }
    // The blank depends on the field being there, not on the text before it. Appending to an empty
    // text therefore leaves a leading blank, which callers remove with trim where it can occur.
    if (blank) {
        text += ' ';
    }
    text += value;
    return true;
}

// For example, number 1 and part "name" give "export.absender.1.name".
std::string absenderName(int number, const char* part) {
    return "export.absender." + kelo::util::toString(number) + "." + part;
}

int druckmodus(const FormatStateVariables& variables) {
    // The 0 stays when the variable is missing, and exportDruckmodus reports it as unknown.
    int mode = 0;
    variables.getIntVariable(getKELOPRINT2_CONTEXT_PRINT_MODE(), mode);
    return mode;
}

// Compares with '0' and '9' directly, so the locale plays no part. An empty text passes, which is
// why the caller checks the length as well.
bool alleZiffern(const std::string& text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

// Expects fourteen digits: year, month, day, hour, minute, second. "20240229123000" passes because
// February 2024 has 29 days, while "20230229123000" fails.
bool isUebermittlungszeitpunkt(const std::string& text) {
    if (text.size() != 14 || !alleZiffern(text)) {
        return false;
    }
    const int jahr = kelo::util::toInt(text.substr(0, 4));
    const int monat = kelo::util::toInt(text.substr(4, 2));
    const int tag = kelo::util::toInt(text.substr(6, 2));
    const int stunde = kelo::util::toInt(text.substr(8, 2));
    const int minute = kelo::util::toInt(text.substr(10, 2));
    const int sekunde = kelo::util::toInt(text.substr(12, 2));
    // The month is checked before monthLength is called with it, and && keeps that order. Hour,
    // minute and second need no lower bound, as a text of digits cannot be negative. A second of
    // 60 is refused.
    return jahr >= 1 && monat >= 1 && monat <= 12 && tag >= 1 && tag <= kelo::util::monthLength(monat, jahr) &&
           stunde <= 23 && minute <= 59 && sekunde <= 59;
}

// The keys are the month numbers that exportZeitraum looks up; any number outside 1 to 12 misses
// the map and is handled there.
BaseFixation2::BaseFixation2()
    : monatsnamen_{{1, "Januar"},   {2, "Februar"}, {3, "März"},     {4, "April"},
                   {5, "Mai"},      {6, "Juni"},    {7, "Juli"},     {8, "August"},
                   {9, "September"}, {10, "Oktober"}, {11, "November"}, {12, "Dezember"}} {}

BaseFixation2::~BaseFixation2() {}

// All three lookups come before the first export, so a missing service, case or variable store
// aborts the run with nothing half written. The parameters may be null, since the helpers check
// for that; exports is used unchecked and must not be.
void BaseFixation2::evaluate(FormatState* state, std::list<std::string>, SimplyTypedMap* parameters,
                             SimplyTypedMap* exports) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!getDataSetService(state, service)) {
        throw PrintException("DataSetService nicht vorhanden - BaseFixation wird abgebrochen", __FILE__, __LINE__);
    }
    IPrintDaten* printDaten = service->getPrintDaten();
    if (printDaten == nullptr) {
        throw PrintException("Keine Steuerfalldaten vorhanden. Besteht eine KeLoData Anbindung? Klasse nicht "
                             "funktionsfaehig - BaseFixation wird abgebrochen",
                             __FILE__, __LINE__);
    }
    BaseIntrusivePtr<FormatStateVariables> variables;
    if (!getVariables(state, GLOBAL, variables) || !variables) {
        throw PrintException("Keine globalen Variablen gefunden - BaseFixation wird abgebrochen", __FILE__,
                             __LINE__);
    }
    exportSignatur(variables, printDaten);
    exportTestmerker(service, exports);
    exportOperatingMode(state, variables);
    exportVersion(printDaten, variables, parameters, exports);
    exportHashcode(printDaten->getControlData()->getHashcode(), exports);
    exportUebermittlungszeitpunkt(printDaten, exports);
    // Both lists take the same path and differ only in the flag that marks their fields as
    // optional. A template may leave out either list.
    getFeldvariablenPrefixe(state, parameters, exports, "feldvariablen.feldids", false);
    getFeldvariablenPrefixe(state, parameters, exports, "feldvariablen.feldids.optional", true);
    exportDebugVariables(state, exports, v::KELO_PRINT_DEBUG_VARIABLE);
    // Without the engine's print-mode variable the mode counts as unknown (0).
    exportDruckmodus(druckmodus(*variables), exports);
    // This flag is exported as "1" or "0", unlike the signature and test-case flags, which use the
    // yes and no words.
    exports->setStringVariable(v::IST_ERSTE_SEITE_DRUCK, printDaten->getControlData()->isErsteSeiteDruck() ? "1" : "0");
    exports->setStringVariable("export.meta.copyright", "");
}

void BaseFixation2::finalize(FormatState*) {}

// ---- case state ----

bool BaseFixation2::checkSteuerfall(IPrintDaten* printDaten) {
    // A null case is logged and then thrown, so callers may use the pointer afterwards without a
    // check of their own. The answer comes from the authentication flag alone; the Versandart is
    // only logged.
    if (printDaten == nullptr) {
        writeLog(4, "Kein Steuerfall übergeben!");
        throw PrintException("Kein Steuerfall übergeben! - Abbruch.", __FILE__, __LINE__);
    }
    writeLog(1, "Steuerfall Versandart: " + printDaten->getControlData()->getVersandart());
    return printDaten->getControlData()->isAuthentifiziert();
}

void BaseFixation2::exportSignatur(BaseIntrusivePtr<FormatStateVariables>& variables, IPrintDaten* printDaten) {
    // Runs even if the variable is already set, so a null case aborts either way. The qualified
    // name fixes the call to this class's version, whatever a derived class declares.
    const bool signiert = BaseFixation2::checkSteuerfall(printDaten);
    if (variables->hasVariable(v::STEUERFALL_IST_SIGNIERT)) {
        // Set by the template or the host; theirs to decide.
        std::string bisher;
        variables->getStringVariable(v::STEUERFALL_IST_SIGNIERT, bisher);
        writeLog(1, "Ausdruck gilt bereits als signiert: " + bisher);
        return;
    }
    writeLog(1, "Steuerfall Versandart: " + printDaten->getControlData()->getVersandart());
    // Bedingung_nichtFuerFABestimmt and Bedingung_mitSendAuthVersendet read this global variable,
    // so it has to be set before they are evaluated.
    variables->setStringVariable(v::STEUERFALL_IST_SIGNIERT, signiert ? v::WERT_JA : v::WERT_NEIN);
    writeLog(1, signiert ? "Ausdruck gilt als signiert" : "Ausdruck gilt als nicht signiert");
}

void BaseFixation2::exportTestmerker(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service, SimplyTypedMap* exports) {
    // The service may be null here. That and a service without a case end the same way: a log
    // line, and neither variable is exported.
    IPrintDaten* printDaten = service ? service->getPrintDaten() : nullptr;
    if (printDaten == nullptr) {
        writeLog(4, STEUERFALL_NICHT_GESETZT);
        return;
    }
    const IControlData* control = printDaten->getControlData();
    const std::string& testmerker = control->getTestmerker();
    exports->setStringVariable(v::DATENSATZ_TESTMERKER, testmerker);
    writeLog(1, "Testmerker: " + testmerker);
    writeLog(1, "Hersteller: " + control->getHerstellerId());
    // Compared as text and not as a number: an empty marker, "0" and nine zeros mean an ordinary
    // case, and any other text makes it a test case.
    const bool testfall = !testmerker.empty() && testmerker != "0" && testmerker != "000000000";
    writeLog(1, testfall ? "Steuerfall ist ein Testfall" : "Steuerfall ist kein Testfall");
    exports->setStringVariable(v::STEUERFALL_IST_TESTFALL, testfall ? v::WERT_JA : v::WERT_NEIN);
}

// Settles the operating mode once: a mode already set is kept, otherwise it is derived from the
// engine's number, and without a number client operation is assumed.
void BaseFixation2::exportOperatingMode(FormatState* state, BaseIntrusivePtr<FormatStateVariables>& variables) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!getDataSetService(state, service)) {
        throw PrintException("DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen", __FILE__,
                             __LINE__);
    }
    // On this exit neither the client nor the server method is called, so work placed in them does
    // not run for a preset mode.
    if (variables->hasVariable(v::KELOPRINT_BETRIEBSMODUS)) {
        return;
    }
    std::string text;
    if (!variables->getStringVariable(v::KELO_BETRIEBSMODUS, text)) {
        writeLog(3, "Betriebsmodus per Variable " + v::KELO_BETRIEBSMODUS +
                        " NICHT angegeben - Annahme: Client - Betrieb");
        variables->setStringVariable(v::KELOPRINT_BETRIEBSMODUS, v::WERT_CLIENT);
        exportClientMode(variables);
        return;
    }
    // Text that is not a number falls back to 0 and so ends as unknown, together with numbers such
    // as 7. Only 1 and 2 have a meaning: server and client.
    const int nummer = kelo::util::toIntOr(text, 0);
    std::string modus;
    if (nummer == 1) {
        modus = v::WERT_SERVER;
        // The variable is set before exportServerMode is called, so code there can already read
        // the mode. The client branches keep the same order.
        variables->setStringVariable(v::KELOPRINT_BETRIEBSMODUS, modus);
        exportServerMode(variables);
    } else if (nummer == 2) {
        modus = v::WERT_CLIENT;
        variables->setStringVariable(v::KELOPRINT_BETRIEBSMODUS, modus);
        exportClientMode(variables);
    } else {
        modus = v::WERT_UNBEKANNT;
        variables->setStringVariable(v::KELOPRINT_BETRIEBSMODUS, modus);
        writeLog(4, "Unbekannter Betriebsmodus von keloprint: " + kelo::util::toString(nummer));
    }
    writeLog(1, "KeLoPrint Betriebsmodus: " + modus);
}

// Does nothing at this level; exportOperatingMode calls it once the client mode has been stored,
// both for number 2 and for the assumed default.
void BaseFixation2::exportClientMode(BaseIntrusivePtr<FormatStateVariables>&) {}

// The server counterpart, called after the server mode has been stored.
void BaseFixation2::exportServerMode(BaseIntrusivePtr<FormatStateVariables>&) {}

void BaseFixation2::exportDruckmodus(int mode, SimplyTypedMap* exports) {
    const char* wort;
    const char* hinweis;
    const char* fehler = nullptr;
    // Each branch has to set both the word and the hint, because neither has a start value. 0
    // means that no mode is known and any number outside 0 to 3 is invalid; both are still
    // exported and also logged as errors.
    switch (mode) {
        case 0:
            wort = "UNKNOWN";
            hinweis = "Unbekannter Druckmodus";
            fehler = hinweis;
            break;
        case 3:
            wort = "DEBUG";
            hinweis = "*** Debugversion ***";
            break;
        case 1:
            wort = "PREVIEW";
            hinweis = "*** Entwurf ***";
            break;
        case 2:
            wort = "LIVE";
            // The hint for a live print is a single blank, not an empty text.
            hinweis = " ";
            break;
        default:
            wort = "UNGUELTIG";
            hinweis = "Ungueltiger Druckmodus";
            fehler = hinweis;
            break;
    }
    exports->setStringVariable("export.druckmodus", wort);
    exports->setStringVariable(v::DRUCKMODUS_HINWEIS, hinweis);
    if (fehler != nullptr) {
        writeLog(4, fehler);
    }
}

// Exports test values for the template, in debug mode only. The fields are looked up as name.1,
// name.2 and so on; in each one the property called name says which variable to set, and the
// field's value is what it is set to. A missing service, case or store ends the method without an
// exception, unlike in evaluate.
void BaseFixation2::exportDebugVariables(FormatState* state, SimplyTypedMap* exports, const std::string& name) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!getDataSetService(state, service)) {
        return;
    }
    if (service->getPrintDaten() == nullptr) {
        writeLog(4, KEINE_STEUERFALLDATEN);
        return;
    }
    BaseIntrusivePtr<FormatStateVariables> variables;
    if (!getVariables(state, GLOBAL, variables) || !variables) {
        return;
    }
    // 3 is the number exportDruckmodus calls "DEBUG". In preview and live prints the fields are
    // not even looked up.
    if (druckmodus(*variables) != 3) {
        writeLog(1, "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus >DEBUG< "
                    "moeglich ist!");
        return;
    }
    // Counts without an upper limit and stops at the first number that has no field. With fields
    // 1, 2 and 4 the last one is never reached, so the numbering must have no gaps.
    for (int n = 1;; ++n) {
        BaseIntrusivePtr<DataField> field;
        if (!service->getDataField(name + "." + kelo::util::toString(n), field) || !field) {
            break;
        }
        const DataItemDataField* itemField = dynamic_cast<const DataItemDataField*>(field.get());
        if (itemField == nullptr) {
            writeLog(4, "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem "
                        "neuen Data API benutzt werden!");
            // A field of the older kind is passed over, not taken as the end, so the count goes on
            // with the next number.
            continue;
        }
        std::string variable;
        if (itemField->getDataItem()->getProperty(name, variable)) {
            exports->setStringVariable(variable, field->getWert());
        } else {
            writeLog(4, "Bei Feld mit ID >" + name + "< ist die Eigenschaft >" +
                            itemField->getDataItem()->getItemKey() +
                            "< nicht gesetzt.Konnte Wert nicht laden - Feld wird ignoriert");
        }
    }
}

// ---- document meta data ----

void BaseFixation2::exportVersion(IPrintDaten* printDaten, BaseIntrusivePtr<FormatStateVariables>& variables,
                                  SimplyTypedMap*, SimplyTypedMap* exports) {
    const std::string& fusstext = printDaten->getControlData()->getFusstext();
    // An empty footer is left out and not exported as empty, so a value already in the map stays.
    if (!fusstext.empty()) {
        exports->setStringVariable(v::FUSSTEXT, fusstext);
    }
    std::string engine;
    std::string plugin;
    std::string pluginVersion;
    // A missing variable leaves its text empty. The line is exported all the same, with a gap at
    // that place.
    variables->getStringVariable("kelo.print.keloPrintVersion", engine);
    variables->getStringVariable("kelo.print.PluginName", plugin);
    variables->getStringVariable("kelo.print.PluginVersion", pluginVersion);
    exports->setStringVariable(v::PROGRAMMVERSION, "gedruckt mit KeLo-Print " + formatNumber(engine) + "/" +
                                                       formatPluginName(plugin) + " " + formatNumber(pluginVersion));
}

// Drops the last part of a version written with commas and turns the rest into dots. "6, 1, 0, 22"
// is cut at the last comma to "6, 1, 0", which becomes "6. 1. 0" and then "6.1.0". A text without
// a comma keeps all its parts and loses only its blanks.
std::string BaseFixation2::formatNumber(const std::string& text) {
    const std::size_t komma = text.rfind(',');
    const std::string vorne = komma == std::string::npos ? text : text.substr(0, komma);
    return kelo::util::replaceAll(kelo::util::replaceAll(vorne, ",", "."), " ", "");
}

std::string BaseFixation2::formatPluginName(const std::string& text) {
    // 5 is the length of "check", so "checkABC" becomes "ABC". The test respects case, and other
    // names pass unchanged.
    return kelo::util::startsWith(text, "check") ? text.substr(5) : text;
}

void BaseFixation2::exportHashcode(const std::string& hash, SimplyTypedMap* exports) {
    // Without a hash the variable is not touched, so a template can tell that there is none by its
    // absence.
    if (!hash.empty()) {
        exports->setStringVariable(v::HASHCODE, hash);
    }
}

// Splits the transmission time into a date and a time of day: "20240305143007" gives "05.03.2024"
// and "14:30:07". An empty text is normal and only noted at level 1, while an invalid one is
// logged at level 4; in both cases nothing is exported.
void BaseFixation2::exportUebermittlungszeitpunkt(IPrintDaten* printDaten, SimplyTypedMap* exports) {
    if (printDaten == nullptr) {
        writeLog(4, STEUERFALL_NICHT_GESETZT);
        return;
    }
    const std::string& text = printDaten->getControlData()->getUebermittlungszeitpunkt();
    if (text.empty()) {
        writeLog(1, "Uebermittlungszeitpunkt nicht gesetzt!");
        return;
    }
    // A partial or impossible time would print as a made-up date of transmission.
    if (!isUebermittlungszeitpunkt(text)) {
        writeLog(4, "Uebermittlungszeitpunkt ist ungueltig: >" + text + "<");
        return;
    }
    const std::shared_ptr<kelo::util::KeloDate> datum = std::make_shared<kelo::util::KeloDate>();
    // The text has passed isUebermittlungszeitpunkt, so the outcome of the parse is not checked
    // again. Anyone removing that test must check it here.
    kelo::util::parseCompactDateTime(text, *datum);
    const std::string tag = datum->format("%d.%m.%Y");
    if (!tag.empty()) {
        exports->setStringVariable(v::DATENUEBERMITTLUNG_DATUM, tag);
    }
    const std::string zeit = datum->format("%H:%M:%S");
    if (!zeit.empty()) {
        exports->setStringVariable(v::DATENUEBERMITTLUNG_ZEIT, zeit);
    }
}

void BaseFixation2::exportFinanzamtname(IPrintDaten* printDaten, SimplyTypedMap* exports) {
    if (printDaten == nullptr) {
        writeLog(4, STEUERFALL_NICHT_GESETZT);
        return;
    }
    // The cast gives null both for a missing data block and for one of another type, so a single
    // test covers the two.
    const kelo::qvt2::QVTDaten* daten = dynamic_cast<const kelo::qvt2::QVTDaten*>(printDaten->getNutzdatenblock());
    if (daten == nullptr) {
        writeLog(4, "Steuerfalldaten liegen nicht im erwarteten Format vor");
        return;
    }
    const std::string& nummer = daten->getEmpfaenger();
    kelo::plugin2::iface::IHostLookup* lookup = printDaten->getPrintArgument();
    // The host is asked only for receivers with the id "F". Other receivers, a missing lookup and
    // a failed query all go on to the fallback below, which exports the number.
    if (daten->getEmpfaengerId() == "F" && lookup != nullptr) {
        std::string name;
        std::string zusatz;
        std::string strasse;
        std::string plz;
        std::string ort;
        // 0 is the host's sign of success. Street, postcode and town are fetched because the call
        // demands them; only the name and its addition are used, joined by a blank.
        if (lookup->getFinanzamtDaten(nummer, name, zusatz, strasse, plz, ort, 0) == 0) {
            if (!zusatz.empty()) {
                name += " " + zusatz;
            }
            exports->setStringVariable("export.meta.finanzamtname", name);
            return;
        }
    }
    writeLog(4, "Kann Namen fuer Finanzamt mit Nr=" + nummer + " nicht ermitteln - vermerke Nummer");
    exports->setStringVariable("export.meta.finanzamtname", nummer);
}

void BaseFixation2::exportUnterfallart(const std::string& value, SimplyTypedMap* exports) {
    exports->setStringVariable(v::UNTERFALLART, value);
}

void BaseFixation2::setOutputFilename(IControlData* controlData, const std::string& prefix,
                                      const std::string& nameParts, SimplyTypedMap* exports) {
    // The parts come from the declaration: a separator or ".." must not reach the host's path.
    std::string name = kelo::qvt2::safeTicket(prefix + controlData->getDatenart() + nameParts);
    // The suffixes are added after safeTicket has done its work, so they reach the file name
    // unchanged: a base "abc" gives "abc.pdf", or "abc_Preview.pdf" for a preview.
    if (controlData->isVorschau()) {
        name += "_Preview";
    }
    exports->setStringVariable("keloprint.output.filename", name + ".pdf");
}

// ---- declaration data ----

void BaseFixation2::exportSteuernamen(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service,
                                      SimplyTypedMap* parameters, SimplyTypedMap* exports) {
    // These four are the ids of data fields, not the names themselves; the template decides which
    // fields hold them.
    const std::string nachname1 = parameter(parameters, v::FELDID_STPFL1_NACHNAME);
    const std::string vorname1 = parameter(parameters, v::FELDID_STPFL1_VORNAME);
    const std::string nachname2 = parameter(parameters, v::FELDID_STPFL2_NACHNAME);
    const std::string vorname2 = parameter(parameters, v::FELDID_STPFL2_VORNAME);
    // At least one id for the first person is needed. Ids for the second person alone export
    // nothing.
    if ((nachname1.empty() && vorname1.empty()) || !service) {
        return;
    }
    std::string namen;
    anhaengen(*service, nachname1, namen, false);
    anhaengen(*service, vorname1, namen, true);
    // Removes the leading blank that is left when only the first name has data.
    namen = kelo::util::trim(namen, WHITESPACE);
    const std::string optional = parameter(parameters, v::STPFL_NAME_OPTIONAL);
    // The optional parameter only silences the log line. Without a first name or surname nothing
    // is exported either way, even if the second person has data.
    if (namen.empty()) {
        if (optional != v::WERT_JA) {
            writeLog(4, "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >" + nachname1 + "< oder >" +
                            vorname1 + "< muss im Nutzdatensatz vorhanden sein.");
        }
        return;
    }
    std::string wert;
    // Remembered because it decides the joining word below. "Muster", "Max" with "Beispiel", "Eva"
    // gives "Muster Max und Beispiel Eva"; without a second surname the result is "Muster Max und
    // Eva".
    const bool zweiterNachname = feldwert(*service, nachname2, wert);
    if (zweiterNachname) {
        namen += " und " + wert;
    }
    if (feldwert(*service, vorname2, wert)) {
        namen += (zweiterNachname ? " " : " und ") + wert;
    }
    exports->setStringVariable("export.steuernamen", kelo::util::trim(namen, WHITESPACE));
}

void BaseFixation2::exportBlock103031(bool signiert, bool lang, const std::string& name1031lang,
                                      const std::string& name1031kurz, const std::string& name1030lang,
                                      const std::string& name1030kurz, const std::string& name1030unterschrift,
                                      SimplyTypedMap* parameters, SimplyTypedMap* exports) {
    // Read from the exports and not from the globals, so the document type must have been exported
    // before this method is called. If it was not, the text is treated as for an ordinary document
    // and stays in one piece.
    std::string typ;
    exports->getStringVariable(v::DOKUMENT_TYP, typ);
    // An unsigned case gets the 1030 text and a signature line. The document type plays no part
    // here, so this text is never split.
    if (!signiert) {
        exports->setStringVariable("export.block103031.beschreibung",
                                   parameter(parameters, lang ? name1030lang : name1030kurz));
        exports->setStringVariable("export.block1030.unterschriftlinie", parameter(parameters, name1030unterschrift));
        return;
    }
    const std::string text = parameter(parameters, lang ? name1031lang : name1031kurz);
    if (typ != "FZD" && typ != "KEeU") {
        exports->setStringVariable("export.block103031.beschreibung", text);
        return;
    }
    // For "FZD" and "KEeU" the text is split into sentences with numbered variables: "Erster Satz.
    // Zweiter Satz." gives .1 = "Erster Satz." and .2 = "Zweiter Satz.". Even an empty text yields
    // one variable.
    std::size_t start = 0;
    for (int n = 1;; ++n) {
        const std::size_t p = text.find(". ", start);
        // The length p + 1 - start keeps the full stop with its sentence, and the next start at p
        // + 2 skips the full stop and the blank. A full stop without a blank behind it does not
        // split.
        const std::string satz = p == std::string::npos ? text.substr(start) : text.substr(start, p + 1 - start);
        exports->setStringVariable("export.block103031.beschreibung." + kelo::util::toString(n), satz);
        if (p == std::string::npos) {
            break;
        }
        start = p + 2;
    }
    // The unnumbered variable is still set, to a dash, so it exists for these documents as well
    // while the text itself stands in the numbered ones.
    exports->setStringVariable("export.block103031.beschreibung", "-");
}

void BaseFixation2::getFeldvariablenPrefixe(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                            const std::string& listName, bool optional) {
    std::string liste;
    // A list that is not configured is no error, which is why evaluate can ask for both lists
    // every time.
    if (parameters == nullptr || !parameters->getStringVariable(listName, liste)) {
        return;
    }
    const std::string prefix = parameter(parameters, "prefix.feldvariablen");
    std::vector<std::string> ids;
    PrintUtil_splitStringX(liste, ",", ids);
    for (const std::string& id : ids) {
        // The prefix goes only into the name of the variable, not into the id that is looked up.
        // With the prefix "feld." the list "a,b" exports the fields a and b as "feld.a" and
        // "feld.b".
        exportDataField(state, id, exports, prefix + id, optional, "");
    }
}

bool BaseFixation2::exportSteuernummer(kelo::plugin2::iface::IHostLookup* converter, const std::string& steuernummer,
                                       SimplyTypedMap* parameters, SimplyTypedMap* exports, const std::string& name) {
    std::string formatiert;
    // The null test comes first, so a missing converter fails like a refused number: it is logged,
    // false is returned and the variable is not set. The converter signals success with 0.
    if (converter == nullptr || converter->formatSteuernummer(steuernummer, formatiert) != 0) {
        writeLog(4, "Kann Steuernummer nicht in das laenderspezifische Format konvertieren");
        return false;
    }
    exports->setStringVariable(name, parameter(parameters, v::PREFIX_STEUERNUMMER) + formatiert);
    return true;
}

// Writes a period in words, followed by the year. For 2023, an empty period gives "Kalenderjahr
// 2023", "03" gives "März 2023" and "42" gives "2. Kalendervierteljahr 2023". The result is true
// in all cases, so it does not tell a caller whether the number was understood.
bool BaseFixation2::exportZeitraum(SimplyTypedMap* exports, const std::string& name, const std::string& jahr,
                                   const std::string& zeitraum) {
    std::ostringstream text = kelo::qvt2::newLogStream();
    if (zeitraum.empty()) {
        text << "Kalenderjahr";
    } else {
        const int nummer = kelo::util::toInt(zeitraum);
        const auto monat = monatsnamen_.find(nummer);
        if (monat != monatsnamen_.end()) {
            text << monat->second;
        } else if (nummer == 19) {
            // 19 is treated exactly like an empty period.
            text << "Kalenderjahr";
        } else if (nummer >= 41 && nummer <= 44) {
            // 41 to 44 are the four quarters, so taking away 40 leaves the number of the quarter.
            text << (nummer - 40) << ". Kalendervierteljahr";
        } else {
            // An unknown number is logged and adds no words, so what gets exported is the year
            // with the blank in front of it.
            writeLog(4, "Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: " + zeitraum + " - wird ignoriert");
        }
    }
    text << ' ' << jahr;
    exports->setStringVariable(name, text.str());
    return true;
}

// ---- sender ----

bool BaseFixation2::absenderService(FormatState* state, BaseIntrusivePtr<DataSetServiceKeLoDataImpl>& service) const {
    // Shared entry of the two sender exports. They return false on a missing service, so a print
    // can go on without a sender, while evaluate aborts in that case.
    if (getDataSetService(state, service)) {
        return true;
    }
    writeLog(4, "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!");
    return false;
}

void BaseFixation2::exportAbsenderKontakt(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                          int number, const std::string& telefonId, const std::string& mailId) {
    // Telephone and mail are both exported as optional, and their lead-in texts come from the
    // template's parameters. The mail is skipped when the caller has no id for it.
    exportDataField(state, telefonId, exports, absenderName(number, "telefonnr"), true,
                    parameter(parameters, "absender.prefix.telefonnr"));
    if (!mailId.empty()) {
        exportDataField(state, mailId, exports, absenderName(number, "email"), true,
                        parameter(parameters, "absender.prefix.email"));
    }
}

// Exports one sender from ids that are completed with idPrefix. The name depends on kind, and the
// address comes from the first of three sets that has data. False means that the service is
// missing, the kind is unknown or there is no name.
bool BaseFixation2::exportAbsender(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                   int number, std::string heading, int kind, std::string idPrefix,
                                   AbsenderPersonIds person, AbsenderAdresseIds address1,
                                   AbsenderAdresseIds address2, AbsenderAdresseIds address3) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!absenderService(state, service)) {
        return false;
    }
    const DataSetServiceKeLoDataImpl& s = *service;
    // The prefix is put in front of each id before the lookup. With a prefix set, an empty id
    // therefore turns into the prefix itself and is no longer caught as empty by feldwert.
    auto feld = [&](const std::string& id, std::string& text, bool blank) {
        return anhaengen(s, idPrefix + id, text, blank);
    };
    auto hatDaten = [&](const std::string& id) {
        std::string ignoriert;
        return feldwert(s, idPrefix + id, ignoriert);
    };

    // Set before the name is known, so the heading stays in the exports even when the method
    // returns false further down. Callers should go by the return value and not by the heading.
    exports->setStringVariable(absenderName(number, "ueberschrift"), heading);
    std::string name;
    switch (kind) {
        case 0:
            // The separating blank is added only when feld1 has data; feld5 brings its own blank.
            // Three filled fields "A", "B" and "C" give "A B C".
            if (feld(person.feld1, name, false)) {
                name += ' ';
            }
            feld(person.feld4, name, false);
            feld(person.feld5, name, true);
            break;
        case 1:
        case 3:
            feld(person.feld5, name, false);
            break;
        case 2:
            feld(person.feld2, name, false);
            break;
        default:
            return false;
    }
    if (name.empty()) {
        return false;
    }
    exports->setStringVariable(absenderName(number, "name"), kelo::util::trim(name, WHITESPACE));

    std::string strasse;
    std::string plzort;
    // One key field in each set decides whether that set is used, and the first hit wins. Sets are
    // never mixed: if address1.feld5 has data, gaps in the first set are not filled from the
    // second.
    if (hatDaten(address1.feld5)) {
        feld(address1.feld1, strasse, false);
        feld(address1.feld2, strasse, true);
        feld(address1.feld3, strasse, true);
        feld(address1.feld5, plzort, false);
        feld(address1.feld6, plzort, true);
    } else if (hatDaten(address2.feld5)) {
        feld(address2.feld1, strasse, false);
        feld(address2.feld2, strasse, true);
        feld(address2.feld3, strasse, true);
        // In the second set feld7 goes in front of feld5 and feld6, unlike in the first set, which
        // does not use it.
        feld(address2.feld7, plzort, false);
        feld(address2.feld5, plzort, true);
        feld(address2.feld6, plzort, true);
    } else if (hatDaten(address3.feld8)) {
        // The box number is known to exist here, because it is the field that selected this set,
        // so the word never stands alone for want of a field.
        strasse = "Postfach ";
        feld(address3.feld8, strasse, false);
        feld(address3.feld5, plzort, false);
        feld(address3.feld6, plzort, true);
    }
    // The street is left out when nothing was gathered, but plzort is exported in any case, empty
    // if no set matched.
    if (!strasse.empty()) {
        exports->setStringVariable(absenderName(number, "strasseMitHausNr"), kelo::util::trim(strasse, WHITESPACE));
    }
    exports->setStringVariable(absenderName(number, "plzort"), kelo::util::trim(plzort, WHITESPACE));
    // An empty mail id has to be passed on as empty. With the prefix in front it would no longer
    // look empty, and exportAbsenderKontakt would look up a field named by the prefix alone.
    exportAbsenderKontakt(state, parameters, exports, number, idPrefix + person.feld8,
                          person.feld9.empty() ? std::string() : idPrefix + person.feld9);
    return true;
}

// A second way to export a sender, for callers that name sixteen complete ids instead of a kind, a
// prefix and id structures. It writes the same variables as exportAbsender, so for one number the
// later call overwrites the earlier one.
bool BaseFixation2::exportAbsender2(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                    int number, const std::string& heading, const std::string& id1,
                                    const std::string& id2, const std::string& id3, const std::string& id4,
                                    const std::string& id5, const std::string& id6, const std::string& id7,
                                    const std::string& id8, const std::string& id9, const std::string& id10,
                                    const std::string& id11, const std::string& id12, const std::string& id13,
                                    const std::string& id14, const std::string& id15, const std::string& id16) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!absenderService(state, service)) {
        return false;
    }
    const DataSetServiceKeLoDataImpl& s = *service;
    std::string wert;
    // At least one of id2 and id3 must have data. The test stands before the first export, so a
    // false result leaves the exports as they were, heading included.
    if (!feldwert(s, id2, wert) && !feldwert(s, id3, wert)) {
        return false;
    }
    std::string name;
    if (anhaengen(s, id1, name, false)) {
        name += ' ';
    }
    anhaengen(s, id2, name, false);
    if (feldwert(s, id3, wert)) {
        // Trims because the blank is added even if nothing precedes it, as with a sender that has
        // only id3.
        name = kelo::util::trim(name + " " + wert, WHITESPACE);
    }
    exports->setStringVariable(absenderName(number, "name"), name);
    exports->setStringVariable(absenderName(number, "ueberschrift"), heading);

    std::string strasse;
    anhaengen(s, id4, strasse, false);
    if (feldwert(s, id5, wert)) {
        // Of the parts of the street line, only this one goes through normalizeDecimalText; the
        // other two are taken as they are.
        strasse += " " + kelo::util::normalizeDecimalText(wert);
    }
    anhaengen(s, id6, strasse, true);

    // id13 stands in for id8 in the third and fourth choice when it has data.
    auto zusatz = [&](std::string& text) {
        if (!anhaengen(s, id13, text, true)) {
            anhaengen(s, id8, text, true);
        }
    };
    std::string plzort;
    // Tries id7, id10, id14 and id11 in that order, and the first with data decides the layout.
    // feldwert writes straight into plzort, which works because a failed lookup leaves it
    // untouched and so still empty for the next attempt.
    if (feldwert(s, id7, plzort)) {
        anhaengen(s, id8, plzort, true);
    } else if (feldwert(s, id10, plzort)) {
        anhaengen(s, id8, plzort, true);
        anhaengen(s, id9, plzort, true);
    } else if (feldwert(s, id14, plzort)) {
        zusatz(plzort);
    } else if (feldwert(s, id11, wert)) {
        // Assigns instead of appending: with a box number of "1234" the street line becomes
        // "Postfach 1234", and whatever was gathered from id4 to id6 is dropped.
        strasse = "Postfach " + wert;
        anhaengen(s, id12, plzort, false);
        zusatz(plzort);
    }
    // As in exportAbsender, an empty street is left out while plzort is exported even when it is
    // empty.
    if (!strasse.empty()) {
        exports->setStringVariable(absenderName(number, "strasseMitHausNr"), strasse);
    }
    exports->setStringVariable(absenderName(number, "plzort"), plzort);
    // Here the ids are passed on as given, since they carry no prefix; an empty id16 skips the
    // mail.
    exportAbsenderKontakt(state, parameters, exports, number, id15, id16);
    return true;
}

}  // namespace businesslogic
}  // namespace print2
}  // namespace kelo
