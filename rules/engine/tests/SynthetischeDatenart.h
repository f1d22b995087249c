#ifndef KELO_RULES_ENGINE_TESTS_SYNTHETISCHEDATENART_H
#define KELO_RULES_ENGINE_TESTS_SYNTHETISCHEDATENART_H

// A small synthetic data kind for tests of the validation engine and its users: what the VAT
// tables never exercise. Texts are ISO-8859-15 (EncodingUTF8 false), the permitted characters
// are printable ASCII, the tab and 0xE4, field names are unique.
//
//   /A  (2 form copies, sub-areas 1..3, sub-area index field /A/K/usbNr)
//     /A/K: usbNr (text, states the sub-area number), a1 (number)
//       /A/K/Z (3 occurrences, index field "schl"): schl (enumeration "X"/"Y"), z1 (number, 4 rows),
//               z2 (text, 4 rows)
//   /B  (1 form copy, no sub-areas)
//     /B/C: b1 (text, 5 rows), b2 (date), b3 (date range), b4 ("X" flag), b5 (number)
//
// Identifiers therefore carry 2 indices in /A/K and /B, 3 in /A/K/Z; fields of /A need a
// sub-area number 1..3, fields of /B none (-2). One rule "/B/C/R_1" references b5 and b1.

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/MetaTabellen.h"
#include "rules/engine/MetaDatenartVZApp.h"

#include <memory>

namespace synthetisch {

using namespace tarvekrules_35_0;

const FormatParameterString TEXT_20 = {-1, 20, 1, 20, "", "", false, false};
const FormatParameterString TEXT_3 = {-1, 3, 1, 3, "", "", false, false};
const FormatParameterZahl ZAHL = {true, true, false, 6, 2, 2, -1, 1, -1, 10, false, "", ""};
const FormatParameterZahl GANZZAHL = {false, true, false, 4, 0, 0, -1, 1, -1, 4, true, "", ""};
const FormatParameterDatum DATUM = {"dd.MM.yyyy", true, 0};
const FormatParameterDatumBereich DATUM_BEREICH = {"dd.MM.yyyy", true, "-", 0};
const FormatParameterJa JA = {"X"};
const char* const SCHL_WERTE[] = {"X", "Y", nullptr};
const char* const SCHL_KEINE[] = {nullptr};
const FormatParameterEnumeration SCHL = {"falscher Schluessel", SCHL_WERTE, SCHL_WERTE, SCHL_KEINE, SCHL_KEINE, "X"};

inline FeldSatz feld(int32_t nummer, const char* name, const char* pfad, int32_t maxZeile, FormatArt art,
                     FormatParameterVerweis format) {
    return FeldSatz{nummer, 0u,    nullptr, 0u,          nullptr, name,  pfad,  maxZeile, false,
                    art,    format, "C",    "",          "",      false, "1",   false,    false,
                    "",     "",    false,   nullptr,     0u,      nullptr, 0,   nullptr};
}

inline const FeldSatz* felder() {
    static const FeldSatz tabelle[] = {
        feld(0, "usbNr", "/A/K/usbNr", 1, FORMATART_STRING, &TEXT_3),
        feld(1, "a1", "/A/K/a1", 1, FORMATART_ZAHL, &ZAHL),
        feld(2, "schl", "/A/K/Z/schl", 1, FORMATART_ENUMERATION, &SCHL),
        feld(3, "z1", "/A/K/Z/z1", 4, FORMATART_ZAHL, &GANZZAHL),
        feld(4, "b1", "/B/C/b1", 5, FORMATART_STRING, &TEXT_20),
        feld(5, "b2", "/B/C/b2", 1, FORMATART_DATUM, &DATUM),
        feld(6, "b3", "/B/C/b3", 1, FORMATART_DATUM_BEREICH, &DATUM_BEREICH),
        feld(7, "b4", "/B/C/b4", 1, FORMATART_JA, &JA),
        feld(8, "b5", "/B/C/b5", 1, FORMATART_ZAHL, &ZAHL),
        feld(9, "z2", "/A/K/Z/z2", 4, FORMATART_STRING, &TEXT_20),
        FeldSatz{}};
    return tabelle;
}

const ContainerSatz CONTAINER[] = {{"/A", 2, "", 3, "/A/K/usbNr"},
                                   {"/A/K", 0, "", -1, ""},
                                   {"/A/K/Z", 3, "schl", -1, ""},
                                   {"/B", 1, "", -1, ""},
                                   {"/B/C", 0, "", -1, ""},
                                   {nullptr, -1, nullptr, -1, nullptr}};

// The same tree without the sub-area index field: sub-area numbers are counted globally.
const ContainerSatz CONTAINER_OHNE_USB_INDEXFELD[] = {{"/A", 2, "", 3, ""},
                                                     {"/A/K", 0, "", -1, ""},
                                                     {"/A/K/Z", 3, "schl", -1, ""},
                                                     {"/B", 1, "", -1, ""},
                                                     {"/B/C", 0, "", -1, ""},
                                                     {nullptr, -1, nullptr, -1, nullptr}};

const ReferenzFeldEintrag REFERENZEN[] = {{8, "1,1", -2, nullptr, nullptr}, {4, "1,2", -2, nullptr, nullptr}};
const RegelSatz REGELN[] = {{"R_1", "/B/C/R_1", "900", "Meldung", "Fehler", 2u, REFERENZEN, "b5"},
                            {nullptr, nullptr, nullptr, nullptr, nullptr, 0u, nullptr, nullptr}};
const char* const BEDINGUNGEN[] = {nullptr};
const SortierGruppeSatz SORTIERUNG[] = {{nullptr, nullptr}};

inline DatenartDeskriptor deskriptor() {
    return DatenartDeskriptor{"35_0", ',',   false, false, 0,     BEDINGUNGEN, SORTIERUNG, "Synth", "Synthetische Art",
                              2018,   2018,  "1.0", "SYN", "7",   "trunk",     true,       3,          "",
                              "",     true,  false, false, true,  false};
}

inline LegalCharSet erlaubteZeichen() {
    LegalCharSet zeichen;
    for (std::uint16_t c = 0x20; c < 0x7F; ++c) {
        zeichen.insert(c);
    }
    zeichen.insert(0x09);
    zeichen.insert(0xE4);
    return zeichen;
}

// The registry of the synthetic kind; build one per test or share one (it is read-only).
// With feldnamenEindeutig false the same tree behaves as a data kind without unique field
// names: container occurrences are values of their own and partial runs select them.
struct Datenart {
    explicit Datenart(const ContainerSatz* container = CONTAINER, bool feldnamenEindeutig = true)
        : beschreibung(deskriptor()) {
        beschreibung.feldnamenEindeutig = feldnamenEindeutig;
        feldTabellen[0] = felder();
        regelTabellen[0] = REGELN;
        registry.reset(new MetaDatenartVZApp(&beschreibung, feldTabellen, regelTabellen, container, erlaubteZeichen()));
    }
    const MetaDataValidierungIntern* meta() const { return registry->getMetaDataValidierung(); }

    DatenartDeskriptor beschreibung;
    const FeldSatz* feldTabellen[2] = {nullptr, nullptr};
    const RegelSatz* regelTabellen[2] = {nullptr, nullptr};
    std::unique_ptr<MetaDatenartVZApp> registry;
};

}  // namespace synthetisch

#endif
