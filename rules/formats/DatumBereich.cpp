/*
 * Splits a text such as "15.12.-10.01." into two date halves, completes each with a year, and
 * tests finished date pairs for validity and overlap. On the text side splitDatumBereich cuts the
 * text, has jahreFuerBereich pick the two years with the help of endeVorAnfang, and then completes
 * both halves in place. DatumBereich works on finished dates and refuses not-a-date in its
 * constructor, so its comparisons need no such test.
 */
#include "rules/formats/DatumBereich.h"

#include <stdexcept>

#include "rules/VergleichMitOperator.h"

namespace tarvekrules_35_0 {

std::vector<std::string> teileBereichText(const std::string& text, const std::string& trenner) {
    if (trenner.empty()) {
        // An odd length leaves the extra character in the second half: seven characters split into
        // three and four.
        const std::string::size_type haelfte = text.size() / 2;
        return {text.substr(0, haelfte), text.substr(haelfte)};
    }
    const std::string::size_type pos = text.find(trenner);
    if (pos == std::string::npos) {
        return {text, text};
    }
    // Range separators are single characters.
    return {text.substr(0, pos), text.substr(pos + 1)};
}

bool endeVorAnfang(const std::vector<std::string>& teile, const std::string& muster,
                   bool schlussTrenner, std::int32_t ergaenzungsart) {
    if (ergaenzungsart == ERGAENZUNG_KEINE || teile.size() < 2) {
        return false;
    }
    // 2000 is a leap year, so 29.02. stays valid.
    DatumMitMuster anfang(teile[0], muster);
    DatumMitMuster ende(teile[1], muster);
    // Both halves get the same year, so without a year in the pattern only day and month decide; a
    // pattern with a year keeps its own.
    ergaenzeDatum(anfang, muster, schlussTrenner, 2000);
    ergaenzeDatum(ende, muster, schlussTrenner, 2000);
    try {
        return parseDatumStreng(ende) < parseDatumStreng(anfang);
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::vector<std::int32_t> jahreFuerBereich(const std::string& muster,
                                           const std::vector<std::string>& teile,
                                           std::int32_t ergaenzungsart, std::int32_t jahr,
                                           bool schlussTrenner) {
    std::vector<std::int32_t> jahre(2, jahr);
    if (endeVorAnfang(teile, muster, schlussTrenner, ergaenzungsart)) {
        // For 15.12. to 10.01. and jahr 2023, the first branch gives 2022 and 2023, the second
        // 2023 and 2024.
        if (ergaenzungsart == ERGAENZUNG_ANFANG_VORJAHR) {
            jahre[0] = jahr - 1;
        } else if (ergaenzungsart == ERGAENZUNG_ENDE_FOLGEJAHR) {
            jahre[1] = jahr + 1;
        }
    }
    return jahre;
}

void splitDatumBereich(const std::string& text, const std::string& trenner,
                       const std::string& muster, bool schlussTrenner, std::int32_t jahr,
                       std::int32_t ergaenzungsart, std::vector<DatumMitMuster>& out) {
    const std::vector<std::string> teile = teileBereichText(text, trenner);
    // The years depend on both halves together, so they are settled before either half is
    // completed.
    const std::vector<std::int32_t> jahre =
        jahreFuerBereich(muster, teile, ergaenzungsart, jahr, schlussTrenner);
    out.clear();
    out.emplace_back(teile[0], muster);
    out.emplace_back(teile[1], muster);
    for (std::size_t i = 0; i < out.size(); ++i) {
        ergaenzeDatum(out[i], muster, schlussTrenner, jahre[i]);
    }
}

DatumBereich::DatumBereich(const boost::gregorian::date& a, const boost::gregorian::date& e,
                           const ValidationLogger& log)
    : anfang(a), ende(e), logger(log) {
    if (anfang.is_not_a_date() || ende.is_not_a_date()) {
        throw std::runtime_error(
            "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
    }
}

bool DatumBereich::istGueltig() const { return vergleicheDatumMitOperator(5, anfang, ende); }

bool DatumBereich::ueberschneidetSich(const DatumBereich& other) const {
    if (!istGueltig() || !other.istGueltig()) {
        return false;
    }
    // Each end is held against the other range's start, so swapping the two ranges gives the same
    // answer.
    return vergleicheDatumMitOperator(4, ende, other.anfang) &&
           vergleicheDatumMitOperator(4, other.ende, anfang);
}

bool DatumBereich::ueberschneidetEinen(const std::vector<DatumBereich>& andere) const {
    for (const DatumBereich& bereich : andere) {
        if (ueberschneidetSich(bereich)) {
            return true;
        }
    }
    return false;
}

}  // namespace tarvekrules_35_0
