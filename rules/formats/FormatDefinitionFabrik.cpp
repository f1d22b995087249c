/*
 * Turns a format kind and its parameter record into a new format object through one switch. Most
 * kinds are built directly, while the predefined kind goes through a process-wide function pointer
 * that has to be installed before such a format is requested.
 */
#include "rules/formats/FormatDefinitionFabrik.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "rules/formats/FormatDefinitionDatum.h"
#include "rules/formats/FormatDefinitionDatumBereich.h"
#include "rules/formats/FormatDefinitionJaNein.h"
#include "rules/formats/FormatDefinitionString.h"
#include "rules/formats/FormatDefinitionZahl.h"

namespace tarvekrules_35_0 {

namespace {

// Initialised to null at compile time, so a creator installed by another static initialiser is not
// overwritten later during start-up.
std::atomic<ErzeugerVordefiniert> erzeugerVordefiniert(nullptr);

// Hands on a reference instead of a copy, so the record must live until the constructor has read
// it.
template <typename Parameter>
const Parameter& record(FormatParameterVerweis parameter) {
    return parameter.als<Parameter>();
}

}  // namespace

IFormatDefinition* createFormatDefinition(FormatArt formatArt, FormatParameterVerweis parameter) {
    switch (formatArt) {
        case FORMATART_ZAHL:
            return new FormatDefinitionZahl(record<FormatParameterZahl>(parameter));
        case FORMATART_STRING:
            return new FormatDefinitionString(record<FormatParameterString>(parameter));
        case FORMATART_DATUM:
            return new FormatDefinitionDatum(record<FormatParameterDatum>(parameter));
        case FORMATART_DATUM_BEREICH:
            return new FormatDefinitionDatumBereich(record<FormatParameterDatumBereich>(parameter));
        case FORMATART_JA:
            return new FormatDefinitionJa(record<FormatParameterJa>(parameter));
        case FORMATART_JA_NEIN:
            return new FormatDefinitionJaNein(record<FormatParameterJaNein>(parameter));
        case FORMATART_VORDEFINIERT: {
            // Loaded once into a local, so the test and the call see the same pointer even if
            // another thread removes the creator in between.
            const ErzeugerVordefiniert erzeuger = erzeugerVordefiniert.load();
            if (erzeuger == nullptr) {
                // No verifiers are linked in, so nothing could check such a field.
                throw std::runtime_error("Ungueltiger Vordefinierter Typ");
            }
            return erzeuger(record<FormatParameterVordefiniert>(parameter));
        }
        case FORMATART_ENUMERATION:
            // The record type picks the constructor overload, and with it the behaviour as an
            // enumeration.
            return new FormatDefinitionString(record<FormatParameterEnumeration>(parameter));
        case FORMATART_NICHT_ABGESCHLOSSENE_ENUMERATION:
            return new FormatDefinitionString(
                record<FormatParameterNichtAbgeschlosseneEnumeration>(parameter));
        default:
            // A field without format would slip through every later check.
            throw std::runtime_error("Fehlerhafte Codeerzeugung: Unbekannte Formatart '" +
                                     std::to_string(formatArt) + "'");
    }
}

ErzeugerVordefiniert setzeErzeugerVordefiniert(ErzeugerVordefiniert erzeuger) {
    // Swapping in one step gives concurrent installers different predecessors, and the returned
    // pointer can be installed again to restore the earlier state.
    return erzeugerVordefiniert.exchange(erzeuger);
}

}  // namespace tarvekrules_35_0
