/*
 * Checks, converts and orders values made of two dates in one pattern with a separator between
 * them. The base class gets the pattern of a single half, so its getMuster and vergleiche work on
 * one date, while the separator and the Ergaenzungsart are kept here. Checking uses the display
 * form of pattern and separator, comparing uses the stored form, so the same text may not suit
 * both when the two forms differ.
 */
#include "rules/formats/FormatDefinitionDatumBereich.h"

#include <stdexcept>
#include <vector>

#include "rules/FehlerLookup.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/formats/DatumBereich.h"
#include "rules/formats/DatumMuster.h"
#include "rules/formats/FormatTexte.h"
#include "rules/formats/KonvertierungsInformation.h"

namespace tarvekrules_35_0 {

namespace {

// 63 serves both a missing separator and an unreadable half; those two cases differ in their error
// key.
const std::int32_t MELDUNG_BEREICH_UNGUELTIG = 63;
const std::int32_t MELDUNG_BEREICH_ENDE_VOR_ANFANG = 64;
const std::int32_t MELDUNG_BEREICH_VOR_1900 = 65;

// With the pattern "dd.MM.yyyy" and the separator "-" this gives "dd.MM.yyyy-dd.MM.yyyy".
std::string bereichsMuster(const FormatParameterDatumBereich& p) {
    const std::string muster = recordText(p.Muster);
    return muster + recordText(p.BereichTrenner) + muster;
}

}  // namespace

// The doubled pattern goes to the base as its formatMuster argument, separate from the one-half
// pattern in front. The 0 fills teilBekanntArt, which has no meaning for ranges.
FormatDefinitionDatumBereich::FormatDefinitionDatumBereich(const FormatParameterDatumBereich& p)
    : FormatDefinitionDatum(recordText(p.Muster), p.jahrAb1900, 0, "DatumBereich",
                            bereichsMuster(p)),
      bereichTrenner(recordText(p.BereichTrenner)),
      ergaenzungsart(p.Ergaenzungsart) {}

FormatDefinitionDatumBereich::~FormatDefinitionDatumBereich() {}

// Needs a KonvertierungsInformation in the context and, once both halves hold text, a meta that is
// not null. The first failed test decides the message.
std::int32_t FormatDefinitionDatumBereich::pruefe(const FormatPruefungsKontext& kontext,
                                                  const IMetaDataValidierung* meta) const {
    const KonvertierungsInformation& ki = *kontext.getKonvertierungsInformation();
    const std::string& wert = kontext.getWert();
    const std::string anzeigeMuster = ki.getDarstellungsMuster(getMuster());
    const std::string anzeigeTrenner = ki.getDatumBereichTrenner(bereichTrenner);
    // The pattern as the message shows it, only built for a message.
    const auto text = [&anzeigeMuster, &anzeigeTrenner] {
        return meldungsFormat(anzeigeMuster + anzeigeTrenner + anzeigeMuster);
    };

    // Tested before splitting, so a missing separator gets its own error key and both parts can be
    // indexed below.
    if (wert.find(anzeigeTrenner) == std::string::npos) {
        return meldeFehler(kontext, text(), MELDUNG_BEREICH_UNGUELTIG,
                           FehlerId::datumBereichTrennerFehlt);
    }
    const std::vector<std::string> teile = teileBereichText(wert, anzeigeTrenner);
    if (teile[0].empty() || teile[1].empty()) {
        return meldeFehler(kontext, text(), MELDUNG_BEREICH_UNGUELTIG,
                           FehlerId::datumBereichFormatFalsch);
    }
    // Each half comes back with its own pattern, because the year from meta and the Ergaenzungsart
    // also take part in the split.
    std::vector<DatumMitMuster> haelften;
    splitDatumBereich(wert, anzeigeTrenner, anzeigeMuster, ki.brauchtSchlussTrenner(getMuster()),
                      meta->getVZJahr(), ergaenzungsart, haelften);
    boost::gregorian::date anfang;
    boost::gregorian::date ende;
    // Both halves share one try block, so the message does not tell which date was unreadable.
    try {
        anfang = parseDatumStreng(haelften[0]);
        ende = parseDatumStreng(haelften[1]);
    } catch (const std::runtime_error&) {
        return meldeFehler(kontext, text(), MELDUNG_BEREICH_UNGUELTIG,
                           FehlerId::datumBereichFormatFalsch);
    }
    // Equal dates pass, which allows a range of a single day.
    if (ende < anfang) {
        return meldeFehler(kontext, text(), MELDUNG_BEREICH_ENDE_VOR_ANFANG,
                           FehlerId::datumBereichNichtGueltig);
    }
    // Testing the start is enough because the end is already known not to lie before it. A start
    // in 1899 fails, one in 1900 passes.
    if (isJahrAb1900() && anfang.year() < 1900) {
        return meldeFehler(kontext, text(), MELDUNG_BEREICH_VOR_1900,
                           FehlerId::datumBereichDatumFalsch);
    }
    return PRUEFUNG_BESTANDEN;
}

const boost::any& FormatDefinitionDatumBereich::getAttribut(const std::string& name) const {
    // Hides the base class's answer, so a caller sees no such attribute instead of one derived
    // from the 0 given to the constructor.
    if (name == "TeilBekanntArt") {
        return leeresAttribut();
    }
    return FormatDefinitionDatum::getAttribut(name);
}

FormatArt FormatDefinitionDatumBereich::getFormatArt() const { return FORMATART_DATUM_BEREICH; }

std::string FormatDefinitionDatumBereich::konvertiere(const std::string& wert,
                                                      const KonvertierungsInformation* ki,
                                                      bool zurOberflaeche,
                                                      const IDefdatenSteuernummer*) const {
    if (wert.empty() || ki == nullptr) {
        return wert;
    }
    // Both directions pass the stored pattern and separator; ki works out the display form itself.
    return zurOberflaeche ? ki->konvertiereDatumBereichNachOberflaeche(wert, getMuster(),
                                                                       bereichTrenner, ergaenzungsart)
                          : ki->konvertiereDatumBereichNachIntern(wert, getMuster(), bereichTrenner,
                                                                  ergaenzungsart);
}

std::int32_t FormatDefinitionDatumBereich::vergleiche(const std::string& a,
                                                      const std::string& b) const {
    // Splits at the stored separator, so display values must be converted first. Ranges with the
    // same start but different ends get the same rank.
    return FormatDefinitionDatum::vergleiche(teileBereichText(a, bereichTrenner)[0],
                                             teileBereichText(b, bereichTrenner)[0]);
}

const char* FormatDefinitionDatumBereich::getPlatzhalter() const { return "<timeIntervalFormat>"; }

}  // namespace tarvekrules_35_0
