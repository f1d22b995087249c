#ifndef KELO_RULES_DARSTELLUNGSINFORMATION_H
#define KELO_RULES_DARSTELLUNGSINFORMATION_H

#include <map>
#include <string>
#include <utility>

namespace tarvekrules_35_0 {

// Display information: text values keyed by (key, qualifier). The caller's
// display settings use the field name as qualifier; global entries and the
// metadata of a field use the empty qualifier.
class DarstellungsInformation {
public:
    typedef std::pair<std::string, std::string> Schluessel;
    typedef std::map<Schluessel, std::string> Eintraege;

    // Throws std::runtime_error for an empty key; replaces an existing entry.
    void setDisplayInformation(const std::string& key, const std::string& qualifier,
                               const std::string& value);
    // The stored value, or the process-wide text "null".
    const std::string& findValueOrNull(const std::string& key, const std::string& qualifier) const;
    const std::string& findValueOrDefault(const std::string& key) const;

    const Eintraege& getEintraege() const { return eintraege_; }
    bool empty() const { return eintraege_.empty(); }

private:
    Eintraege eintraege_;
};

// The process-wide "null" text answered for missing entries.
const std::string& nullText();

// Call form of the formats and the mode: the global entry of key, or "null".
const std::string& findValueOrDefault(const DarstellungsInformation& info, const std::string& key);

} // namespace tarvekrules_35_0

#endif
