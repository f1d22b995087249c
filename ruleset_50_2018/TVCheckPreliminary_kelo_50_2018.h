#ifndef KELO_RULESET_50_2018_TVCHECKPRELIMINARY_H
#define KELO_RULESET_50_2018_TVCHECKPRELIMINARY_H

#include "rules/ITeilValidierungChecker.h"

#include <vector>

namespace kelo_50_2018 {

class R_kelo_50_2018;

// The checker that a partial validation calls for every changed field before the checker
// that runs the rules. This rule set has nothing to prepare, so it does nothing.
class TVCheckPreliminary_kelo_50_2018 : public tarvekrules_35_0::ITeilValidierungChecker {
public:
    TVCheckPreliminary_kelo_50_2018() : owner_(nullptr) {}

    void setOwner(R_kelo_50_2018* owner) { owner_ = owner; }
    R_kelo_50_2018* getOwner() const { return owner_; }

    void check(tarvekrules_35_0::RuntimeController& ctx, int interneFeldnummer,
               const std::vector<int>& indices) override;

private:
    R_kelo_50_2018* owner_;
};

}  // namespace kelo_50_2018

#endif
