#ifndef KELO_RULES_IMETAENTITY_H
#define KELO_RULES_IMETAENTITY_H

#include <boost/any.hpp>

#include <set>
#include <string>

namespace tarvekrules_35_0 {

// A metadata object read by key: each kind of entity has a fixed set of allowed keys.
class IMetaEntity {
public:
    virtual ~IMetaEntity() {}
    virtual const std::set<std::string>& getSchluessel() const = 0;
    virtual const std::string& getName() const = 0;
    // The value under an allowed key, an empty value when it holds nothing;
    // SchluesselNichtDefiniertException for any other key.
    virtual const boost::any& getWert(const std::string& key) const = 0;
};

}  // namespace tarvekrules_35_0

#endif
