/*
 * Declares the format for number and money fields together with the kinds of failure its check can
 * report. The constructor fixes the limits, and the const methods only read them. pruefe passes a
 * failure to melde, which gets the text from erzeugeZahlMeldung and the number behind it from
 * meldungsNummer.
 */
#ifndef KELO_RULES_FORMATS_FORMATDEFINITIONZAHL_H
#define KELO_RULES_FORMATS_FORMATDEFINITIONZAHL_H

#include <cstdint>
#include <string>

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"
#include "rules/RationalNumber.h"

namespace tarvekrules_35_0 {

// Failure kinds of the number check.
enum ZahlMeldungsart {
    // The values serve as array indexes for error ids and message numbers, so a new kind needs an
    // entry in both tables.
    ZAHL_UNGUELTIGE_ZEICHEN = 1,
    ZAHL_ZU_LANG = 2,
    ZAHL_MIT_VORZEICHEN = 3,
    ZAHL_MIT_PLUS = 4,
    ZAHL_IST_NULL = 5,
    ZAHL_FUEHRENDE_NULLEN = 6,
    ZAHL_HAT_DEZIMAL_TRENNER = 7,
    ZAHL_OHNE_DEZIMAL_TRENNER = 8,
    ZAHL_ZUVIELE_VORKOMMASTELLEN = 9,
    ZAHL_FALSCHE_NACHKOMMASTELLEN = 10,
    ZAHL_NULL_MIT_VORZEICHEN = 11,
    ZAHL_ZU_KURZ = 12,
    ZAHL_ZU_KLEIN = 13,
    ZAHL_ZU_GROSS = 14
};

// Plain numbers and money amounts with or without cents. Values use the
// decimal separator of the conversion settings; bounds compare exactly.
class FormatDefinitionZahl : public IFormatDefinition {
public:
    explicit FormatDefinitionZahl(const FormatParameterZahl& parameter);
    ~FormatDefinitionZahl() override;

    std::int32_t pruefe(const FormatPruefungsKontext& kontext,
                        const IMetaDataValidierung* meta) const override;
    const boost::any& getAttribut(const std::string& name) const override;
    std::string getNullwert(const IMetaDataValidierung* meta,
                            const DarstellungsInformation& info) const override;
    FormatArt getFormatArt() const override;
    std::string konvertiere(const std::string& wert, const KonvertierungsInformation* ki,
                            bool zurOberflaeche,
                            const IDefdatenSteuernummer* defdaten) const override;
    std::int32_t vergleiche(const std::string& a, const std::string& b) const override;

    // The message text of one failure, placeholders filled.
    std::string erzeugeZahlMeldung(ZahlMeldungsart art, const FormatPruefungsKontext& kontext) const;

private:
    std::int32_t melde(ZahlMeldungsart art, const FormatPruefungsKontext& kontext) const;
    std::int32_t meldungsNummer(ZahlMeldungsart art) const;

    boost::any feldtyp;
    std::int32_t Vorkommastellen;
    boost::any vorkommastellenAttribut;
    // -1 means not given; the constructor turns it into 0 if a positive maximum exists.
    std::int32_t Nachkommastellen;
    boost::any nachkommastellenAttribut;
    std::int32_t MaxNachkommastellen;
    boost::any maxNachkommastellenAttribut;
    // -1 switches the check off. The attribute beside it comes from a different parameter and may
    // show another length.
    std::int32_t PruefMinLaenge;
    boost::any minLaengeAttribut;
    std::int32_t PruefMaxLaenge;
    boost::any maxLaengeAttribut;
    bool FuehrendeNullen;
    boost::any fuehrendeNullenAttribut;
    bool NullErlaubt;
    boost::any nullErlaubtAttribut;
    bool Vorzeichen;
    boost::any vorzeichenAttribut;
    // 1 for a plain number and 0 for a money amount; it selects the message column.
    std::int32_t istZahl;
    // Holds a real bound only while minimumText is not empty; the same goes for maximum and
    // maximumText.
    RationalNumber minimum;
    RationalNumber maximum;
    std::string minimumText;
    std::string maximumText;
    // Decimal zeros for getNullwert and the messages, empty unless the number of decimals is
    // fixed.
    std::string nullen;
};

}  // namespace tarvekrules_35_0

#endif
