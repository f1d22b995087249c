#ifndef KELO_RULES_FORMATS_DATUMMUSTER_H
#define KELO_RULES_FORMATS_DATUMMUSTER_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace tarvekrules_35_0 {

// Date patterns use 'd', 'M' and 'y': "dd"/"MM" two digits, "d"/"M" one or
// two, "yyyy" four; the first other character is the pattern's separator.

// One part of a date: its pattern letter and the text that marks it unknown
// in a partly known date.
class DatumTeil {
public:
    DatumTeil(char zeichen, const std::string& unbekanntText);

    char getZeichen() const { return zeichen; }
    std::string getUnbekanntText() const { return unbekanntText; }
    // Compares the letters only.
    bool istGleich(const DatumTeil& other) const { return zeichen == other.zeichen; }

    static const DatumTeil Jahr;
    static const DatumTeil Monat;
    static const DatumTeil Tag;

private:
    char zeichen;
    std::string unbekanntText;
};

// The year piece of patterns, and the text the formal check stores for
// container occurrences.
extern const std::string JAHR_MUSTER;
extern const std::string TEXT_X;

// A date text together with the pattern it is written in; the completion
// functions change both in place.
class DatumMitMuster {
public:
    DatumMitMuster(const std::string& text, const std::string& muster);

    std::string getText() const { return text; }
    std::string getMuster() const { return muster; }

    std::string text;
    std::string muster;
};

// Start (0) or end (1) of a date range or of an open period.
class DatumBereichsGrenze {
public:
    explicit DatumBereichsGrenze(std::int32_t wert);

    std::int32_t getWert() const { return wert; }
    // "01" for the start, "12" for the end.
    std::string getMonatText() const;

    static const DatumBereichsGrenze Anfang;
    static const DatumBereichsGrenze Ende;
    static const DatumBereichsGrenze& waehle(bool anfang);

private:
    std::int32_t wert;
};

// Pattern functions.
std::string trennerAusMuster(const std::string& muster);
bool enthaeltTeil(const DatumTeil& teil, const std::string& muster);
// "dd" to "d", then "MM" to "M".
std::string kuerzeMuster(const std::string& muster);
// Without "dd" every "d" becomes "dd"; then without "MM" every "M" becomes "MM".
std::string erweitereMuster(const std::string& muster);
std::string tagMuster(bool kurz);
std::string monatMuster(bool kurz);
bool hatTagUndMonatOhneJahr(const std::string& muster);

// Completion of texts that lack a year, a closing separator, a month or a day.
void ergaenzeJahr(DatumMitMuster& dm, std::int32_t jahr);
void gleicheSchlussTrennerAn(DatumMitMuster& dm);
void ergaenzeMonatUndTag(DatumMitMuster& dm, const DatumBereichsGrenze& grenze);
// muster is the pattern the date is judged by (the field's stored pattern).
void ergaenzeDatum(DatumMitMuster& dm, const std::string& muster, bool schlussTrenner,
                   std::int32_t jahr);

typedef std::vector<std::pair<char, std::uint16_t> > DatumTeile;

// The pattern letters in the order they occur.
std::vector<char> datumPartsList(const std::string& muster);
// The regular expression a pattern is read with (anchored by RegexPattern).
std::string musterAlsRegex(const std::string& muster);
// Letters paired with the numbers read; empty when the text does not fit.
// Throws std::runtime_error for a foreign character in a separator position.
DatumTeile leseDatumTeile(const std::string& text, const std::string& muster);
bool istFormatGueltig(const DatumMitMuster& dm);
// Throws std::runtime_error when the text does not fit or is no valid date.
boost::gregorian::date parseDatumStreng(const DatumMitMuster& dm);
// Only the calendar's own checks (its std::out_of_range errors pass).
boost::gregorian::date parseDatum(const DatumMitMuster& dm);
std::string formatiereDatum(const boost::gregorian::date& datum, const std::string& muster);
// Complete year, month and day, then parse; not-a-date on any error.
boost::gregorian::date parseTeilDatum(DatumMitMuster dm, const DatumBereichsGrenze& grenze,
                                      std::int32_t jahr);
// Complete the year only, then parse; not-a-date on any error.
boost::gregorian::date parseDatumMitJahr(DatumMitMuster dm, std::int32_t jahr);

// Fixed-position test of "yyMMdd"-like patterns; never throws.
bool istDatumGueltig(const std::string& text, const std::string& muster);

// Current calendar year of the local clock. Tests install their own source.
// The source is held atomically, so both functions are safe for concurrent use.
typedef std::int32_t (*JahresQuelle)();
std::int32_t aktuellesJahr();
// Installs a source of the current year (null: the local clock again) and
// returns the one installed before.
JahresQuelle setzeJahresQuelle(JahresQuelle quelle);

}  // namespace tarvekrules_35_0

#endif
