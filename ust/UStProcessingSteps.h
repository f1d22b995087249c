#ifndef KELO_UST_USTPROCESSINGSTEPS_H
#define KELO_UST_USTPROCESSINGSTEPS_H

// The root step of one processing call: the complete step tree of the
// request's data kind, built in the constructor and destroyed with the root.
// Lives on the stack of one call; the validator is borrowed.

#include <string>

#include "comp/keloqvt2/ProcessingSteps.h"
#include "rules/engine/ITRValidator.h"

namespace kelo {
namespace ust {

class UStProcessingSteps : public kelo::qvt2::IProcessingStep {
public:
    // "UStDueWRX" ends with the fixed transfer recipient "L"/"OP"; every other
    // data kind derives it from the data blocks. std::runtime_error when the
    // metadata lack one of the fields the steps address.
    UStProcessingSteps(tarvekrules_35_0::ITRValidator* validator, const std::string& datenart);
    int process(kelo::plugin2::iface::IHostData* hostData, kelo::qvt2::ProcessingEnvironment* environment,
                kelo::qvt2::ProcessingResult* result) override;
    int isStep(const std::string& className) override;
    const kelo::qvt2::ProcessingSteps& getSteps() const { return steps_; }

private:
    kelo::qvt2::ProcessingSteps steps_;
};

}  // namespace ust
}  // namespace kelo

#endif
