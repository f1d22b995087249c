#ifndef KELO_RULES_FORMATS_FORMATDEFINITIONDATUMBEREICH_H
#define KELO_RULES_FORMATS_FORMATDEFINITIONDATUMBEREICH_H

#include <cstdint>
#include <string>

#include "rules/formats/FormatDefinitionDatum.h"

namespace tarvekrules_35_0 {

// A start and an end date in the field's pattern, joined by the range
// separator. Partly known dates do not apply to ranges.
class FormatDefinitionDatumBereich : public FormatDefinitionDatum {
public:
    explicit FormatDefinitionDatumBereich(const FormatParameterDatumBereich& parameter);
    ~FormatDefinitionDatumBereich() override;

    std::int32_t pruefe(const FormatPruefungsKontext& kontext,
                        const IMetaDataValidierung* meta) const override;
    const boost::any& getAttribut(const std::string& name) const override;
    FormatArt getFormatArt() const override;
    std::string konvertiere(const std::string& wert, const KonvertierungsInformation* ki,
                            bool zurOberflaeche,
                            const IDefdatenSteuernummer* defdaten) const override;
    // By the start dates only.
    std::int32_t vergleiche(const std::string& a, const std::string& b) const override;
    const char* getPlatzhalter() const override;

    // The stored range separator.
    const std::string& getBereichTrenner() const { return bereichTrenner; }
    const std::int32_t& getErgaenzungsart() const { return ergaenzungsart; }

private:
    std::string bereichTrenner;
    std::int32_t ergaenzungsart;
};

}  // namespace tarvekrules_35_0

#endif
