/*
 * Stores display texts in an ordered map under a pair of key and qualifier, and answers a missing
 * entry with one shared text instead of an error.
 */
#include "rules/DarstellungsInformation.h"

#include <stdexcept>

namespace tarvekrules_35_0 {

// The local static is built on the first call and then shared, so the reference returned for a
// missing entry does not dangle.
const std::string& nullText()
{
    static const std::string text("null");
    return text;
}

void DarstellungsInformation::setDisplayInformation(const std::string& key, const std::string& qualifier,
                                                    const std::string& value)
{
    if (key.empty()) {
        throw std::runtime_error("Ungueltiger (leerer) Schluessel fuer Darstellungsinformation "
                                 "(Schluessel = '" + key + "', Wert = '" + value + "')");
    }
    eintraege_[Schluessel(key, qualifier)] = value;
}

const std::string& DarstellungsInformation::findValueOrNull(const std::string& key,
                                                            const std::string& qualifier) const
{
    Eintraege::const_iterator it = eintraege_.find(Schluessel(key, qualifier));
    // A found reference points into the map: overwriting the entry changes the text seen through
    // it.
    return it == eintraege_.end() ? nullText() : it->second;
}

const std::string& DarstellungsInformation::findValueOrDefault(const std::string& key) const
{
    return findValueOrNull(key, std::string());
}

const std::string& findValueOrDefault(const DarstellungsInformation& info, const std::string& key)
{
    return info.findValueOrDefault(key);
}

} // namespace tarvekrules_35_0
