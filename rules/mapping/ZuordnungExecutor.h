#ifndef KELO_RULES_MAPPING_ZUORDNUNGEXECUTOR_H
#define KELO_RULES_MAPPING_ZUORDNUNGEXECUTOR_H

// The field mapping as a data kind's registry offers it through its keyed queries: mapping
// proposals from a source data kind's rule set, the target fields a data set needs, and
// the one-to-one transfer of a data set's values. Stateless; one process-wide instance,
// safe for concurrent calls.

#include "rules/mapping/Zuordnungsmodell.h"

#include <boost/any.hpp>

#include <functional>
#include <set>
#include <vector>

namespace tarvekrules_35_0 {

class IDaten;
class IErgebnis;
class ILogger;
class IMetaDataValidierung;

// Target fields that a data set needs; no two of equal content. They belong to the rules.
typedef std::set<const IIdentifier*> BenoetigteZielFelder;

// A full validation of a data set with the source data kind's validator, findings into the
// sink; the registry supplies it, as the validator's interface lies above the mapping.
typedef std::function<void(IDaten* daten, IErgebnis* ergebnis, ILogger* logger)> Quelldatenpruefung;

class ZuordnungExecutor {
public:
    static const ZuordnungExecutor& instance();

    // Parameters: source values, target values (IdentifierWerte each).
    Zuordnungsergebnis zuordnungEinfuelldaten(const IZuordnungsRegelwerk& regelwerk,
                                              const std::vector<boost::any>& parameter) const;
    // Parameters: IDaten*, IErgebnis*, optionally ILogger*. True when a rule applied; with
    // value errors in the data true and out left empty.
    bool zuordnungBenoetigteZielFelder(const IZuordnungsRegelwerk& regelwerk, const std::vector<boost::any>& parameter,
                                       BenoetigteZielFelder& out, const Quelldatenpruefung& pruefung) const;
    // Parameters: IDaten*, IdentifierWerte* (only its type is checked), IDefdatenSteuernummer*,
    // IdentifierWerte* receiving the values not taken over.
    Zuordnungsergebnis einfuelldatenAusVorjahr(const IMetaDatenartVZApp& datenart, const IMetaDataValidierung& meta,
                                               const std::vector<boost::any>& parameter) const;
    // Parameters: IDaten*, IDefdatenSteuernummer*, IdentifierWerte* receiving the values not
    // taken over.
    Zuordnungsergebnis datenuebernahmeInnerhalbVonVZ(const IMetaDatenartVZApp& datenart,
                                                     const IMetaDataValidierung& meta,
                                                     const std::vector<boost::any>& parameter) const;
};

// Deletes every proposal of a result and empties it.
void loescheZuordnungsergebnis(Zuordnungsergebnis& ergebnis);

}  // namespace tarvekrules_35_0

#endif
