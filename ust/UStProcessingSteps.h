#ifndef KELO_UST_USTPROCESSINGSTEPS_H
#define KELO_UST_USTPROCESSINGSTEPS_H

#include <string>

#include "comp/keloqvt2/ProcessingEnvironment.h"
#include "comp/keloqvt2/ProcessingResult.h"
#include "comp/keloqvt2/ValidatorSchnittstelle.h"
#include "host/iface/IHostData.h"

// Stand-in for the processing pipeline of the data kinds until it lands: runs
// no step and reports success. Lives on the stack of one processing call.
namespace kelo {
namespace ust {

class UStProcessingSteps {
public:
    UStProcessingSteps(tarvekrules_35_0::ITRValidator*, const std::string&) {}
    virtual ~UStProcessingSteps() {}
    virtual int process(kelo::plugin2::iface::IHostData*, kelo::qvt2::ProcessingEnvironment*,
                        kelo::qvt2::ProcessingResult*) {
        return 0;
    }
};

}  // namespace ust
}  // namespace kelo

#endif
