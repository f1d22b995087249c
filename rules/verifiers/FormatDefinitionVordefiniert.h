#ifndef KELO_RULES_VERIFIERS_FORMATDEFINITIONVORDEFINIERT_H
#define KELO_RULES_VERIFIERS_FORMATDEFINITIONVORDEFINIERT_H

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"
#include "rules/verifiers/VordefinierterTypPruefer.h"

#include <boost/any.hpp>

#include <cstdint>
#include <string>

namespace tarvekrules_35_0 {

// Format of fields whose values follow a predefined field type (IBAN, tax
// number, ...). The type's verifier does the check; this format reports its
// error number and applies the lengths of the type "EMail".
class FormatDefinitionVordefiniert : public IFormatDefinition {
public:
    explicit FormatDefinitionVordefiniert(const FormatParameterVordefiniert& parameter);
    ~FormatDefinitionVordefiniert() override;

    std::int32_t pruefe(const FormatPruefungsKontext& kontext,
                        const IMetaDataValidierung* meta) const override;
    // "Feldtyp" (std::string), "MinLaenge" and "MaxLaenge" (int).
    const boost::any& getAttribut(const std::string& name) const override;
    std::string getNullwert(const IMetaDataValidierung* meta,
                            const DarstellungsInformation& info) const override;
    FormatArt getFormatArt() const override;
    // The converted value; on a failed conversion the value unchanged.
    std::string konvertiere(const std::string& wert, const KonvertierungsInformation* ki,
                            bool zurOberflaeche,
                            const IDefdatenSteuernummer* defdaten) const override;
    // Case-insensitive byte order.
    std::int32_t vergleiche(const std::string& a, const std::string& b) const override;

    // The length test of the type "EMail".
    std::int32_t pruefeLaenge(const FormatPruefungsKontext& kontext) const;

private:
    boost::any feldtypAttribut;
    std::int32_t MinLaenge;
    std::int32_t MaxLaenge;
    boost::any minLaengeAttribut;
    boost::any maxLaengeAttribut;
    std::string typName;
    VordefinierterTypPruefer pruefer;
};

// Creator for the format factory's predefined kind.
IFormatDefinition* erzeugeFormatDefinitionVordefiniert(const FormatParameterVordefiniert& parameter);

// Installs the creator in the format factory. Whoever builds field metadata
// calls it once beforehand; calling it again changes nothing.
void registriereFormatDefinitionVordefiniert();

}  // namespace tarvekrules_35_0

#endif
