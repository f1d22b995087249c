#ifndef KELO_RULES_FORMATS_DATUMBEREICH_H
#define KELO_RULES_FORMATS_DATUMBEREICH_H

#include <cstdint>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/ValidationLogger.h"
#include "rules/formats/DatumMuster.h"

namespace tarvekrules_35_0 {

// How the halves of a range without years are completed when the end lies
// before the start.
enum Ergaenzungsart {
    ERGAENZUNG_KEINE = 0,
    // The end belongs to the following year.
    ERGAENZUNG_ENDE_FOLGEJAHR = 1,
    // The start belongs to the previous year.
    ERGAENZUNG_ANFANG_VORJAHR = 2
};

// The two halves around the first separator; the whole text twice when the
// separator is missing; halves of equal length for an empty separator.
std::vector<std::string> teileBereichText(const std::string& text, const std::string& trenner);
// The years that complete start and end.
std::vector<std::int32_t> jahreFuerBereich(const std::string& muster,
                                           const std::vector<std::string>& teile,
                                           std::int32_t ergaenzungsart, std::int32_t jahr,
                                           bool schlussTrenner);
// False for kind 0 and for halves that do not parse.
bool endeVorAnfang(const std::vector<std::string>& teile, const std::string& muster,
                   bool schlussTrenner, std::int32_t ergaenzungsart);
// Fills out with the completed start and end.
void splitDatumBereich(const std::string& text, const std::string& trenner,
                       const std::string& muster, bool schlussTrenner, std::int32_t jahr,
                       std::int32_t ergaenzungsart, std::vector<DatumMitMuster>& out);

// Two dates as the rules' operators test them for validity and overlap.
class DatumBereich {
public:
    // Throws std::runtime_error when either date is not-a-date.
    DatumBereich(const boost::gregorian::date& anfang, const boost::gregorian::date& ende,
                 const ValidationLogger& logger);

    const boost::gregorian::date& getAnfang() const { return anfang; }
    const boost::gregorian::date& getEnde() const { return ende; }

    // The start does not lie after the end.
    bool istGueltig() const;
    // Both valid and sharing at least one day (touching ends count).
    bool ueberschneidetSich(const DatumBereich& other) const;
    bool ueberschneidetEinen(const std::vector<DatumBereich>& andere) const;

private:
    boost::gregorian::date anfang;
    boost::gregorian::date ende;
    ValidationLogger logger;
};

}  // namespace tarvekrules_35_0

#endif
