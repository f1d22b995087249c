#ifndef KELO_RULESET_50_2018_TVCHECKPRELIMINARY_H
#define KELO_RULESET_50_2018_TVCHECKPRELIMINARY_H

#include "rules/ITeilValidierungChecker.h"

#include <vector>

namespace kelo_50_2018 {

class R_kelo_50_2018;

// What every checker of the rule set holds: the rule object whose members it calls (not owned;
// null until set).
class TVCheckMitOwner : public tarvekrules_35_0::ITeilValidierungChecker {
public:
    TVCheckMitOwner() : owner_(nullptr) {}

    void setOwner(R_kelo_50_2018* owner) { owner_ = owner; }
    R_kelo_50_2018* getOwner() const { return owner_; }

protected:
    R_kelo_50_2018* owner_;
};

// The checker that a partial validation calls for every changed field before the checker
// that runs the rules. This rule set has nothing to prepare, so it does nothing.
class TVCheckPreliminary_kelo_50_2018 : public TVCheckMitOwner {
public:
    void check(tarvekrules_35_0::RuntimeController& ctx, int interneFeldnummer,
               const std::vector<int>& indices) override;
};

}  // namespace kelo_50_2018

#endif
