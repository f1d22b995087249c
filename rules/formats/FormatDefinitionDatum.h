#ifndef KELO_RULES_FORMATS_FORMATDEFINITIONDATUM_H
#define KELO_RULES_FORMATS_FORMATDEFINITIONDATUM_H

#include <cstdint>
#include <string>

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"

namespace tarvekrules_35_0 {

// Date fields in a stored pattern such as "dd.MM.yyyy", checked and
// converted in the caller's display form; optionally partly known.
class FormatDefinitionDatum : public IFormatDefinition {
public:
    explicit FormatDefinitionDatum(const FormatParameterDatum& parameter);
    ~FormatDefinitionDatum() override;

    std::int32_t pruefe(const FormatPruefungsKontext& kontext,
                        const IMetaDataValidierung* meta) const override;
    const boost::any& getAttribut(const std::string& name) const override;
    std::string getNullwert(const IMetaDataValidierung* meta,
                            const DarstellungsInformation& info) const override;
    FormatArt getFormatArt() const override;
    std::string konvertiere(const std::string& wert, const KonvertierungsInformation* ki,
                            bool zurOberflaeche,
                            const IDefdatenSteuernummer* defdaten) const override;
    // By zeitpunktFuerVergleich of the stored values.
    std::int32_t vergleiche(const std::string& a, const std::string& b) const override;

    // The stored pattern (of one half for ranges).
    virtual const std::string& getMuster() const;
    // The placeholder of the required format in this format's messages.
    virtual const char* getPlatzhalter() const;

    // "TT", "MM" and "JJJJ" for the parts of a display pattern.
    static std::string meldungsFormat(const std::string& anzeigeMuster);

protected:
    FormatDefinitionDatum(const std::string& muster, bool jahrAb1900, std::int32_t teilBekanntArt,
                          const std::string& feldtyp, const std::string& formatMuster);

    std::int32_t meldeFehler(const FormatPruefungsKontext& kontext, const std::string& formatText,
                             std::int32_t meldungsNummer, const std::string& errorKey) const;
    bool isJahrAb1900() const { return jahrAb1900; }

private:
    boost::any feldtyp;
    boost::any format;
    boost::any laenge;
    std::string muster;
    bool jahrAb1900;
    std::int32_t teilBekanntArt;
    boost::any teilBekanntArtName;
};

}  // namespace tarvekrules_35_0

#endif
