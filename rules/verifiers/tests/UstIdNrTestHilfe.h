#ifndef KELO_RULES_VERIFIERS_TESTS_USTIDNRTESTHILFE_H
#define KELO_RULES_VERIFIERS_TESTS_USTIDNRTESTHILFE_H

#include <ostream>

namespace tarvekrules_35_0 {
namespace testing_ustidnr {

// One national part checked by the rule of its member state.
struct LandFall {
    const char* land;
    const char* teil;
    bool gueltig;
};

inline std::ostream& operator<<(std::ostream& os, const LandFall& f) {
    return os << f.land << " " << f.teil;
}

}  // namespace testing_ustidnr
}  // namespace tarvekrules_35_0

#endif
