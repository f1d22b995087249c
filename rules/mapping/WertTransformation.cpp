/*
 * Turns the text value of one field into the text that another field expects.
 * getWertTransformation picks a shared instance by source field type, and
 * transformiereMitKonvertierung answers a constant itself, checks the kind against the instance's
 * allowed set and then calls the virtual transformiere. The subclasses read formats, separators,
 * lengths and decimals from the two IMetaFeld objects at call time and store only their allowed
 * set, so no state changes between calls. Date subclasses share uebertrageDatum; the number
 * subclass relies on the two decimal helpers at the end.
 */
#include "rules/mapping/WertTransformation.h"

#include "rules/IMetaFeld.h"
#include "rules/RationalNumber.h"
#include "rules/StringUtil.h"
#include "rules/Utf8.h"

#include <boost/any.hpp>

#include <locale>
#include <map>
#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

using namespace Konvertierungsarten;

// Parsing and printing both read this table, so a new kind needs a row here. KEINE_KONVERTIERUNG
// has none because both readers handle NONE before they search.
const struct {
    Konvertierungsart art;
    const char* name;
} KONVERTIERUNGSARTEN[] = {{RUNDEN, "RUNDEN"},
                           {AUFRUNDEN, "AUFRUNDEN"},
                           {ABRUNDEN, "ABRUNDEN"},
                           {TRUNCATE, "TRUNCATE"},
                           {VORZEICHEN_WECHSEL, "VORZEICHEN_WECHSEL"},
                           {AUFRUNDEN_UND_VORZEICHEN_WECHSEL, "AUFRUNDEN_UND_VORZEICHEN_WECHSEL"},
                           {RUNDEN_UND_VORZEICHEN_WECHSEL, "RUNDEN_UND_VORZEICHEN_WECHSEL"},
                           {ABRUNDEN_UND_VORZEICHEN_WECHSEL, "ABRUNDEN_UND_VORZEICHEN_WECHSEL"},
                           {FOLGE_JAHR, "FOLGE_JAHR"},
                           {WERTE_ZUORDNUNG, "WERTE_ZUORDNUNG"},
                           {KONSTANTE_ZUORDNUNG, "KONSTANTE_ZUORDNUNG"}};

// The size test comes first because the loop indexes b by the length of a; it also keeps RUNDEN
// from matching RUNDEN_UND_VORZEICHEN_WECHSEL.
bool gleichOhneGross(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    const std::locale locale;
    for (std::string::size_type i = 0; i < a.size(); ++i) {
        if (std::toupper(a[i], locale) != std::toupper(b[i], locale)) {
            return false;
        }
    }
    return true;
}

const std::string& text(const IMetaFeld* feld, const char* key) {
    return boost::any_cast<const std::string&>(feld->getWert(key));
}

int zahl(const IMetaFeld* feld, const char* key) {
    return boost::any_cast<int>(feld->getWert(key));
}

char trenner(const IMetaFeld* feld) {
    return boost::any_cast<char>(feld->getWert(IMetaFeld::KEY_DezimalTrenner));
}

// The two characters of the value at the first position of the letter in the source format.
std::string teilAn(const std::string& wert, const std::string& format, char buchstabe, std::string::size_type laenge) {
    const std::string::size_type position = format.find(buchstabe);
    // Raised for a format without the letter and for a value that ends before its position. With
    // TT.MM.JJJJ the letter M is found at 3, so 05.02.2023 gives 02.
    if (position == std::string::npos || position > wert.size()) {
        throw std::out_of_range(std::string("Datumsformat ohne '") + buchstabe + "'");
    }
    return wert.substr(position, laenge);
}

bool istSchaltjahr(long jahr) {
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

// Starts from the target format and replaces TT, MM and JJJJ by the parts teilAn cuts from the
// value: TT.MM.JJJJ to JJJJMMTT turns 05.02.2023 into 20230205. A part is read only if the target
// uses its letter; if the source format lacks that letter, std::out_of_range is raised.
std::string uebertrageDatum(const std::string& wert, const Konvertierung& k, const std::string& fQ,
                            const std::string& fZ) {
    std::string r = fZ;
    if (fZ.find('T') != std::string::npos) {
        r = StringUtil::replaceAll(r, "TT", teilAn(wert, fQ, 'T', 2));
    }
    if (fZ.find('M') != std::string::npos) {
        r = StringUtil::replaceAll(r, "MM", teilAn(wert, fQ, 'M', 2));
    }
    if (fZ.find('J') != std::string::npos) {
        std::string jahr = teilAn(wert, fQ, 'J', 4);
        // The year 0000 is carried over without adding one.
        if (k.getArt() == FOLGE_JAHR && jahr != "0000") {
            const long y = StringUtil::toLong(jahr);
            if (istSchaltjahr(y) && teilAn(wert, fQ, 'M', 2) == "02") {
                // Done before the year is inserted, so that only day and month digits are there to
                // match: 29.02.2024 becomes 28.02.2025. With the year already in place, 2029,
                // which follows the leap year 2028, would be altered too.
                r = StringUtil::replaceAll(r, "29", "28");
            }
            jahr = zahl64AlsText(y + 1);
        }
        r = StringUtil::replaceAll(r, "JJJJ", jahr);
    }
    return r;
}

// Each transformation knows the kinds it allows; the rest of its behaviour is a function.
template <typename Basis = WertTransformation>
class MitErlaubtenArten : public Basis {
public:
    // The set is moved in and has no setter, so the reference from getErlaubteKonvertierungsarten
    // stays valid and unchanged while the instance lives.
    explicit MitErlaubtenArten(std::set<Konvertierungsart> erlaubt) : erlaubt_(std::move(erlaubt)) {}
    const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const override { return erlaubt_; }

private:
    std::set<Konvertierungsart> erlaubt_;
};

class WertTransformationString : public MitErlaubtenArten<> {
public:
    WertTransformationString() : MitErlaubtenArten({KEINE_KONVERTIERUNG, KONSTANTE_ZUORDNUNG, TRUNCATE}) {}
    std::string transformiere(const std::string& wert, const Konvertierung& k, const IMetaFeld*,
                              const IMetaFeld* zielFeld) const override {
        if (k.getArt() != TRUNCATE) {
            return wert;
        }
        const int m = zahl(zielFeld, IMetaFeld::KEY_MaxLaenge);
        // A UTF-8 target is measured with utf8Length, since one character may take several bytes;
        // otherwise bytes count. A negative maximum means no limit. With a maximum of 5, ABCDEFG
        // becomes ABCDE.
        if (boost::any_cast<bool>(zielFeld->getWert(IMetaFeld::KEY_EncodingUTF8))) {
            return m >= 0 && utf8Length(wert) > static_cast<std::uint32_t>(m)
                       ? utf8Substring(wert, 0, static_cast<std::uint32_t>(m))
                       : wert;
        }
        return m >= 0 && wert.size() > static_cast<std::string::size_type>(m) ? wert.substr(0, m) : wert;
    }
};

// Rounds and changes signs through RationalNumber, but edits only the text for
// KEINE_KONVERTIERUNG. KONSTANTE_ZUORDNUNG is not in the set and still works, because
// transformiereMitKonvertierung returns the constant before checking.
class WertTransformationZahl : public MitErlaubtenArten<> {
public:
    WertTransformationZahl()
        : MitErlaubtenArten({KEINE_KONVERTIERUNG, ABRUNDEN, ABRUNDEN_UND_VORZEICHEN_WECHSEL, AUFRUNDEN,
                             AUFRUNDEN_UND_VORZEICHEN_WECHSEL, RUNDEN, RUNDEN_UND_VORZEICHEN_WECHSEL,
                             VORZEICHEN_WECHSEL}) {}

    std::string transformiere(const std::string& wert, const Konvertierung& k, const IMetaFeld* quellFeld,
                              const IMetaFeld* zielFeld) const override {
        const std::string& zielTyp = text(zielFeld, IMetaFeld::KEY_Feldtyp);
        // Both stay 0 for a target such as String, so nothing is padded there.
        int n = 0;
        int nMax = 0;
        if (zielTyp == "Zahl" || zielTyp == "GeldBetragMitCent" || zielTyp == "GeldBetragOhneCent") {
            n = zahl(zielFeld, IMetaFeld::KEY_Nachkommastellen);
            nMax = zahl(zielFeld, IMetaFeld::KEY_MaxNachkommastellen);
        }
        const char sQ = trenner(quellFeld);
        const char sZ = trenner(zielFeld);
        const RationalNumber r(StringUtil::replaceChar(wert, sQ, '.'));
        const RationalNumber minusEins(-1);
        std::string t;
        switch (k.getArt()) {
        case RUNDEN:
            t = r.runde(0, 0).toString(n, 0);
            break;
        case AUFRUNDEN:
            t = r.runde(0, 1).toString(n, 1);
            break;
        case ABRUNDEN:
            t = r.runde(0, 2).toString(n, 2);
            break;
        case VORZEICHEN_WECHSEL: {
            int d = n;
            const std::string::size_type trennerPosition = wert.find(sQ);
            // A target with n = 0 keeps the value's own decimals, up to nMax. For 12,50 the
            // separator is at 2, which gives 5 - 2 - 1 = 2; nMax = 1 would limit d to 1.
            if (n == 0 && trennerPosition != std::string::npos) {
                d = std::min(static_cast<int>(wert.size() - trennerPosition - 1), nMax);
            }
            // Zeros beyond n are stripped again, so -12,50 with n = 0 ends as -12,5.
            t = entferneNachkommaNullen((r * minusEins).toString(d, 0), n);
            break;
        }
        // The combined kinds round before they change the sign, so the direction applies to the
        // source value and not to its negation.
        case AUFRUNDEN_UND_VORZEICHEN_WECHSEL:
            t = (r.runde(0, 1) * minusEins).toString(n, 1);
            break;
        case ABRUNDEN_UND_VORZEICHEN_WECHSEL:
            t = (r.runde(0, 2) * minusEins).toString(n, 2);
            break;
        case RUNDEN_UND_VORZEICHEN_WECHSEL:
            t = (r.runde(0, 0) * minusEins).toString(n, 0);
            break;
        case KEINE_KONVERTIERUNG: {
            // The separator appended to a value without one becomes the target's as well.
            const bool ohneTrenner = wert.find('.') == std::string::npos && wert.find(',') == std::string::npos;
            // fuelleNachkommastellen only appends, so substr from the old length yields just the
            // new part. For 12 and n = 2 that is .00, and a comma target gets 12,00; for 12.5 it
            // is a single 0.
            std::string angehaengt = fuelleNachkommastellen(wert, n).substr(wert.size());
            if (ohneTrenner && !angehaengt.empty()) {
                angehaengt[0] = sZ;
            }
            t = StringUtil::replaceChar(wert, sQ, sZ) + angehaengt;
            break;
        }
        // Reached only by a direct call of transformiere, since pruefeKonvertierungsart refuses
        // these kinds earlier.
        default:
            throw std::runtime_error("Konvertierungsart '" + zahlAlsText(k.getArt()) +
                                     "' fuer Quellfelder vom Typ Zahl und GeldBetrag nicht erlaubt.");
        }
        // Tests the finished text, after any change of sign: 5 with VORZEICHEN_WECHSEL is negative
        // here and becomes zero. With n = 2 and a comma target that zero is written 0,00.
        if (k.getFlag() && t.find('-') != std::string::npos) {
            t = StringUtil::replaceChar(fuelleNachkommastellen("0", n), '.', sZ);
        }
        return StringUtil::replaceChar(t, ',', sZ);
    }
};

// Rewrites the date into the target format even for KEINE_KONVERTIERUNG. A target that is not of
// type Datum gets the value unchanged, also for FOLGE_JAHR.
class WertTransformationDatum : public MitErlaubtenArten<> {
public:
    WertTransformationDatum() : MitErlaubtenArten({KEINE_KONVERTIERUNG, FOLGE_JAHR, KONSTANTE_ZUORDNUNG}) {}
    std::string transformiere(const std::string& wert, const Konvertierung& k, const IMetaFeld* quellFeld,
                              const IMetaFeld* zielFeld) const override {
        if (text(zielFeld, IMetaFeld::KEY_Feldtyp) != "Datum") {
            return wert;
        }
        return uebertrageDatum(wert, k, text(quellFeld, IMetaFeld::KEY_Format), text(zielFeld, IMetaFeld::KEY_Format));
    }
};

// Handles a range as two dates of equal width. It derives from WertTransformationDatum, but its
// own allowed set overrides the inherited one, so FOLGE_JAHR is refused here.
class WertTransformationDatumBereich : public MitErlaubtenArten<WertTransformationDatum> {
public:
    WertTransformationDatumBereich() : MitErlaubtenArten({KEINE_KONVERTIERUNG, KONSTANTE_ZUORDNUNG}) {}
    std::string transformiere(const std::string& wert, const Konvertierung& k, const IMetaFeld* quellFeld,
                              const IMetaFeld* zielFeld) const override {
        if (text(zielFeld, IMetaFeld::KEY_Feldtyp) != "DatumBereich") {
            return wert;
        }
        const std::string& fQ = text(quellFeld, IMetaFeld::KEY_Format);
        const std::string& fZ = text(zielFeld, IMetaFeld::KEY_Format);
        // An odd format length means one separator in the middle: the 21 characters of
        // TT.MM.JJJJ-TT.MM.JJJJ give hQ = 10 and oQ = 1. With an even length the halves touch.
        const std::string::size_type hQ = fQ.size() / 2;
        const std::string::size_type oQ = fQ.size() % 2;
        const std::string::size_type hZ = fZ.size() / 2;
        const std::string::size_type oZ = fZ.size() % 2;
        if (wert.size() < hQ + oQ) {
            throw std::out_of_range("Datumsbereich kuerzer als sein Format");
        }
        // The source's separator is skipped and the target's own is put in. The cut follows the
        // length of the source format, so the value needs the same widths.
        return uebertrageDatum(wert.substr(0, hQ), k, fQ.substr(0, hQ), fZ.substr(0, hZ)) + fZ.substr(hZ, oZ) +
               uebertrageDatum(wert.substr(hQ + oQ), k, fQ.substr(hQ + oQ), fZ.substr(hZ + oZ));
    }
};

class WertTransformationJa : public MitErlaubtenArten<> {
public:
    WertTransformationJa() : MitErlaubtenArten({KEINE_KONVERTIERUNG, KONSTANTE_ZUORDNUNG}) {}
    std::string transformiere(const std::string& wert, const Konvertierung&, const IMetaFeld* quellFeld,
                              const IMetaFeld* zielFeld) const override {
        const std::string& zielTyp = text(zielFeld, IMetaFeld::KEY_Feldtyp);
        if ((zielTyp == "Ja" || zielTyp == "JaNein") && wert == text(quellFeld, IMetaFeld::KEY_WertWahr)) {
            return text(zielFeld, IMetaFeld::KEY_WertWahr);
        }
        return wert;
    }
};

// A target of type Ja is not translated here, unlike in WertTransformationJa. A value that is
// neither the true nor the false text passes unchanged.
class WertTransformationJaNein : public MitErlaubtenArten<> {
public:
    WertTransformationJaNein() : MitErlaubtenArten({KEINE_KONVERTIERUNG, KONSTANTE_ZUORDNUNG}) {}
    std::string transformiere(const std::string& wert, const Konvertierung&, const IMetaFeld* quellFeld,
                              const IMetaFeld* zielFeld) const override {
        if (text(zielFeld, IMetaFeld::KEY_Feldtyp) != "JaNein") {
            return wert;
        }
        if (wert == text(quellFeld, IMetaFeld::KEY_WertWahr)) {
            return text(zielFeld, IMetaFeld::KEY_WertWahr);
        }
        if (wert == text(quellFeld, IMetaFeld::KEY_WertFalsch)) {
            return text(zielFeld, IMetaFeld::KEY_WertFalsch);
        }
        return wert;
    }
};

// Looks the value up in a table that the source field supplies for the target field's name.
// Without WERTE_ZUORDNUNG, for other target types or without an entry, the value is returned as it
// came.
class WertTransformationEnumeration : public MitErlaubtenArten<> {
public:
    WertTransformationEnumeration()
        : MitErlaubtenArten({KEINE_KONVERTIERUNG, KONSTANTE_ZUORDNUNG, WERTE_ZUORDNUNG}) {}
    std::string transformiere(const std::string& wert, const Konvertierung& k, const IMetaFeld* quellFeld,
                              const IMetaFeld* zielFeld) const override {
        const std::string& zielTyp = text(zielFeld, IMetaFeld::KEY_Feldtyp);
        if ((zielTyp != "String" && zielTyp != "Enumeration") || k.getArt() != WERTE_ZUORDNUNG) {
            return wert;
        }
        // Has to stay a named local, because zuordnung refers to the table inside it.
        const boost::any tabelle =
            quellFeld->getWertParams(IMetaFeld::KEY_WertZuordnung, {text(zielFeld, IMetaFeld::KEY_Name)});
        const IMetaFeld::WertZuordnungTabelle& zuordnung =
            boost::any_cast<const IMetaFeld::WertZuordnungTabelle&>(tabelle);
        const auto eintrag = zuordnung.find(wert);
        return eintrag == zuordnung.end() ? wert : eintrag->second;
    }
};

class WertTransformationVordefiniert : public MitErlaubtenArten<> {
public:
    WertTransformationVordefiniert() : MitErlaubtenArten({KEINE_KONVERTIERUNG, KONSTANTE_ZUORDNUNG}) {}
    std::string transformiere(const std::string& wert, const Konvertierung&, const IMetaFeld*,
                              const IMetaFeld*) const override {
        return wert;
    }
};

// The lookup table stores the addresses of these objects, so they must live as long as it is used.
const WertTransformationString TRANSFORMATION_STRING;
const WertTransformationZahl TRANSFORMATION_ZAHL;
const WertTransformationDatum TRANSFORMATION_DATUM;
const WertTransformationDatumBereich TRANSFORMATION_DATUM_BEREICH;
const WertTransformationJa TRANSFORMATION_JA;
const WertTransformationJaNein TRANSFORMATION_JA_NEIN;
const WertTransformationEnumeration TRANSFORMATION_ENUMERATION;
const WertTransformationVordefiniert TRANSFORMATION_VORDEFINIERT;

// Built once on the first call, also with several threads. Keys match by exact case.
// NichtAbgeschlosseneEnumeration shares the String instance, so it permits TRUNCATE but not
// WERTE_ZUORDNUNG.
const std::map<std::string, const WertTransformation*>& transformationNachTyp() {
    static const std::map<std::string, const WertTransformation*> tabelle = {
        {"String", &TRANSFORMATION_STRING},
        {"NichtAbgeschlosseneEnumeration", &TRANSFORMATION_STRING},
        {"Zahl", &TRANSFORMATION_ZAHL},
        {"GeldBetragOhneCent", &TRANSFORMATION_ZAHL},
        {"GeldBetragMitCent", &TRANSFORMATION_ZAHL},
        {"Datum", &TRANSFORMATION_DATUM},
        {"DatumBereich", &TRANSFORMATION_DATUM_BEREICH},
        {"Ja", &TRANSFORMATION_JA},
        {"JaNein", &TRANSFORMATION_JA_NEIN},
        {"Enumeration", &TRANSFORMATION_ENUMERATION},
        {"EMail", &TRANSFORMATION_VORDEFINIERT},
        {"BIC", &TRANSFORMATION_VORDEFINIERT},
        {"IBAN", &TRANSFORMATION_VORDEFINIERT},
        {"Bundesfinanzamtsnummer", &TRANSFORMATION_VORDEFINIERT},
        {"Laenderkuerzel", &TRANSFORMATION_VORDEFINIERT},
        {"Steuernummer", &TRANSFORMATION_VORDEFINIERT},
        {"UStIdNr", &TRANSFORMATION_VORDEFINIERT},
        {"DATUM_MMJJ", &TRANSFORMATION_VORDEFINIERT},
        {"DATUM_TTMMJJ", &TRANSFORMATION_VORDEFINIERT},
        {"Bundessteuernummer", &TRANSFORMATION_VORDEFINIERT},
        {"deutscheUStIdNr", &TRANSFORMATION_VORDEFINIERT},
        {"Verfahrenskennung", &TRANSFORMATION_VORDEFINIERT},
        {"Registrierungsnummer", &TRANSFORMATION_VORDEFINIERT},
        {"IDNr", &TRANSFORMATION_VORDEFINIERT}};
    return tabelle;
}

}  // namespace

Konvertierungsart parseKonvertierungsart(const std::string& text) {
    if (text.empty() || gleichOhneGross(text, "NONE")) {
        return KEINE_KONVERTIERUNG;
    }
    for (const auto& art : KONVERTIERUNGSARTEN) {
        if (gleichOhneGross(text, art.name)) {
            return art.art;
        }
    }
    throw std::runtime_error("Die Konvertierungsart '" + text + "' wird nicht unterstuetzt.");
}

// Codes outside the table, other than KEINE_KONVERTIERUNG, raise std::runtime_error.
// pruefeKonvertierungsart builds its message with this method, so an unknown code fails with the
// error from here.
std::string getKonvertierungsartName(Konvertierungsart art) {
    if (art == KEINE_KONVERTIERUNG) {
        return "NONE";
    }
    for (const auto& eintrag : KONVERTIERUNGSARTEN) {
        if (eintrag.art == art) {
            return eintrag.name;
        }
    }
    throw std::runtime_error("Unbekannte KovnertierungsArt.");
}

const WertTransformation& getWertTransformation(const std::string& feldtyp) {
    const auto& tabelle = transformationNachTyp();
    const auto eintrag = tabelle.find(feldtyp);
    if (eintrag == tabelle.end()) {
        throw std::runtime_error("Der Feldtyp '" + feldtyp + "' wird nicht unterstuetzt.");
    }
    return *eintrag->second;
}

std::string WertTransformation::transformiereMitKonvertierung(const std::string& wert, const Konvertierung& k,
                                                              const IMetaFeld* quellFeld,
                                                              const IMetaFeld* zielFeld) const {
    // Must stay ahead of the check, because number fields do not list KONSTANTE_ZUORDNUNG and
    // would refuse it.
    if (k.getArt() == KONSTANTE_ZUORDNUNG) {
        return k.getWert();
    }
    pruefeKonvertierungsart(k.getArt(), text(quellFeld, IMetaFeld::KEY_Name));
    return transformiere(wert, k, quellFeld, zielFeld);
}

void WertTransformation::pruefeKonvertierungsart(Konvertierungsart art, const std::string& feldName) const {
    if (getErlaubteKonvertierungsarten().count(art) == 0) {
        throw std::runtime_error("Die Konvertierungsart '" + getKonvertierungsartName(art) + "' wird fuer das Feld '" +
                                 feldName + "' nicht unterstuetzt\n");
    }
}

std::string fuelleNachkommastellen(const std::string& text, int n) {
    if (n < 1) {
        return text;
    }
    std::string ergebnis = text;
    std::string::size_type trenner = ergebnis.find('.');
    if (trenner == std::string::npos) {
        trenner = ergebnis.find(',');
    }
    std::string::size_type stellen = 0;
    if (trenner == std::string::npos) {
        ergebnis += '.';
    } else {
        // 12.5 has 4 - 2 - 1 = 1 decimal, so n = 3 appends two zeros and gives 12.500. Surplus
        // decimals are not cut.
        stellen = ergebnis.size() - trenner - 1;
    }
    for (; stellen < static_cast<std::string::size_type>(n); ++stellen) {
        ergebnis += '0';
    }
    return ergebnis;
}

std::string entferneNachkommaNullen(const std::string& text, int n) {
    std::string::size_type trenner = text.find('.');
    if (trenner == std::string::npos) {
        trenner = text.find(',');
    }
    // Whole numbers leave here, because the zeros of 100 are not decimals.
    if (trenner == std::string::npos) {
        return text;
    }
    std::string ergebnis = text;
    // A negative n counts as 0; cast directly, it would become a huge minimum and no zero would
    // go.
    const std::string::size_type mindestens = static_cast<std::string::size_type>(std::max(n, 0));
    // 12.500 with n = 1 ends as 12.5. The loop stops at the separator at the latest, where the
    // decimal count is 0, so 10.00 becomes 10. and the step below then drops the point.
    while (!ergebnis.empty() && ergebnis.back() == '0' && ergebnis.size() - trenner - 1 > mindestens) {
        ergebnis.pop_back();
    }
    if (!ergebnis.empty() && (ergebnis.back() == '.' || ergebnis.back() == ',')) {
        ergebnis.pop_back();
    }
    return ergebnis;
}

}  // namespace tarvekrules_35_0
