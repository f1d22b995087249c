#ifndef KELO_RULES_MAPPING_ZUORDNUNGSENGINE_H
#define KELO_RULES_MAPPING_ZUORDNUNGSENGINE_H

// Turns one mapping rule, applied to given source and target values, into proposals: one
// instruction per applicable alternative, run per source entry by its repetition kind, the
// values converted for each target entry and collected by group. Instructions point into
// their rule, which must outlive them. Runs on the caller's thread; reads only.

#include "rules/mapping/ZuordnungsSammlung.h"
#include "rules/mapping/Zuordnungsmodell.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvekrules_35_0 {

// Source value modes.
enum Quellwertart : std::int32_t { QUELLWERTE_VERKETTEN = 0, QUELLWERTE_SUMMIEREN = 1, ERSTER_QUELLWERT = 2 };

// One rule applied for one alternative.
struct ZuordnungsAnweisung {
    const IMetaDatenartVZApp* quellMeta = nullptr;
    const IMetaDatenartVZApp* zielMeta = nullptr;
    std::vector<std::vector<RtInternalIdentifier>> quellVorlagen;
    // Per source entry its target definition; the rule's.
    const std::vector<ZielDefinition>* zielDefinitionen = nullptr;
    bool wertInAlleGruppen = false;
    std::vector<Wiederholungsart> wiederholungsarten;
    std::vector<std::int32_t> gruppen;
    std::int32_t zielIndex = 0;
    std::vector<std::int32_t> indexPositionen;
};

typedef std::vector<ZuordnungsAnweisung> ZuordnungsAnweisungen;

// Null when the rule set answers no applicable alternative.
std::unique_ptr<ZuordnungsAnweisungen> erzeugeAnweisungen(const ZuordnungsRegel& regel, const QuellWerte& quellWerte,
                                                          const ZielWerte& zielWerte,
                                                          const IZuordnungsRegelwerk& regelwerk);

// Appends the rule's proposals to out; on a failure out keeps what it had and nothing leaks.
void fuehreAus(ZuordnungsAnweisungen& anweisungen, const QuellWerte& quellWerte, const ZielWerte& zielWerte,
               ZuordnungsListe& out);

}  // namespace tarvekrules_35_0

#endif
