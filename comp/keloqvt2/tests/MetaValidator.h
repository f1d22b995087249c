#ifndef KELO_COMP_KELOQVT2_TESTS_METAVALIDATOR_H
#define KELO_COMP_KELOQVT2_TESTS_METAVALIDATOR_H

// A validator that only hands out the metadata it is given: what the print-data view and the select list use of
// the rule set's validator. For tests.

#include "rules/engine/ITRValidator.h"

namespace kelo {
namespace qvt2 {
namespace test {

class MetaValidator : public tarvekrules_35_0::ITRValidator {
public:
    explicit MetaValidator(const tarvekrules_35_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
    void checkAll(tarvekrules_35_0::IDaten*, const tarvekrules_35_0::ApplikationsBedingungen&,
                  tarvekrules_35_0::IErgebnis*, const tarvekrules_35_0::ValidierungsModus&,
                  tarvekrules_35_0::ILogger*) override {}
    void check(tarvekrules_35_0::IDaten*, const tarvekrules_35_0::IdentifierSet&,
               const tarvekrules_35_0::ApplikationsBedingungen&, tarvekrules_35_0::IErgebnis*,
               const tarvekrules_35_0::ValidierungsModus&, tarvekrules_35_0::ILogger*) override {}
    const tarvekrules_35_0::IMetaDatenartVZApp* getMeta() override { return meta_; }
    boost::any getProperty(const std::string&) override { return {}; }

private:
    const tarvekrules_35_0::IMetaDatenartVZApp* meta_;
};

}  // namespace test
}  // namespace qvt2
}  // namespace kelo

#endif
