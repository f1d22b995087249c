/*
 * Reads, checks and completes dates whose day, month or year may be written as zeros. Text and
 * pattern travel together in a DatumMitMuster: a part is found by its pattern letter, compared
 * with its unknown text and replaced in place. The filling functions build on these steps;
 * ergaenzeUnbekannteTeile also notes what it filled, so that setzeUnbekannteTeileZurueck can undo
 * it later. Nothing is kept between calls.
 */
#include "rules/formats/TeilbekanntesDatum.h"

#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "rules/StringUtil.h"

namespace tarvekrules_35_0 {

namespace {

// Index of the first pattern piece holding the part's letter; -1 without one.
int stueckIndex(const std::string& muster, char trenner, char zeichen) {
    const std::vector<std::string> stuecke = StringUtil::split(muster, trenner);
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        if (stuecke[i].find(zeichen) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::string teilBekanntArtName(std::int32_t art) {
    switch (art) {
        case TEILBEKANNT_BEKANNT:
            return "Bekannt";
        case TEILBEKANNT_TAG_OPTIONAL:
            return "TagOptional";
        case TEILBEKANNT_MONAT_OPTIONAL:
            return "MonatOptional";
        case TEILBEKANNT_JAHR_OPTIONAL:
            return "JahrOptional";
        default:
            return std::string();
    }
}

// Without a separator the part is cut out by position: "ddMMyyyy" has 'M' at 2 and 3, so
// "31122024" gives "12". With one, the piece with the pattern's index is taken, so its length may
// differ from the pattern: "1.12.2024" under "dd.MM.yyyy" gives day "1".
std::string getTeilText(const DatumMitMuster& dm, const DatumTeil& teil) {
    const char zeichen = teil.getZeichen();
    const std::string::size_type erste = dm.muster.find(zeichen);
    if (erste == std::string::npos) {
        return std::string();
    }
    const std::string s = trennerAusMuster(dm.muster);
    if (s.empty()) {
        const std::string::size_type letzte = dm.muster.rfind(zeichen);
        if (letzte >= dm.text.size()) {
            return std::string();
        }
        return dm.text.substr(erste, letzte - erste + 1);
    }
    const int index = stueckIndex(dm.muster, s[0], zeichen);
    const std::vector<std::string> stuecke = StringUtil::split(dm.text, s[0]);
    if (index < 0 || static_cast<std::size_t>(index) >= stuecke.size()) {
        return std::string();
    }
    return stuecke[static_cast<std::size_t>(index)];
}

bool istTeilUnbekannt(const DatumMitMuster& dm, const DatumTeil& teil) {
    return getTeilText(dm, teil) == teil.getUnbekanntText();
}

bool ersetzeTeil(DatumMitMuster& dm, const DatumTeil& teil, const std::string& neuerText) {
    const char zeichen = teil.getZeichen();
    const std::string::size_type erste = dm.muster.find(zeichen);
    if (erste == std::string::npos) {
        return false;
    }
    const std::string vorher = dm.text;
    const std::string s = trennerAusMuster(dm.muster);
    if (s.empty()) {
        // Overwrites as many characters as the new text has, so the parts behind it keep their
        // places.
        if (erste + neuerText.size() <= dm.text.size()) {
            dm.text.replace(erste, neuerText.size(), neuerText);
        }
    } else {
        const int index = stueckIndex(dm.muster, s[0], zeichen);
        std::vector<std::string> stuecke = StringUtil::split(dm.text, s[0]);
        if (index >= 0 && static_cast<std::size_t>(index) < stuecke.size()) {
            stuecke[static_cast<std::size_t>(index)] = neuerText;
            dm.text = StringUtil::join2(stuecke, s[0]);
        }
    }
    // Writing the text that is already there counts as no change, so ergaenzeUnbekannteTeile does
    // not record it.
    return dm.text != vorher;
}

void ergaenzeUnbekannteTeile(DatumMitMuster& dm, std::vector<DatumTeil>& erledigt) {
    const DatumTeil* reihenfolge[] = {&DatumTeil::Tag, &DatumTeil::Monat, &DatumTeil::Jahr};
    // 2000 is a leap year, so "29.02.0000" becomes a real date.
    const char* platzhalter[] = {"01", "01", "2000"};
    for (int i = 0; i < 3; ++i) {
        const DatumTeil& teil = *reihenfolge[i];
        if (enthaeltTeil(teil, dm.muster) && istTeilUnbekannt(dm, teil) &&
            ersetzeTeil(dm, teil, platzhalter[i])) {
            erledigt.push_back(teil);
        }
    }
}

void setzeUnbekannteTeileZurueck(DatumMitMuster& dm, const std::vector<DatumTeil>& erledigt) {
    // Parts are looked up again by letter, so the pattern may have another order or separator by
    // now; a part it lacks is skipped.
    for (const DatumTeil& teil : erledigt) {
        ersetzeTeil(dm, teil, teil.getUnbekanntText());
    }
}

std::int32_t pruefeTeilbekanntesDatum(const DatumMitMuster& dm, std::int32_t art) {
    const std::string tag = getTeilText(dm, DatumTeil::Tag);
    const std::string monat = getTeilText(dm, DatumTeil::Monat);
    const std::string jahr = getTeilText(dm, DatumTeil::Jahr);
    // "0" and "00" lead to different results: with an optional month, "00.0.2024" gives 59 and
    // "00.00.2024" gives 0.
    const bool y0 = jahr == "0000";
    const bool m00 = monat == "00";
    const bool m0 = monat == "0";
    const bool d00 = tag == "00";
    const bool d0 = tag == "0";
    switch (art) {
        case TEILBEKANNT_BEKANNT:
            return 0;
        case TEILBEKANNT_TAG_OPTIONAL:
            if (d0) return 60;
            if (m0) return 54;
            if (m00) return 53;
            if (y0) return 55;
            return 0;
        case TEILBEKANNT_MONAT_OPTIONAL:
            // Pairs come before single parts: "0.00.2024" must give 61, not the 60 of the next
            // test.
            if (d0 && m00) return 61;
            if (d0) return 60;
            if (m0 && d00) return 59;
            if (m0) return 57;
            if (m00 && !d00) return 56;
            if (y0) return 55;
            return 0;
        case TEILBEKANNT_JAHR_OPTIONAL:
            // An unknown year needs day and month unknown too: "00.05.0000" gives 58, "00.00.0000"
            // passes down to 0.
            if (y0 && !((m00 || m0) && (d00 || d0))) return 58;
            if (d0 && (m00 || m0)) return 61;
            if (d0) return 60;
            if (m0 && d00 && y0) return 62;
            if (m0 && d00) return 59;
            if (m0) return 57;
            if (m00 && !d00) return 56;
            return 0;
        default:
            throw std::runtime_error("Unbekannte Art der Teilbekanntheit: '" + std::to_string(art));
    }
}

boost::posix_time::ptime zeitpunktFuerVergleich(const DatumMitMuster& dm) {
    int tag = 1;
    int monat = 1;
    int jahr = 1970;
    for (const auto& teil : leseDatumTeile(dm.text, dm.muster)) {
        if (teil.first == 'd') {
            tag = teil.second;
        } else if (teil.first == 'M') {
            monat = teil.second;
        } else if (teil.first == 'y') {
            jahr = teil.second;
        }
    }
    // k is 4 less the number of missing or unknown parts and, below 4, the milliseconds left
    // before the next midnight. "15.02.2024" stays at 00:00, "00.02.2024" gives 29.02.2024
    // 23:59:59.997 and "00.00.2024" gives 31.12.2024 23:59:59.998.
    int k = 4;
    if (!enthaeltTeil(DatumTeil::Jahr, dm.muster) || istTeilUnbekannt(dm, DatumTeil::Jahr)) {
        // 4000 is a leap year, so 29 February without a year stays valid.
        jahr = 4000;
        k = 3;
    }
    if (!enthaeltTeil(DatumTeil::Monat, dm.muster) || istTeilUnbekannt(dm, DatumTeil::Monat)) {
        monat = 12;
        --k;
    }
    // Comes last because the length of the month depends on the year and month settled above.
    if (!enthaeltTeil(DatumTeil::Tag, dm.muster) || istTeilUnbekannt(dm, DatumTeil::Tag)) {
        tag = boost::gregorian::gregorian_calendar::end_of_month_day(
            static_cast<unsigned short>(jahr), static_cast<unsigned short>(monat));
        --k;
    }
    const boost::gregorian::date datum(static_cast<unsigned short>(jahr),
                                       static_cast<unsigned short>(monat),
                                       static_cast<unsigned short>(tag));
    const boost::posix_time::ptime mitternacht(datum);
    if (k == 4) {
        return mitternacht;
    }
    return mitternacht + boost::posix_time::hours(24) - boost::posix_time::milliseconds(k);
}

// False for a pattern without a year, whereas zeitpunktFuerVergleich treats a missing year like an
// unknown one.
bool istJahrUnbekannt(const DatumMitMuster& dm) { return istTeilUnbekannt(dm, DatumTeil::Jahr); }

void ergaenzeUnbekannteTeileNachGrenze(DatumMitMuster& dm, const DatumBereichsGrenze& grenze) {
    // The month is filled before the day, since the last day is taken from it. An unknown year
    // stays as it is.
    if (istTeilUnbekannt(dm, DatumTeil::Monat)) {
        ersetzeTeil(dm, DatumTeil::Monat, grenze.getMonatText());
    }
    if (istTeilUnbekannt(dm, DatumTeil::Tag)) {
        // Day "01" serves the end limit too, as a step towards a date that can be parsed:
        // "00.02.2024" becomes "01.02.2024", then "29.02.2024".
        ersetzeTeil(dm, DatumTeil::Tag, "01");
        if (grenze.getWert() != DatumBereichsGrenze::Anfang.getWert()) {
            const boost::gregorian::date erster = parseDatum(dm);
            ersetzeTeil(dm, DatumTeil::Tag, std::to_string(erster.end_of_month().day()));
        }
    }
}

}  // namespace tarvekrules_35_0
