/*
 * Gets the template's information text from PrintUtils where that header exists, otherwise joins
 * the record's fields itself.
 */
#include "ust/Druckvorlage.h"

namespace kelo {
namespace ust {

std::string druckvorlageInformation(const kelo::qvt2::DruckvorlageInfo& info) {
#ifdef KELO_UST_DRUCKVORLAGE_AUS_DRUCK
    return kelo::qvt2::PrintUtils::getDruckvorlageInformation(info);
#else
    return info.dateiname + "*" + info.label;
#endif
}

}  // namespace ust
}  // namespace kelo
