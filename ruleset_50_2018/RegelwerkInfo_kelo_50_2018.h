#ifndef KELO_RULESET_50_2018_REGELWERKINFO_H
#define KELO_RULESET_50_2018_REGELWERKINFO_H

#include "rules/IndexRange.h"

#include <boost/any.hpp>
#include <boost/function.hpp>

#include <map>
#include <string>
#include <vector>

namespace kelo_50_2018 {

// A rule-set property by key, as the validator's getProperty answers it.
typedef boost::function<boost::any(const std::string&)> EigenschaftsAbfrage;

// The information map registered with the host for a data kind: "Label-Information",
// "Branch-Information", "Datenart", then "Veranlagungszeitraum" or "Version" by "VZbasiert",
// and "QVT Runtime-Version". Only non-empty texts are entered; errors of the lookup pass.
std::map<std::string, std::string> getRuleSetInfo(const EigenschaftsAbfrage& getProperty);

// The same over a validator's getProperty.
template <typename Validator>
auto getRuleSetInfo(Validator& validator)
    -> decltype(validator.getProperty(std::string()), std::map<std::string, std::string>()) {
    return getRuleSetInfo(EigenschaftsAbfrage([&validator](const std::string& key) { return validator.getProperty(key); }));
}

// The rule set's additive mandatory fields: a process-wide list that nothing fills.
std::vector<tarvekrules_35_0::IndexRange>& additivPflichtfelder();

}  // namespace kelo_50_2018

#endif
