/*
 * Turns a field's stored text into the text for the form and, on request, a second text that can
 * differ from it, such as bare digits beside a punctuated date. FormatterRegistry maps a format
 * name to a shared formatter; the caller fills a FieldContext and calls format, which reads the
 * field and, for some formats, the assessment period, the variable store or the print-data view.
 * Numbers pass through text steps in a fixed order: decimal point to comma, cent form where two
 * decimals are set, then grouping. Values that no rule covers come back unchanged.
 */
#include "comp/keloqvt2/print/Formatter.h"

#include "comp/keloqvt2/DefdatenSteuernummerImpl.h"
#include "comp/keloqvt2/FunctionTrace.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace kelo {
namespace print2 {
namespace businesslogic {
namespace formatter {

namespace {

const std::string AREA_FORMAT = "ha/a/m";
const std::string YEAR_FORMAT = "JJJJ";
const std::string TRUE_TEXT = "true";
const std::string FALSE_TEXT = "false";
const std::string EUN_PREFIX = "/EUn/";

// compare clips the range to the length of text, so a text shorter than the prefix is simply
// unequal.
bool beginsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Accepts null, so a formatter can hand over its second text without testing the pointer.
void setSecond(std::string* second, const std::string& value) {
    if (second != nullptr) {
        *second = value;
    }
}

}  // namespace

FieldContext::FieldContext(DataField* field) : field_(field) {}

FieldContext::~FieldContext() { field_ = nullptr; }

Formatter::~Formatter() {}

// Cuts from the right: two digits, two digits, the rest. Padding to five characters leaves at
// least one for the front part and keeps l - 4 from wrapping, so an empty value gives "0/00/00"
// and "1234567" gives "123/45/67".
std::string flaechenForm(const std::string& value) {
    const std::string t = kelo::util::padLeft(value, 5, '0');
    const std::size_t l = t.size();
    return t.substr(0, l - 4) + "/" + t.substr(l - 4, 2) + "/" + t.substr(l - 2, 2);
}

// Needs a decimal point already turned into a comma: "1234.5" would be taken for cents and come
// out as "1234,.5".
std::string centForm(const std::string& value) {
    // A sign stays in front of the digits it belongs to.
    std::string sign;
    std::string s = value;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        sign = s.substr(0, 1);
        s.erase(0, 1);
    }
    const std::string::size_type comma = s.find(',');
    if (comma != std::string::npos) {
        // Already a decimal text: fewer than two decimals are padded, more are left as given.
        std::string integer = s.substr(0, comma);
        std::string decimals = s.substr(comma + 1);
        // ",5" becomes "0,50".
        if (integer.empty()) {
            integer = "0";
        }
        // The test also protects the unsigned subtraction, which would wrap for three or more
        // decimals.
        if (decimals.size() < 2) {
            decimals.append(2 - decimals.size(), '0');
        }
        return sign + integer + "," + decimals;
    }
    // Without a comma the value counts cents.
    const std::size_t l = kelo::util::lengthUtf8(s);
    // A lone sign ends here too: "-" gives "-0,00".
    if (l == 0) {
        return sign + "0,00";
    }
    if (l == 1) {
        return sign + "0,0" + s;
    }
    if (l == 2) {
        return sign + "0," + s;
    }
    // From three digits on the last two are the cents: "12345" gives "123,45".
    return sign + kelo::util::leftUtf8(s, l - 2) + "," + kelo::util::rightUtf8(s, 2);
}

std::string gruppiert(const std::string& value) {
    std::string s = value;
    char sign = 0;
    // The sign is taken off before counting; left in, it would count as a digit place and "-123"
    // would become "-.123".
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        sign = s[0];
        s.erase(0, 1);
    }
    if (kelo::util::lengthUtf8(s) >= 3) {
        const std::string r = kelo::util::reverseUtf8(s);
        std::string acc;
        std::string::size_type i = 0;
        const std::string::size_type comma = r.find(',');
        // The reversed decimals and their comma are copied first, so that counting starts at the
        // units digit. "1234567,89" reversed is "98,7654321"; acc starts as "98,", grows to
        // "98,765.432.1" and is turned back into "1.234.567,89".
        if (comma != std::string::npos) {
            acc = r.substr(0, comma + 1);
            i = comma + 1;
        }
        for (std::size_t k = 0; i < r.size(); ++k, ++i) {
            // The separator goes in only when a further digit follows a full group, so "123" stays
            // as it is.
            if (k > 0 && k % 3 == 0) {
                acc += '.';
            }
            acc += r[i];
        }
        s = kelo::util::reverseUtf8(acc);
    }
    if (sign != 0) {
        s.insert(s.begin(), sign);
    }
    return s;
}

std::string DefaultFormatter::format(const FieldContext& context, std::string* second) const {
    const std::string& value = context.getField()->getWert();
    setSecond(second, value);
    return value;
}

std::string ZahlFormatter::format(const FieldContext& context, std::string* second) const {
    const DataField& field = *context.getField();
    const std::string& value = field.getWert();
    // Areas are handled ahead of the empty check below, so an empty area prints as "0/00/00".
    if (field.getFormat() == AREA_FORMAT) {
        const std::string result = flaechenForm(value);
        setSecond(second, result);
        return result;
    }
    // Grouping would turn "2018" into "2.018". The second text is not written here and stays as
    // the caller passed it.
    if (field.getFormat() == YEAR_FORMAT) {
        return value;
    }
    // An empty value prints empty: there is nothing to group, and no amount to invent.
    if (value.empty()) {
        setSecond(second, value);
        return value;
    }
    // The point must go before grouping adds its own. With two decimal places "1234.5" runs
    // through "1234,5" and "1234,50" to "1.234,50", while "123456" counts as cents and gives
    // "1.234,56"; with another setting it gives "123.456".
    std::string s = kelo::util::replaceAll(value, ".", ",");
    if (field.getNachkommastellen() == 2) {
        s = centForm(s);
    }
    s = gruppiert(s);
    setSecond(second, s);
    return s;
}

// Only "true" is translated, and only under the prefix; "false" is printed as stored.
std::string JaFormatter::format(const FieldContext& context, std::string* second) const {
    const DataField& field = *context.getField();
    std::string result = field.getWert();
    if (beginsWith(field.getKennung(), EUN_PREFIX) && result == TRUE_TEXT) {
        result = "ja";
    }
    setSecond(second, result);
    return result;
}

std::string JaNeinFormatter::format(const FieldContext& context, std::string* second) const {
    const DataField& field = *context.getField();
    std::string result = field.getWert();
    const std::string& k = field.getKennung();
    // These two fields are matched by their whole Kennung and get capitalised words, unlike the
    // prefix group below. For other fields "true" and "false" pass unchanged.
    if (k == "/ZMDO/Allgemeine_Daten/widerruf" || k == "/ZMDO/Allgemeine_Daten/anzeige") {
        if (result == TRUE_TEXT) {
            result = "Ja";
        } else if (result == FALSE_TEXT) {
            result = "Nein";
        }
    } else if (beginsWith(k, EUN_PREFIX)) {
        if (result == TRUE_TEXT) {
            result = "ja";
        } else if (result == FALSE_TEXT) {
            result = "nein";
        }
    }
    setSecond(second, result);
    return result;
}

std::string DatumFormatter::format(const FieldContext& context, std::string* second) const {
    const DataField& field = *context.getField();
    const std::string& value = field.getWert();
    const std::string& vz = context.getVeranlagungszeitraum();
    const std::string& f = field.getDatumsformat();
    std::string result = value;
    std::string s2;
    // The period supplies the year: "03" in 2018 gives "03.2018" for both texts.
    if (f == "MM") {
        result = value + "." + vz;
        s2 = result;
    } else if (f == "TT.MM.") {
        // The second text is taken from the value without the year: "24.12." in 2018 prints
        // "24.12.2018" and gives "2412".
        s2 = kelo::qvt2::digitsOnly(value);
        result = value + vz;
    } else if (f == "JJJJMMTT") {
        // Reorders by position, "20181224" to "24.12.2018"; s2 stays empty in this branch.
        result = value.substr(6, 2) + "." + value.substr(4, 2) + "." + value.substr(0, 4);
    } else {
        s2 = kelo::qvt2::digitsOnly(value);
    }
    setSecond(second, s2);
    return result;
}

std::string DatumBereichFormatter::format(const FieldContext& context, std::string* second) const {
    const DataField& field = *context.getField();
    const std::string& value = field.getWert();
    // The printed text is the value itself in every case; the work below serves the second text
    // alone.
    if (second == nullptr) {
        return value;
    }
    const std::string tail = kelo::util::rightUtf8(field.getKennung(), 8);
    const std::string& vz = context.getVeranlagungszeitraum();
    // 21 characters fit two full dates and one separator, as in "01.05.2017-31.03.2018"; the digit
    // count below confirms it.
    if (kelo::util::lengthUtf8(value) == 21 &&
        (tail == "/0500703" || tail == "/0501903" || tail == "/0503903")) {
        const std::string d = kelo::qvt2::digitsOnly(value);
        if (d.size() == 16) {
            const std::string y1 = d.substr(4, 4);
            const std::string y2 = d.substr(12, 4);
            std::string dm1 = d.substr(0, 4);
            std::string dm2 = d.substr(8, 4);
            // Clips the range to the assessment year. For 2018, "01.05.2017-31.03.2018" starts too
            // early, so dm1 becomes "0101" and the result is "01013103"; a range wholly before or
            // after the year gives "keinWert". Comparing the years as text works because they have
            // four digits each.
            if ((y1 < vz && y2 < vz) || (y1 > vz && y2 > vz)) {
                *second = "keinWert";
            } else {
                if (y1 < vz) {
                    dm1 = "0101";
                }
                if (y2 > vz) {
                    dm2 = "3112";
                }
                *second = dm1 + dm2;
            }
            return value;
        }
    }
    *second = kelo::qvt2::digitsOnly(value);
    return value;
}

// One object serves several format names, so the branch is chosen by the field's Feldtyp. An empty
// type is logged and the value printed with an empty second text.
std::string VordefiniertFormatter::format(const FieldContext& context, std::string* second) const {
    const DataField& field = *context.getField();
    const std::string& value = field.getWert();
    const std::string& t = field.getFeldtyp();
    std::string result = value;
    std::string s2;
    if (t.empty()) {
        std::ostringstream line = kelo::qvt2::newLogStream();
        line << "Illegales Feldformat für VordefiniertFormatter: " << field.getKennung();
        kelo::qvt2::writeLog(4, line.str());
    } else if (t == "DATUM_MMJJ" || t == "DATUM_TTMMJJ") {
        s2 = kelo::qvt2::digitsOnly(value);
    } else if (t == "Steuernummer") {
        result = DefaultFormatter::format(context, &s2);
        kelo::plugin2::iface::IPrintDaten* view = context.getPrintDaten();
        kelo::plugin2::iface::IHostLookup* lookup = view != nullptr ? view->getPrintArgument() : nullptr;
        if (lookup != nullptr) {
            std::string formatted;
            // Zero means success; otherwise the stored number is printed. The second text keeps
            // the unformatted number either way.
            if (lookup->formatSteuernummer(result, formatted) == 0) {
                result = formatted;
            }
        }
    } else {
        result = DefaultFormatter::format(context, &s2);
    }
    setSecond(second, s2);
    return result;
}

std::string EnumerationFormatter::format(const FieldContext& context, std::string* second) const {
    const DataField& field = *context.getField();
    const std::string& value = field.getWert();
    std::string result = value;
    setSecond(second, value);
    BaseIntrusivePtr<FormatStateVariables> local;
    // The mere presence of the local variable switches to the display text; its value is not read.
    // The second text stays the stored value.
    if (context.getState() != nullptr &&
        context.getState()->getVariables(FormatState::VARIABLE_SCOPE_LOCAL, local) && local &&
        local->hasVariable("oberflaechenwertDrucken") && context.getPrintDaten() != nullptr) {
        result = context.getPrintDaten()->getOberflaechenwert(field.getKennung(), value);
    }
    return result;
}

FormatterRegistry::FormatterRegistry() : default_(new StringFormatter) {
    formatters_["String"] = default_;
    formatters_["Zahl"] = new ZahlFormatter;
    formatters_["Datum"] = new DatumFormatter;
    formatters_["DatumBereich"] = new DatumBereichFormatter;
    formatters_["GeldBetragMitCent"] = new GeldMitCentFormatter;
    formatters_["GeldBetragOhneCent"] = new GeldOhneCentFormatter;
    formatters_["Ja"] = new JaFormatter;
    formatters_["JaNein"] = new JaNeinFormatter;
    const BaseIntrusivePtr<Formatter> vordefiniert(new VordefiniertFormatter);
    // Lookup compares names exactly, hence both spellings of the country code entry.
    for (const char* name : {"EMail", "IDNr", "IBAN", "BIC", "Steuernummer", "Bundesfinanzamtsnummer",
                             "Länderkürzel", "Laenderkuerzel", "UStIdNr", "DATUM_MMJJ", "DATUM_TTMMJJ"}) {
        formatters_[name] = vordefiniert;
    }
    formatters_["Enumeration"] = new EnumerationFormatter;
    formatters_["NichtAbgeschlosseneEnumeration"] = default_;
    formatters_["Bundessteuernummer"] = default_;
}

FormatterRegistry& FormatterRegistry::getInstance() {
    static FormatterRegistry registry;
    return registry;
}

Formatter* FormatterRegistry::getFormatter(const std::string& formatName) const {
    // find leaves the map unchanged for an unknown name, where operator[] would insert an empty
    // pointer.
    const auto it = formatters_.find(formatName);
    if (it != formatters_.end()) {
        return it->second.get();
    }
    std::ostringstream line = kelo::qvt2::newLogStream();
    line << "Unbekanntes Feldformat: " << formatName << ". Es wird das Feldformat 'String' verwendet.";
    kelo::qvt2::writeLog(4, line.str());
    return default_.get();
}

}  // namespace formatter
}  // namespace businesslogic
}  // namespace print2
}  // namespace kelo
