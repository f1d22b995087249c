#ifndef KELO_RULES_MAPPING_ZUORDNUNGSSAMMLUNG_H
#define KELO_RULES_MAPPING_ZUORDNUNGSSAMMLUNG_H

// The proposals of one run of a rule's instructions, filed by group number. It owns them
// until it hands them out; merging and dropping delete the proposals they replace. Used by
// one thread for one run.

#include "rules/mapping/Zuordnungsmodell.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class IMetaFeld;

typedef std::unique_ptr<const MetaZuordnung> ZuordnungPtr;
typedef std::vector<std::unique_ptr<const IMetaZuordnung>> ZuordnungsListe;

// The field's metadata from a registry's "MetaFeld" query; std::runtime_error when it has none.
const IMetaFeld& feldMetadaten(const IMetaDatenartVZApp& datenart, const std::string& name);

// The sum of the texts that are neither empty nor "null", with the field's decimal
// separator, at most four decimals and trailing zeros removed down to its decimals.
std::string summiereWerte(const std::vector<std::string>& werte, const IMetaFeld& feld);

class ZuordnungsSammlung {
public:
    explicit ZuordnungsSammlung(const IMetaDatenartVZApp* zielMeta) : zielMeta_(zielMeta) {}

    void hinzufuegen(std::int32_t gruppe, ZuordnungPtr zuordnung);
    // Merges the per-group sums of each source field into one proposal per target field,
    // then drops the groups without a value.
    void fasseSummenZusammen(const std::vector<std::string>& quellFeldNamen);
    void entferneLeereGruppen();
    // Appends every proposal, groups in ascending number; out's owner owns them afterwards.
    void uebergebeAlle(ZuordnungsListe& out);
    void loescheAlle() { gruppen_.clear(); }

    const std::map<std::int32_t, std::vector<ZuordnungPtr>>& getGruppen() const { return gruppen_; }

private:
    void fasseZusammen(const std::string& quelle, const std::string& ziel);

    std::map<std::int32_t, std::vector<ZuordnungPtr>> gruppen_;
    const IMetaDatenartVZApp* zielMeta_;
};

}  // namespace tarvekrules_35_0

#endif
