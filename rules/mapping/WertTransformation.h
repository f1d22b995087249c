#ifndef KELO_RULES_MAPPING_WERTTRANSFORMATION_H
#define KELO_RULES_MAPPING_WERTTRANSFORMATION_H

// Transformation of a value of one field into another field: rounding, change of sign,
// cutting to length, the following year, a value table, a constant, or only the target's
// number format. One immutable process-wide instance per kind of source field, chosen by
// the source field's type; all of them may be used from several threads at once.

#include "rules/mapping/Konvertierung.h"

#include <set>
#include <string>

namespace tarvekrules_35_0 {

class IMetaFeld;

// The code of a conversion kind name (case-insensitive; "" and "NONE" give 11).
Konvertierungsart parseKonvertierungsart(const std::string& text);
// The name of a conversion kind code.
std::string getKonvertierungsartName(Konvertierungsart art);

class WertTransformation {
public:
    virtual ~WertTransformation() {}
    virtual std::string transformiere(const std::string& wert, const Konvertierung& k, const IMetaFeld* quellFeld,
                                      const IMetaFeld* zielFeld) const = 0;
    virtual const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const = 0;

    // The entry callers use: a constant is answered at once, any other kind must be
    // allowed for the source field's transformation.
    std::string transformiereMitKonvertierung(const std::string& wert, const Konvertierung& k,
                                              const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const;
    void pruefeKonvertierungsart(Konvertierungsart art, const std::string& feldName) const;
};

// The transformation of a source field type; any other type raises std::runtime_error.
const WertTransformation& getWertTransformation(const std::string& feldtyp);

// Appends zeros (and a '.' when the text has no separator) up to n decimals.
std::string fuelleNachkommastellen(const std::string& text, int n);
// Removes trailing zeros down to n decimals, and a separator left at the end.
std::string entferneNachkommaNullen(const std::string& text, int n);

}  // namespace tarvekrules_35_0

#endif
