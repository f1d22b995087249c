#ifndef KELO_RULES_METAENTITY_H
#define KELO_RULES_METAENTITY_H

#include "rules/IMetaEntity.h"

#include <boost/any.hpp>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace tarvekrules_35_0 {

class MetaEntity;

// Raised for a key outside an entity's allowed set.
class SchluesselNichtDefiniertException : public std::runtime_error {
public:
    SchluesselNichtDefiniertException(const std::string& key, const MetaEntity* entity);

    const std::string& getSchluessel() const { return schluessel_; }
    const MetaEntity* getEntity() const { return entity_; }

private:
    std::string schluessel_;
    const MetaEntity* entity_;
};

// Key-guarded property store shared by all metadata entities. Built once, then read; safe
// for concurrent reading, not while it is written.
class MetaEntity : public IMetaEntity {
public:
    // keys: C texts ended by a null pointer; a repeated text counts once.
    explicit MetaEntity(const char* const* keys);

    const std::set<std::string>& getSchluessel() const override;
    // The fixed text "MetaEntity"; concrete entities answer their "Name" instead.
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& key) const override;

    // Stores a copy, replacing an earlier value; an empty value reads as no value.
    void setWert(const std::string& key, const boost::any& value);

    // The process-wide empty value answered for keys that hold nothing.
    static const boost::any& leererWert();

private:
    void pruefeSchluessel(const std::string& key) const;

    std::set<std::string> schluessel_;
    std::map<std::string, boost::any> werte_;
};

}  // namespace tarvekrules_35_0

#endif
