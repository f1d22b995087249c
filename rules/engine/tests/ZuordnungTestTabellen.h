/*
 * Supplies the tables, the registry holder and the rule set from which tests build a source and a
 * target data kind. Raw tables carry no length and end with a null entry. Datenart turns one set
 * of tables into a registry, and Regelwerk then needs two finished registries to define its rules
 * between them. Tables, registries and rules refer to one another by pointer, so what is pointed
 * to has to live longer than its user.
 */
#ifndef KELO_RULES_ENGINE_TESTS_ZUORDNUNGTESTTABELLEN_H
#define KELO_RULES_ENGINE_TESTS_ZUORDNUNGTESTTABELLEN_H

// A small source data kind "Quelle" and target data kind "Ziel", written as the generated
// tables of a rule set are, and a mapping rule set between them.
//
//   /Q (MaxIndex 1, MaxUSB 2) /Q/A: q_betrag (money, 5 rows), q_name (text of 20, 5 rows),
//       q_art (enumeration A, B; 5 rows), q_datum (date), q_stnr (tax number),
//       q_frei (text without value checks)
//   /Z (MaxIndex 1) /Z/A: z_summe (money up to 1000, 5 rows), z_text (text of 5, 5 rows),
//       z_datum (date), z_art (text of 10, 5 rows), z_stnr (tax number)

#include "SynthetischeDatenart.h"
#include "rules/engine/MetaDatenartVZApp.h"

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"
#include "rules/MetaTabellen.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/mapping/Zuordnungsmodell.h"
#include "rules/verifiers/FormatDefinitionVordefiniert.h"

#include <memory>

namespace zuordnungtabellen {

using namespace tarvekrules_35_0;

const FormatParameterZahl BETRAG = {true, true, false, 12, 2, 2, -1, 1, -1, 16, true, "", ""};
// Equals BETRAG except for the last text, the limit of 1000, so an amount can be valid in the
// source and too large for the target.
const FormatParameterZahl SUMME = {true, true, false, 12, 2, 2, -1, 1, -1, 16, true, "", "1000"};
const FormatParameterString NAME = {-1, 20, 1, 20, "", "", false, false};
// Shorter than NAME, so a text of 6 to 20 characters fits q_name but not z_text.
const FormatParameterString KURZ = {-1, 5, 1, 5, "", "", false, false};
const FormatParameterString ART_TEXT = {-1, 10, 1, 10, "", "", false, false};
const FormatParameterString FREI = {-1, 3, 1, 3, "", "", false, true};
const FormatParameterDatum DATUM = {"dd.MM.yyyy", true, 0};
const FormatParameterVordefiniert STEUERNUMMER = {13, 13, "Steuernummer"};
// The null pointer ends the list; a new value has to go before it.
const char* const ARTEN[] = {"A", "B", nullptr};
// An empty list is one that holds only its end mark, not a null pointer.
const char* const KEINE[] = {nullptr};
const FormatParameterEnumeration ART = {"falsche Art", ARTEN, KEINE, KEINE, KEINE, ""};

using synthetisch::feld;

// The table is static, so the returned pointer stays valid for the rest of the program. The
// leading number of each entry is its position, the number after the path is its count of rows,
// and the entry with null names ends the table.
inline const FeldSatz* quellFelder() {
    static const FeldSatz tabelle[] = {feld(0, "q_betrag", "/Q/A/q_betrag", 5, FORMATART_ZAHL, &BETRAG),
                                       feld(1, "q_name", "/Q/A/q_name", 5, FORMATART_STRING, &NAME),
                                       feld(2, "q_art", "/Q/A/q_art", 5, FORMATART_ENUMERATION, &ART),
                                       feld(3, "q_datum", "/Q/A/q_datum", 1, FORMATART_DATUM, &DATUM),
                                       feld(4, "q_stnr", "/Q/A/q_stnr", 1, FORMATART_VORDEFINIERT, &STEUERNUMMER),
                                       feld(5, "q_frei", "/Q/A/q_frei", 1, FORMATART_STRING, &FREI),
                                       feld(0, nullptr, nullptr, 0, 0, FormatParameterVerweis())};
    return tabelle;
}

// Built like the source table. z_art is plain text of up to 10 characters, not an enumeration, so
// a translated value such as Alpha fits although it is not among the source's codes.
inline const FeldSatz* zielFelder() {
    static const FeldSatz tabelle[] = {feld(0, "z_summe", "/Z/A/z_summe", 5, FORMATART_ZAHL, &SUMME),
                                       feld(1, "z_text", "/Z/A/z_text", 5, FORMATART_STRING, &KURZ),
                                       feld(2, "z_datum", "/Z/A/z_datum", 1, FORMATART_DATUM, &DATUM),
                                       feld(3, "z_art", "/Z/A/z_art", 5, FORMATART_STRING, &ART_TEXT),
                                       feld(4, "z_stnr", "/Z/A/z_stnr", 1, FORMATART_VORDEFINIERT, &STEUERNUMMER),
                                       feld(0, nullptr, nullptr, 0, 0, FormatParameterVerweis())};
    return tabelle;
}

// The 2 on /Q allows sub-areas 1 and 2 for the fields below it.
const ContainerSatz QUELL_CONTAINER[] = {
    {"/Q", 1, nullptr, 2, ""}, {"/Q/A", 0, nullptr, -1, ""}, {nullptr, -1, nullptr, -1, nullptr}};
// The -1 where /Q has a 2 leaves the target without sub-areas, so an identifier that names one is
// not accepted here.
const ContainerSatz ZIEL_CONTAINER[] = {
    {"/Z", 1, nullptr, -1, ""}, {"/Z/A", 0, nullptr, -1, ""}, {nullptr, -1, nullptr, -1, nullptr}};
// Holds nothing but the end mark: these data kinds have no validation rules of their own.
const RegelSatz KEINE_REGELN[] = {{nullptr, nullptr, nullptr, nullptr, nullptr, 0u, nullptr, nullptr}};

// The flags come target first, then source, and are easily swapped: a source kind is
// deskriptor("Quelle", false, true).
inline DatenartDeskriptor deskriptor(const char* datenart, bool ziel, bool quelle) {
    return DatenartDeskriptor{"1.0",  ',',   ziel,  quelle, 0,     nullptr, nullptr, datenart, datenart,
                              2018,   2019,  "",    "test", "1.0", "main",  true,    -1,       "",
                              "",     true,  false, false,  true,  true};
}

// One registry over its tables; the lists it is handed outlive it.
struct Datenart {
    // The arrays are filled before the registry is built from them. The predefined formats are
    // registered first as well, since both field tables refer to one for their tax number.
    Datenart(DatenartDeskriptor d, const FeldSatz* felder, const ContainerSatz* container) : beschreibung(d) {
        feldTabellen[0] = felder;
        regelTabellen[0] = KEINE_REGELN;
        registriereFormatDefinitionVordefiniert();
        registry.reset(new MetaDatenartVZApp(&beschreibung, feldTabellen, regelTabellen, container));
    }
    // Uses the same lookup by key as the tests. The cast throws if the registry stores any type
    // other than const IMetaFeld*.
    const IMetaFeld* feld(const std::string& name) const {
        return boost::any_cast<const IMetaFeld*>(registry->getWertParams("MetaFeld", {name}));
    }
    // The registry receives the address of this member and of the arrays below, so they are
    // declared before it and destroyed after it. Moving a Datenart would leave the registry with
    // addresses in the old object.
    DatenartDeskriptor beschreibung;
    // The first slot takes the table; the second stays null and ends the list.
    const FeldSatz* feldTabellen[2] = {nullptr, nullptr};
    const RegelSatz* regelTabellen[2] = {nullptr, nullptr};
    std::unique_ptr<MetaDatenartVZApp> registry;
};

// The mapping rule set of "Quelle": each row of q_betrag into the row of z_summe, and q_art
// through its value table into z_art.
class Regelwerk : public IZuordnungsRegelwerk {
public:
    Regelwerk(const IMetaDatenartVZApp* quelle, const IMetaDatenartVZApp* ziel) : quelle_(quelle) {
        // Without conversion the text passes unchanged, so 10,50 in q_betrag arrives as 10,50 in
        // z_summe.
        regeln_.emplace_back(regel(0, "q_betrag", "z_summe", Konvertierungsarten::KEINE_KONVERTIERUNG, quelle, ziel));
        // Depends on a value table set on the source registry for q_art and z_art; the rule itself
        // carries no translations.
        regeln_.emplace_back(regel(1, "q_art", "z_art", Konvertierungsarten::WERTE_ZUORDNUNG, quelle, ziel));
    }

    // Ignores the rule number and all values, so both rules get the same answer. The group lists 1
    // to 5, matching the five rows of the fields involved, and assigning it replaces whatever
    // gruppen held before.
    void ermittleAnwendbareAlternativen(AnwendbareAlternativen& ergebnis, std::int32_t, const QuellWerte&,
                                        const ZielWerte&) const override {
        ergebnis.zielIndex = 1;
        ergebnis.gruppen = {{0, {1, 2, 3, 4, 5}}};
    }
    // Appends to the caller's list without clearing it. The pointers remain owned by regeln_, so
    // the caller must not delete them or use them after this object is gone.
    void getZuordnungsRegeln(std::vector<ZuordnungsRegel*>& regeln) const override {
        for (const auto& r : regeln_) {
            regeln.push_back(r.get());
        }
    }
    const IMetaDatenartVZApp* getMeta() const override { return quelle_; }
    ITRValidator* getValidator() const override { return validator; }

    // Not owned and null by default. Tests may change it at any time, and getValidator returns the
    // current value.
    ITRValidator* validator = nullptr;

private:
    // Builds a rule from one source field to one target field: a single alternative with a single
    // definition and a single entry.
    static std::unique_ptr<ZuordnungsRegel> regel(std::int32_t nummer, const char* quellFeld, const char* zielFeld,
                                                  Konvertierungsart art, const IMetaDatenartVZApp* quelle,
                                                  const IMetaDatenartVZApp* ziel) {
        std::unique_ptr<ZuordnungsRegel> r(new ZuordnungsRegel);
        r->regelId = nummer;
        r->quellMeta = quelle;
        r->zielMeta = ziel;
        r->quellEinheiten = {{new RtExternalIdentifier(quellFeld, {1, 1}, -2)}};
        ZielEintrag eintrag;
        eintrag.zielFelder = {RtInternalIdentifier(zielFeld, {1, -1}, -2)};
        eintrag.konvertierung = Konvertierung(art, "", false);
        ZielDefinition definition;
        // The braces copy the entry, so it has to be complete before this point; the same holds
        // for definition in the next step.
        definition.zielEintraege = {eintrag};
        r->alternativen = {{definition}};
        r->zielFelder = {new RtExternalIdentifier(zielFeld, {1, 1}, -2)};
        r->wiederholungsarten = {1};
        r->indexPositionen = {1};
        return r;
    }

    const IMetaDatenartVZApp* quelle_;
    // Each rule has its own heap object, so the pointers handed out do not depend on where the
    // vector keeps its elements.
    std::vector<std::unique_ptr<ZuordnungsRegel>> regeln_;
};

}  // namespace zuordnungtabellen

#endif
