#ifndef KELO_RULES_IMETACONTAINER_H
#define KELO_RULES_IMETACONTAINER_H

#include "rules/IMetaEntity.h"

#include <vector>

namespace tarvekrules_35_0 {

class IMetaFeld;
class IMetaRegel;

// The metadata of a container (a form or a section of it). Value types under its keys:
// "Name", "PfadName" std::string; "ContainerListe" ContainerListe; "RegelListe" RegelListe;
// "FelderListe" FeldListe; "MaxIndices" std::vector<int>; "MaxIndex", "MaxUSB" int;
// "USBIndexFeld" const IMetaFeld*; "IndexFields" const FeldListe*. The lists hold the
// registry's own objects, which are read-only once the registry is built.
class IMetaContainer : public IMetaEntity {
public:
    typedef std::vector<IMetaContainer*> ContainerListe;
    typedef std::vector<IMetaFeld*> FeldListe;
    typedef std::vector<IMetaRegel*> RegelListe;

    static constexpr const char* KEY_Name = "Name";
    static constexpr const char* KEY_PfadName = "PfadName";
    static constexpr const char* KEY_ContainerListe = "ContainerListe";
    static constexpr const char* KEY_RegelListe = "RegelListe";
    static constexpr const char* KEY_FelderListe = "FelderListe";
    static constexpr const char* KEY_MaxIndices = "MaxIndices";
    static constexpr const char* KEY_MaxIndex = "MaxIndex";
    static constexpr const char* KEY_MaxUSB = "MaxUSB";
    static constexpr const char* KEY_USBIndexFeld = "USBIndexFeld";
    static constexpr const char* KEY_IndexFields = "IndexFields";
};

}  // namespace tarvekrules_35_0

#endif
