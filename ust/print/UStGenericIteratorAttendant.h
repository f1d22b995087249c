#ifndef KELO_UST_PRINT_USTGENERICITERATORATTENDANT_H
#define KELO_UST_PRINT_USTGENERICITERATORATTENDANT_H

// The field attendant of the VAT return's template ("MainIteratorAttendant"): the general
// field context of ErklIteratorAttendant plus the count of printed fields with a Kennzahl,
// which the first-Kennzahl condition compares. No state of its own; created and owned by the
// engine; host thread only.

#include "comp/keloqvt2/print/Attendants.h"

namespace kelo {
namespace ust {

class UStGenericIteratorAttendant : public kelo::print2::ErklIteratorAttendant {
public:
    ~UStGenericIteratorAttendant() override;

    void beginField(kelo::print2::FormatState* state, kelo::print2::FormatTemplateInstanceAbstract* instance,
                    kelo::print2::DataField* field) override;
};

}  // namespace ust
}  // namespace kelo

#endif
