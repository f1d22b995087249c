#ifndef KELO_UST_TRVALIDATORVORLAEUFIG_H
#define KELO_UST_TRVALIDATORVORLAEUFIG_H

#include <string>

#include <boost/any.hpp>

#include "rules/engine/ITRValidator.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"
#include "ruleset_50_2018/RegelwerkEigenschaften_kelo_50_2018.h"

// Stand-in for the rule set's validator until the rules land: the metadata
// and the properties of the rule set, and validations that find nothing.
// Immutable; safe for concurrent use.
namespace kelo_50_2018 {

class TRValidator_kelo_50_2018 : public tarvekrules_35_0::ITRValidator {
public:
    void checkAll(tarvekrules_35_0::IDaten*, const tarvekrules_35_0::ApplikationsBedingungen&,
                  tarvekrules_35_0::IErgebnis*, const tarvekrules_35_0::ValidierungsModus&,
                  tarvekrules_35_0::ILogger*) override {}
    void check(tarvekrules_35_0::IDaten*, const tarvekrules_35_0::IdentifierSet&,
               const tarvekrules_35_0::ApplikationsBedingungen&, tarvekrules_35_0::IErgebnis*,
               const tarvekrules_35_0::ValidierungsModus&, tarvekrules_35_0::ILogger*) override {}
    const tarvekrules_35_0::IMetaDatenartVZApp* getMeta() override { return Meta_kelo_50_2018::instance(); }
    boost::any getProperty(const std::string& key) override { return getRuleSetProperty(key); }
};

}  // namespace kelo_50_2018

#endif
