#ifndef KELO_RULES_FORMATS_KONVERTIERUNGSINFORMATION_H
#define KELO_RULES_FORMATS_KONVERTIERUNGSINFORMATION_H

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/DarstellungsInformation.h"
#include "rules/formats/DatumMuster.h"

namespace tarvekrules_35_0 {

// Inconsistent display settings of the caller.
class UngueltigeDarstellungsInformationException : public std::runtime_error {
public:
    explicit UngueltigeDarstellungsInformationException(const std::string& text);
};

// How the caller writes dates: separator, order of the parts, leading zeros.
class DatumDarstellungsInformation {
public:
    // Throws UngueltigeDarstellungsInformationException.
    DatumDarstellungsInformation(const DarstellungsInformation& info,
                                 std::int32_t jahrFuerErgaenzung);

    // The display pattern of a stored date pattern.
    std::string getDarstellungsMuster(const std::string& muster) const;
    // A day-month pattern without year shown with '.' and the day first may
    // carry a closing separator ("31.12.").
    bool brauchtSchlussTrenner(const std::string& muster) const;
    // The display range separator, or formatTrenner when none is given.
    std::string getDatumBereichTrenner(const std::string& formatTrenner) const;
    unsigned getDatumLaenge(const std::string& muster) const;
    unsigned getDatumBereichLaenge(const std::string& muster, const std::string& formatTrenner) const;
    unsigned getDatumMusterLaenge(const std::string& muster) const;
    unsigned getDatumBereichMusterLaenge(const std::string& muster,
                                         const std::string& formatTrenner) const;

    // Stored form to display form and back; partly known values keep their
    // "00"/"0000" parts. Calendar errors of the digits pass to the caller.
    std::string konvertiereDatumNachOberflaeche(const std::string& wert, const std::string& muster,
                                                bool teilbekannt) const;
    std::string konvertiereDatumNachIntern(const std::string& wert, const std::string& muster,
                                           bool teilbekannt) const;
    std::string konvertiereDatumBereichNachOberflaeche(const std::string& wert,
                                                       const std::string& muster,
                                                       const std::string& formatTrenner,
                                                       const std::int32_t& ergaenzungsart) const;
    std::string konvertiereDatumBereichNachIntern(const std::string& wert,
                                                  const std::string& muster,
                                                  const std::string& formatTrenner,
                                                  const std::int32_t& ergaenzungsart) const;

    const std::string& getDatumTrenner() const { return DatumTrenner; }
    const std::vector<DatumTeil>& getDatumReihenfolge() const { return DatumReihenfolge; }
    bool isDatumNullenOptional() const { return DatumNullenOptional; }
    std::int32_t getJahrFuerErgaenzung() const { return jahrFuerErgaenzung; }

private:
    std::string konvertiereDatum(DatumMitMuster dm, const std::string& zielMuster,
                                 std::int32_t jahr) const;
    std::string nachOberflaeche(const std::string& wert, const std::string& muster,
                                bool teilbekannt, std::int32_t jahr) const;
    std::string nachIntern(const std::string& wert, const std::string& muster, bool teilbekannt,
                           std::int32_t jahr) const;

    std::string DatumTrenner;
    std::string DatumBereichTrenner;
    std::vector<DatumTeil> DatumReihenfolge;
    bool DatumNullenOptional;
    std::int32_t jahrFuerErgaenzung;
};

// The caller's conversion settings of one run or one check.
class KonvertierungsInformation {
public:
    // Throws UngueltigeDarstellungsInformationException; invalid date settings
    // are reported before an invalid decimal separator.
    KonvertierungsInformation(char standardDezimalTrenner, const DarstellungsInformation& info,
                              std::int32_t jahrFuerErgaenzung);

    char getDezimalTrenner() const { return dezimalTrenner; }
    char getStandardDezimalTrenner() const { return standardDezimalTrenner; }
    bool isDezimalTrennerGesetzt() const { return dezimalTrennerGesetzt; }
    bool isDezimalKomma() const { return dezimalTrenner != '.'; }
    // "null" when not given.
    const std::string& getWertWahr() const { return wertWahr; }
    const std::string& getWertFalsch() const { return wertFalsch; }
    bool isKonvertiereSteuernummer() const { return konvertiereSteuernummer; }
    bool isKonvertiereEnumerationen() const { return konvertiereEnumerationen; }
    const DarstellungsInformation& getDarstellungsInformation() const {
        return darstellungsInformation;
    }
    const DatumDarstellungsInformation& getDatumDarstellungsInformation() const { return datum; }

    // The pattern itself when the display information is empty.
    std::string getDarstellungsMuster(const std::string& muster) const;
    std::string getDatumBereichTrenner(const std::string& formatTrenner) const;
    bool brauchtSchlussTrenner(const std::string& muster) const;
    unsigned getDatumLaenge(const std::string& muster) const;
    unsigned getDatumBereichLaenge(const std::string& muster, const std::string& formatTrenner) const;
    unsigned getDatumMusterLaenge(const std::string& muster) const;
    unsigned getDatumBereichMusterLaenge(const std::string& muster,
                                         const std::string& formatTrenner) const;

    // Unchanged values when the display information is empty.
    std::string konvertiereDatumNachOberflaeche(const std::string& wert, const std::string& muster,
                                                bool teilbekannt) const;
    std::string konvertiereDatumNachIntern(const std::string& wert, const std::string& muster,
                                           bool teilbekannt) const;
    std::string konvertiereDatumBereichNachOberflaeche(const std::string& wert,
                                                       const std::string& muster,
                                                       const std::string& formatTrenner,
                                                       const std::int32_t& ergaenzungsart) const;
    std::string konvertiereDatumBereichNachIntern(const std::string& wert,
                                                  const std::string& muster,
                                                  const std::string& formatTrenner,
                                                  const std::int32_t& ergaenzungsart) const;

private:
    bool hatEintraege() const { return !darstellungsInformation.empty(); }

    DarstellungsInformation darstellungsInformation;
    DatumDarstellungsInformation datum;
    bool konvertiereSteuernummer;
    bool konvertiereEnumerationen;
    bool dezimalTrennerGesetzt;
    std::string wertWahr;
    std::string wertFalsch;
    char standardDezimalTrenner;
    char dezimalTrenner;
};

// Escaped separator for the number patterns: index 0 "\.", index 1 ",".
std::string getDezimalTrennerRegex(int index);

}  // namespace tarvekrules_35_0

#endif
