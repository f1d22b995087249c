#ifndef KELO_RULES_IMETAREGEL_H
#define KELO_RULES_IMETAREGEL_H

#include "rules/IMetaEntity.h"

#include <boost/any.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class IMetaFeld;
class RtInternalIdentifier;

// The metadata of a generated rule. Value types under its keys: "Name", "PfadName",
// "Fehlercode", "Fehlertext", "Regelart" std::string; "RefFelder" RefFelderTabelle;
// "ReferenzierteFeldIdentifierIntern" IdentifierMenge; "Fehlerfeld" const IMetaFeld*.
class IMetaRegel : public IMetaEntity {
public:
    typedef std::map<std::string, std::vector<IMetaFeld*>> RefFelderTabelle;
    // The same type as RtInternalIdentifierPtrSet of IMetaDataValidierung.
    typedef std::set<RtInternalIdentifier*> IdentifierMenge;

    static constexpr const char* KEY_Container = "Container";
    static constexpr const char* KEY_Name = "Name";
    static constexpr const char* KEY_PfadName = "PfadName";
    static constexpr const char* KEY_Fehlercode = "Fehlercode";
    static constexpr const char* KEY_Fehlertext = "Fehlertext";
    static constexpr const char* KEY_Regelart = "Regelart";
    static constexpr const char* KEY_RefVordrucke = "RefVordrucke";
    static constexpr const char* KEY_RefFelder = "RefFelder";
    static constexpr const char* KEY_RefIdentifier = "RefIdentifier";
    static constexpr const char* KEY_ReferenzierteFeldIdentifierIntern = "ReferenzierteFeldIdentifierIntern";
    static constexpr const char* KEY_Fehlerfeld = "Fehlerfeld";

    // A copy of getWert(key); the parameters are not read.
    virtual boost::any getWertParams(const std::string& key,
                                     const std::vector<boost::any>& parameter) const = 0;
};

}  // namespace tarvekrules_35_0

#endif
