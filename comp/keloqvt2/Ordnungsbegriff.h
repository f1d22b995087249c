#ifndef KELO_COMP_KELOQVT2_ORDNUNGSBEGRIFF_H
#define KELO_COMP_KELOQVT2_ORDNUNGSBEGRIFF_H

// The generator of the order characteristic of a new registration, and the
// name key it is built from. Implementations keep no state between calls.

#include <string>

#include "comp/keloqvt2/ProcessingEnvironment.h"
#include "host/iface/IControlData.h"

namespace kelo {
namespace qvt2 {

class QVTErklDaten;

class IOrdnungsbegriff {
public:
    virtual ~IOrdnungsbegriff() {}
    virtual std::string getOrdnungsbegriff(kelo::plugin2::iface::IControlData* controlData,
                                           QVTErklDaten* erklaerung, ProcessingEnvironment* environment) = 0;
};

// n characters made from a name: company-form words removed, "SCH" as 'Y',
// the consonants in order, then the vowels from the back, then 'X' padding.
std::string makeNameKey(std::string name, int n);

}  // namespace qvt2
}  // namespace kelo

#endif
