#ifndef KELO_RULES_FORMATS_TEILBEKANNTESDATUM_H
#define KELO_RULES_FORMATS_TEILBEKANNTESDATUM_H

#include <cstdint>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "rules/formats/DatumMuster.h"

namespace tarvekrules_35_0 {

// Which parts of a date field may be unknown ("00" day or month, "0000" year).
enum TeilBekanntArt {
    TEILBEKANNT_BEKANNT = 0,
    TEILBEKANNT_TAG_OPTIONAL = 1,
    TEILBEKANNT_MONAT_OPTIONAL = 2,
    TEILBEKANNT_JAHR_OPTIONAL = 3
};

// "Bekannt", "TagOptional", "MonatOptional", "JahrOptional"; empty for other codes.
std::string teilBekanntArtName(std::int32_t art);

// The text of one part; empty when the pattern lacks the part, or when the
// text has no piece at the part's place (so such a text never reads as unknown).
std::string getTeilText(const DatumMitMuster& dm, const DatumTeil& teil);
bool istTeilUnbekannt(const DatumMitMuster& dm, const DatumTeil& teil);
// Replaces the part's text; true when the text changed. A text without a
// piece at the part's place stays as it is.
bool ersetzeTeil(DatumMitMuster& dm, const DatumTeil& teil, const std::string& neuerText);
// Unknown parts become day "01", month "01", year "2000"; each replaced part
// is appended to erledigt.
void ergaenzeUnbekannteTeile(DatumMitMuster& dm, std::vector<DatumTeil>& erledigt);
void setzeUnbekannteTeileZurueck(DatumMitMuster& dm, const std::vector<DatumTeil>& erledigt);
// The formal message number of a forbidden combination of unknown parts, 0
// when allowed. Throws std::runtime_error for an art outside 0 to 3.
std::int32_t pruefeTeilbekanntesDatum(const DatumMitMuster& dm, std::int32_t art);
// Point in time by which dates order: unknown parts are completed to the end
// of their period and lie the later within the day the more of them there are.
boost::posix_time::ptime zeitpunktFuerVergleich(const DatumMitMuster& dm);
bool istJahrUnbekannt(const DatumMitMuster& dm);
// Unknown month and day become the first or last ones of the open period.
void ergaenzeUnbekannteTeileNachGrenze(DatumMitMuster& dm, const DatumBereichsGrenze& grenze);

}  // namespace tarvekrules_35_0

#endif
