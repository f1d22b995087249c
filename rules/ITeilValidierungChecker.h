#ifndef KELO_RULES_ITEILVALIDIERUNGCHECKER_H
#define KELO_RULES_ITEILVALIDIERUNGCHECKER_H

#include <vector>

namespace tarvekrules_35_0 {

class RuntimeController;

// Runs, in a partial validation, the rules that one changed field concerns.
class ITeilValidierungChecker {
public:
    virtual ~ITeilValidierungChecker() {}
    // interneFeldnummer: the field's number in the generated field table; indices: the
    // changed field's own index vector.
    virtual void check(RuntimeController& ctx, int interneFeldnummer, const std::vector<int>& indices) = 0;
};

}  // namespace tarvekrules_35_0

#endif
