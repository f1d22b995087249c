#ifndef KELO_RULES_VERIFIERS_VERIFIERMUSTER_H
#define KELO_RULES_VERIFIERS_VERIFIERMUSTER_H

#include "rules/formats/Regex.h"

#include <string>

namespace tarvekrules_35_0 {

// True when the pattern covers the whole value.
inline bool passtGanz(const RegexPattern& muster, const std::string& wert) {
    RegexMatcher matcher(muster, wert);
    return matcher.matchesFully();
}

}  // namespace tarvekrules_35_0

#endif
