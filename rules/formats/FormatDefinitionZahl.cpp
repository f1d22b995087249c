/*
 * Checks, converts and compares decimal number texts, either plain numbers or money amounts. The
 * constructor turns a parameter record into typed limits and ready attributes. pruefe takes the
 * text apart once with Zahlaufbau, tests the rules in a fixed order and stops at the first one
 * broken. melde then builds the message, whose number comes from the table in meldungsNummer, and
 * reports it under the matching entry of FEHLER_IDS. Both tables are indexed by ZahlMeldungsart,
 * so they have to change together with that enum.
 */
#include "rules/formats/FormatDefinitionZahl.h"

#include "rules/FehlerLookup.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/IIdentifier.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/StringUtil.h"
#include "rules/formats/FormatTexte.h"
#include "rules/formats/KonvertierungsInformation.h"

namespace tarvekrules_35_0 {

namespace {


// More digits than this never reach the exact arithmetic.
const std::size_t MAX_STELLEN = 15;
// The digit limit has its own message number because it is reported without going through melde
// and meldungsNummer.
const std::int32_t MELDUNG_STELLIGKEIT = 6;

// Indexed by ZahlMeldungsart in enum order. The kinds start at 1, so slot 0 is a filler that must
// not be dereferenced. Holding addresses means the strings themselves are first read when a
// failure is reported.
const std::string* const FEHLER_IDS[] = {
    nullptr,
    &FehlerId::zahlHatUngueltigeZeichen,
    &FehlerId::zahlZuLang,
    &FehlerId::zahlMitVorzeichen,
    &FehlerId::zahlMitPlus,
    &FehlerId::zahlIstNull,
    &FehlerId::zahlHatFuehrendeNullen,
    &FehlerId::zahlHatDezimalTrenner,
    &FehlerId::zahlOhneDezimalTrenner,
    &FehlerId::zahlZuvieleVorkommastellen,
    &FehlerId::zahlFalscheAnzahlNachkommastellen,
    &FehlerId::zahlNullEnthaeltVorzeichen,
    &FehlerId::zahlZuKurz,
    &FehlerId::zahlZuKlein,
    &FehlerId::zahlZuGross,
};

// A plain range test does not depend on the locale and accepts negative char values, for which
// std::isdigit is undefined.
bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// A number text taken apart the way the number shapes read it: sign? digits (separator
// digits)?. The shapes are this simple, so one pass over the text answers all of them without
// a regular expression; only ASCII characters take part, so UTF-8 needs no care.
struct Zahlaufbau {
    char vorzeichen = 0;  // '+', '-' or 0
    std::size_t vorkomma = 0;
    bool trenner = false;
    std::size_t nachkomma = 0;
    bool lesbar = false;  // the whole text has that form with at least one leading digit

    // With a comma as separator, "-12,5" gives vorzeichen '-', vorkomma 2, trenner true and
    // nachkomma 1, and p ends at the text size. "12,3,4" stops at the second comma, so p falls
    // short of the end and lesbar stays false.
    Zahlaufbau(const std::string& w, char trennzeichen) {
        std::size_t p = 0;
        if (p < w.size() && (w[p] == '+' || w[p] == '-')) {
            vorzeichen = w[p++];
        }
        for (; p < w.size() && istZiffer(w[p]); ++p) {
            ++vorkomma;
        }
        if (p < w.size() && w[p] == trennzeichen) {
            trenner = true;
            for (++p; p < w.size() && istZiffer(w[p]); ++p) {
                ++nachkomma;
            }
        }
        // A separator without digits after it, as in "5,", still counts as readable here; ohnePlus
        // refuses it through its lower bound.
        lesbar = p == w.size() && vorkomma > 0;
    }

    // [-]?[0-9]+ followed by nothing or by the separator and nachkommaMin to nachkommaMax
    // digits.
    bool ohnePlus(std::size_t nachkommaMin, std::size_t nachkommaMax, bool trennerNoetig) const {
        if (!lesbar || vorzeichen == '+') {
            return false;
        }
        // Without a separator the two digit bounds play no part, so "12" passes wherever the
        // separator is optional.
        if (!trenner) {
            return !trennerNoetig;
        }
        return nachkomma >= nachkommaMin && nachkomma <= nachkommaMax;
    }
};

// The first laenge characters of teil match [-]?[0-9]{1,stellen}; an empty shape (no places
// given) only fits the empty text.
bool passtVorkomma(const char* teil, std::size_t laenge, std::int32_t stellen) {
    if (stellen <= 0) {
        return laenge == 0;
    }
    // The minus uses up no place: "-123" fits three places. p is 1 only for a non-empty text, so
    // the subtraction cannot wrap, and a lone "-" leaves zero digits and is refused.
    const std::size_t p = laenge != 0 && teil[0] == '-' ? 1 : 0;
    const std::size_t ziffern = laenge - p;
    if (ziffern < 1 || ziffern > static_cast<std::size_t>(stellen)) {
        return false;
    }
    for (std::size_t k = p; k < laenge; ++k) {
        if (!istZiffer(teil[k])) {
            return false;
        }
    }
    return true;
}

std::string zahl(std::int32_t wert) { return std::to_string(wert); }

}  // namespace

// In the place counts and the checked lengths, -1 means that no value was given. The attributes
// are filled from the record before Nachkommastellen is adjusted further down.
FormatDefinitionZahl::FormatDefinitionZahl(const FormatParameterZahl& p)
    : Vorkommastellen(p.Vorkommastellen),
      Nachkommastellen(p.Nachkommastellen),
      MaxNachkommastellen(p.MaxNachkommastellen),
      PruefMinLaenge(p.PruefMinLaenge),
      PruefMaxLaenge(p.PruefMaxLaenge),
      FuehrendeNullen(p.FuehrendeNullen),
      NullErlaubt(p.NullErlaubt),
      Vorzeichen(p.Vorzeichen),
      istZahl(p.GeldBetrag ? 0 : 1),
      minimumText(recordText(p.MinWert)),
      maximumText(recordText(p.MaxWert)) {
    if (istZahl == 1) {
        feldtyp = std::string("Zahl");
    } else {
        feldtyp = std::string(p.Nachkommastellen == 0 ? "GeldBetragOhneCent" : "GeldBetragMitCent");
    }
    // Without a limit the attribute stays an empty boost::any instead of showing -1.
    if (p.Vorkommastellen != -1) {
        vorkommastellenAttribut = static_cast<int>(p.Vorkommastellen);
    }
    // The attribute shows 0 where no decimals were given, although the member may keep -1 for the
    // checks.
    nachkommastellenAttribut = static_cast<int>(p.Nachkommastellen == -1 ? 0 : p.Nachkommastellen);
    maxNachkommastellenAttribut = p.MaxNachkommastellen == -1
                                      ? nachkommastellenAttribut
                                      : boost::any(static_cast<int>(p.MaxNachkommastellen));
    // The attributes report MinLaenge and MaxLaenge of the record, while pruefe tests against
    // PruefMinLaenge and PruefMaxLaenge.
    minLaengeAttribut = static_cast<int>(p.MinLaenge);
    maxLaengeAttribut = static_cast<int>(p.MaxLaenge);
    fuehrendeNullenAttribut = FuehrendeNullen;
    nullErlaubtAttribut = NullErlaubt;
    vorzeichenAttribut = Vorzeichen;

    const std::int32_t n = p.Nachkommastellen;
    const std::int32_t m = p.MaxNachkommastellen;
    // Zeros are stored for a fixed number of decimals: 2 with a maximum of 2 or -1 gives "00",
    // while 2 with a maximum of 4 leaves nullen empty.
    if (n > 0 && (m == n || m == -1)) {
        nullen.assign(static_cast<std::size_t>(n), '0');
    }
    // A maximum without a minimum becomes the range 0 to m, because pruefe tests for n == 0 to
    // allow optional decimals.
    if (m > 0 && (n == 0 || n == -1)) {
        Nachkommastellen = 0;
    }
    // An empty text means no bound. pruefe asks the text, not the number, so an unset minimum is
    // never compared.
    if (!minimumText.empty()) {
        minimum = RationalNumber(minimumText);
    }
    if (!maximumText.empty()) {
        maximum = RationalNumber(maximumText);
    }
}

FormatDefinitionZahl::~FormatDefinitionZahl() {}

// The first broken rule decides the result, so moving a test changes which message a value with
// several errors gets. kontext has to carry conversion settings, since ki is used at once.
std::int32_t FormatDefinitionZahl::pruefe(const FormatPruefungsKontext& kontext,
                                          const IMetaDataValidierung*) const {
    const std::string& w = kontext.getWert();
    const KonvertierungsInformation* ki = kontext.getKonvertierungsInformation();
    const char s = ki->getDezimalTrenner();
    // The shapes take "," for any separator but the point.
    const char trennzeichen = ki->isDezimalKomma() ? ',' : '.';
    const Zahlaufbau aufbau(w, trennzeichen);
    const bool utf8 = kontext.isUtf8Meldung();
    const std::int32_t n = Nachkommastellen;
    const std::int32_t m = MaxNachkommastellen;
    const std::size_t beliebig = std::string::npos;

    // This has to come before the shape test, which would report any plus as invalid characters.
    // "+5" gets the plus message, whereas "+5," has no decimals after its separator and falls
    // through to the next test.
    if (aufbau.lesbar && aufbau.vorzeichen == '+' && (!aufbau.trenner || aufbau.nachkomma > 0)) {
        return melde(ZAHL_MIT_PLUS, kontext);
    }
    // beliebig is the largest size_t, so decimals have no upper limit yet. Empty text, "5," and
    // ",5" end here; later steps can rely on at least one digit before the separator.
    if (!aufbau.ohnePlus(1, beliebig, false)) {
        return melde(ZAHL_UNGUELTIGE_ZEICHEN, kontext);
    }
    // Sign and separator do not count towards the limit: "-123,45" has five digits.
    std::size_t ziffern = 0;
    for (char c : w) {
        if (c != '-' && c != s) {
            ++ziffern;
        }
    }
    if (ziffern > MAX_STELLEN) {
        const std::string text =
            formalErrorText(MELDUNG_STELLIGKEIT, kontext.isMoxaFehlerLookup(), utf8);
        // Here the placeholder receives the fixed limit of 15 digits, not the PruefMaxLaenge of
        // the field.
        return reportFormalError(FehlerId::stelligkeitZuLang,
                                 StringUtil::replaceAll(text, "<maxLength>", zahl(MAX_STELLEN)), kontext);
    }
    // Only now is the value short enough for 64-bit arithmetic.
    const RationalNumber z(w);
    // Zero is recognised by its numerator rather than by its spelling, so the sign and the number
    // of decimals do not matter.
    const bool istNull = !z.isWertUngueltig() && z.getZaehler() == 0;
    // The text has the shape sign? digits (separator digits)? now: a minus can only lead it,
    // and the shape's separator is the one it holds, if any.
    const bool mitMinus = aufbau.vorzeichen == '-';

    // A signed zero is refused here only if zero itself is allowed. Otherwise it goes on to the
    // later tests, where ZAHL_IST_NULL covers it.
    if (Vorzeichen) {
        if (istNull && NullErlaubt && mitMinus) {
            return melde(ZAHL_NULL_MIT_VORZEICHEN, kontext);
        }
    } else if (mitMinus) {
        // For a money amount that may be neither signed nor zero, "-0" is reported as a zero; in
        // the other cases the sign is the error.
        return melde(istNull && !NullErlaubt && istZahl == 0 ? ZAHL_IST_NULL : ZAHL_MIT_VORZEICHEN,
                     kontext);
    }

    // The position follows from the counts already taken: in "-12,5" one sign plus two digits
    // gives index 3. The search is needed only if the configured separator differs from the one
    // the shape was read with.
    const std::size_t trennerStelle = s == trennzeichen ? (aufbau.trenner ? (aufbau.vorzeichen != 0) + aufbau.vorkomma
                                                                           : std::string::npos)
                                                        : w.find(s);
    const bool mitTrenner = trennerStelle != std::string::npos;
    // This is the whole-number case, where even "12,0" is refused. If both counts are -1, none of
    // the decimal tests applies and any number of decimals passes.
    if (n == 0 && m <= 0 && mitTrenner) {
        return melde(ZAHL_HAT_DEZIMAL_TRENNER, kontext);
    }
    if (n > 0 && !mitTrenner) {
        return melde(ZAHL_OHNE_DEZIMAL_TRENNER, kontext);
    }
    // A count of -1 turns into a huge value in these casts, so every use below sits behind a test
    // that its count is above 0.
    const std::size_t genau = static_cast<std::size_t>(n);
    const std::size_t hoechstens = static_cast<std::size_t>(m);
    // The three cases are a fixed count, an optional range and a range with a required minimum.
    // With n 2 and m 4, "1,5" fails and "1,505" passes; with n 0 and m 3, "1" passes as well.
    if ((n > 0 && m == -1 && !aufbau.ohnePlus(genau, genau, true)) ||
        (m > 0 && n == 0 && !aufbau.ohnePlus(0, hoechstens, false)) ||
        (m > 0 && n > 0 && !aufbau.ohnePlus(genau, hoechstens, true))) {
        return melde(ZAHL_FALSCHE_NACHKOMMASTELLEN, kontext);
    }

    // Only the part before the separator is measured: "-1234,50" has four places and fails a limit
    // of 3.
    if (Vorkommastellen >= 0 &&
        !passtVorkomma(w.data(), mitTrenner ? trennerStelle : w.size(), Vorkommastellen)) {
        return melde(ZAHL_ZUVIELE_VORKOMMASTELLEN, kontext);
    }
    // Tested after the decimals, so a forbidden zero in the wrong form is reported for its form
    // first.
    if (istNull && !NullErlaubt) {
        return melde(ZAHL_IST_NULL, kontext);
    }
    if (!FuehrendeNullen) {
        // "007" and "-05" are refused. A single "0" passes because nothing follows it, and "0,5"
        // because the separator does.
        const std::size_t p = !w.empty() && (w[0] == '+' || w[0] == '-') ? 1 : 0;
        if (w.size() > p + 1 && w[p] == '0' && w[p + 1] != s) {
            return melde(ZAHL_FUEHRENDE_NULLEN, kontext);
        }
    }
    // Both lengths count the whole text with sign and separator, so "-1,50" has length 5.
    if (PruefMinLaenge != -1 && w.size() < static_cast<std::size_t>(PruefMinLaenge)) {
        return melde(ZAHL_ZU_KURZ, kontext);
    }
    if (PruefMaxLaenge != -1 && w.size() > static_cast<std::size_t>(PruefMaxLaenge)) {
        return melde(ZAHL_ZU_LANG, kontext);
    }
    // The bounds are inclusive: a value equal to the minimum or maximum passes.
    if (!minimumText.empty() && minimum > z) {
        return melde(ZAHL_ZU_KLEIN, kontext);
    }
    if (!maximumText.empty() && maximum < z) {
        return melde(ZAHL_ZU_GROSS, kontext);
    }
    return PRUEFUNG_BESTANDEN;
}

std::int32_t FormatDefinitionZahl::melde(ZahlMeldungsart art,
                                         const FormatPruefungsKontext& kontext) const {
    const std::string text = erzeugeZahlMeldung(art, kontext);
    const std::string& fehlerId = *FEHLER_IDS[art];
    // If an identifier is present, a plus sign is entered directly against it; other failures go
    // through reportFormalError.
    if (art == ZAHL_MIT_PLUS && kontext.getIdentifier() != nullptr) {
        return addFormalError(kontext.getErgebnis(), fehlerId, *kontext.getIdentifier(), text,
                              kontext.isOhneMeldung());
    }
    return reportFormalError(fehlerId, text, kontext);
}

// Picks the message number by failure kind and column. v is added where the signed variant of a
// message directly follows the unsigned one.
std::int32_t FormatDefinitionZahl::meldungsNummer(ZahlMeldungsart art) const {
    const std::int32_t n = Nachkommastellen;
    const std::int32_t m = MaxNachkommastellen;
    const std::int32_t v = Vorzeichen ? 1 : 0;
    // d feeds the plain-number column only: 1 for whole numbers, 4 for a range of decimals, 2 or 3
    // for a fixed count without or with sign, and 5 for the rest. With n 2 and m -1 in a signed
    // field it becomes 3.
    std::int32_t d = 5;
    if (n == 0 && (m == 0 || m == -1)) {
        d = 1;
    } else if (m > 0 && m != n) {
        d = 4;
    } else if (n > 0 && (m == n || m == -1)) {
        d = 2 + v;
    }
    // Columns: plain number, money with cents, money without cents.
    int spalte = 0;
    if (istZahl != 1) {
        spalte = n == 2 ? 1 : 2;
    }
    // Rows follow ZahlMeldungsart, with row 0 as filler. Invalid characters in a signed amount
    // with two decimals lead to row 1, column 1, and so to 34 + 1 = 35.
    const std::int32_t tabelle[15][3] = {
        {0, 0, 0},
        {d, 34 + v, 22 + v},
        {19, 43, 31},
        {7, 36, 24},
        {7 + v, 36 + v, 24 + v},
        {15 + v, 15 + v, 15 + v},
        {17, 41, 29},
        {9, 34, 22 + v},
        {d, 34 + v, 22 + v},
        {(n == 0 && m < 1) ? 13 + v : 11 + v, 39 + v, 27 + v},
        {d, 34 + v, 22 + v},
        {10, 38, 26},
        {18, 42, 30},
        {20, 44, 32},
        {21, 45, 33},
    };
    return tabelle[art][spalte];
}

std::string FormatDefinitionZahl::erzeugeZahlMeldung(ZahlMeldungsart art,
                                                     const FormatPruefungsKontext& kontext) const {
    const KonvertierungsInformation* ki = kontext.getKonvertierungsInformation();
    const char s = ki->getDezimalTrenner();
    std::string text =
        formalErrorText(meldungsNummer(art), kontext.isMoxaFehlerLookup(), kontext.isUtf8Meldung());
    // Each placeholder is tried for every kind, so a message text may use any of them without a
    // change here.
    text = StringUtil::replaceAll(text, "<decimalSeparator>", std::string(1, s));
    // Names the separator that is not allowed, which is the opposite of the configured one.
    text = StringUtil::replaceAll(text, "<decimalSeparatorInvalid>", s == '.' ? "Kommata" : "Punkte");
    text = StringUtil::replaceAll(text, "<zeros>", nullen);
    text = StringUtil::replaceAll(text, "<numberOfDecimalPlaces>", zahl(Nachkommastellen));
    text = StringUtil::replaceAll(text, "<maxNumberOfDecimalPlaces>", zahl(MaxNachkommastellen));
    text = StringUtil::replaceAll(text, "<numberOfDigitsBeforeDecimalPoint>", zahl(Vorkommastellen));
    text = StringUtil::replaceAll(text, "<minLength>", zahl(PruefMinLaenge));
    text = StringUtil::replaceAll(text, "<maxLength>", zahl(PruefMaxLaenge));
    // Bounds appear as the parameter record spells them and are not changed to the configured
    // separator.
    text = StringUtil::replaceAll(text, "<minValue>", minimumText);
    text = StringUtil::replaceAll(text, "<maxValue>", maximumText);
    // Done last, so the replacements above cannot touch text that comes from a field name.
    return replaceFieldNamePlaceholder(text, kontext);
}

const boost::any& FormatDefinitionZahl::getAttribut(const std::string& name) const {
    if (name == "Feldtyp") return feldtyp;
    if (name == "Vorkommastellen") return vorkommastellenAttribut;
    if (name == "Nachkommastellen") return nachkommastellenAttribut;
    if (name == "MaxNachkommastellen") return maxNachkommastellenAttribut;
    if (name == "MinLaenge") return minLaengeAttribut;
    if (name == "MaxLaenge") return maxLaengeAttribut;
    if (name == "FuehrendeNullen") return fuehrendeNullenAttribut;
    if (name == "NullErlaubt") return nullErlaubtAttribut;
    if (name == "Vorzeichen") return vorzeichenAttribut;
    // An unknown name yields the shared empty attribute rather than an exception, so callers have
    // to test for an empty value.
    return leeresAttribut();
}

std::string FormatDefinitionZahl::getNullwert(const IMetaDataValidierung* meta,
                                              const DarstellungsInformation& info) const {
    std::string wert("0");
    // meta is needed only for fixed decimals. With two of them and a comma the result is "0,00";
    // otherwise it is a plain "0". Invalid entries in info make the constructor below throw.
    if (!nullen.empty()) {
        const KonvertierungsInformation ki(meta->getDezimaltrenner(), info, meta->getVZJahr());
        wert += ki.getDezimalTrenner();
        wert += nullen;
    }
    return wert;
}

FormatArt FormatDefinitionZahl::getFormatArt() const { return FORMATART_ZAHL; }

// Swaps one separator character for the other and checks nothing else. With '.' as standard and
// ',' for display, "1.5" becomes "1,5" on the way out and "1.5" again on the way in.
std::string FormatDefinitionZahl::konvertiere(const std::string& wert,
                                              const KonvertierungsInformation* ki,
                                              bool zurOberflaeche,
                                              const IDefdatenSteuernummer*) const {
    // Without an explicitly set separator, stored and displayed form are the same.
    if (wert.empty() || ki == nullptr || !ki->isDezimalTrennerGesetzt()) {
        return wert;
    }
    std::string ergebnis = wert;
    const char von = zurOberflaeche ? ki->getStandardDezimalTrenner() : ki->getDezimalTrenner();
    const char nach = zurOberflaeche ? ki->getDezimalTrenner() : ki->getStandardDezimalTrenner();
    for (char& c : ergebnis) {
        if (c == von) {
            c = nach;
        }
    }
    return ergebnis;
}

// Compares by value, so "9" comes before "10", which a text comparison would reverse. Neither
// shape nor digit count is tested here, so the values should already have passed pruefe.
std::int32_t FormatDefinitionZahl::vergleiche(const std::string& a, const std::string& b) const {
    const RationalNumber za(a);
    const RationalNumber zb(b);
    if (za < zb) {
        return -1;
    }
    if (zb < za) {
        return 1;
    }
    return 0;
}

}  // namespace tarvekrules_35_0
