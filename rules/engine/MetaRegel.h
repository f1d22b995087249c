#ifndef KELO_RULES_ENGINE_METAREGEL_H
#define KELO_RULES_ENGINE_METAREGEL_H

#include "rules/IMetaRegel.h"
#include "rules/MetaEntity.h"
#include "rules/MetaTabellen.h"

#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class MetaDatenartVZApp;

// The metadata of one generated rule. It owns the internal identifiers of the fields it
// refers to; referenced entries whose field does not exist are skipped.
class MetaRegel : public IMetaRegel {
public:
    MetaRegel(const MetaDatenartVZApp& datenart, const RegelSatz& satz);
    MetaRegel(const MetaRegel&) = delete;
    MetaRegel& operator=(const MetaRegel&) = delete;
    ~MetaRegel() override;

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& key) const override;
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;
    // The "ReferenzierteFeldIdentifierIntern" set itself, without the lookup by key.
    const IdentifierMenge& getReferenzierteIdentifier() const { return identifier_; }

private:
    MetaEntity werte_;
    IdentifierMenge identifier_;
};

}  // namespace tarvekrules_35_0

#endif
