/*
 * Collects the information map by querying the given lookup key by key and keeping the non-empty
 * texts. The answer to "VZbasiert" decides whether the tax year or the application version is
 * entered.
 */
#include "ruleset_50_2018/RegelwerkInfo_kelo_50_2018.h"

namespace kelo_50_2018 {

namespace {

// Enters the pair when the value is a non-empty text; anything else is skipped silently.
void addTextProperty(std::map<std::string, std::string>& info, const std::string& key,
                     const boost::any& wert) {
    // The pointer form of any_cast yields null for an empty any or another type, where the value
    // form would throw.
    const std::string* text = boost::any_cast<std::string>(&wert);
    if (text != nullptr && !text->empty()) {
        info.insert(std::make_pair(key, *text));
    }
}

}  // namespace

std::map<std::string, std::string> getRuleSetInfo(const EigenschaftsAbfrage& getProperty) {
    std::map<std::string, std::string> info;
    addTextProperty(info, "Label-Information", getProperty("Version"));
    addTextProperty(info, "Branch-Information", getProperty("BranchUrsprung"));
    addTextProperty(info, "Datenart", getProperty("Datenart"));
    // Kept in a local because the pointer from any_cast points into this object.
    const boost::any vzBasiert = getProperty("VZbasiert");
    if (const bool* basiert = boost::any_cast<bool>(&vzBasiert)) {
        if (*basiert) {
            addTextProperty(info, "Veranlagungszeitraum", getProperty("VZ"));
        } else {
            // The map's "Version" is the property "AppVersion"; the property "Version" is already
            // entered as "Label-Information".
            addTextProperty(info, "Version", getProperty("AppVersion"));
        }
    }
    info.insert(std::make_pair(std::string("QVT Runtime-Version"), std::string("35_0")));
    return info;
}

// Callers share one list by reference, so a change made through it shows in later calls.
std::vector<tarvekrules_35_0::IndexRange>& additivPflichtfelder() {
    static std::vector<tarvekrules_35_0::IndexRange> liste;
    return liste;
}

}  // namespace kelo_50_2018
