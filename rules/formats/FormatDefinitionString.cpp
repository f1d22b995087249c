/*
 * Covers plain texts, closed enumerations and open enumerations in one class. The record type
 * picks the constructor, that decides which members are filled, and the methods branch on what
 * they find filled. pruefe tests the pattern or the list, then line breaks, then the length;
 * konvertiere uses two maps built at construction; vergleiche orders by list position or as text.
 * The attribute members are copies made in the constructors, so a later change to a plain member
 * would not show in getAttribut.
 */
#include "rules/formats/FormatDefinitionString.h"

#include <algorithm>

#include "rules/FehlerLookup.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/StringUtil.h"
#include "rules/Utf8.h"
#include "rules/formats/FormatTexte.h"
#include "rules/formats/KonvertierungsInformation.h"
#include "rules/formats/Regex.h"

namespace tarvekrules_35_0 {

namespace {

// These texts are more than attribute values: istOffeneEnumeration compares feldtyp with the last
// one to choose the checks.
const std::string FELDTYP_STRING("String");
const std::string FELDTYP_ENUMERATION("Enumeration");
const std::string FELDTYP_OFFENE_ENUMERATION("NichtAbgeschlosseneEnumeration");

const std::int32_t MELDUNG_STRING_ZU_KURZ = 46;
const std::int32_t MELDUNG_STRING_ZU_LANG = 47;
const std::int32_t MELDUNG_STRING_MIT_NEWLINE = 48;

// Lets a caller tell a text that was not given, answered as an empty any, from a real one.
boost::any textAttribut(const std::string& text) {
    return text.empty() ? boost::any() : boost::any(text);
}

}  // namespace

// Common starting state for the public constructors. A length of -1 sets no limit, since pruefe
// tests limits above 0 only. Each delegating constructor has to set feldtyp, because
// istOffeneEnumeration casts it to a string and would throw on an empty any.
FormatDefinitionString::FormatDefinitionString()
    : MinLaenge(-1),
      MaxLaenge(-1),
      FeldMinLaenge(-1),
      FeldMaxLaenge(-1),
      Zeilenumbruch(false),
      NoValueValidation(false) {}

FormatDefinitionString::FormatDefinitionString(const FormatParameterString& p)
    : FormatDefinitionString() {
    feldtyp = FELDTYP_STRING;
    // A -1 stays in this member, so pruefe applies no minimum even though the attribute then
    // answers 1.
    MinLaenge = p.MinLaenge;
    // A missing minimum is answered as a long 1, unlike every other length.
    minLaengeAttribut = MinLaenge == -1 ? boost::any(1L) : boost::any(static_cast<int>(MinLaenge));
    MaxLaenge = p.MaxLaenge;
    maxLaengeAttribut = static_cast<int>(MaxLaenge);
    FeldMinLaenge = p.FeldMinLaenge;
    FeldMaxLaenge = p.FeldMaxLaenge;
    Muster = recordText(p.Muster);
    musterAttribut = textAttribut(Muster);
    Fehlertext = recordText(p.Fehlertext);
    fehlertextAttribut = textAttribut(Fehlertext);
    Zeilenumbruch = p.Zeilenumbruch;
    zeilenumbruchAttribut = Zeilenumbruch;
    NoValueValidation = p.NoValueValidation;
    noValueValidationAttribut = NoValueValidation;
    sValueAttribut = SValue;
}

FormatDefinitionString::FormatDefinitionString(const FormatParameterEnumeration& p)
    : FormatDefinitionString() {
    feldtyp = FELDTYP_ENUMERATION;
    minLaengeAttribut = 1;
    // MaxLaenge still has the -1 of the delegated constructor, so the attribute answers -1 and the
    // list alone limits the value.
    maxLaengeAttribut = static_cast<int>(MaxLaenge);
    Fehlertext = recordText(p.Fehlertext);
    // Stored directly and not through textAttribut, so an empty text is answered as a string here
    // and not as an empty any.
    fehlertextAttribut = Fehlertext;
    noValueValidationAttribut = NoValueValidation;

    const std::vector<std::string> werte = recordListe(p.EnumerationWerte);
    const std::vector<std::string> oberflaechenwerte = recordListe(p.EnumerationOberflaechenwerte);
    enumerationWerte = werte;
    enumerationOberflaechenwerte = oberflaechenwerte;
    // Lists of unequal length are paired up to the shorter one. With three stored and two display
    // texts the third stored value gets no mapping, and konvertiere returns it unchanged.
    const std::size_t paare = std::min(werte.size(), oberflaechenwerte.size());
    for (std::size_t i = 0; i < paare; ++i) {
        // insert keeps the first entry for a key. If two stored values share a display text,
        // converting back gives the stored value listed first.
        oberflaechenMap.insert(std::make_pair(werte[i], oberflaechenwerte[i]));
        internMap.insert(std::make_pair(oberflaechenwerte[i], werte[i]));
    }

    const std::vector<std::string> schluessel = recordListe(p.CategoryKeys);
    const std::vector<std::string> kategorieWerte = recordListe(p.CategoryValues);
    // Without category keys no entries are made at all.
    for (std::size_t i = 0; i < werte.size() && !schluessel.empty(); ++i) {
        KategorieWerte& eintrag = kategorien[werte[i]];
        for (std::size_t j = 0; j < schluessel.size(); ++j) {
            // The category values lie in one flat list, one row per enumeration value. With two
            // keys, the second value (i = 1) finds its row at positions 2 and 3. A list that ends
            // early leaves the remaining keys out.
            const std::size_t position = i * schluessel.size() + j;
            if (position < kategorieWerte.size()) {
                eintrag.insert(std::make_pair(schluessel[j], kategorieWerte[position]));
            }
        }
    }
    // Copied after the loop, because the any holds its own map and would miss entries added later.
    kategorieAttribut = kategorien;
    SValue = recordText(p.SValue);
    sValueAttribut = SValue;
}

// Fills neither Fehlertext nor the maps. As a result vergleiche falls back to comparing text,
// konvertiere returns its input, and the listed values are mere suggestions that pruefe does not
// enforce.
FormatDefinitionString::FormatDefinitionString(
    const FormatParameterNichtAbgeschlosseneEnumeration& p)
    : FormatDefinitionString() {
    feldtyp = FELDTYP_OFFENE_ENUMERATION;
    minLaengeAttribut = 1;
    MaxLaenge = p.MaxLaenge;
    maxLaengeAttribut = static_cast<int>(MaxLaenge);
    FeldMaxLaenge = p.MaxLaenge;
    noValueValidationAttribut = NoValueValidation;
    enumerationWerte = recordListe(p.EnumerationWerte);
    sValueAttribut = SValue;
}

FormatDefinitionString::~FormatDefinitionString() {}

bool FormatDefinitionString::istOffeneEnumeration() const {
    return boost::any_cast<const std::string&>(feldtyp) == FELDTYP_OFFENE_ENUMERATION;
}

std::int32_t FormatDefinitionString::pruefe(const FormatPruefungsKontext& kontext,
                                            const IMetaDataValidierung*) const {
    const std::string& wert = kontext.getWert();
    const KonvertierungsInformation* ki = kontext.getKonvertierungsInformation();
    // A pattern takes precedence over a list, though no constructor sets both. The whole value has
    // to match, not just a part of it. The UTF-8 flag goes into the cache lookup with the pattern,
    // since the same pattern can be needed for either encoding.
    if (!Muster.empty()) {
        RegexMatcher matcher(*RegexCache::get(Muster, kontext.isUtf8Meldung()), wert);
        if (!matcher.matchesFully()) {
            return reportFormalError(FehlerId::stringFalschesMuster,
                                     replaceFieldPlaceholders(Fehlertext, kontext), kontext);
        }
    } else if (!enumerationWerte.empty() && !istOffeneEnumeration()) {
        // Must agree with the condition in konvertiere: when values are shown as display texts,
        // those are what is checked, and a stored text missing from the display list is rejected.
        const bool oberflaeche =
            ki != nullptr && ki->isKonvertiereEnumerationen() && !oberflaechenMap.empty();
        // The cast yields a reference and so avoids copying the list; it throws if the any holds
        // another type.
        const std::vector<std::string>& liste = boost::any_cast<const std::vector<std::string>&>(
            oberflaeche ? enumerationOberflaechenwerte : enumerationWerte);
        // An enumeration whose list has no entries rejects all values, since
        // enumerationWerte.empty() asks whether the any holds a list, not whether that list is
        // empty.
        if (std::find(liste.begin(), liste.end(), wert) == liste.end()) {
            return reportFormalError(FehlerId::stringFalschesMuster,
                                     replaceFieldPlaceholders(Fehlertext, kontext), kontext);
        }
    }
    // Applies even after a pattern or list has matched, so a pattern that permits line breaks also
    // needs Zeilenumbruch. A lone "\r" counts as well.
    if (!Zeilenumbruch && wert.find_first_of("\n\r") != std::string::npos) {
        return reportFormalError(
            FehlerId::stringMitNewline,
            formalErrorText(MELDUNG_STRING_MIT_NEWLINE, kontext.isMoxaFehlerLookup(),
                            kontext.isUtf8Meldung()),
            kontext);
    }
    // In UTF-8 "Müller" takes 7 bytes but counts as 6 characters. The casts to a signed type keep
    // the comparisons with the signed limits free of unsigned conversion.
    const std::int64_t laenge = kontext.isUtf8Meldung()
                                    ? static_cast<std::int64_t>(utf8Length(wert))
                                    : static_cast<std::int64_t>(wert.size());
    // The limit itself passes: with a minimum of 3, three characters are enough and two are not.
    // An empty value fails as soon as the minimum is 1.
    if (MinLaenge > 0 && laenge < MinLaenge) {
        const std::string text = formalErrorText(MELDUNG_STRING_ZU_KURZ, kontext.isMoxaFehlerLookup(),
                                                 kontext.isUtf8Meldung());
        return reportFormalError(FehlerId::stringZuKurz,
                                 StringUtil::replaceAll(text, "<minLength>", std::to_string(MinLaenge)),
                                 kontext);
    }
    // With a maximum of 5, five characters pass and six fail; 0 and -1 both mean no maximum.
    if (MaxLaenge > 0 && laenge > MaxLaenge) {
        const std::string text = formalErrorText(MELDUNG_STRING_ZU_LANG, kontext.isMoxaFehlerLookup(),
                                                 kontext.isUtf8Meldung());
        return reportFormalError(FehlerId::stringZuLang,
                                 StringUtil::replaceAll(text, "<maxLength>", std::to_string(MaxLaenge)),
                                 kontext);
    }
    return PRUEFUNG_BESTANDEN;
}

const boost::any& FormatDefinitionString::getAttribut(const std::string& name) const {
    if (name == "Feldtyp") return feldtyp;
    if (name == "MinLaenge") return minLaengeAttribut;
    if (name == "MaxLaenge") return maxLaengeAttribut;
    if (name == "Muster") return musterAttribut;
    if (name == "Fehlertext") return fehlertextAttribut;
    if (name == "Zeilenumbruch") return zeilenumbruchAttribut;
    if (name == "NoValueValidation") return noValueValidationAttribut;
    if (name == "EnumerationWerte") return enumerationWerte;
    if (name == "EnumerationOberflaechenwerte") return enumerationOberflaechenwerte;
    if (name == "EnumerationCategoryValues") return kategorieAttribut;
    if (name == "SValue") return sValueAttribut;
    // The FeldMinLaenge and FeldMaxLaenge members have no name here, so asking for them gives the
    // empty attribute.
    return leeresAttribut();
}

std::string FormatDefinitionString::getNullwert(const IMetaDataValidierung*,
                                                const DarstellungsInformation&) const {
    return std::string();
}

// Enumerations answer the string kind too; callers that need the difference have to read the
// "Feldtyp" attribute.
FormatArt FormatDefinitionString::getFormatArt() const { return FORMATART_STRING; }

std::string FormatDefinitionString::konvertiere(const std::string& wert,
                                                const KonvertierungsInformation* ki,
                                                bool zurOberflaeche,
                                                const IDefdatenSteuernummer*) const {
    if (oberflaechenMap.empty() || ki == nullptr || !ki->isKonvertiereEnumerationen()) {
        return wert;
    }
    const std::map<std::string, std::string>& map = zurOberflaeche ? oberflaechenMap : internMap;
    const auto gefunden = map.find(wert);
    // A value without a mapping is passed through, which leaves it to pruefe to report it.
    return gefunden != map.end() ? gefunden->second : wert;
}

std::int32_t FormatDefinitionString::vergleiche(const std::string& a, const std::string& b) const {
    // List order is used only with a Fehlertext, which open enumerations do not have.
    if (!enumerationWerte.empty() && !Fehlertext.empty()) {
        const std::vector<std::string>& werte =
            boost::any_cast<const std::vector<std::string>&>(enumerationWerte);
        // An unlisted value gets the position behind the last entry. In the list A, B, C the value
        // B has 1 and X has 3, so B comes first, while two different unlisted values count as
        // equal.
        const auto pa = std::find(werte.begin(), werte.end(), a) - werte.begin();
        const auto pb = std::find(werte.begin(), werte.end(), b) - werte.begin();
        return pa < pb ? -1 : (pa > pb ? 1 : 0);
    }
    return vergleicheOhneGrossKlein(a, b);
}

const FormatDefinitionString::KategorieWerte& FormatDefinitionString::getEnumerationEintrag(
    const std::string& wert) const {
    // Static, so the returned reference stays valid after the call when no entry exists. The
    // lookup uses stored values; a display text that differs from them finds nothing.
    static const KategorieWerte leer;
    const auto gefunden = kategorien.find(wert);
    return gefunden != kategorien.end() ? gefunden->second : leer;
}

}  // namespace tarvekrules_35_0
