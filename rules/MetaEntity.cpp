/*
 * Keeps properties in a map whose keys are limited to a set fixed at construction. Reading tells
 * two misses apart: an allowed key without a value yields a shared empty value, an unknown key
 * throws.
 */
#include "rules/MetaEntity.h"

namespace tarvekrules_35_0 {

SchluesselNichtDefiniertException::SchluesselNichtDefiniertException(const std::string& key,
                                                                     const MetaEntity* entity)
    : std::runtime_error("Unbekannter Schluessel '" + key +
                         "' beim Zugriff auf die Metadatenschnittstelle."),
      schluessel_(key),
      entity_(entity) {}

MetaEntity::MetaEntity(const char* const* keys) {
    // A null array gives an empty set, so that every key is then refused.
    for (const char* const* key = keys; key != nullptr && *key != nullptr; ++key) {
        schluessel_.insert(*key);
    }
}

const std::set<std::string>& MetaEntity::getSchluessel() const {
    return schluessel_;
}

const std::string& MetaEntity::getName() const {
    static const std::string name("MetaEntity");
    return name;
}

const boost::any& MetaEntity::getWert(const std::string& key) const {
    // Every stored key passed the check in setWert; only a miss needs it (one lookup
    // instead of two on the hot path).
    const auto it = werte_.find(key);
    if (it != werte_.end()) return it->second;
    pruefeSchluessel(key);
    return leererWert();
}

void MetaEntity::setWert(const std::string& key, const boost::any& value) {
    // The check comes first because operator[] would insert an entry even for a forbidden key.
    pruefeSchluessel(key);
    werte_[key] = value;
}

const boost::any& MetaEntity::leererWert() {
    // A static, so that getWert can hand out a reference that outlives the call.
    static const boost::any leer;
    return leer;
}

void MetaEntity::pruefeSchluessel(const std::string& key) const {
    if (schluessel_.count(key) == 0) {
        throw SchluesselNichtDefiniertException(key, this);
    }
}

}  // namespace tarvekrules_35_0
