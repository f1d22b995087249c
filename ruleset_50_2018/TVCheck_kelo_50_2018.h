#ifndef KELO_RULESET_50_2018_TVCHECK_H
#define KELO_RULESET_50_2018_TVCHECK_H

// The checkers of a partial validation: for a changed field's internal number they run the
// rules whose report field it is, error rules, hint rules or both, calling the members of their
// owner. A checker is only read while it runs; the rule object makes one per partial validation.

#include "ruleset_50_2018/TVCheckPreliminary_kelo_50_2018.h"

#include "rules/ITeilValidierungChecker.h"

#include <vector>

namespace kelo_50_2018 {

class R_kelo_50_2018;

// The error rules by internal number, one lookup table per range that the rule table declares
// ("Teilpruefung Fehler"); a number outside them runs nothing.
class TVCheckFehler_kelo_50_2018 : public TVCheckMitOwner {
public:
    void check(tarvekrules_35_0::RuntimeController& ctx, int interneFeldnummer,
               const std::vector<int>& indices) override;
};

// The hint rules by internal number, in the ranges of "Teilpruefung Hinweis".
class TVCheckHinweis_kelo_50_2018 : public TVCheckMitOwner {
public:
    void check(tarvekrules_35_0::RuntimeController& ctx, int interneFeldnummer,
               const std::vector<int>& indices) override;
};

// Both: the error rules of the field, then its hint rules.
class TVCheckAlle_kelo_50_2018 : public tarvekrules_35_0::ITeilValidierungChecker {
public:
    void setOwner(R_kelo_50_2018* owner) {
        fehler_.setOwner(owner);
        hinweis_.setOwner(owner);
    }
    void check(tarvekrules_35_0::RuntimeController& ctx, int interneFeldnummer,
               const std::vector<int>& indices) override {
        fehler_.check(ctx, interneFeldnummer, indices);
        hinweis_.check(ctx, interneFeldnummer, indices);
    }

private:
    TVCheckFehler_kelo_50_2018 fehler_;
    TVCheckHinweis_kelo_50_2018 hinweis_;
};

}  // namespace kelo_50_2018

#endif
