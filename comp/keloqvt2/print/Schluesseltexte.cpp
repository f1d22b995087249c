// The key texts of BasicIteratorAttendant: legal forms and religious denominations.
#include <map>
#include <sstream>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/print/Attendants.h"
#include "util/StringUtil.h"

namespace kelo {
namespace print2 {

namespace {

// The shared answer of both lookups for a key without a text, so an unknown key still prints
// something readable.
const char* const SCHLUESSEL_UNBEKANNT = "Schlüssel unbekannt";

// Built once on the first call and then only read. The numbering has gaps, for example 17, 18, 30
// and 38; a key in a gap is simply not found, and getRechtsformText answers it with
// SCHLUESSEL_UNBEKANNT.
const std::map<int, const char*>& rechtsformen() {
    static const std::map<int, const char*> table = {
        {11, "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
        {12, "Sonstige(r) Einzelgewerbetreibende(r) (außer Hausgewerbetreibende oder gleichgestellte Person nach "
             "dem Heimarbeitergesetz)"},
        {13, "Land- oder Forstwirt"},
        {14, "Angehörige(r) der freien Berufe"},
        {15, "Sonstige selbstständig tätige Person"},
        {16, "Person mit Beteiligungen an gewerbl. Personengesellschaften"},
        {19, "Sonstige natürliche Person"},
        {20, "Atypische stille Gesellschaft"},
        {21, "Offene Handelsgesellschaft"},
        {22, "Kommanditgesellschaft"},
        {23, "GmbH u. Co. KG"},
        {24, "GmbH u. Co. OHG"},
        {25, "Aktiengesellschaft u. Co. KG"},
        {26, "Aktiengesellschaft u. Co. OHG"},
        {27, "Gesellschaft des bürgerlichen Rechts"},
        {28, "Europäische wirtschaftliche Interessenvereinigung"},
        {29, "Sonstige Personengesellschaft (z.B. Grundstücksgemeinschaft o.Ä.)"},
        {31, "Aktiengesellschaft"},
        {32, "Kommanditgesellschaft auf Aktien"},
        {33, "Kolonialgesellschaft"},
        {34, "Bergrechtliche Gewerkschaft"},
        {35, "Gesellschaft mit beschränkter Haftung"},
        {36, "Europäische Aktiengesellschaft"},
        {37, "Unternehmergesellschaft (haftungsbeschränkt)"},
        {39, "Sonstige Kapitalgesellschaft"},
        {41, "Kreditgenossenschaft, die Kredite ausschließlich an ihre Mitglieder gewährt"},
        {42, "Zentralkasse, die Kredite ausschließlich an ihre Mitglieder gewährt und sich auf genossenschaftl. "
             "Aufgaben beschränkt"},
        {43, "Landwirtschaftl. Nutzungs- oder Verwaltungsgenossenschaft"},
        {44, "Realgemeinde"},
        {45, "SCE Europäische Genossenschaft"},
        {49, "Andere Erwerbs- oder Wirtschaftsgenossenschaft"},
        {51, "Versicherungsverein auf Gegenseitigkeit"},
        {59, "Sonstige juristische Person des privaten Rechts"},
        {61, "Nichtrechtsfähiger Verein, Anstalt, Stiftung oder anderes Zweckvermögen"},
        {71, "Staatsbank"},
        {72, "Öffentliche oder unter Staatsaufsicht stehende Sparkasse"},
        {73, "Sonstige Kreditanstalt des öffentlichen Rechts"},
        {74, "Öffentl.-rechtl. Versorgungs-, Verkehrs- oder Hafenbetrieb"},
        {79, "Sonstiger Betrieb gewerblicher Art von jur. Personen des öffentlichen Rechts"},
        {81, "Gebietskörperschaft"},
        {82, "Öffentl.-rechtl. Religionsgemeinschaft"},
        {83, "Sonstige juristische Personen des öffentlichen Rechts"},
        {91, "Ausländische Körperschaft"},
        {92, "Ausländische Personengesellschaft"},
        {99, "Sonstige ausländische Rechtsform"},
    };
    return table;
}

// The texts of one religion key: from 2012 on, and before 2012 from the year vorAb on; null
// where the key has no text.
struct Religion {
    // Null for the keys "06", "08" and "09", which therefore have a text only for years before
    // 2012.
    const char* ab2012;
    // Null for the keys "25" to "29", which have a text only from 2012 on.
    const char* vor2012;
    // Looked at only for years before 2012. 0 sets no lower limit; the keys "20" to "23" start in
    // 2000 and "24" in 2006.
    int vorAb;
};

// Keys are compared as text with their leading zero, so "1" does not find the entry "01". "10" has
// no entry because getReligionText answers it before searching here; a row added for it would have
// no effect.
const std::map<std::string, Religion>& religionen() {
    static const std::map<std::string, Religion> table = {
        {"01", {"Evangelisch-lutherisch", "evangelisch-lutherisch", 0}},
        {"02", {"Evangelisch", "evangelisch", 0}},
        {"03", {"Römisch-katholisch", "römisch-katholisch", 0}},
        {"04", {"Altkatholisch", "altkatholisch", 0}},
        {"05", {"Evangelisch-reformiert", "evangelisch-reformiert", 0}},
        {"06", {nullptr, "evangelisch-uniert", 0}},
        {"07", {"Französisch-reformiert", "franz. reformiert", 0}},
        {"08", {nullptr, "israelitisch", 0}},
        {"09", {nullptr, "jüdisch", 0}},
        {"11", {"nicht kirchensteuerpflichtig", "keine Religion", 0}},
        {"12", {"Israelitische Religionsgemeinschaft Württemberg", "israelitisch-württembergisch", 0}},
        {"13", {"Freireligiöse Landesgemeinde Baden", "freireligiös - badisch", 0}},
        {"14", {"Freireligiöse Landesgemeinde Pfalz", "freireligiös - Pfalz", 0}},
        {"15", {"Freireligiöse Gemeinde Mainz", "freireligiös - Mainz", 0}},
        {"16", {"Freie Religionsgemeinschaft Alzey", "freie Religionsgemeinschaft Alzey", 0}},
        {"17", {"Freireligiöse Gemeinde Offenbach", "freireligiöse Gemeinde Offenbach", 0}},
        {"18", {"Jüdische Gemeinde Frankfurt (Hessen)", "israelitische Kultussteuer Frankfurt", 0}},
        {"19", {"Jüdische Gemeinden im Landesverband Hessen", "israelitische Kultussteuer Land Hessen", 0}},
        {"20", {"Evangelisch-reformierte Kirche Bückeburg", "evangelisch-reformierte Kirche Bückeburg", 2000}},
        {"21", {"Evangelisch-reformierte Kirche Stadthagen", "evangelisch-reformierte Kirche Stadthagen", 2000}},
        {"22", {"Evangelisch-reformierte Gemeinde Göttingen", "evangelisch-reformierte Gemeinde Göttingen", 2000}},
        {"23", {"Jüdische Gemeinde Hannover", "jüdische Gemeinde Hannover", 2000}},
        {"24", {"Jüdische Gemeinde Hamburg", "jüdische Gemeinde Hamburg", 2006}},
        {"25", {"Israelitische Religionsgemeinschaft Baden", nullptr, 0}},
        {"26", {"Landesverband der israelitischen Kultusgemeinden in Bayern", nullptr, 0}},
        {"27", {"Jüdische Kultusgemeinden Bad Kreuznach und Koblenz", nullptr, 0}},
        {"28", {"Israelitisch (Saarland)", nullptr, 0}},
        {"29", {"Nordrhein-Westfalen: Israelitisch (jüdisch)", nullptr, 0}},
    };
    return table;
}

// The field holding the free text of key "10": 20 above the religion field's number, for the
// fields 0100402, 0100410 to 0100421, 0101002 and 0101010 to 0101021; empty for any other.
std::string freieReligionFeld(const std::string& id) {
    // Requires the full seven-digit form, so "100402" without its leading zero is turned away
    // although its number would match below.
    if (id.size() != 7 || !kelo::util::isAllDigits(id)) {
        return std::string();
    }
    // The number loses the leading zero, and padLeft restores it: "0100402" becomes 100402, then
    // 100422, then "0100422". The ranges 100410 to 100421 and 101010 to 101021 lead to 100430 to
    // 100441 and 101030 to 101041, so no companion field is itself one of the religion fields.
    const int n = kelo::util::toIntOr(id, -1);
    const bool paar = n == 100402 || (n >= 100410 && n <= 100421) || n == 101002 || (n >= 101010 && n <= 101021);
    return paar ? kelo::util::padLeft(kelo::util::toString(n + 20), 7, '0') : std::string();
}

}  // namespace

// Turns the field's value into a number and looks it up in rechtsformen(): "35" gives
// "Gesellschaft mit beschränkter Haftung". Text that is not an integer is sorted out first. The
// fallback 0 given to the conversion is not a key of the table, so it too ends in
// SCHLUESSEL_UNBEKANNT; keep 0 unassigned.
std::string BasicIteratorAttendant::getRechtsformText(const BaseIntrusivePtr<DataField>& field) {
    const std::string& key = field->getWert();
    if (!kelo::util::isInteger(key)) {
        return SCHLUESSEL_UNBEKANNT;
    }
    const auto found = rechtsformen().find(kelo::util::toIntOr(key, 0));
    return found != rechtsformen().end() ? found->second : SCHLUESSEL_UNBEKANNT;
}

// Picks the text by key and year. Key "10" takes its text from a companion field in the data set,
// the other keys from religionen(). The year decides between two wordings, with 2012 as the
// boundary.
std::string BasicIteratorAttendant::getReligionText(FormatState* state, const BaseIntrusivePtr<DataField>& field,
                                                    int year) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    // Without the data set service the result is empty for every key, even those the table could
    // answer, and not SCHLUESSEL_UNBEKANNT.
    if (!findDataSetService(state, service)) {
        return std::string();
    }
    const std::string& key = field->getWert();
    // A copy, because a path is cut down to its last part: "A/B/0100402" becomes "0100402", the
    // form freieReligionFeld checks for. An identifier without a slash stays as it is.
    std::string id = field->getKennung();
    const std::size_t slash = id.rfind('/');
    if (slash != std::string::npos) {
        id = id.substr(slash + 1);
    }
    std::ostringstream line = kelo::qvt2::newLogStream();
    line << "Veranlagerungszeitraum fuer Religion: " << year;
    kelo::qvt2::writeLog(1, line.str());
    const std::string companion = freieReligionFeld(id);
    kelo::qvt2::writeLog(1, "Religionskey wird ersetzt");
    const bool ab2012 = year >= 2012;
    if (key == "10") {
        kelo::qvt2::writeLog(1, "freieReligionField gelesen.");
        BaseIntrusivePtr<DataField> frei;
        // The order of the tests matters: the service is asked only when there is a companion
        // name, and the pointer is used only once it is known to be set. A companion that is found
        // wins even when its value is empty; the general word below is for the case that none is
        // found.
        if (!companion.empty() && service->getDataField(companion, frei) && frei) {
            return frei->getWert();
        }
        return ab2012 ? "Sonstige" : "sonstige";
    }
    const auto found = religionen().find(key);
    if (found == religionen().end()) {
        return SCHLUESSEL_UNBEKANNT;
    }
    const Religion& r = found->second;
    // Key "24" shows the three cases: 2005 lies before vorAb 2006 and gives null, 2006 to 2011
    // give "jüdische Gemeinde Hamburg", and 2012 onwards gives "Jüdische Gemeinde Hamburg". Key
    // "06" gives null from 2012 on, key "25" before 2012.
    const char* text = ab2012 ? r.ab2012 : (year >= r.vorAb ? r.vor2012 : nullptr);
    // The null test has to stay, since building a std::string from a null pointer is undefined
    // behaviour.
    return text != nullptr ? text : SCHLUESSEL_UNBEKANNT;
}

}  // namespace print2
}  // namespace kelo
