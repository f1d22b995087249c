/*
 * Reads, completes and writes dates by patterns such as "dd.MM.yyyy". The completion functions
 * extend text and pattern together, so that leseDatumTeile can read the result into pairs of
 * letter and number; it takes a fixed-width path where the pattern allows it and a cached regular
 * expression otherwise. From these pairs parseDatumStreng judges the values itself, while
 * parseDatum leaves that to the calendar type. istDatumGueltig stands apart and reads digits by
 * their position in the pattern. The only state that changes at run time is the atomic source of
 * the current year.
 */
#include "rules/formats/DatumMuster.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>

#include "rules/StringUtil.h"
#include "rules/formats/Regex.h"
#include "util/KeloDate.h"
#include "util/StringUtil.h"

namespace tarvekrules_35_0 {

const DatumTeil DatumTeil::Jahr('y', "0000");
const DatumTeil DatumTeil::Monat('M', "00");
const DatumTeil DatumTeil::Tag('d', "00");

const std::string JAHR_MUSTER("yyyy");
const std::string TEXT_X("X");

const DatumBereichsGrenze DatumBereichsGrenze::Anfang(0);
const DatumBereichsGrenze DatumBereichsGrenze::Ende(1);

DatumTeil::DatumTeil(char z, const std::string& unbekannt) : zeichen(z), unbekanntText(unbekannt) {}

DatumMitMuster::DatumMitMuster(const std::string& t, const std::string& m) : text(t), muster(m) {}

DatumBereichsGrenze::DatumBereichsGrenze(std::int32_t w) : wert(w) {}

std::string DatumBereichsGrenze::getMonatText() const { return wert == 0 ? "01" : "12"; }

const DatumBereichsGrenze& DatumBereichsGrenze::waehle(bool anfang) {
    return anfang ? Anfang : Ende;
}

namespace {

std::string zahlText(long zahl) { return std::to_string(zahl); }

std::string zweistellig(unsigned zahl) {
    return zahl < 10 ? "0" + std::to_string(zahl) : std::to_string(zahl);
}

// A year that is not known counts as a common year. Year 0 (also what a pattern without a
// year reads) is divisible by 400, so its February has 29 days.
int monatsLaenge(int monat, int jahr, bool jahrBekannt) {
    // Year 1 serves as the common year, so February ends on the 28th here.
    if (!jahrBekannt) {
        return kelo::util::monthLength(monat, 1);
    }
    return kelo::util::monthLength(monat, jahr == 0 ? 2000 : jahr);
}

// An empty piece is no number; std::stoi and std::stoul, which run after this test, would throw on
// it.
bool nurZiffern(const std::string& text) { return !text.empty() && kelo::util::isAllDigits(text); }

std::int32_t lokalesJahr() {
    return static_cast<std::int32_t>(boost::gregorian::day_clock::local_day().year());
}

// Null means that aktuellesJahr asks the local clock.
std::atomic<JahresQuelle> jahresQuelle(nullptr);

}  // namespace

// Gives "." for "dd.MM.yyyy" and an empty string for "yyyyMMdd"; the callers append or compare the
// result, so an empty one adds nothing.
std::string trennerAusMuster(const std::string& muster) {
    for (char c : muster) {
        if (c != 'y' && c != 'd' && c != 'M') {
            return std::string(1, c);
        }
    }
    return std::string();
}

bool enthaeltTeil(const DatumTeil& teil, const std::string& muster) {
    return muster.find(teil.getZeichen()) != std::string::npos;
}

std::string kuerzeMuster(const std::string& muster) {
    return StringUtil::replaceAll(StringUtil::replaceAll(muster, "dd", "d"), "MM", "M");
}

std::string erweitereMuster(const std::string& muster) {
    std::string ergebnis = muster;
    // The test keeps an existing "dd" from growing to "dddd"; "d.MM" becomes "dd.MM".
    if (ergebnis.find("dd") == std::string::npos) {
        ergebnis = StringUtil::replaceAll(ergebnis, "d", "dd");
    }
    if (ergebnis.find("MM") == std::string::npos) {
        ergebnis = StringUtil::replaceAll(ergebnis, "M", "MM");
    }
    return ergebnis;
}

std::string tagMuster(bool kurz) { return kurz ? "d" : "dd"; }

std::string monatMuster(bool kurz) { return kurz ? "M" : "MM"; }

bool hatTagUndMonatOhneJahr(const std::string& muster) {
    return muster.find('d') != std::string::npos && muster.find('M') != std::string::npos &&
           muster.find('y') == std::string::npos;
}

void ergaenzeJahr(DatumMitMuster& dm, std::int32_t jahr) {
    if (dm.muster.find('y') != std::string::npos) {
        return;
    }
    const std::string s = trennerAusMuster(dm.muster);
    // "24.12" under "dd.MM" with 2023 becomes "24.12.2023" under "dd.MM.yyyy". Only the pattern is
    // asked for a closing separator, so a text under "dd.MM." must already end with one;
    // gleicheSchlussTrennerAn sees to that.
    if (!StringUtil::endsWith(dm.muster, s)) {
        dm.muster += s;
        dm.text += s;
    }
    dm.muster += JAHR_MUSTER;
    dm.text += zahlText(jahr);
}

void gleicheSchlussTrennerAn(DatumMitMuster& dm) {
    const std::string s = trennerAusMuster(dm.muster);
    const bool textEndet = StringUtil::endsWith(dm.text, s);
    const bool musterEndet = StringUtil::endsWith(dm.muster, s);
    // The side that lacks the separator gets it and nothing is removed: "24.12." turns "dd.MM"
    // into "dd.MM.", and "dd.MM." turns "24.12" into "24.12.".
    if (textEndet && !musterEndet) {
        dm.muster += s;
    } else if (!textEndet && musterEndet) {
        dm.text += s;
    }
}

void ergaenzeMonatUndTag(DatumMitMuster& dm, const DatumBereichsGrenze& grenze) {
    const std::string s = trennerAusMuster(dm.muster);
    // The month goes in before the day because the last day depends on it. "2023" under "yyyy" has
    // no separator and becomes "122023" and then "31122023" for the end, "01012023" for the start.
    if (dm.muster.find('M') == std::string::npos) {
        dm.muster = "MM" + s + dm.muster;
        dm.text = grenze.getMonatText() + s + dm.text;
    }
    if (dm.muster.find('d') == std::string::npos) {
        dm.muster = "dd" + s + dm.muster;
        std::string tag = "01";
        if (grenze.getWert() != DatumBereichsGrenze::Anfang.getWert()) {
            // The month's last day is found by parsing its first: "02.2024" is read as
            // "01.02.2024", whose month ends on the 29th. The pattern already has its "dd" here,
            // so both sides fit. If the pattern has no year, 1970 applies and February ends on the
            // 28th.
            const boost::gregorian::date erster = parseDatum(DatumMitMuster("01" + s + dm.text, dm.muster));
            tag = zahlText(erster.end_of_month().day());
        }
        dm.text = tag + s + dm.text;
    }
}

void ergaenzeDatum(DatumMitMuster& dm, const std::string& muster, bool schlussTrenner,
                   std::int32_t jahr) {
    // This has to precede ergaenzeJahr, which relies on text and pattern agreeing about the
    // closing separator.
    if (schlussTrenner) {
        gleicheSchlussTrennerAn(dm);
    }
    // The pattern passed in decides whether a year is due, not the one in dm; ergaenzeJahr still
    // leaves dm alone if its own pattern has a year.
    if (hatTagUndMonatOhneJahr(muster)) {
        ergaenzeJahr(dm, jahr);
    }
}

namespace {

// The pattern letters in the order they occur, into teile (room for three); their number.
std::size_t datumTeileVon(const std::string& muster, char teile[3]) {
    if (muster == JAHR_MUSTER) {
        teile[0] = 'y';
        return 1;
    }
    std::pair<std::string::size_type, char> gefunden[3];
    std::size_t n = 0;
    std::string::size_type pos = muster.find("dd");
    if (pos == std::string::npos) {
        pos = muster.find('d');
    }
    if (pos != std::string::npos) {
        gefunden[n++] = {pos, 'd'};
    }
    pos = muster.find("MM");
    if (pos == std::string::npos) {
        pos = muster.find('M');
    }
    if (pos != std::string::npos) {
        gefunden[n++] = {pos, 'M'};
    }
    // Only four letters count as a year here, so "yy" yields no part.
    pos = muster.find(JAHR_MUSTER);
    if (pos != std::string::npos) {
        gefunden[n++] = {pos, 'y'};
    }
    // Parts are found as day, month, year but needed by position: "yyyy-MM-dd" comes out as y, M,
    // d. leseDatumTeile pairs numbers with letters by this order.
    std::sort(gefunden, gefunden + n);
    for (std::size_t i = 0; i < n; ++i) {
        teile[i] = gefunden[i].second;
    }
    return n;
}

}  // namespace

std::vector<char> datumPartsList(const std::string& muster) {
    char teile[3];
    const std::size_t n = datumTeileVon(muster, teile);
    return std::vector<char>(teile, teile + n);
}

std::string musterAlsRegex(const std::string& muster) {
    std::string regex = muster;
    const std::string s = trennerAusMuster(muster);
    // The separator is replaced first because the groups inserted below contain characters such as
    // "-" themselves; replacing "-" later would break "[0-1]". Any character is accepted in its
    // place, and leseDatumTeile then judges what was found there.
    if (!s.empty()) {
        regex = StringUtil::replaceAll(regex, s, "(.)");
    }
    // The double letters go before the single ones, otherwise "MM" would turn into two groups.
    // "d.M.yyyy" becomes "([0-3]?[0-9])(.)([0-1]?[0-9])(.)([0-9]{4})".
    regex = StringUtil::replaceAll(regex, "MM", "([0-1][0-9])");
    regex = StringUtil::replaceAll(regex, "M", "([0-1]?[0-9])");
    regex = StringUtil::replaceAll(regex, "dd", "([0-3][0-9])");
    regex = StringUtil::replaceAll(regex, "d", "([0-3]?[0-9])");
    regex = StringUtil::replaceAll(regex, JAHR_MUSTER, "([0-9]{4})");
    return regex;
}

namespace {

// One position of a pattern made only of "dd", "MM", "yyyy" and one separator character:
// a digit within [0, hoechste] or, for hoechste < 0, the separator.
struct FesteStelle {
    int hoechste;
    // Set on the first digit of a number and on separators. It ends the number before it, which is
    // what splits "ddMM" into two numbers without a separator.
    bool beginntZahl;
};

// The longest pattern read without the regular expression; longer ones take it (it reads
// them the same way).
const std::size_t MAX_FESTE_STELLEN = 24;

// The positions of such a pattern (one per pattern character, into room for
// MAX_FESTE_STELLEN), or false for any other pattern (those keep the regular expression,
// whose optional digits need backtracking).
bool festeStellen(const std::string& muster, char trenner, FesteStelle* stellen) {
    // Each pattern character fills one slot, so this limit also keeps the writes below inside the
    // caller's array.
    if (muster.size() > MAX_FESTE_STELLEN) {
        return false;
    }
    std::size_t n = 0;
    for (std::size_t i = 0; i < muster.size();) {
        const char c = muster[i];
        std::size_t laenge = 0;
        // The highest first digit, as in the regular expression's groups: 3 for a day, 1 for a
        // month, 9 for a year. A day of 39 therefore still fits here and is refused later, when
        // the values are judged.
        int erste = 9;
        if (c == 'd') {
            laenge = 2;
            erste = 3;
        } else if (c == 'M') {
            laenge = 2;
            erste = 1;
        } else if (c == 'y') {
            laenge = 4;
        } else if (c == trenner) {
            stellen[n++] = {-1, true};
            ++i;
            continue;
        } else {
            return false;
        }
        // The run of letters must have exactly the expected length. A pattern that ends too early,
        // another letter inside the run, or a longer run such as "ddd" all go to the regular
        // expression, as does a single "d" or "M".
        if (i + laenge > muster.size() || muster.find_first_not_of(c, i) < i + laenge ||
            (i + laenge < muster.size() && muster[i + laenge] == c)) {
            return false;
        }
        stellen[n++] = {erste, true};
        for (std::size_t k = 1; k < laenge; ++k) {
            stellen[n++] = {9, false};
        }
        i += laenge;
    }
    return true;
}

// What the regular expression of a fixed-width pattern reads, without running it: the
// same numbers, the same empty result for a text that does not fit, the same error for a
// foreign separator. False when the text needs the regular expression (a byte outside
// printable ASCII, which the expression reads as a code point or a line end).
// s is the pattern's separator (trennerAusMuster: one character or none). zahlen has room for
// MAX_FESTE_STELLEN numbers; anzahl is how many were read.
bool leseFesteDatumTeile(const std::string& text, const std::string& muster, const std::string& s,
                         std::uint16_t* zahlen, std::size_t& anzahl, bool& passt) {
    FesteStelle stellen[MAX_FESTE_STELLEN];
    // Without a separator the pattern holds letters only, and no position is a separator.
    if (!festeStellen(muster, s.empty() ? '\0' : s[0], stellen)) {
        return false;
    }
    // This runs before the length test because a character of several bytes counts as one for the
    // expression but lengthens the text here.
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            return false;
        }
    }
    // From here on the answer is final: true with passt unset means that the text does not fit,
    // and the regular expression is not asked again.
    passt = false;
    anzahl = 0;
    if (text.size() != muster.size()) {
        return true;
    }
    // All digit positions are checked before any separator, so a foreign separator raises its
    // error only in a text whose digits fit. The regular expression has the same order: match
    // first, then look at the groups.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (stellen[i].hoechste >= 0 && (text[i] < '0' || text[i] > '0' + stellen[i].hoechste)) {
            return true;
        }
    }
    passt = true;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (stellen[i].hoechste < 0) {
            ++i;
            if (c == s[0]) {
                continue;
            }
            // A digit in a separator's place counts as a number of its own. "24.1252023" under
            // "dd.MM.yyyy" gives 24, 12, 5 and 2023, and leseDatumTeile refuses four numbers for
            // three parts.
            if (c >= '0' && c <= '9') {
                zahlen[anzahl++] = static_cast<std::uint16_t>(c - '0');
            } else {
                throw std::runtime_error("Unbekanntes Zeichen im Datums-string entdeckt");
            }
            continue;
        }
        // At most four digits are gathered, so the value stays within 9999 and fits the 16-bit
        // result.
        unsigned zahl = 0;
        do {
            zahl = zahl * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
        } while (i < text.size() && !stellen[i].beginntZahl);
        zahlen[anzahl++] = static_cast<std::uint16_t>(zahl);
    }
    return true;
}

}  // namespace

DatumTeile leseDatumTeile(const std::string& text, const std::string& muster) {
    char teileFeld[3];
    const std::size_t anzahlTeile = datumTeileVon(muster, teileFeld);
    DatumTeile ergebnis;
    if (anzahlTeile == 0) {
        return ergebnis;
    }
    // On the stack: a date is read for every date value of the formal check.
    std::uint16_t festeZahlen[MAX_FESTE_STELLEN];
    std::size_t anzahlZahlen = 0;
    bool passt = false;
    if (leseFesteDatumTeile(text, muster, trennerAusMuster(muster), festeZahlen, anzahlZahlen, passt)) {
        // Numbers and letters are paired by index, so a differing count would attach values to the
        // wrong parts; the result stays empty instead.
        if (passt && anzahlZahlen == anzahlTeile) {
            ergebnis.reserve(anzahlTeile);
            for (std::size_t i = 0; i < anzahlTeile; ++i) {
                ergebnis.emplace_back(teileFeld[i], festeZahlen[i]);
            }
        }
        return ergebnis;
    }
    RegexMatcher matcher(*RegexCache::get(musterAlsRegex(muster), true), text);
    std::vector<std::uint16_t> zahlen;
    if (matcher.matchesFully()) {
        const std::string s = trennerAusMuster(muster);
        for (unsigned i = 1; i < matcher.groupCount(); ++i) {
            const std::string gruppe = matcher.group(i);
            if (!s.empty() && gruppe == s) {
                continue;
            }
            // Digits are accepted from any group, also one in a separator's place; the count below
            // then no longer agrees.
            if (nurZiffern(gruppe)) {
                zahlen.push_back(static_cast<std::uint16_t>(std::stoul(gruppe)));
            } else if (!s.empty()) {
                throw std::runtime_error("Unbekanntes Zeichen im Datums-string entdeckt");
            }
        }
    }
    if (!zahlen.empty() && zahlen.size() == anzahlTeile) {
        for (std::size_t i = 0; i < anzahlTeile; ++i) {
            ergebnis.emplace_back(teileFeld[i], zahlen[i]);
        }
    }
    return ergebnis;
}

// False covers texts that do not fit, but the std::runtime_error for a foreign separator passes
// through, so callers must be ready to catch it.
bool istFormatGueltig(const DatumMitMuster& dm) { return !leseDatumTeile(dm.text, dm.muster).empty(); }

namespace {

// Parts that the pattern lacks keep the defaults, together 1 January 1970. The flags tell
// sindGueltig which values were really read.
struct Bestandteile {
    int tag = 1;
    int monat = 1;
    int jahr = 1970;
    bool tagGegeben = false;
    bool monatGegeben = false;
    bool jahrGegeben = false;
};

Bestandteile bestandteile(const DatumTeile& teile) {
    Bestandteile b;
    for (const auto& teil : teile) {
        if (teil.first == 'd') {
            b.tag = teil.second;
            b.tagGegeben = true;
        } else if (teil.first == 'M') {
            b.monat = teil.second;
            b.monatGegeben = true;
        } else if (teil.first == 'y') {
            b.jahr = teil.second;
            b.jahrGegeben = true;
        }
    }
    return b;
}

bool sindGueltig(const Bestandteile& b) {
    // The month is checked before the day so that monatsLaenge is asked only about months 1 to 12.
    if (b.monatGegeben && (b.monat < 1 || b.monat > 12)) {
        return false;
    }
    if (b.tagGegeben) {
        // Without a month the day is held against the longest month.
        const int laenge = b.monatGegeben ? monatsLaenge(b.monat, b.jahr, b.jahrGegeben) : 31;
        if (b.tag < 1 || b.tag > laenge) {
            return false;
        }
    }
    // These are the bounds of the Boost calendar. Checking them here keeps its std::out_of_range
    // errors out of parseDatumStreng, whose callers catch std::runtime_error only.
    if (b.jahrGegeben && (b.jahr < 1400 || b.jahr > 9999)) {
        return false;
    }
    return true;
}

boost::gregorian::date alsDatum(const Bestandteile& b) {
    return boost::gregorian::date(static_cast<unsigned short>(b.jahr),
                                  static_cast<unsigned short>(b.monat),
                                  static_cast<unsigned short>(b.tag));
}

}  // namespace

boost::gregorian::date parseDatumStreng(const DatumMitMuster& dm) {
    const DatumTeile teile = leseDatumTeile(dm.text, dm.muster);
    if (teile.empty()) {
        throw std::runtime_error(
            "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.");
    }
    const Bestandteile b = bestandteile(teile);
    // Refuses dates that fit the pattern but do not exist, such as 31.04.2023 or 29.02.2023.
    if (!sindGueltig(b)) {
        throw std::runtime_error(
            "ParserFehler - Die einzelnen Werte fuer Tag, Monat und Jahr sind ungueltig.");
    }
    return alsDatum(b);
}

// A text that does not fit yields no parts and therefore the default date, not an error. Where a
// misfit must be noticed, parseDatumStreng is the one to call.
boost::gregorian::date parseDatum(const DatumMitMuster& dm) {
    return alsDatum(bestandteile(leseDatumTeile(dm.text, dm.muster)));
}

std::string formatiereDatum(const boost::gregorian::date& datum, const std::string& muster) {
    const std::vector<char> teile = datumPartsList(muster);
    const std::string s = trennerAusMuster(muster);
    const boost::gregorian::date::ymd_type ymd = datum.year_month_day();
    std::string ergebnis;
    // Without any known part the date is written as day, month and year without leading zeros.
    if (teile.empty()) {
        ergebnis = std::to_string(ymd.day.as_number()) + s + std::to_string(ymd.month.as_number()) +
                   s + std::to_string(static_cast<int>(ymd.year));
    } else {
        for (std::size_t i = 0; i < teile.size(); ++i) {
            if (i > 0) {
                ergebnis += s;
            }
            // Day and month get two digits even for "d" and "M": 5 March 2024 under "d.M.yyyy"
            // gives "05.03.2024".
            if (teile[i] == 'd') {
                ergebnis += zweistellig(ymd.day.as_number());
            } else if (teile[i] == 'M') {
                ergebnis += zweistellig(ymd.month.as_number());
            } else {
                ergebnis += std::to_string(static_cast<int>(ymd.year));
            }
        }
    }
    // The loop puts separators only between parts, so the closing one of "dd.MM." is added here.
    if (!s.empty() && StringUtil::endsWith(muster, s)) {
        ergebnis += s;
    }
    return ergebnis;
}

boost::gregorian::date parseTeilDatum(DatumMitMuster dm, const DatumBereichsGrenze& grenze,
                                      std::int32_t jahr) {
    try {
        // The year comes first because February's last day depends on it: "02" under "MM" with
        // 2024 becomes "022024" and, for the end, "29022024". dm is a copy, so the caller's text
        // and pattern stay as they are.
        ergaenzeJahr(dm, jahr);
        ergaenzeMonatUndTag(dm, grenze);
        return parseDatum(dm);
    } catch (const std::exception&) {
        return boost::gregorian::date(boost::date_time::not_a_date_time);
    }
}

boost::gregorian::date parseDatumMitJahr(DatumMitMuster dm, std::int32_t jahr) {
    // The handler takes std::exception because two unrelated kinds can arrive: std::runtime_error
    // for a foreign separator and the calendar's std::out_of_range.
    try {
        ergaenzeJahr(dm, jahr);
        return parseDatum(dm);
    } catch (const std::exception&) {
        return boost::gregorian::date(boost::date_time::not_a_date_time);
    }
}

namespace {

// Reads the piece at the pattern's position; false when it is no number.
bool leseStelle(const std::string& text, std::string::size_type pos, std::string::size_type laenge,
                int& zahl) {
    const std::string stueck = text.substr(pos, laenge);
    if (!nurZiffern(stueck)) {
        return false;
    }
    zahl = std::stoi(stueck);
    return true;
}

}  // namespace

bool istDatumGueltig(const std::string& text, const std::string& muster) {
    // Equal lengths make each position found in the pattern valid in the text, so substr in
    // leseStelle cannot throw.
    if (text.size() != muster.size()) {
        return false;
    }
    const std::string::size_type tagPos = muster.find("dd");
    const std::string::size_type monatPos = muster.find("MM");
    std::string::size_type jahrPos = muster.find(JAHR_MUSTER);
    std::string::size_type jahrLaenge = 4;
    if (jahrPos == std::string::npos) {
        jahrPos = muster.find("yy");
        jahrLaenge = 2;
    }
    if (tagPos == std::string::npos && monatPos == std::string::npos &&
        jahrPos == std::string::npos) {
        return false;
    }
    int tag = 0;
    int monat = 0;
    int jahr = 0;
    if (tagPos != std::string::npos && !leseStelle(text, tagPos, 2, tag)) {
        return false;
    }
    if (monatPos != std::string::npos && !leseStelle(text, monatPos, 2, monat)) {
        return false;
    }
    if (jahrPos != std::string::npos) {
        if (!leseStelle(text, jahrPos, jahrLaenge, jahr)) {
            return false;
        }
        // Two digits mean the latest such year that is not in the future. If the current year is
        // 2024, "24" gives 2024, while "25" first gives 2025 and then 1925.
        if (jahrLaenge == 2) {
            const int jetzt = aktuellesJahr();
            jahr += (jetzt / 100) * 100;
            if (jahr > jetzt) {
                jahr -= 100;
            }
        }
    }
    if (monatPos != std::string::npos && (monat < 1 || monat > 12)) {
        return false;
    }
    // Without a day, a month in range is enough; the year only had to consist of digits.
    if (tagPos == std::string::npos) {
        return true;
    }
    // A day without a month is refused here, whereas sindGueltig accepts it up to 31.
    if (monatPos == std::string::npos) {
        return false;
    }
    // A pattern without a year leaves jahr at 0, which monatsLaenge treats as a leap year, so
    // "2902" under "ddMM" passes.
    return tag >= 1 && tag <= monatsLaenge(monat, jahr, true);
}

std::int32_t aktuellesJahr() {
    // The pointer is loaded once, so a concurrent setzeJahresQuelle cannot make it null between
    // the test and the call.
    const JahresQuelle quelle = jahresQuelle.load();
    return quelle != nullptr ? quelle() : lokalesJahr();
}

JahresQuelle setzeJahresQuelle(JahresQuelle quelle) { return jahresQuelle.exchange(quelle); }

}  // namespace tarvekrules_35_0
