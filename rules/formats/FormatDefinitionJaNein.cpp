/*
 * Implements two check-box formats, one with a yes text alone and one with a yes and a no text.
 * The stored texts are fixed at construction, while the display texts are read from the
 * KonvertierungsInformation at each call. pruefe expects the display text where there is one, and
 * konvertiere translates between the two forms. Attributes are kept as ready boost::any members
 * because getAttribut returns references.
 */
#include "rules/formats/FormatDefinitionJaNein.h"

#include <algorithm>

#include "rules/FehlerLookup.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/StringUtil.h"
#include "rules/formats/FormatTexte.h"
#include "rules/formats/KonvertierungsInformation.h"

namespace tarvekrules_35_0 {

namespace {

// A display text that is not set arrives as this word. An empty display text therefore counts as
// given and replaces the stored one.
const std::string NULL_TEXT("null");
const std::int32_t MELDUNG_JA_NEIN = 49;
const std::int32_t MELDUNG_JA = 50;

// The display text when one is given, else the stored one.
const std::string& erwartet(const std::string& anzeige, const std::string& gespeichert) {
    // The result refers to one of the two arguments and must not be used longer than that argument
    // lives.
    return anzeige != NULL_TEXT ? anzeige : gespeichert;
}

}  // namespace

FormatDefinitionJa::FormatDefinitionJa(const FormatParameterJa& p)
    : feldtyp(std::string("Ja")), WertWahr(recordText(p.WertWahr)) {
    wertWahrAttribut = WertWahr;
    // Stored as int, the type a reader has to name in any_cast. It counts the bytes of the stored
    // text, whatever the display text is, and answers both the minimum and the maximum length.
    laengeAttribut = static_cast<int>(WertWahr.size());
}

FormatDefinitionJa::~FormatDefinitionJa() {}

std::int32_t FormatDefinitionJa::pruefe(const FormatPruefungsKontext& kontext,
                                        const IMetaDataValidierung*) const {
    // With "1" stored and "X" as display text, "X" passes and "1" fails. An empty value fails too
    // unless the expected text is empty. The context must carry a KonvertierungsInformation.
    const std::string& ja = erwartet(kontext.getKonvertierungsInformation()->getWertWahr(), WertWahr);
    if (kontext.getWert() == ja) {
        return PRUEFUNG_BESTANDEN;
    }
    const std::string text =
        formalErrorText(MELDUNG_JA, kontext.isMoxaFehlerLookup(), kontext.isUtf8Meldung());
    return reportFormalError(FehlerId::feldJaFalsch, StringUtil::replaceAll(text, "<trueValue>", ja), kontext);
}

const boost::any& FormatDefinitionJa::getAttribut(const std::string& name) const {
    if (name == "Feldtyp") return feldtyp;
    if (name == "WertWahr") return wertWahrAttribut;
    if (name == "MinLaenge" || name == "MaxLaenge") return laengeAttribut;
    // Unknown names, here also "WertFalsch", yield the empty attribute instead of an error.
    return leeresAttribut();
}

std::string FormatDefinitionJa::getNullwert(const IMetaDataValidierung*,
                                            const DarstellungsInformation&) const {
    return std::string();
}

FormatArt FormatDefinitionJa::getFormatArt() const { return FORMATART_JA; }

std::string FormatDefinitionJa::konvertiere(const std::string& wert,
                                            const KonvertierungsInformation* ki,
                                            bool zurOberflaeche,
                                            const IDefdatenSteuernummer*) const {
    // Without a display text the value stays as it is, even if it is not the yes text. With "1"
    // stored and "X" displayed, "abc" becomes "X" towards the interface and "1" on the way back,
    // so a wrong text no longer shows after conversion.
    if (wert.empty() || ki == nullptr || ki->getWertWahr() == NULL_TEXT) {
        return wert;
    }
    // Any non-empty value of a check box means yes.
    return zurOberflaeche ? ki->getWertWahr() : WertWahr;
}

std::int32_t FormatDefinitionJa::vergleiche(const std::string&, const std::string&) const {
    return 0;
}

FormatDefinitionJaNein::FormatDefinitionJaNein(const FormatParameterJaNein& p)
    : feldtyp(std::string("JaNein")),
      WertWahr(recordText(p.WertWahr)),
      WertFalsch(recordText(p.WertFalsch)) {
    wertWahrAttribut = WertWahr;
    wertFalschAttribut = WertFalsch;
    // For "ja" and "nein" the lengths are 2 and 4. min and max are needed because either text may
    // be the shorter one.
    minLaengeAttribut = static_cast<int>(std::min(WertWahr.size(), WertFalsch.size()));
    maxLaengeAttribut = static_cast<int>(std::max(WertWahr.size(), WertFalsch.size()));
}

FormatDefinitionJaNein::~FormatDefinitionJaNein() {}

std::int32_t FormatDefinitionJaNein::pruefe(const FormatPruefungsKontext& kontext,
                                            const IMetaDataValidierung*) const {
    const KonvertierungsInformation* ki = kontext.getKonvertierungsInformation();
    // The two texts are chosen independently: with a display text for yes alone, that text and the
    // stored no text are accepted.
    const std::string& ja = erwartet(ki->getWertWahr(), WertWahr);
    const std::string& nein = erwartet(ki->getWertFalsch(), WertFalsch);
    if (kontext.getWert() == ja || kontext.getWert() == nein) {
        return PRUEFUNG_BESTANDEN;
    }
    std::string text =
        formalErrorText(MELDUNG_JA_NEIN, kontext.isMoxaFehlerLookup(), kontext.isUtf8Meldung());
    text = StringUtil::replaceAll(text, "<trueValue>", ja);
    text = StringUtil::replaceAll(text, "<falseValue>", nein);
    return reportFormalError(FehlerId::feldJaNeinFalsch, text, kontext);
}

const boost::any& FormatDefinitionJaNein::getAttribut(const std::string& name) const {
    if (name == "Feldtyp") return feldtyp;
    if (name == "WertWahr") return wertWahrAttribut;
    if (name == "WertFalsch") return wertFalschAttribut;
    if (name == "MinLaenge") return minLaengeAttribut;
    if (name == "MaxLaenge") return maxLaengeAttribut;
    return leeresAttribut();
}

std::string FormatDefinitionJaNein::getNullwert(const IMetaDataValidierung*,
                                                const DarstellungsInformation&) const {
    return std::string();
}

FormatArt FormatDefinitionJaNein::getFormatArt() const { return FORMATART_JA_NEIN; }

std::string FormatDefinitionJaNein::konvertiere(const std::string& wert,
                                                const KonvertierungsInformation* ki,
                                                bool zurOberflaeche,
                                                const IDefdatenSteuernummer*) const {
    if (wert.empty() || ki == nullptr) {
        return wert;
    }
    const std::string& jaAnzeige = ki->getWertWahr();
    const std::string& neinAnzeige = ki->getWertFalsch();
    // Starts as the input, so a text matching neither side comes back unchanged and pruefe can
    // still reject it.
    std::string ergebnis = wert;
    if (zurOberflaeche) {
        // Both tests look at wert and not at ergebnis. If "1" and "0" are stored and displayed as
        // "0" and "1", the value "1" becomes "0" and stays so; testing ergebnis would turn it
        // back.
        if (jaAnzeige != NULL_TEXT && wert == WertWahr) ergebnis = jaAnzeige;
        if (neinAnzeige != NULL_TEXT && wert == WertFalsch) ergebnis = neinAnzeige;
    } else {
        if (jaAnzeige != NULL_TEXT && wert == jaAnzeige) ergebnis = WertWahr;
        if (neinAnzeige != NULL_TEXT && wert == neinAnzeige) ergebnis = WertFalsch;
    }
    return ergebnis;
}

std::int32_t FormatDefinitionJaNein::vergleiche(const std::string& a, const std::string& b) const {
    // Yes against no gives 0 - 1 = -1, no against yes gives 1, and two yes texts give 0. The
    // stored yes text is compared, so a differing display text ranks like a no.
    return (b == WertWahr ? 1 : 0) - (a == WertWahr ? 1 : 0);
}

}  // namespace tarvekrules_35_0
