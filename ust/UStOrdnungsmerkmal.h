#ifndef KELO_UST_USTORDNUNGSMERKMAL_H
#define KELO_UST_USTORDNUNGSMERKMAL_H

// The order characteristic of a VAT return without a tax number: recipient,
// name key, two postcode digits and the Telenummer. Keeps only the borrowed
// metadata; safe for concurrent use as far as the metadata is.

#include <string>

#include "comp/keloqvt2/Ordnungsbegriff.h"
#include "rules/IMetaDatenartVZApp.h"

namespace kelo {
namespace ust {

class UStOrdnungsmerkmal : public kelo::qvt2::IOrdnungsbegriff {
public:
    explicit UStOrdnungsmerkmal(const tarvekrules_35_0::IMetaDatenartVZApp* meta);
    // Only the declaration is read. A missing piece is logged and the text is
    // built regardless, so it may be shorter than 13 bytes.
    std::string getOrdnungsbegriff(kelo::plugin2::iface::IControlData* controlData,
                                   kelo::qvt2::QVTErklDaten* erklaerung,
                                   kelo::qvt2::ProcessingEnvironment* environment) override;

private:
    const tarvekrules_35_0::IMetaDatenartVZApp* meta_;
};

}  // namespace ust
}  // namespace kelo

#endif
