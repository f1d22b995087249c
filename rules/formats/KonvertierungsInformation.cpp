/*
 * Turns display entries, pairs of key and text, into checked settings and converts dates and date
 * ranges between stored and displayed form. KonvertierungsInformation reads the entries for
 * numbers, truth values and switches itself and leaves date work to the
 * DatumDarstellungsInformation it holds. Both constructors throw
 * UngueltigeDarstellungsInformationException on entries they refuse, so the conversion methods do
 * not test the settings again. A date conversion works out the display pattern, fills unknown
 * parts if asked to, converts, and then puts the unknown parts back.
 */
#include "rules/formats/KonvertierungsInformation.h"

#include "rules/formats/DatumBereich.h"
#include "rules/formats/TeilbekanntesDatum.h"

namespace tarvekrules_35_0 {

namespace {

// Stands for a setting that was not given. This differs from an empty text: an empty DatumTrenner
// counts as given and means dates without a separator.
const std::string NULL_TEXT("null");

const std::string KEY_DEZIMAL_TRENNER("DezimalTrenner");
const std::string KEY_WERT_WAHR("WertWahr");
const std::string KEY_WERT_FALSCH("WertFalsch");
const std::string KEY_KONVERTIERE_STEUERNUMMER("KonvertiereSteuernummer");
const std::string KEY_KONVERTIERE_ENUMERATIONEN("KonvertiereEnumerationen");
const std::string KEY_DATUM_TRENNER("DatumTrenner");
const std::string KEY_DATUM_BEREICH_TRENNER("DatumBereichTrenner");
const std::string KEY_DATUM_REIHENFOLGE("DatumReihenfolge");
const std::string KEY_DATUM_NULLEN_OPTIONAL("DatumNullenOptional");

// The list holds all six orders of the three letters, so a missing, repeated or lower-case letter
// is refused.
bool istReihenfolge(const std::string& wert) {
    static const char* const reihenfolgen[] = {"JMT", "JTM", "MTJ", "MJT", "TMJ", "TJM"};
    for (const char* reihenfolge : reihenfolgen) {
        if (wert == reihenfolge) {
            return true;
        }
    }
    return false;
}

}  // namespace

UngueltigeDarstellungsInformationException::UngueltigeDarstellungsInformationException(
    const std::string& text)
    : std::runtime_error(text) {}

// Reads the entries first and then checks how they fit together. Any violation throws, so no
// object with contradictory date settings comes into being.
DatumDarstellungsInformation::DatumDarstellungsInformation(const DarstellungsInformation& info,
                                                           std::int32_t jahr)
    : DatumTrenner(findValueOrDefault(info, KEY_DATUM_TRENNER)),
      DatumBereichTrenner(findValueOrDefault(info, KEY_DATUM_BEREICH_TRENNER)),
      DatumNullenOptional(false),
      jahrFuerErgaenzung(jahr) {
    const std::string& reihenfolge = findValueOrDefault(info, KEY_DATUM_REIHENFOLGE);
    if (reihenfolge != NULL_TEXT) {
        if (!istReihenfolge(reihenfolge)) {
            throw UngueltigeDarstellungsInformationException(
                "Ungueltige Reihenfolge '" + reihenfolge + "' fuer Datumsbestandteile.");
        }
        // "TMJ" becomes Tag, Monat, Jahr. The last branch can take every remaining letter as the
        // day because istReihenfolge has already ruled out anything but J, M and T.
        for (char buchstabe : reihenfolge) {
            DatumReihenfolge.push_back(buchstabe == 'J'   ? DatumTeil::Jahr
                                       : buchstabe == 'M' ? DatumTeil::Monat
                                                          : DatumTeil::Tag);
        }
    }
    const std::string& nullenOptional = findValueOrDefault(info, KEY_DATUM_NULLEN_OPTIONAL);
    DatumNullenOptional = nullenOptional == "j";

    // "n" and a setting that was not given both leave the flag false; any other text apart from
    // "j" is an error rather than a silent no.
    if (nullenOptional != NULL_TEXT && nullenOptional != "j" && nullenOptional != "n") {
        throw UngueltigeDarstellungsInformationException(
            "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert '" + nullenOptional + "'");
    }
    const bool trennerGegeben = DatumTrenner != NULL_TEXT;
    const bool bereichTrennerGegeben = DatumBereichTrenner != NULL_TEXT;
    if (trennerGegeben) {
        if (DatumTrenner == " ") {
            throw UngueltigeDarstellungsInformationException(
                "Datumstrenner darf nicht das Leerzeichen sein");
        }
        // Counted in bytes: the date functions treat a separator as one byte.
        if (DatumTrenner.size() >= 2) {
            throw UngueltigeDarstellungsInformationException(
                "Datumstrenner darf nur ein Zeichen umfassen ('" + DatumTrenner + "')");
        }
    }
    // Unlike the date separator, this one may not be empty, because the two dates of a range have
    // to be split at it.
    if (bereichTrennerGegeben && DatumBereichTrenner.size() != 1) {
        throw UngueltigeDarstellungsInformationException(
            "DatumsBereichtrenner darf nur ein Zeichen umfassen");
    }
    const bool reihenfolgeGegeben = !DatumReihenfolge.empty();
    // The three keys are valid only together or not at all. Later code relies on this: a given
    // order implies that both separators are given too.
    if (!(trennerGegeben == bereichTrennerGegeben && trennerGegeben == reihenfolgeGegeben)) {
        throw UngueltigeDarstellungsInformationException(
            "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' "
            "oder 'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die anderen Schluessel "
            "auch ein Wert spezifiziert werden.");
    }
    // Without a separator, dropped zeros would make dates ambiguous: "1112000" could be day 1 of
    // month 11 or day 11 of month 1.
    if (DatumNullenOptional && (!trennerGegeben || DatumTrenner.empty())) {
        throw UngueltigeDarstellungsInformationException(
            "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert.");
    }
    // With equal separators, the split of a range could not be told from a break inside a date.
    if (trennerGegeben && DatumTrenner == DatumBereichTrenner) {
        throw UngueltigeDarstellungsInformationException(
            "DatumTrenner und DatumBereichTrenner muessen verschieden sein.");
    }
}

// Builds the display pattern from the configured order, taking over only those parts that the
// given pattern contains. Without date settings the pattern comes back unchanged.
std::string DatumDarstellungsInformation::getDarstellungsMuster(const std::string& muster) const {
    if (DatumReihenfolge.empty() && !DatumNullenOptional) {
        return muster;
    }
    const std::string trenner = DatumTrenner != NULL_TEXT ? DatumTrenner : trennerAusMuster(muster);
    if (DatumReihenfolge.empty()) {
        return kuerzeMuster(muster);
    }
    std::string ergebnis;
    bool erstes = true;
    for (const DatumTeil& teil : DatumReihenfolge) {
        if (!enthaeltTeil(teil, muster)) {
            continue;
        }
        // The separator depends on the first part written, not the first in the order. If the day
        // is missing from the pattern, TMJ starts with the month and gets no leading separator.
        if (!erstes) {
            ergebnis += trenner;
        }
        erstes = false;
        // The year has one fixed pattern; only month and day change when leading zeros are
        // optional.
        if (teil.istGleich(DatumTeil::Jahr)) {
            ergebnis += JAHR_MUSTER;
        } else if (teil.istGleich(DatumTeil::Monat)) {
            ergebnis += monatMuster(DatumNullenOptional);
        } else {
            ergebnis += tagMuster(DatumNullenOptional);
        }
    }
    return ergebnis;
}

bool DatumDarstellungsInformation::brauchtSchlussTrenner(const std::string& muster) const {
    // A closing point is considered only for day and month without a year, as in "24.12.", and
    // only if the point is the configured date separator.
    if (DatumTrenner != "." || !hatTagUndMonatOhneJahr(muster) || DatumReihenfolge.size() != 3) {
        return false;
    }
    // Together the two tests mean that the day comes before the month: they hold for TMJ, TJM and
    // JTM and fail for MTJ, MJT and JMT.
    return DatumReihenfolge[0].istGleich(DatumTeil::Tag) ||
           DatumReihenfolge[2].istGleich(DatumTeil::Monat);
}

std::string DatumDarstellungsInformation::getDatumBereichTrenner(
    const std::string& formatTrenner) const {
    // A separator that was not given falls back to the one of the format.
    return DatumBereichTrenner != NULL_TEXT ? DatumBereichTrenner : formatTrenner;
}

unsigned DatumDarstellungsInformation::getDatumLaenge(const std::string& muster) const {
    std::string anzeige = getDarstellungsMuster(muster);
    // The closing point belongs to the displayed date but not to its pattern, so it has to be
    // added before measuring.
    if (brauchtSchlussTrenner(anzeige)) {
        anzeige += ".";
    }
    return static_cast<unsigned>(erweitereMuster(anzeige).size());
}

unsigned DatumDarstellungsInformation::getDatumBereichLaenge(const std::string& muster,
                                                             const std::string& formatTrenner) const {
    // The separator between the dates counts once, while a closing point is already part of each
    // date length and so counts twice.
    return 2 * getDatumLaenge(muster) +
           static_cast<unsigned>(getDatumBereichTrenner(formatTrenner).size());
}

// Measures the bare display pattern, without the closing point and without erweitereMuster, so the
// result can differ from getDatumLaenge.
unsigned DatumDarstellungsInformation::getDatumMusterLaenge(const std::string& muster) const {
    return static_cast<unsigned>(getDarstellungsMuster(muster).size());
}

unsigned DatumDarstellungsInformation::getDatumBereichMusterLaenge(
    const std::string& muster, const std::string& formatTrenner) const {
    return 2 * getDatumMusterLaenge(muster) +
           static_cast<unsigned>(getDatumBereichTrenner(formatTrenner).size());
}

// dm is taken by value because the steps below work on it; the caller's copy stays as it was.
std::string DatumDarstellungsInformation::konvertiereDatum(DatumMitMuster dm,
                                                           const std::string& zielMuster,
                                                           std::int32_t jahr) const {
    // The source pattern is saved first, so that the decision about the year rests on what was
    // passed in and not on dm after the closing separator has been adjusted.
    const std::string quellMuster = dm.muster;
    gleicheSchlussTrennerAn(dm);
    // jahr matters only here. If the source pattern contains a year, or lacks day or month, the
    // argument has no effect.
    if (hatTagUndMonatOhneJahr(quellMuster)) {
        ergaenzeJahr(dm, jahr);
    }
    return formatiereDatum(parseDatum(dm), zielMuster);
}

// Reads wert in the stored pattern and writes it in the display pattern. nachIntern is the mirror
// image, so a change to the steps here usually belongs there too.
std::string DatumDarstellungsInformation::nachOberflaeche(const std::string& wert,
                                                          const std::string& muster,
                                                          bool teilbekannt,
                                                          std::int32_t jahr) const {
    const std::string anzeige = getDarstellungsMuster(muster);
    DatumMitMuster dm(wert, muster);
    // Carries the parts that were filled in from before the conversion to after it. It stays empty
    // when teilbekannt is false, and then there is nothing to put back.
    std::vector<DatumTeil> erledigt;
    // Has to happen before the conversion, which parses the text as a date.
    if (teilbekannt) {
        ergaenzeUnbekannteTeile(dm, erledigt);
    }
    DatumMitMuster out(konvertiereDatum(dm, anzeige, jahr), anzeige);
    // Works on the converted text with its new pattern, because a part may now stand in another
    // place than in wert.
    setzeUnbekannteTeileZurueck(out, erledigt);
    return out.text;
}

std::string DatumDarstellungsInformation::nachIntern(const std::string& wert,
                                                     const std::string& muster, bool teilbekannt,
                                                     std::int32_t jahr) const {
    const std::string anzeige = getDarstellungsMuster(muster);
    // The incoming text is in display form, so it is paired with anzeige; muster becomes the
    // target below.
    DatumMitMuster dm(wert, anzeige);
    std::vector<DatumTeil> erledigt;
    if (teilbekannt) {
        ergaenzeUnbekannteTeile(dm, erledigt);
    }
    DatumMitMuster out(konvertiereDatum(dm, muster, jahr), muster);
    setzeUnbekannteTeileZurueck(out, erledigt);
    return out.text;
}

std::string DatumDarstellungsInformation::konvertiereDatumNachOberflaeche(
    const std::string& wert, const std::string& muster, bool teilbekannt) const {
    // A single date uses the year given to the constructor, whereas a range works out one year for
    // each end.
    return nachOberflaeche(wert, muster, teilbekannt, jahrFuerErgaenzung);
}

std::string DatumDarstellungsInformation::konvertiereDatumNachIntern(const std::string& wert,
                                                                     const std::string& muster,
                                                                     bool teilbekannt) const {
    return nachIntern(wert, muster, teilbekannt, jahrFuerErgaenzung);
}

std::string DatumDarstellungsInformation::konvertiereDatumBereichNachOberflaeche(
    const std::string& wert, const std::string& muster, const std::string& formatTrenner,
    const std::int32_t& ergaenzungsart) const {
    // The stored range is split at the separator of the format and joined again with the display
    // separator. teileBereichText has to deliver two parts, since indexes 0 and 1 are read below.
    const std::vector<std::string> teile = teileBereichText(wert, formatTrenner);
    // The years are worked out with the pattern in which the parts are written at this point: the
    // stored one here, the display one on the way back.
    const std::vector<std::int32_t> jahre = jahreFuerBereich(
        muster, teile, ergaenzungsart, jahrFuerErgaenzung, brauchtSchlussTrenner(muster));
    // Partly known dates are not handled in ranges, hence the fixed false for both ends.
    return nachOberflaeche(teile[0], muster, false, jahre[0]) +
           getDatumBereichTrenner(formatTrenner) + nachOberflaeche(teile[1], muster, false, jahre[1]);
}

std::string DatumDarstellungsInformation::konvertiereDatumBereichNachIntern(
    const std::string& wert, const std::string& muster, const std::string& formatTrenner,
    const std::int32_t& ergaenzungsart) const {
    const std::string anzeige = getDarstellungsMuster(muster);
    // Here the displayed separator splits the text and formatTrenner joins the result, the reverse
    // of the way out.
    const std::vector<std::string> teile =
        teileBereichText(wert, getDatumBereichTrenner(formatTrenner));
    const std::vector<std::int32_t> jahre = jahreFuerBereich(
        anzeige, teile, ergaenzungsart, jahrFuerErgaenzung, brauchtSchlussTrenner(anzeige));
    return nachIntern(teile[0], muster, false, jahre[0]) + formatTrenner +
           nachIntern(teile[1], muster, false, jahre[1]);
}

// The date settings are built in the initializer list, so a bad date entry throws before the
// decimal separator is looked at. Until an entry replaces it, dezimalTrenner equals the standard
// separator.
KonvertierungsInformation::KonvertierungsInformation(char standard,
                                                     const DarstellungsInformation& info,
                                                     std::int32_t jahrFuerErgaenzung)
    : darstellungsInformation(info),
      datum(info, jahrFuerErgaenzung),
      konvertiereSteuernummer(false),
      konvertiereEnumerationen(false),
      dezimalTrennerGesetzt(false),
      standardDezimalTrenner(standard),
      dezimalTrenner(standard) {
    static const DarstellungsInformation::Schluessel dezimalTrennerSchluessel(KEY_DEZIMAL_TRENNER,
                                                                             std::string());
    const DarstellungsInformation::Eintraege& eintraege = info.getEintraege();
    // Looked up directly so that a missing entry can be told from a given one. An entry equal to
    // the standard separator still sets dezimalTrennerGesetzt.
    const auto gefunden = eintraege.find(dezimalTrennerSchluessel);
    if (gefunden != eintraege.end()) {
        if (gefunden->second != "." && gefunden->second != ",") {
            throw UngueltigeDarstellungsInformationException(
                "Ungueltiger Dezimaltrenner '" + gefunden->second + "' in Darstellungsinformation.");
        }
        // The test above leaves only "." or ",", so the first character is the whole value.
        dezimalTrenner = gefunden->second[0];
        dezimalTrennerGesetzt = true;
    }
    wertWahr = findValueOrDefault(info, KEY_WERT_WAHR);
    wertFalsch = findValueOrDefault(info, KEY_WERT_FALSCH);
    // For these two switches only "j" means on. Any other text counts as off without an exception,
    // unlike DatumNullenOptional.
    konvertiereSteuernummer = findValueOrDefault(info, KEY_KONVERTIERE_STEUERNUMMER) == "j";
    konvertiereEnumerationen = findValueOrDefault(info, KEY_KONVERTIERE_ENUMERATIONEN) == "j";
}

std::string KonvertierungsInformation::getDarstellungsMuster(const std::string& muster) const {
    // Without entries the pattern passes through unchanged and the date settings are not
    // consulted.
    return hatEintraege() ? datum.getDarstellungsMuster(muster) : muster;
}

std::string KonvertierungsInformation::getDatumBereichTrenner(
    const std::string& formatTrenner) const {
    // Needs no test for entries, because the date settings fall back to formatTrenner themselves.
    return datum.getDatumBereichTrenner(formatTrenner);
}

bool KonvertierungsInformation::brauchtSchlussTrenner(const std::string& muster) const {
    return datum.brauchtSchlussTrenner(muster);
}

unsigned KonvertierungsInformation::getDatumLaenge(const std::string& muster) const {
    return datum.getDatumLaenge(muster);
}

unsigned KonvertierungsInformation::getDatumBereichLaenge(const std::string& muster,
                                                          const std::string& formatTrenner) const {
    return datum.getDatumBereichLaenge(muster, formatTrenner);
}

unsigned KonvertierungsInformation::getDatumMusterLaenge(const std::string& muster) const {
    return datum.getDatumMusterLaenge(muster);
}

unsigned KonvertierungsInformation::getDatumBereichMusterLaenge(
    const std::string& muster, const std::string& formatTrenner) const {
    return datum.getDatumBereichMusterLaenge(muster, formatTrenner);
}

std::string KonvertierungsInformation::konvertiereDatumNachOberflaeche(const std::string& wert,
                                                                       const std::string& muster,
                                                                       bool teilbekannt) const {
    // Without entries the value is returned as it is and not even parsed, so a malformed date
    // comes back unchanged instead of failing here.
    return hatEintraege() ? datum.konvertiereDatumNachOberflaeche(wert, muster, teilbekannt) : wert;
}

std::string KonvertierungsInformation::konvertiereDatumNachIntern(const std::string& wert,
                                                                  const std::string& muster,
                                                                  bool teilbekannt) const {
    return hatEintraege() ? datum.konvertiereDatumNachIntern(wert, muster, teilbekannt) : wert;
}

std::string KonvertierungsInformation::konvertiereDatumBereichNachOberflaeche(
    const std::string& wert, const std::string& muster, const std::string& formatTrenner,
    const std::int32_t& ergaenzungsart) const {
    // ergaenzungsart influences only which years the two ends receive; without entries it is
    // ignored along with both separators.
    return hatEintraege() ? datum.konvertiereDatumBereichNachOberflaeche(wert, muster, formatTrenner,
                                                                         ergaenzungsart)
                          : wert;
}

std::string KonvertierungsInformation::konvertiereDatumBereichNachIntern(
    const std::string& wert, const std::string& muster, const std::string& formatTrenner,
    const std::int32_t& ergaenzungsart) const {
    return hatEintraege()
               ? datum.konvertiereDatumBereichNachIntern(wert, muster, formatTrenner, ergaenzungsart)
               : wert;
}

// The point is escaped because a bare one matches any character in a regular expression. Index 0
// selects the point and every other index the comma.
std::string getDezimalTrennerRegex(int index) { return index == 0 ? "\\." : ","; }

}  // namespace tarvekrules_35_0
