#ifndef KELO_UST_PRINT_DRUCKVORLAGE_2018_50_H
#define KELO_UST_PRINT_DRUCKVORLAGE_2018_50_H

// The print template "2018_50.xml" that the library carries: one zlib stream followed by its
// what-string marker ("@(#)DruckVorlage|<compressed>|<plain>|2018_50.xml") and a zero byte,
// generated at build time. Constant data; safe for concurrent use.

#include <cstdint>

#include "comp/keloqvt2/print/PrintUtils.h"

namespace kelo {
namespace ust {

// Stream, marker and zero byte.
extern const unsigned char DRUCKVORLAGE_2018_50[];
// Bytes of DRUCKVORLAGE_2018_50: stream, marker and zero byte.
extern const std::uint32_t DRUCKVORLAGE_2018_50_GROESSE;
// Bytes of the zlib stream alone, and of the inflated template.
extern const std::uint32_t DRUCKVORLAGE_2018_50_KOMPRIMIERT;
extern const std::uint32_t DRUCKVORLAGE_2018_50_KLARTEXT;

// The template record of "USt": "2.5", "50", "2018", "2018_50.xml" and the plain size; and the
// empty record of a data kind without template.
const kelo::qvt2::DruckvorlageInfo& getDruckvorlageInfoUSt();
const kelo::qvt2::DruckvorlageInfo& getDruckvorlageInfoLeer();

}  // namespace ust
}  // namespace kelo

#endif
