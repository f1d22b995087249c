/*
 * Supplies the filled print-template record and an empty one with size 0, each built on its first
 * call and then shared by reference.
 */
#include "ust/print/Druckvorlage_2018_50.h"

namespace kelo {
namespace ust {

const kelo::qvt2::DruckvorlageInfo& getDruckvorlageInfoUSt() {
    static const kelo::qvt2::DruckvorlageInfo info{"2.5", "50", "2018", "2018_50.xml", DRUCKVORLAGE_2018_50_KLARTEXT};
    return info;
}

const kelo::qvt2::DruckvorlageInfo& getDruckvorlageInfoLeer() {
    static const kelo::qvt2::DruckvorlageInfo info{"", "", "", "", 0};
    return info;
}

}  // namespace ust
}  // namespace kelo
