/*
 * Builds a complete registry from static tables, so that tests can check lookups against known
 * rows. Format sets are referenced by the field rows, field rows by number from the rule's
 * reference entries, and the descriptor points to the condition and sort tables. TestRegistry ties
 * these together and hands their addresses to MetaDatenartVZApp. Tables passed without a count end
 * in an empty or null row, whereas lists with a count beside them need that count kept in step.
 */
#ifndef KELO_RULES_ENGINE_TESTS_METATESTTABELLEN_H
#define KELO_RULES_ENGINE_TESTS_METATESTTABELLEN_H

// A small data kind for the registry tests: two forms, a repeated section, index fields,
// form-line entries, a sub-area bound and one rule with referenced fields.
//
//   /F (MaxIndex 1, MaxUSB 3, sub-area index field /F/A/usbNr)
//     /F/A (index field "schluessel"): usbNr, schluessel, 1000001
//     /F/B (MaxIndex 4): 1000002 (3 rows), 1000003
//   /G (MaxIndex 1)
//     /G/A: 2000001 .. 2000004, 3000001

#include "rules/engine/MetaDatenartVZApp.h"

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"
#include "rules/MetaTabellen.h"

#include <memory>
#include <utility>

namespace testtabellen {

using namespace tarvekrules_35_0;

// Format parameter sets of the fixture's fields.
const FormatParameterString FORMAT_S1 = {-1, 999, 1, 999, "", "", false, false};
const FormatParameterString FORMAT_S2 = {-1, 55, 1, 55, "", "", false, false};
const FormatParameterString FORMAT_S3 = {-1, 60, 1, 60, "", "", false, false};
const FormatParameterZahl FORMAT_Z1 = {true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
const FormatParameterZahl FORMAT_Z4 = {true, true, false, 5, 0, 0, 1, 1, 5, 5, true, "", "17500"};
const FormatParameterDatum FORMAT_D2 = {"dd.MM.yyyy", true, 0};
const FormatParameterDatumBereich FORMAT_DB1 = {"dd.MM", true, "-", 0};
const FormatParameterJa FORMAT_J1 = {"X"};

const uint32_t ZEILE_0[] = {0u};
const uint32_t ZEILEN_5_0[] = {5u, 0u};
const int32_t WIEDERHOLT_2[] = {2};

// Two entries for the same occurrence of a single field: the later one wins.
const SbKzEintrag SBKZ_EINZELN[] = {{{-1, -1, -1, -1, -1}, "11", "100"}, {{-1, -1, -1, -1, -1}, "11", "101"}};
// Entries of a field with "MaxIndices" [1, 4, 3]: the indices fill the positions above 1.
const SbKzEintrag SBKZ_ZEILEN[] = {{{2, 1, -1, -1, -1}, "12", "B21"},
                                   {{4, 1, -1, -1, -1}, "12", "B41"},
                                   {{3, 1, -1, -1, -1}, "12", "B31"}};

// The values are UTF-8, so the first one takes two bytes but counts as one character. The null
// pointer ends the list.
const char* const SCHLUESSEL_WERTE[] = {"\xC3\x84", "BBB", "CC", nullptr};  // "Ä", 1, 3 and 2 characters
// An empty list is an array holding just the end mark, not a null pointer.
const char* const LEER[] = {nullptr};
const FormatParameterEnumeration SCHLUESSEL_FORMAT = {"falscher Schluessel", SCHLUESSEL_WERTE, LEER, LEER,
                                                      LEER, ""};
const FormatParameterJaNein JA_NEIN = {"J", "Nein"};

// Fills the columns by position, so a change to the order of members in FeldSatz has to be
// repeated here. The optional lists start as count 0 with a null pointer; felder() adds the
// exceptions.
inline FeldSatz feld(int32_t nummer, const char* uniqueName, const char* pfad, FormatArt art, FormatParameterVerweis format) {
    return FeldSatz{nummer, 0u, nullptr, 0u, nullptr, uniqueName, pfad, 1, false, art, format, "C", "", "",
                    false, "1", false, false, "Drucktext", "Oberflaeche", false, nullptr, 0u, nullptr, 0, nullptr};
}

// Returns the same table on each call. Every row stands at the index equal to its number, which is
// why tabelle[2] below is field 2; the value-initialised row at the end closes the table.
inline const FeldSatz* felder() {
    static FeldSatz tabelle[] = {
        feld(0, "usbNr", "/F/A/usbNr", FORMATART_STRING, &FORMAT_S1),
        feld(1, "schluessel", "/F/A/schluessel", FORMATART_ENUMERATION, &SCHLUESSEL_FORMAT),
        feld(2, "1000001", "/F/A/1000001", FORMATART_ZAHL, &FORMAT_Z1),
        feld(3, "1000002", "/F/B/1000002", FORMATART_STRING, &FORMAT_S2),
        feld(4, "1000003", "/F/B/1000003", FORMATART_JA_NEIN, &JA_NEIN),
        feld(5, "2000001", "/G/A/2000001", FORMATART_DATUM, &FORMAT_D2),
        feld(6, "2000002", "/G/A/2000002", FORMATART_DATUM_BEREICH, &FORMAT_DB1),
        feld(7, "2000003", "/G/A/2000003", FORMATART_JA, &FORMAT_J1),
        feld(8, "2000004", "/G/A/2000004", FORMATART_STRING, &FORMAT_S3),
        feld(9, "3000001", "/G/A/3000001", FORMATART_ZAHL, &FORMAT_Z4),
        FeldSatz{}};
    // The exceptions are written on the first call only; later calls return the table as it then
    // stands.
    static bool vorbereitet = false;
    if (!vorbereitet) {
        vorbereitet = true;
        FeldSatz& f2 = tabelle[2];
        // Each count must equal the length of the array assigned next to it, since the pointer
        // alone does not tell where the list ends.
        f2.anzahlPflichtfeld = 1;
        f2.pflichtfeld = ZEILE_0;
        f2.anzahlVordruckPflichtfeld = 1;
        f2.vordruckPflichtfeld = ZEILE_0;
        f2.pflichtMarke = true;
        f2.anzahlSbKz = 2;
        f2.sbKz = SBKZ_EINZELN;
        FeldSatz& f3 = tabelle[3];
        // Three rows, with MaxIndex 4 of /F/B and 1 of /F, give the [1, 4, 3] that SBKZ_ZEILEN is
        // written for. Its entry {2, 1} therefore means occurrence 2, row 1, as /F takes up no
        // position.
        f3.maxZeile = 3;
        f3.anzahlPflichtfeld = 2;
        f3.pflichtfeld = ZEILEN_5_0;
        f3.anzahlVordruckPflichtfeld = 2;
        f3.vordruckPflichtfeld = ZEILEN_5_0;
        f3.indexFieldRequired4SbKzQuery = "schluessel";
        f3.anzahlSbKzRepetition1 = 1;
        f3.sbKzRepetition1 = WIEDERHOLT_2;
        f3.anzahlSbKz = 3;
        f3.sbKz = SBKZ_ZEILEN;
        FeldSatz& f5 = tabelle[5];
        f5.explicitlyMandatory = true;
        f5.transientField = true;
        f5.ersteSeiteFeld = true;
        FeldSatz& f8 = tabelle[8];
        f8.anzahlVordruckPflichtfeld = 1;
        f8.vordruckPflichtfeld = ZEILE_0;
    }
    return tabelle;
}

// The paths are prefixes of the field paths above, so a renamed section has to be changed in both
// tables. The row with the null path ends the list.
const ContainerSatz CONTAINER[] = {{"/F", 1, nullptr, 3, "/F/A/usbNr"},
                                   {"/F/A", 0, "schluessel", -1, ""},
                                   {"/F/B", 4, "", -1, ""},
                                   {"/G", 1, "", -1, ""},
                                   {"/G/A", 0, "", -1, ""},
                                   {nullptr, -1, nullptr, -1, nullptr}};

// Declared ahead of REFERENZEN because the last entry there takes its address.
const ReferenzFeldEintrag VERSCHACHTELT = {7, "1,1", -2, nullptr, nullptr};
// The first column is a field number. 99 matches no row of felder(), and "1,a,3" has a part that
// is no number; both are there to show what the registry drops. The third entry carries a text as
// semantic index, the fourth a nested reference.
const ReferenzFeldEintrag REFERENZEN[] = {{2, "1,a,3", -2, nullptr, nullptr},
                                          {99, "1,1", -2, nullptr, nullptr},
                                          {3, "1,2", 1, "Wert", nullptr},
                                          {5, "1,1", -2, "", &VERSCHACHTELT}};
// 4u is the length of REFERENZEN, entry 99 included. The last column names the error field by its
// unique name, here field 2.
const RegelSatz REGELN[] = {{"R_1", "/F/A/R_1", "4711", "Meldung", "Fehler", 4u, REFERENZEN, "1000001"},
                            {nullptr, nullptr, nullptr, nullptr, nullptr, 0u, nullptr, nullptr}};

const char* const BEDINGUNGEN[] = {"AB1", "AB2", nullptr};
const SortierFeldSatz SORTIERFELDER[] = {{"1000002", "1"}, {"1000003", "0"}, {nullptr, nullptr}};
const SortierGruppeSatz SORTIERUNG[] = {{"/F/B", SORTIERFELDER}, {nullptr, nullptr}};

// Filled by position as well. The copy returned still points to the static tables BEDINGUNGEN and
// SORTIERUNG, so it can be changed and passed on freely.
inline DatenartDeskriptor deskriptor() {
    return DatenartDeskriptor{"1.2.3", ',', false, false, 0,   BEDINGUNGEN, SORTIERUNG, "99", "Testart",
                              2017,    2016, "",    "test", "3.4", "ast",  true,        7,    "servlet",
                              "host",  true, false, false, true, true};
}

// A registry over the fixture; the lists it is handed outlive it.
struct TestRegistry {
    // The descriptor is copied into a member first, because the default argument is a temporary
    // that is gone after construction. The registry then receives addresses of members, so a
    // TestRegistry should stay where it was built.
    explicit TestRegistry(const DatenartDeskriptor& d = deskriptor(), LegalCharSet zeichen = LegalCharSet())
        : beschreibung(d) {
        feldTabellen[0] = felder();
        regelTabellen[0] = REGELN;
        registry.reset(
            new MetaDatenartVZApp(&beschreibung, feldTabellen, regelTabellen, CONTAINER, std::move(zeichen)));
    }
    // The registry is declared last and thus destroyed first, while the descriptor and the table
    // lists it was given still exist.
    DatenartDeskriptor beschreibung;
    // Only the first slot is filled; the second stays null and marks the end of the list.
    const FeldSatz* feldTabellen[2] = {nullptr, nullptr};
    const RegelSatz* regelTabellen[2] = {nullptr, nullptr};
    std::unique_ptr<MetaDatenartVZApp> registry;
};

}  // namespace testtabellen

#endif
