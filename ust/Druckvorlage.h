#ifndef KELO_UST_DRUCKVORLAGE_H
#define KELO_UST_DRUCKVORLAGE_H

#include <string>

// The print-template record and its information text. The print preparation
// defines both; until it is built, the record is declared here the same way.
#if __has_include("comp/keloqvt2/print/PrintUtils.h")
#include "comp/keloqvt2/print/PrintUtils.h"
#define KELO_UST_DRUCKVORLAGE_AUS_DRUCK 1
#else
#include <cstdint>

namespace kelo {
namespace qvt2 {

// The record of a carried print template: label, data kind, year, file name
// and the size of the inflated template. Plain constant data.
struct DruckvorlageInfo {
    std::string label;
    std::string datenart;
    std::string jahr;
    std::string dateiname;
    std::uint32_t groesse;
};

}  // namespace qvt2
}  // namespace kelo
#endif

namespace kelo {
namespace ust {

// The template information of the registration: file name, "*" and label.
std::string druckvorlageInformation(const kelo::qvt2::DruckvorlageInfo& info);

}  // namespace ust
}  // namespace kelo

#endif
