#ifndef KELO_HOST_FAKES_FAKELOOKUP_H
#define KELO_HOST_FAKES_FAKELOOKUP_H

#include "host/hostdata/ReferenceTables.h"

namespace kelo {
namespace host {

using FakeFormatierung = FormatierungRecord;
using FakePruefziffernverfahren = VerfahrenRecord;

// Tax-office and Land data from small tables of made-up offices, for unit
// tests. The constructor fills the tables with five Laender by their
// two-digit numbers:
//
//   11 "BE"  FF/BBB/BBBBP   modifiziertes 11er-Verfahren   office 1101
//   28 "BW"  FFBBBB/BBBP    2er-Verfahren                  offices 2801, 2802
//   51 "NW"  FFF/BBBB/BBBP  11er-Verfahren-NRW             office 5101
//   91 "BY"  FFF/BBB/BBBBP  11er-Verfahren                 office 9101
//   92 "BY"  FFF/BBB/BBBBP  11er-Verfahren                 office 9201
//
// Land 91 has the negative pattern "9199[0-9]{9}". An unknown Land gives
// records of zeros and empty texts. Not safe for concurrent use while a test
// changes the tables.
class FakeHostLookup : public ReferenceTables {
public:
    FakeHostLookup();
};

}  // namespace host
}  // namespace kelo

#endif
