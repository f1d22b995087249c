/*
 * Publishes the data of printed fields as variables in the format state, where the page
 * description can pick them up. PropertyPublisherAttendant copies a data item's properties by
 * name, using the naming mode that beginIteration reads before the fields arrive.
 * BasicIteratorAttendant derives its variables instead: it formats the value, adds Sachbereich and
 * Kennzahl and controls the space ahead of a first field. That spacing rests on a flag raised at
 * the start of a block or multi-row area and lowered by beginField in the enclosing scope.
 * ErklIteratorAttendant keeps the last Sachbereich in the global scope.
 */
#include "comp/keloqvt2/print/Attendants.h"

#include <map>
#include <memory>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/print/DataSetLookup.h"
#include "comp/keloqvt2/print/Formatter.h"
#include "comp/keloqvt2/print/PrintVariablen.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace kelo {
namespace print2 {

// Int flag: 1 means that the next field is the first one and gets the extra space, 0 that this has
// been done.
const char* const VAR_ABSTAND_VOR_ERSTEM_FELD = "setzeAbstandVorErstemFeld";
const char* const VAR_PLATZ_DAVOR = "haru.platzDavor";

namespace {

using kelo::qvt2::newLogStream;
using kelo::qvt2::writeLog;

const int GLOBAL = FormatState::VARIABLE_SCOPE_GLOBAL;
const int LOCAL = FormatState::VARIABLE_SCOPE_LOCAL;
const char* const VAR_ZEILENABSTAND = "layout.pdf.zeilenabstand.erstesFeldImBlock";
const std::string& VAR_VERANLAGUNGSZEITRAUM = variablen::VERANLAGUNGSZEITRAUM;
const char* const DEFAULT_ABSTAND = "5";
const char* const SACHBEREICH_KEY = "99";
const std::string FELD_PREFIX = "feld.";

// Host property name -> suffix after "feld."; built once.
const std::map<std::string, std::string>& mappingTable() {
    // Being local, the table is filled on the first call and not at start-up, when FELD_PREFIX
    // itself is filled. The target of the index property ends in a dot because mapPropertyName
    // appends the rest of the property name to it.
    static const std::map<std::string, std::string> table = {
        {DataItemSetKeLoData2::getPropertyFeldkennung(), FELD_PREFIX + "kennung"},
        {DataItemSetKeLoData2::getPropertyKennzahl(), FELD_PREFIX + "kennzahl"},
        {DataItemSetKeLoData2::getPropertyKennzahl_ignoriert(), FELD_PREFIX + "kennzahlIgnoriert"},
        {DataItemSetKeLoData2::getPropertyLfdnr_vordruck(), FELD_PREFIX + "lfdnrvordruck"},
        {DataItemSetKeLoData2::getPropertyMzi(), FELD_PREFIX + "mzi"},
        {DataItemSetKeLoData2::getPropertySachbereich(), FELD_PREFIX + "sachbereich"},
        {DataItemSetKeLoData2::getPropertySonderdruck(), FELD_PREFIX + "sonderdruck"},
        {DataItemSetKeLoData2::getPropertyUntersachbereich(), FELD_PREFIX + "untersachbereich"},
        {DataItemSetKeLoData2::getPropertyWert(), FELD_PREFIX + "wert"},
        {DataItemSetKeLoData2::getPropertyWertlaenge(), FELD_PREFIX + "wert.laenge"},
        {DataItemSetKeLoData2::getPropertyFormat(), FELD_PREFIX + "format"},
        {DataItemSetKeLoData2::getPropertyAnzahlnachkommastellen(), FELD_PREFIX + "anzahlNachkommastellen"},
        {DataItemSetKeLoData2::getPropertyIndex(), FELD_PREFIX + "index."},
        {DataItemSetKeLoData2::getPropertyFeldformat(), FELD_PREFIX + "feldformat.wird.nicht.exportiert"},
        {DataItemSetKeLoData2::getPropertyErste_seite_feld(), FELD_PREFIX + "ersteSeiteFeld.wird.nicht.exportiert"},
    };
    return table;
}

void logVariable(const std::string& name, const std::string& value) {
    writeLog(1, "\t" + name + "\t:\t" + value);
}

}  // namespace

// ---- PropertyPublisherAttendant ----

PropertyPublisherAttendant::PropertyPublisherAttendant() : exportModus_(DURCHREICHEN) {}

PropertyPublisherAttendant::~PropertyPublisherAttendant() {}

// Reads the mode afresh for each iteration. The comparison ignores case, so "mapping" selects
// MAPPING; any other text, or none, gives DURCHREICHEN without a message.
void PropertyPublisherAttendant::beginIteration(FormatState*, FormatTemplateInstanceAbstract*) {
    std::string modus;
    getParameters()->getStringVariable("exportModus", modus);
    exportModus_ = kelo::util::toUpperUtf8(modus) == "MAPPING" ? MAPPING : DURCHREICHEN;
}

// Writes the properties of the field's data item into the local variables. A property without a
// target name or with an unsupported type is logged and passed over, so the others are still
// published.
void PropertyPublisherAttendant::beginField(FormatState* state, FormatTemplateInstanceAbstract*, DataField* field) {
    BaseIntrusivePtr<FormatStateVariables> local;
    if (!lookUpVariables(state, LOCAL, local)) {
        return;
    }
    // A null field, a field of another class and a field without an item all end as a null item,
    // so one test covers them.
    const DataItemDataField* itemField = dynamic_cast<const DataItemDataField*>(field);
    const AbstractDataItem* item = itemField != nullptr ? itemField->getDataItem() : nullptr;
    if (item == nullptr) {
        writeLog(4, "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem "
                    "neuen Data API benutzt werden!");
        return;
    }
    const std::unique_ptr<PropertyInfoIterator> properties(item->getPropertyInfoIterator());
    while (properties->hasNext()) {
        const PropertyInfo& property = properties->next();
        std::string target;
        if (!mapPropertyName(property.getName(), target)) {
            writeLog(4, "Fehlende Information, worunter die Property [" + property.getName() +
                            "] veroeffentlicht werden soll - wird ignoriert");
            continue;
        }
        const boost::any& value = property.getValue();
        // The pointer form of any_cast returns null on a mismatch and does not throw. It demands
        // the exact type: a long, a bool or an empty value is not converted and falls through to
        // the log line.
        if (const std::string* text = boost::any_cast<std::string>(&value)) {
            local->setStringVariable(target, *text);
        } else if (const int* number = boost::any_cast<int>(&value)) {
            local->setIntVariable(target, *number);
        } else if (const unsigned int* count = boost::any_cast<unsigned int>(&value)) {
            local->setUnsignedVariable(target, *count);
        } else {
            writeLog(3, "Property nicht exportiert: " + property.getName());
        }
    }
}

// Finds the variable name for a property. On false the target is unchanged and beginField skips
// the property.
bool PropertyPublisherAttendant::mapPropertyName(const std::string& property, std::string& target) {
    if (exportModus_ == DURCHREICHEN) {
        target = property;
        return true;
    }
    if (exportModus_ != MAPPING) {
        std::ostringstream line = newLogStream();
        line << "Unbekannter Exportmodus: " << exportModus_;
        writeLog(4, line.str());
        return false;
    }
    const std::map<std::string, std::string>& table = mappingTable();
    const std::string& indexName = DataItemSetKeLoData2::getPropertyIndex();
    // Index properties carry a varying ending, so only the start of the name is compared. The
    // index name followed by "3" becomes "feld.index.3". This has to come before the exact lookup,
    // which would not find such extended names.
    if (property.compare(0, indexName.size(), indexName) == 0) {
        const auto it = table.find(indexName);
        target = (it != table.end() ? it->second : std::string()) + property.substr(indexName.size());
        return true;
    }
    const auto it = table.find(property);
    // An entry with an empty target counts as missing. As the table stands, only an unknown name
    // ends here, since each target begins with "feld.".
    if (it == table.end() || it->second.empty()) {
        return false;
    }
    target = it->second;
    return true;
}

// ---- BasicIteratorAttendant ----

BasicIteratorAttendant::~BasicIteratorAttendant() {}

// Adds a log line to the plain lookup. A false result need not end the work: exportFieldValue
// carries on without the print data.
bool BasicIteratorAttendant::findDataSetService(FormatState* state,
                                                BaseIntrusivePtr<DataSetServiceKeLoDataImpl>& service) const {
    if (lookUpDataSetService(state, service)) {
        return true;
    }
    writeLog(4, "Kann Service " + DataSetServiceKeLoDataImpl::getDataSetServiceName() +
                    " zum Zugriff auf KeLoData nicht auffinden - wird ignoriert");
    return false;
}

bool BasicIteratorAttendant::getVariableStore(FormatState* state, int scope,
                                              BaseIntrusivePtr<FormatStateVariables>& store) const {
    if (lookUpVariables(state, scope, store)) {
        return true;
    }
    std::ostringstream line = newLogStream();
    line << "Kann auf den Variablenspeicher mit Gueltigkeitsbereich " << scope << " nicht zugreifen - wird ignoriert!";
    writeLog(4, line.str());
    return false;
}

// Returns an empty text when there is no local scope; exportFieldValue hands that on to the
// formatter's context as it is.
std::string BasicIteratorAttendant::getVeranlagungszeitraum(FormatState* state) const {
    BaseIntrusivePtr<FormatStateVariables> local;
    std::string vz;
    if (lookUpVariables(state, LOCAL, local)) {
        local->getStringVariable(VAR_VERANLAGUNGSZEITRAUM, vz);
    }
    return vz;
}

void BasicIteratorAttendant::setAbstandVorErstemFeld(FormatStateVariables& store) const {
    store.setIntVariable(VAR_ABSTAND_VOR_ERSTEM_FELD, 1);
}

// Raises the flag in the block's scope, so it must run before the block's beginField calls for the
// first field to get its space.
void BasicIteratorAttendant::beginBlock(FormatState* state, FormatTemplateInstanceAbstract*) {
    BaseIntrusivePtr<FormatStateVariables> local;
    if (!lookUpVariables(state, LOCAL, local)) {
        writeLog(4, "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch");
        return;
    }
    setAbstandVorErstemFeld(*local);
}

// Publishes spacing, Sachbereich, value and Kennzahl of one field in the local scope. field must
// not be null, as it is read without a test.
void BasicIteratorAttendant::beginField(FormatState* state, FormatTemplateInstanceAbstract*, DataField* field) {
    BaseIntrusivePtr<FormatStateVariables> local;
    if (!lookUpVariables(state, LOCAL, local)) {
        writeLog(4, "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch");
        return;
    }
    const std::string& kennung = field->getKennung();
    {
        std::ostringstream line = newLogStream();
        line << "Befuellung des Contexts mit Context-ID=" << local->getContextId()
             << "mit Werten aus Feld mit Kennung = " << kennung;
        writeLog(1, line.str());
    }
    int erstesFeld = 0;
    if (local->getIntVariable(VAR_ABSTAND_VOR_ERSTEM_FELD, erstesFeld) && erstesFeld == 1) {
        std::string abstand = DEFAULT_ABSTAND;
        // abstand is preset to "5", and the fallback relies on a failed lookup leaving it alone.
        if (!local->getStringVariable(VAR_ZEILENABSTAND, abstand)) {
            writeLog(1, std::string("Abstandswert nicht als Variable '") + VAR_ZEILENABSTAND +
                            "' in der Seitenbeschreibung definiert - ignoriere und benutze Default: " + abstand);
        }
        local->setStringVariable(VAR_PLATZ_DAVOR, abstand);
        // The flag lives in the enclosing context (block or multi-row area): clear it there so
        // that only the first field after the start gets the space.
        BaseIntrusivePtr<FormatStateVariables> enclosing;
        if (state->getEnclosingVariables(LOCAL, enclosing) && enclosing) {
            enclosing->setIntVariable(VAR_ABSTAND_VOR_ERSTEM_FELD, 0);
        }
    }
    local->setStringVariable(getPrintOutput_VAR_FIELD_SBKEY(), SACHBEREICH_KEY);
    if (field->hasSachbereich()) {
        local->setStringVariable(getPrintOutput_VAR_FIELD_SB(), field->getSachbereich());
        logVariable(getPrintOutput_VAR_FIELD_SB(), field->getSachbereich());
    } else {
        writeLog(1, "Kein Sachbereich fuer Feld mit ID=" + kennung + " gesetzt");
    }
    std::string value;
    std::string second;
    exportFieldValue(state, BaseIntrusivePtr<DataField>(field), &value, &second);
    local->setStringVariable(getPrintOutput_VAR_FIELD_VALUE(), value);
    // The formatter's second text is published only together with a Kennzahl; otherwise neither
    // variable is written and the text is dropped.
    if (field->hasKennzahl()) {
        local->setStringVariable(getPrintOutput_VAR_FIELD_KZ(), field->getKennzahl());
        logVariable(getPrintOutput_VAR_FIELD_KZ(), field->getKennzahl());
        local->setStringVariable(getPrintOutput_VAR_FIELD_KZVALUE(), second);
    } else {
        writeLog(1, "Keine Kennzahl fuer Feld mit ID=" + kennung + " gesetzt");
    }
}

// Picks the formatter by the field's Feldformat and lets it produce both texts. value must point
// to a string, and the registry has to supply a formatter for each format that occurs, as the
// result is used directly.
void BasicIteratorAttendant::exportFieldValue(FormatState* state, const BaseIntrusivePtr<DataField>& field,
                                              std::string* value, std::string* second) {
    using businesslogic::formatter::FieldContext;
    using businesslogic::formatter::FormatterRegistry;
    const businesslogic::formatter::Formatter* formatter =
        FormatterRegistry::getInstance().getFormatter(field->getFeldformat());
    FieldContext context(field.get());
    context.setVeranlagungszeitraum(getVeranlagungszeitraum(state));
    context.setState(state);
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    // A missing service does not stop the output: the formatter then works with the field, the
    // Veranlagungszeitraum and the state alone. service stays in scope until format has returned,
    // so its reference lasts while the context uses the print data.
    if (findDataSetService(state, service)) {
        context.setPrintDaten(service->getPrintDaten());
    } else {
        writeLog(4, "DataSetService nicht gefunden - wird ignoriert");
    }
    *value = formatter->format(context, second);
}

void BasicIteratorAttendant::beginVordruck(FormatState* state, FormatTemplateInstanceAbstract* instance, int number) {
    BaseIntrusivePtr<FormatStateVariables> local;
    if (!getVariableStore(state, LOCAL, local)) {
        return;
    }
    local->setStringVariable("vordrucknr", kelo::util::toString(number));
    std::string name;
    // Each link to the configuration object may be null. The name is then written as an empty text
    // and not left out, so a name already in this store does not linger.
    if (instance != nullptr && instance->getTemplate() != nullptr &&
        instance->getTemplate()->getConfigObject() != nullptr) {
        name = instance->getTemplate()->getConfigObject()->getName();
    }
    local->setStringVariable("vordruck.name", name);
}

void BasicIteratorAttendant::beginUntersachbereich(FormatState* state, FormatTemplateInstanceAbstract*, int number) {
    BaseIntrusivePtr<FormatStateVariables> local;
    if (!getVariableStore(state, LOCAL, local)) {
        return;
    }
    local->setStringVariable("untersachbereich.aktuellerUSB", kelo::util::toString(number));
}

// Raises the spacing flag as beginBlock does, so the first field of a multi-row area gets the
// space even when earlier fields of the block have been printed.
void BasicIteratorAttendant::beginMziBereich(FormatState* state, FormatTemplateInstanceAbstract*, int mzi) {
    BaseIntrusivePtr<FormatStateVariables> local;
    if (!getVariableStore(state, LOCAL, local)) {
        return;
    }
    local->setStringVariable("mzibereich.aktuellerMZI", kelo::util::toString(mzi));
    setAbstandVorErstemFeld(*local);
}

// ---- ErklIteratorAttendant ----

ErklIteratorAttendant::~ErklIteratorAttendant() {}

// Stores the Sachbereich in the global scope so that it outlasts the field's own scope. A field
// without one leaves the stored value alone: after fields with "10", none and "20", it reads "10",
// "10" and then "20".
void ErklIteratorAttendant::endField(FormatState* state, FormatTemplateInstanceAbstract*, DataField* field) {
    if (field == nullptr || !field->hasSachbereich()) {
        return;
    }
    BaseIntrusivePtr<FormatStateVariables> globals;
    if (!getVariableStore(state, GLOBAL, globals)) {
        return;
    }
    globals->setStringVariable(getContext_KEY_LETZTER_SB(), field->getSachbereich());
    writeLog(1, "Setze >" + getContext_KEY_LETZTER_SB() + "< auf >" + field->getSachbereich() + "<");
}

}  // namespace print2
}  // namespace kelo
