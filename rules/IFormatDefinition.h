#ifndef KELO_RULES_IFORMATDEFINITION_H
#define KELO_RULES_IFORMATDEFINITION_H

#include <cstdint>
#include <string>

#include <boost/any.hpp>

namespace tarvekrules_35_0 {

class DarstellungsInformation;
class FormatPruefungsKontext;
class IDefdatenSteuernummer;
class IMetaDataValidierung;
class KonvertierungsInformation;

// Format kind codes of the generated field table.
typedef std::int32_t FormatArt;

const FormatArt FORMATART_ZAHL = 0;
const FormatArt FORMATART_STRING = 1;
const FormatArt FORMATART_DATUM = 2;
const FormatArt FORMATART_DATUM_BEREICH = 3;
const FormatArt FORMATART_JA = 4;
const FormatArt FORMATART_JA_NEIN = 5;
const FormatArt FORMATART_VORDEFINIERT = 6;
const FormatArt FORMATART_ENUMERATION = 7;
const FormatArt FORMATART_NICHT_ABGESCHLOSSENE_ENUMERATION = 8;

// Result of a format check (pruefe) and of the formal check of one value.
const std::int32_t PRUEFUNG_BESTANDEN = 0;
// A formal error was found (and reported).
const std::int32_t PRUEFUNG_FEHLER = 1;
// Only the finding "testIDNummer" was found: the value passes.
const std::int32_t PRUEFUNG_NUR_TEST_ID = 2;

// What a valid value of one field looks like. Immutable after construction,
// so one definition may be used from several threads at once.
class IFormatDefinition {
public:
    IFormatDefinition();
    IFormatDefinition(const IFormatDefinition&) = delete;
    IFormatDefinition& operator=(const IFormatDefinition&) = delete;
    virtual ~IFormatDefinition();

    // PRUEFUNG_BESTANDEN when the value is valid, else what the error report
    // returned. Bad values are reported, never thrown.
    virtual std::int32_t pruefe(const FormatPruefungsKontext& kontext,
                                const IMetaDataValidierung* meta) const = 0;
    // The empty attribute for a name the format does not know; references
    // stay valid as long as the format lives.
    virtual const boost::any& getAttribut(const std::string& name) const = 0;
    // The format's zero value in display form.
    virtual std::string getNullwert(const IMetaDataValidierung* meta,
                                    const DarstellungsInformation& info) const = 0;
    virtual FormatArt getFormatArt() const = 0;
    // Stored form to display form (zurOberflaeche) or back; unchanged here.
    virtual std::string konvertiere(const std::string& wert, const KonvertierungsInformation* ki,
                                    bool zurOberflaeche,
                                    const IDefdatenSteuernummer* defdaten) const;
    // -1, 0 or 1 in the order of the format.
    virtual std::int32_t vergleiche(const std::string& a, const std::string& b) const = 0;

protected:
    const boost::any& leeresAttribut() const { return leer; }

private:
    boost::any leer;
};

}  // namespace tarvekrules_35_0

#endif
