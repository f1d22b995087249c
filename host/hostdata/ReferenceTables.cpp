/*
 * Answers host lookups from maps and sets that the loader or a test has filled. Lookups that find
 * nothing do not fail loudly: they return 1, false, an empty value or a substitute text, depending
 * on the method. None of them changes a table, and results are handed out as copies, so callers
 * hold nothing that points into the tables.
 */
#include "host/hostdata/ReferenceTables.h"

#include "util/StringUtil.h"

namespace kelo {
namespace host {
namespace {

bool allDigits(const std::string& text) {
    // An empty text has to be refused separately, since std::stoi throws on it.
    return !text.empty() && kelo::util::isAllDigits(text);
}

// A separator is a regular-expression fragment ("\\." for a dot); the printed
// form shows the character itself.
std::string unescaped(const std::string& fragment) {
    std::string plain;
    plain.reserve(fragment.size());
    for (std::size_t i = 0; i < fragment.size(); ++i) {
        // Drops the backslash and keeps the character after it, so "\\" followed by "." prints a
        // dot. A lone backslash at the end stays.
        if (fragment[i] == '\\' && i + 1 < fragment.size()) {
            ++i;
        }
        plain += fragment[i];
    }
    return plain;
}

}  // namespace

int ReferenceTables::getFinanzamtDaten(const std::string& finanzamtsnummer, std::string& name,
                                       std::string& namensZusatz, std::string& strasse,
                                       std::string& plz, std::string& ort, int /*flags*/) {
    // Nine digits are at most 999999999, which fits a 32-bit int. Leading zeros do not matter for
    // the lookup.
    if (!allDigits(finanzamtsnummer) || finanzamtsnummer.size() > 9) {
        return 1;
    }
    auto found = finanzaemter.find(std::stoi(finanzamtsnummer));
    if (found == finanzaemter.end()) {
        return 1;
    }
    // The out values are written only once the office is found.
    name = found->second.name;
    namensZusatz = found->second.namensZusatz;
    strasse = found->second.strasse;
    plz = found->second.plz;
    ort = found->second.ort;
    return 0;
}

bool ReferenceTables::istFinanzamtBekannt(int finanzamtsnummer) {
    return finanzaemter.count(finanzamtsnummer) != 0;
}

std::string ReferenceTables::getLandZuFinanzamt(int bundeslandnummer) {
    auto found = laender.find(bundeslandnummer);
    return found == laender.end() ? std::string() : found->second;
}

iface::IFormatierungDaten* ReferenceTables::getFormatierung(int bundeslandnummer) {
    auto found = formatierungen.find(bundeslandnummer);
    // Each call creates a new object and keeps no pointer to it, so it is the receiver's to
    // delete.
    return found == formatierungen.end() ? new FormatierungRecord()
                                         : new FormatierungRecord(found->second);
}

iface::IPruefziffernverfahrenDaten* ReferenceTables::getPruefziffernverfahren(
    int bundeslandnummer, int /*finanzamtsnummer*/, int /*gruppe2*/) {
    auto found = verfahren.find(bundeslandnummer);
    // The substitute for an unknown Land has an empty name and empty lists, not twelve zeros.
    return found == verfahren.end() ? new VerfahrenRecord() : new VerfahrenRecord(found->second);
}

iface::IHostLookup::Textpaare ReferenceTables::getTextpaare(int bundeslandnummer) {
    auto found = negativmuster.find(bundeslandnummer);
    return found == negativmuster.end() ? Textpaare() : found->second;
}

bool ReferenceTables::istLaenderkuerzelBekannt(const std::string& kuerzel) {
    return laenderkuerzel.count(kuerzel) != 0;
}

std::set<std::string> ReferenceTables::getTelenummerSperrliste() {
    return telenummerSperrliste;
}

int ReferenceTables::formatSteuernummer(const std::string& steuernummer, std::string& formatted) {
    if (steuernummer.size() != 13 || !allDigits(steuernummer) || steuernummer[4] != '0') {
        return 1;
    }
    auto found = formatierungen.find(std::stoi(steuernummer.substr(0, 2)));
    if (found == formatierungen.end()) {
        return 1;
    }
    const FormatierungRecord& form = found->second;
    const int finanzamt = form.stellenFinanzamt;
    const int gruppe2 = form.stellenGruppe2;
    const int gruppe3 = form.stellenGruppe3;
    // The tables can be filled without the parser's checks, so the lengths are tested again before
    // they are used as substring positions.
    if (finanzamt < 0 || finanzamt > 4 || gruppe2 < 0 || gruppe3 < 0 || gruppe2 + gruppe3 != 7) {
        return 1;
    }
    // With 3 office places, groups of 3 and 4, "/" as the first two separators and the other texts
    // empty, 9101012345678 becomes 101/123/45678: the office part is the end of the first four
    // digits, and the 0 at the fifth place is skipped.
    formatted = unescaped(form.vorspann) + steuernummer.substr(4 - finanzamt, finanzamt) +
                unescaped(form.trenner1) + steuernummer.substr(5, gruppe2) +
                unescaped(form.trenner2) + steuernummer.substr(5 + gruppe2, gruppe3) +
                unescaped(form.trenner3) + steuernummer.substr(12);
    return 0;
}

std::string ReferenceTables::getText(int id) {
    auto found = meldungen.find(id);
    return found == meldungen.end() ? "Meldung " + std::to_string(id) : found->second;
}

}  // namespace host
}  // namespace kelo
