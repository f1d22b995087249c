/*
 * Declares one text format that serves three kinds of string field; which constructor runs, and so
 * which parameter record is given, decides the kind. Afterwards callers work through the
 * IFormatDefinition methods, which are const, so checking, converting and comparing leave the
 * object as it was built. Limits and patterns sit in typed members, and next to them stand
 * boost::any members, a form that getAttribut can return by reference.
 */
#ifndef KELO_RULES_FORMATS_FORMATDEFINITIONSTRING_H
#define KELO_RULES_FORMATS_FORMATDEFINITIONSTRING_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"

namespace tarvekrules_35_0 {

// Free text, a closed list of values, or an open list of suggested values.
class FormatDefinitionString : public IFormatDefinition {
public:
    typedef std::map<std::string, std::string> KategorieWerte;
    // getEnumerationEintrag returns an inner map by reference, so the map it hands out, the empty
    // one included, has to outlive the call.
    typedef std::map<std::string, KategorieWerte> KategorieMap;

    explicit FormatDefinitionString(const FormatParameterString& parameter);
    explicit FormatDefinitionString(const FormatParameterEnumeration& parameter);
    explicit FormatDefinitionString(const FormatParameterNichtAbgeschlosseneEnumeration& parameter);
    ~FormatDefinitionString() override;

    std::int32_t pruefe(const FormatPruefungsKontext& kontext,
                        const IMetaDataValidierung* meta) const override;
    const boost::any& getAttribut(const std::string& name) const override;
    std::string getNullwert(const IMetaDataValidierung* meta,
                            const DarstellungsInformation& info) const override;
    FormatArt getFormatArt() const override;
    std::string konvertiere(const std::string& wert, const KonvertierungsInformation* ki,
                            bool zurOberflaeche,
                            const IDefdatenSteuernummer* defdaten) const override;
    std::int32_t vergleiche(const std::string& a, const std::string& b) const override;

    // The lengths the field metadata reports.
    std::int32_t getMinLaenge() const { return FeldMinLaenge; }
    std::int32_t getMaxLaenge() const { return FeldMaxLaenge; }
    bool isNoValueValidation() const { return NoValueValidation; }
    // Category key to value for a stored value; an empty map when it has none.
    const KategorieWerte& getEnumerationEintrag(const std::string& wert) const;

private:
    // Private, so code outside the class has to start from a parameter record.
    FormatDefinitionString();
    bool istOffeneEnumeration() const;

    boost::any feldtyp;
    std::int32_t MinLaenge;
    boost::any minLaengeAttribut;
    std::int32_t MaxLaenge;
    boost::any maxLaengeAttribut;
    // getMinLaenge and getMaxLaenge return this pair, not MinLaenge and MaxLaenge, so a change to
    // one pair does not reach the other by itself.
    std::int32_t FeldMinLaenge;
    std::int32_t FeldMaxLaenge;
    std::string Muster;
    boost::any musterAttribut;
    std::string Fehlertext;
    boost::any fehlertextAttribut;
    bool Zeilenumbruch;
    boost::any zeilenumbruchAttribut;
    bool NoValueValidation;
    boost::any noValueValidationAttribut;
    boost::any enumerationWerte;
    boost::any enumerationOberflaechenwerte;
    std::map<std::string, std::string> oberflaechenMap;
    std::map<std::string, std::string> internMap;
    KategorieMap kategorien;
    boost::any kategorieAttribut;
    std::string SValue;
    boost::any sValueAttribut;
};

}  // namespace tarvekrules_35_0

#endif
