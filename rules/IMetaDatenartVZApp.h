#ifndef KELO_RULES_IMETADATENARTVZAPP_H
#define KELO_RULES_IMETADATENARTVZAPP_H

#include "rules/IMetaEntity.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class IMetaFeld;

// The metadata of a data kind and tax year. getWert answers its properties; getWertParams
// answers keyed queries with arguments: "MetaFeld" and "MetaFeldEindeutig" a const IMetaFeld*,
// "MetaContainer" a const IMetaContainer*, "MetaRegel" a const IMetaRegel* (null when nothing
// matches). The value types of the properties are declared with the registry.
class IMetaDatenartVZApp : public IMetaEntity {
public:
    static constexpr const char* KEY_Datenart = "Datenart";
    static constexpr const char* KEY_LangName = "LangName";
    static constexpr const char* KEY_VZ = "VZ";
    static constexpr const char* KEY_AppVersion = "AppVersion";
    static constexpr const char* KEY_VZFuerDatumsErgaenzung = "VZFuerDatumsErgaenzung";
    static constexpr const char* KEY_Anwendung = "Anwendung";
    static constexpr const char* KEY_Version = "Version";
    static constexpr const char* KEY_TRVersion = "TRVersion";
    static constexpr const char* KEY_BranchUrsprung = "BranchUrsprung";
    static constexpr const char* KEY_Dezimaltrenner = "Dezimaltrenner";
    static constexpr const char* KEY_VZbasiert = "VZbasiert";
    static constexpr const char* KEY_MetaContainer = "MetaContainer";
    static constexpr const char* KEY_ContainerListe = "ContainerListe";
    static constexpr const char* KEY_ApplikationsBedingungen = "ApplikationsBedingungen";
    static constexpr const char* KEY_MetaFeld = "MetaFeld";
    static constexpr const char* KEY_MetaRegel = "MetaRegel";
    static constexpr const char* KEY_MaxAnzahlUSB = "MaxAnzahlUSB";
    static constexpr const char* KEY_TRServletname = "TRServletname";
    static constexpr const char* KEY_TRHostname = "TRHostname";
    static constexpr const char* KEY_Feldnamen_Eindeutig = "Feldnamen_Eindeutig";
    static constexpr const char* KEY_MitOberflaeche = "MitOberflaeche";
    static constexpr const char* KEY_Teilgenerierung = "Teilgenerierung";
    static constexpr const char* KEY_AdditivPflichtfeld = "AdditivPflichtfeld";
    static constexpr const char* KEY_PflichtFelder = "PflichtFelder";
    static constexpr const char* KEY_Jahressteuer = "Jahressteuer";
    static constexpr const char* KEY_ZuordnungReferenzierteQuellfelder = "ZuordnungReferenzierteQuellfelder";
    static constexpr const char* KEY_QuellDatenarten = "QuellDatenarten";
    static constexpr const char* KEY_ZielDatenart = "ZielDatenart";
    static constexpr const char* KEY_ZuordnungEinfuelldaten = "ZuordnungEinfuelldaten";
    static constexpr const char* KEY_ZuordnungBenoetigteZielFelder = "ZuordnungBenoetigteZielFelder";
    static constexpr const char* KEY_EinfuelldatenAusVorjahr = "EinfuelldatenAusVorjahr";
    static constexpr const char* KEY_DatenuebernahmeInnerhalbVonVZ = "DatenuebernahmeInnerhalbVonVZ";
    static constexpr const char* KEY_XMLReader = "XMLReader";
    static constexpr const char* KEY_XMLWriter = "XMLWriter";
    static constexpr const char* KEY_SortedData = "SortedData";
    static constexpr const char* KEY_SortInfo = "SortInfo";
    static constexpr const char* KEY_IndexFields = "IndexFields";
    static constexpr const char* KEY_EncodingUTF8 = "EncodingUTF8";
    // Query key outside the set: a field by its unique name.
    static constexpr const char* KEY_MetaFeldUnique = "MetaFeldEindeutig";

    virtual boost::any getWertParams(const std::string& key,
                                     const std::vector<boost::any>& parameter) const = 0;
    // What getWertParams(KEY_MetaFeld, {name}) answers (null: none; an answer of another type
    // throws boost::bad_any_cast), without boxing the name and the answer: the reader and the
    // frame ask it for every value of a declaration.
    virtual const IMetaFeld* getMetaFeld(const std::string& name) const {
        const boost::any antwort = getWertParams(KEY_MetaFeld, {boost::any(name)});
        return antwort.empty() ? nullptr : boost::any_cast<const IMetaFeld*>(antwort);
    }
    // getMetaFeld(name), for a name that may be the very path text one of this metadata's
    // fields holds (IMetaFeld::getPfadNameText): such a name is found by its address, without
    // hashing and comparing it. The frame asks it for every value of a block whose keys refer
    // to those texts.
    virtual const IMetaFeld* getMetaFeldZuPfadText(const std::string& name) const { return getMetaFeld(name); }
    // A yes/no query of the interface; the registries of this runtime answer false.
    virtual bool istErweitert() const { return false; }
};

}  // namespace tarvekrules_35_0

#endif
