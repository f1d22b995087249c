#ifndef KELO_RULES_FORMATS_FORMATDEFINITIONJANEIN_H
#define KELO_RULES_FORMATS_FORMATDEFINITIONJANEIN_H

#include <cstdint>
#include <string>

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"

namespace tarvekrules_35_0 {

// A check box that is either set (the yes text) or empty. With a display yes
// text ("WertWahr" other than "null") that text is expected instead.
class FormatDefinitionJa : public IFormatDefinition {
public:
    explicit FormatDefinitionJa(const FormatParameterJa& parameter);
    ~FormatDefinitionJa() override;

    std::int32_t pruefe(const FormatPruefungsKontext& kontext,
                        const IMetaDataValidierung* meta) const override;
    const boost::any& getAttribut(const std::string& name) const override;
    std::string getNullwert(const IMetaDataValidierung* meta,
                            const DarstellungsInformation& info) const override;
    FormatArt getFormatArt() const override;
    std::string konvertiere(const std::string& wert, const KonvertierungsInformation* ki,
                            bool zurOberflaeche,
                            const IDefdatenSteuernummer* defdaten) const override;
    // All values are equal in order.
    std::int32_t vergleiche(const std::string& a, const std::string& b) const override;

private:
    boost::any feldtyp;
    std::string WertWahr;
    boost::any wertWahrAttribut;
    boost::any laengeAttribut;
};

// A yes text and a no text; display texts replace them as for FormatDefinitionJa.
class FormatDefinitionJaNein : public IFormatDefinition {
public:
    explicit FormatDefinitionJaNein(const FormatParameterJaNein& parameter);
    ~FormatDefinitionJaNein() override;

    std::int32_t pruefe(const FormatPruefungsKontext& kontext,
                        const IMetaDataValidierung* meta) const override;
    const boost::any& getAttribut(const std::string& name) const override;
    std::string getNullwert(const IMetaDataValidierung* meta,
                            const DarstellungsInformation& info) const override;
    FormatArt getFormatArt() const override;
    std::string konvertiere(const std::string& wert, const KonvertierungsInformation* ki,
                            bool zurOberflaeche,
                            const IDefdatenSteuernummer* defdaten) const override;
    // The yes text orders first; all other texts are equal.
    std::int32_t vergleiche(const std::string& a, const std::string& b) const override;

private:
    boost::any feldtyp;
    std::string WertWahr;
    std::string WertFalsch;
    boost::any wertWahrAttribut;
    boost::any wertFalschAttribut;
    boost::any minLaengeAttribut;
    boost::any maxLaengeAttribut;
};

}  // namespace tarvekrules_35_0

#endif
