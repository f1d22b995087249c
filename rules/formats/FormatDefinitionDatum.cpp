/*
 * Checks, describes, converts and compares the values of a date field by its stored pattern.
 * pruefe reads the value in the display pattern, completes it, deals with unknown parts where the
 * field allows them, and then parses strictly. Its failures are reported through meldeFehler,
 * except that the test for partly known dates supplies its own message. konvertiere changes
 * between the stored and the display form, and vergleiche expects both values in the stored
 * pattern.
 */
#include "rules/formats/FormatDefinitionDatum.h"

#include <stdexcept>
#include <vector>

#include "rules/FehlerLookup.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/StringUtil.h"
#include "rules/ValidationLogger.h"
#include "rules/formats/DatumMuster.h"
#include "rules/formats/FormatTexte.h"
#include "rules/formats/KonvertierungsInformation.h"
#include "rules/formats/TeilbekanntesDatum.h"

namespace tarvekrules_35_0 {

namespace {

const std::int32_t MELDUNG_DATUM_UNGUELTIG = 51;
const std::int32_t MELDUNG_DATUM_VOR_1900 = 52;

// The pattern as users read it: T for day, J for year.
std::string formatText(const std::string& muster) {
    return StringUtil::replaceAll(StringUtil::replaceAll(muster, "d", "T"), "y", "J");
}

}  // namespace

// The one pattern serves both for reading values and for the described format; the other
// constructor takes the two separately.
FormatDefinitionDatum::FormatDefinitionDatum(const FormatParameterDatum& p)
    : FormatDefinitionDatum(recordText(p.Muster), p.jahrAb1900, p.TeilBekanntArt, "Datum",
                            recordText(p.Muster)) {}

// m drives checking, conversion and comparison, while formatMuster only supplies the Format
// attribute and the length.
FormatDefinitionDatum::FormatDefinitionDatum(const std::string& m, bool ab1900, std::int32_t art,
                                             const std::string& typ,
                                             const std::string& formatMuster)
    : feldtyp(typ),
      format(formatText(formatMuster)),
      laenge(static_cast<int>(formatMuster.size())),
      muster(m),
      jahrAb1900(ab1900),
      teilBekanntArt(art) {
    const std::string name = tarvekrules_35_0::teilBekanntArtName(art);
    if (!name.empty()) {
        teilBekanntArtName = name;
    }
}

FormatDefinitionDatum::~FormatDefinitionDatum() {}

std::string FormatDefinitionDatum::meldungsFormat(const std::string& anzeigeMuster) {
    // Days and months are first shortened and then widened, so one and two letters end up alike:
    // "d.M.yyyy" and "dd.MM.yyyy" both give "TT.MM.JJJJ". Without the shortening "dd" would become
    // "TTTT".
    std::string text = StringUtil::replaceAll(anzeigeMuster, "dd", "d");
    text = StringUtil::replaceAll(text, "d", "TT");
    text = StringUtil::replaceAll(text, "MM", "M");
    text = StringUtil::replaceAll(text, "y", "J");
    return StringUtil::replaceAll(text, "M", "MM");
}

std::int32_t FormatDefinitionDatum::meldeFehler(const FormatPruefungsKontext& kontext,
                                                const std::string& formatText,
                                                std::int32_t meldungsNummer,
                                                const std::string& errorKey) const {
    // The number selects the message text, in which the placeholder gives way to the pattern;
    // errorKey is reported separately and does not affect the text.
    const std::string text =
        formalErrorText(meldungsNummer, kontext.isMoxaFehlerLookup(), kontext.isUtf8Meldung());
    return reportFormalError(errorKey, StringUtil::replaceAll(text, getPlatzhalter(), formatText), kontext);
}

std::int32_t FormatDefinitionDatum::pruefe(const FormatPruefungsKontext& kontext,
                                           const IMetaDataValidierung* meta) const {
    // The context must carry conversion information and meta must not be null, since both are
    // dereferenced below; only the logger may be absent.
    const KonvertierungsInformation& ki = *kontext.getKonvertierungsInformation();
    if (kontext.getLogger() != nullptr && kontext.getLogger()->isDebugEnabled()) {
        kontext.getLogger()->debug("Validiere Datum <###> .");
    }
    const std::string anzeigeMuster = ki.getDarstellungsMuster(muster);
    // The pattern as the message shows it, only built for a message.
    const auto text = [&anzeigeMuster] { return meldungsFormat(anzeigeMuster); };
    DatumMitMuster dm(kontext.getWert(), anzeigeMuster);
    // Completion changes the text and pattern in dm but not anzeigeMuster, so a message shows the
    // pattern without an added year. The stored pattern decides whether a year is needed.
    ergaenzeDatum(dm, muster, ki.brauchtSchlussTrenner(muster), meta->getVZJahr());

    if (teilBekanntArt != TEILBEKANNT_BEKANNT) {
        bool formatGueltig = false;
        try {
            formatGueltig = istFormatGueltig(dm);
        } catch (const std::runtime_error&) {
            // A foreign character in a separator position is a malformed
            // date like any other, not a failure of the whole run.
            formatGueltig = false;
        }
        // The format is settled first, so pruefeTeilbekanntesDatum only gets dates whose parts can
        // be read.
        if (!formatGueltig) {
            return meldeFehler(kontext, text(), MELDUNG_DATUM_UNGUELTIG, FehlerId::datumFormatFalsch);
        }
        const std::int32_t nummer = pruefeTeilbekanntesDatum(dm, teilBekanntArt);
        const std::string meldung =
            formalErrorText(nummer, kontext.isMoxaFehlerLookup(), kontext.isUtf8Meldung());
        // The message text decides, not the number: an empty text means that there is no
        // objection.
        if (!meldung.empty()) {
            return reportFormalError(FehlerId::datumFalsch, meldung, kontext);
        }
        std::vector<DatumTeil> erledigt;
        // Unknown days and months are written as "00", which parseDatumStreng refuses, so they
        // must be filled in before it runs.
        ergaenzeUnbekannteTeile(dm, erledigt);
    }

    boost::gregorian::date datum;
    try {
        // A misfitting text and an impossible date such as 31.04.2023 raise the same exception
        // type and so get the same message.
        datum = parseDatumStreng(dm);
    } catch (const std::runtime_error&) {
        return meldeFehler(kontext, text(), MELDUNG_DATUM_UNGUELTIG, FehlerId::datumFormatFalsch);
    }
    // The year is tested after completion: 31.12.1899 is refused and 01.01.1900 passes.
    if (jahrAb1900 && datum.year() < 1900) {
        return meldeFehler(kontext, text(), MELDUNG_DATUM_VOR_1900, FehlerId::datumFalsch);
    }
    return PRUEFUNG_BESTANDEN;
}

const boost::any& FormatDefinitionDatum::getAttribut(const std::string& name) const {
    // Both names share one value because the length is that of the pattern, not a range.
    if (name == "MinLaenge" || name == "MaxLaenge") return laenge;
    if (name == "Feldtyp") return feldtyp;
    if (name == "Format") return format;
    if (name == "TeilBekanntArt") return teilBekanntArtName;
    return leeresAttribut();
}

std::string FormatDefinitionDatum::getNullwert(const IMetaDataValidierung*,
                                               const DarstellungsInformation&) const {
    return std::string();
}

FormatArt FormatDefinitionDatum::getFormatArt() const { return FORMATART_DATUM; }

std::string FormatDefinitionDatum::konvertiere(const std::string& wert,
                                               const KonvertierungsInformation* ki,
                                               bool zurOberflaeche,
                                               const IDefdatenSteuernummer*) const {
    // An empty value has nothing to convert, and without conversion information the value is
    // returned unchanged.
    if (wert.empty() || ki == nullptr) {
        return wert;
    }
    const bool teilbekannt = teilBekanntArt != TEILBEKANNT_BEKANNT;
    return zurOberflaeche ? ki->konvertiereDatumNachOberflaeche(wert, muster, teilbekannt)
                          : ki->konvertiereDatumNachIntern(wert, muster, teilbekannt);
}

std::int32_t FormatDefinitionDatum::vergleiche(const std::string& a, const std::string& b) const {
    const boost::posix_time::ptime ta = zeitpunktFuerVergleich(DatumMitMuster(a, muster));
    const boost::posix_time::ptime tb = zeitpunktFuerVergleich(DatumMitMuster(b, muster));
    // The result is -1, 0 or 1; 0 means that neither point in time lies before the other, even if
    // the texts differ.
    return ta < tb ? -1 : (tb < ta ? 1 : 0);
}

const std::string& FormatDefinitionDatum::getMuster() const { return muster; }

const char* FormatDefinitionDatum::getPlatzhalter() const { return "<dateFormat>"; }

}  // namespace tarvekrules_35_0
