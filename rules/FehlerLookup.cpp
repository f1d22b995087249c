/*
 * Supplies the German error texts of the field checks and reports formal errors to the result
 * object. Texts come from constant tables, in a default and a Moxa wording, where the Moxa lookup
 * holds only its deviations and falls back to the default. A text is looked up by number, or by
 * error key and number, then put into the requested encoding, and still carries its placeholders
 * at that point. The reporting functions later insert the field path taken from the check context,
 * add the error unless messages are suppressed, and return a code that separates test
 * identification numbers from ordinary errors.
 */
#include "rules/FehlerLookup.h"

#include <map>
#include <stdexcept>
#include <utility>

#include <boost/algorithm/string/replace.hpp>

#include "rules/FormatPruefungsKontext.h"
#include "rules/IDaten.h"
#include "rules/IErgebnis.h"
#include "rules/IFormatDefinition.h"
#include "rules/UniversalStringTranscoder.h"

namespace tarvekrules_35_0 {

namespace {

// Counts the entries 0 to 85 and serves both as array size and as upper limit in
// getFehlertextFormal. If it is raised without adding texts, the new slots hold null pointers,
// from which no std::string may be built.
const std::int32_t ANZAHL_FORMALE_TEXTE = 86;

// Texts 1 to 85 of the default catalogue; repeated texts point to the same
// entry so that their sameness is visible here.
const char* const T1 = "Das Feld '$<fieldName>$' darf nur einen ganzzahligen Wert enthalten.";
// Used for 8 and 10. A shared constant carries the lowest number that uses it, and a change to it
// changes the text of each of its numbers.
const char* const T8 =
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte müssen ohne "
    "Vorzeichen eingetragen werden.";
// Used for 11 and 39.
const char* const T11 =
    "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen "
    "enthalten.";
// Used for 12 and 40, the variants of 11 and 39 that allow a negative sign.
const char* const T12 =
    "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen und "
    "ein negatives Vorzeichen enthalten.";
// Used for 13 and 27. It takes the same placeholder as the text of 11 but speaks of digits in
// general, not of digits before the decimal point.
const char* const T13 =
    "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen enthalten.";
// Used for 14 and 28, the counterparts of 13 and 27 that allow a negative sign.
const char* const T14 =
    "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen und ein "
    "negatives Vorzeichen enthalten.";
// Used for 17, 29 and 41.
const char* const T17 = "Im Feld '$<fieldName>$' sind führende Nullen nicht zulässig.";
// Used for 18, 30, 42 and 46.
const char* const T18 = "Das Feld '$<fieldName>$' muss mindestens <minLength> Zeichen enthalten.";
// Used for 19, 31, 43 and 47, each following the number with the matching minimum length text.
const char* const T19 = "Das Feld '$<fieldName>$' darf maximal <maxLength> Zeichen enthalten.";
// Used for 20, 32 and 44; the Moxa table replaces all three, so a new use of this text needs an
// entry there as well if the wording is to stay uniform.
const char* const T20 =
    "Der im Feld '$<fieldName>$' eingegebene Wert muss größer oder gleich <minValue> sein.";
// Used for 21, 33 and 45, which the Moxa table replaces too.
const char* const T21 =
    "Der im Feld '$<fieldName>$' eingegebene Wert muss kleiner oder gleich <maxValue> sein.";
// Used for 24 and 36.
const char* const T24 =
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen "
    "eingetragen werden.";

// The position is the message number, so entries may be appended but not inserted or removed: a
// shift would change the meaning of the later numbers and detach them from the Moxa table, which
// uses the same numbers. Entry 0 is empty, so number 0 yields an empty text and no exception. Most
// texts name the field as <fieldName>, but 80 uses <fieldPathName> and 81 and 82 use <groupName>,
// which replaceFieldNamePlaceholder leaves as they are.
const char* const FORMALE_TEXTE[ANZAHL_FORMALE_TEXTE] = {
    /* 0 */ "",
    /* 1 */ T1,
    /* 2 */
    "Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' mit genau "
    "<numberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> "
    "sind nicht zulässig.",
    /* 3 */
    "Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' oder "
    "'-0<decimalSeparator><zeros>' mit genau <numberOfDecimalPlaces> Nachkommastellen sein. "
    "Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig.",
    /* 4 */
    "Das Feld '$<fieldName>$' muss eine Zahl mit <numberOfDecimalPlaces> bis "
    "<maxNumberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder "
    "<decimalSeparatorInvalid> sind nicht zulässig.",
    /* 5 */
    "Das Feld '$<fieldName>$' muss eine Zahl sein. Leerzeichen oder <decimalSeparatorInvalid> "
    "sind nicht zulässig.",
    /* 6 */ "Das Feld '$<fieldName>$' darf nur maximal <maxLength> Stellen umfassen.",
    /* 7 */
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen "
    "werden.",
    /* 8 */ T8,
    /* 9 */ T1,
    /* 10 */ T8,
    /* 11 */ T11,
    /* 12 */ T12,
    /* 13 */ T13,
    /* 14 */ T14,
    /* 15 */ "Der im Feld '$<fieldName>$' eingegebene Wert muss größer als 0 sein.",
    /* 16 */ "Der im Feld '$<fieldName>$' eingegebene Wert muss ungleich 0 sein.",
    /* 17 */ T17,
    /* 18 */ T18,
    /* 19 */ T19,
    /* 20 */ T20,
    /* 21 */ T21,
    /* 22 */
    "Feld '$<fieldName>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder "
    "Komma eingetragen werden. Negative Geldbeträge sind nicht zulässig.",
    /* 23 */
    "Feld '$<fieldName>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder "
    "Komma eingetragen werden. Negativen Geldbeträgen ist ein negatives Vorzeichen "
    "voranzustellen.",
    /* 24 */ T24,
    /* 25 */
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen "
    "ohne Vorzeichen eingetragen werden.",
    /* 26 */
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen "
    "ohne Vorzeichen eingegeben werden.",
    /* 27 */ T13,
    /* 28 */ T14,
    /* 29 */ T17,
    /* 30 */ T18,
    /* 31 */ T19,
    /* 32 */ T20,
    /* 33 */ T21,
    /* 34 */
    "Feld '$<fieldName>$': Geldbeträge müssen vom Format '0<decimalSeparator>00' mit genau 2 "
    "Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig.",
    /* 35 */
    "Feld '$<fieldName>$': Geldbeträge müssen vom Format '0<decimalSeparator>00' oder "
    "'-0<decimalSeparator>00' mit genau 2 Nachkommastellen sein. Leerzeichen oder "
    "<decimalSeparatorInvalid> sind nicht zulässig.",
    /* 36 */ T24,
    /* 37 */
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie "
    "positive Beträge müssen ohne Vorzeichen eingetragen werden.",
    /* 38 */
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie "
    "positive Beträge müssen ohne Vorzeichen eingegeben werden.",
    /* 39 */ T11,
    /* 40 */ T12,
    /* 41 */ T17,
    /* 42 */ T18,
    /* 43 */ T19,
    /* 44 */ T20,
    /* 45 */ T21,
    /* 46 */ T18,
    /* 47 */ T19,
    /* 48 */ "Das Feld '$<fieldName>$' darf keine Zeilenumbrüche enthalten.",
    /* 49 */
    "'$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) oder "
    "'<falseValue>' (für Nein) eingetragen werden.",
    /* 50 */ "'$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) eingetragen "
             "werden.",
    /* 51 */
    "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: <dateFormat>).",
    /* 52 */
    "Das Datum im Feld '$<fieldName>$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches "
    "Format: <dateFormat>).",
    /* 53 */
    "'$<fieldName>$': Es wurde '00' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen "
    "muss.",
    /* 54 */
    "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen "
    "muss.",
    /* 55 */
    "'$<fieldName>$': Es wurde '0000' für das Jahr spezifiziert, obwohl eine Jahresangabe "
    "erfolgen muss.",
    /* 56 */
    "'$<fieldName>$': Es wurde '00' für den Monat spezifiziert, daher muss '00' für den Tag "
    "spezifiziert werden.",
    /* 57 */ "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert. Dies ist nicht zulässig.",
    /* 58 */
    "'$<fieldName>$': Es wurde '0000' für das Jahr spezifiziert, daher muss '00' für den Tag und "
    "'00' für den Monat spezifiziert werden.",
    /* 59 */
    "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl eine genaue Monatsangabe "
    "oder die Angabe '00' erfolgen muss.",
    /* 60 */
    "'$<fieldName>$': Es wurde '0' für den Tag spezifiziert, obwohl eine genaue Tagesangabe oder "
    "die Angabe '00' erfolgen muss.",
    /* 61 */
    "'$<fieldName>$': Es wurde '0' für den Tag spezifiziert, obwohl die Angabe '00' erfolgen "
    "muss.",
    /* 62 */
    "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl die Angabe '00' erfolgen "
    "muss.",
    /* 63 */
    "Der Datumsbereich im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: "
    "<timeIntervalFormat>).",
    /* 64 */
    "Der Datumsbereich im Feld '$<fieldName>$' beschreibt kein gültiges Datumsintervall, da das "
    "Ende des Datumsbereiches vor dem Anfang des Datumsbereiches liegt. (Erforderliches Format: "
    "<timeIntervalFormat>).",
    /* 65 */
    "Datumsangaben für das Feld '$<fieldName>$' dürfen nicht vor dem Jahr 1900 liegen. "
    "(Erforderliches Format: <timeIntervalFormat>).",
    /* 66 */ "Das Feld '$<fieldName>$' befindet sich auf einem Vordruck mit ungültiger Nummer.",
    /* 67 */
    "Laufende Nummer für das Feld '$<fieldName>$' ist größer als die maximal erlaubte laufende "
    "Nummer.",
    /* 68 */ "Das Feld '$<fieldName>$' hat eine ungültige Zeilennummer.",
    /* 69 */
    "Zeilenangabe für das Feld '$<fieldName>$' ist größer als die maximal erlaubte Zeilenangabe.",
    /* 70 */ "Das Feld '$<fieldName>$' hat einen ungültigen USB.",
    /* 71 */
    "Der angegebene USB für das Feld '$<fieldName>$' ist größer als der maximal erlaubte USB.",
    /* 72 */ "Für das Feld '$<fieldName>$' wurde kein oder ein ungültiger USB angegeben.",
    /* 73 */
    "Für das Feld '$<fieldName>$' wurde ein USB angegeben, obwohl es auf einem Vordruck ohne USB "
    "liegt.",
    /* 74 */ "Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein.",
    /* 75 */
    "Der Wert des Feldes '$<fieldName>$' überschreitet die maximal erlaubte Anzahl an Zeichen.",
    /* 76 */ "Der Wert des Feldes '$<fieldName>$' darf nicht mit einem Leerzeichen beginnen.",
    /* 77 */ "Der Wert des Feldes '$<fieldName>$' darf nicht mit einem Leerzeichen enden.",
    /* 78 */
    "Das Feld '$<fieldName>$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen "
    "Veranlagungsart nicht unterstützt.",
    /* 79 */ "Das Feld '$<fieldName>$' enthält ein oder mehrere ungültige Zeichen.",
    /* 80 */
    "Für das Feld '<fieldPathName>' wurden <numberOfIndicesSpecified> Indices spezifiziert, aber "
    "<numberOfIndicesExpected> Indices erwartet.",
    /* 81 */
    "Die Instanznummer für Kontext '<groupName>' wurde mit <groupIndexSpecified> spezifiziert, es "
    "sind aber nur Zahlen größer 0 erlaubt.",
    /* 82 */
    "Die Instanznummer für Kontext '<groupName>' wurde mit <groupIndexSpecified> spezifiziert, es "
    "sind aber maximal <maxGroupIndex> erlaubt.",
    /* 83 */ "'$<fieldName>$': Das Feld muss angegeben werden.",
    /* 84 */ "'$<fieldName>$': Die Werte des Feldes müssen eindeutig sein.",
    /* 85 */
    "Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb "
    "zugelassen.",
};

// The Moxa wording of formal texts where it differs.
const char* const M8 =
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte dürfen kein "
    "Vorzeichen enthalten.";
// Speaks of the value contained in the field, not of the value entered; it replaces 20, 32 and 44.
const char* const M20 =
    "Der im Feld '$<fieldName>$' enthaltene Wert muss größer oder gleich <minValue> sein.";
// Replaces 21, 33 and 45.
const char* const M21 =
    "Der im Feld '$<fieldName>$' enthaltene Wert muss kleiner oder gleich <maxValue> sein.";
// Replaces both 22 and 23. The default wording tells these apart by whether negative amounts are
// allowed; this one does not mention the sign.
const char* const M22 =
    "Feld '$<fieldName>$': Volle Geldbeträge dürfen keinen Punkt, Leerzeichen oder Komma "
    "enthalten.";
// Replaces 24 and 36.
const char* const M24 =
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge dürfen kein Vorzeichen enthalten.";
// Replaces 25 and 26, whose default texts differ only in the final verb.
const char* const M25 =
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge dürfen "
    "kein Vorzeichen enthalten.";
// Replaces 37 and 38, again a pair that differs only in the verb by default. The decimal separator
// stays a placeholder, as in the default texts.
const char* const M37 =
    "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie "
    "positive Beträge dürfen kein Vorzeichen enthalten.";

// Lists just the numbers whose wording differs; a number missing here means that the default text
// applies. The map is built on the first call and shared afterwards, and its values point to
// string literals, so nothing has to be freed.
const std::map<std::int32_t, const char*>& moxaFormaleTexte() {
    static const std::map<std::int32_t, const char*> texte = {
        {7, "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Werte dürfen keine Vorzeichen "
            "enthalten."},
        {8, M8},
        {10, M8},
        {15, "Der im Feld '$<fieldName>$' enthaltene Wert muss größer als 0 sein."},
        {16, "Der im Feld '$<fieldName>$' enthaltene Wert muss ungleich 0 sein."},
        {20, M20},
        {21, M21},
        {22, M22},
        {23, M22},
        {24, M24},
        {25, M25},
        {26, M25},
        {32, M20},
        {33, M21},
        {36, M24},
        {37, M37},
        {38, M37},
        {44, M20},
        {45, M21},
        {49, "Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) oder "
             "'<falseValue>' (für Nein) sein."},
        {50, "Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) sein."},
    };
    return texte;
}

// Predefined-type texts: one text for every number but 0, or one per number.
const char* const USTIDNR_905 =
    "Feld '$<fieldName>$': Ungültige UStIDNr: Die angegebene Umsatzsteuer-Identifikationsnummer ist "
    "ungültig.";

// Keys found here ignore the number as long as it is not 0: ungueltigeEmail with 1 and with 99
// gives the same text. Because this map is searched before the numbered one, adding a key here
// would hide any numbered texts of that key.
const std::map<std::string, const char*>& vordefinierteEinzeltexte() {
    static const std::map<std::string, const char*> texte = {
        {FehlerId::ungueltigeEmail, "Feld '$<fieldName>$': ungültige E-Mail-Adresse."},
        {FehlerId::ungueltigesDatumMMJJ,
         "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: MM.JJ)."},
        {FehlerId::ungueltigesDatumTTMMJJ,
         "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: TT.MM.JJ)."},
        {FehlerId::ungueltigeIDNummer, "Feld '$<fieldName>$': Ungültige Identifikationsnummer."},
        {FehlerId::ungueltigeSteuernummer,
         "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben."},
        {FehlerId::ungueltigesLaenderkuerzel,
         "Feld '$<fieldName>$': Ungültiges Länderkürzel: Das Länderkürzel ist ungültig oder wird "
         "aktuell im TARVEK-Verfahren nicht unterstützt."},
        {FehlerId::ungueltigeBundessteuernummer,
         "Feld '$<fieldName>$': Sie haben eine ungültige Bundessteuernummer angegeben."},
    };
    return texte;
}

// Error key first, number second. Both parts must match, so a number that exists under one key is
// unknown under another.
typedef std::pair<std::string, std::uint32_t> TextSchluessel;

// Texts for keys whose number tells which check failed. For example, ungueltigeIBAN with 602
// reports the country code and with 604 the check digits. Some combinations share a text on
// purpose of wording: 905 and 1103 point to the same constant.
const std::map<TextSchluessel, const char*>& vordefinierteNummerntexte() {
    // Named once because 1303 and 1304 answer with the same text.
    static const char* const registrierung1303 =
        "Feld '$<fieldName>$': Ungültige Registrierungsnummer: Die angegebene Registrierungsnummer "
        "ist ungültig.";
    static const std::map<TextSchluessel, const char*> texte = {
        {{FehlerId::ungueltigeIBAN, 601},
         "Feld '$<fieldName>$': Ungültige IBAN: IBAN muss aus zweistelligem Ländercode gefolgt von "
         "zweistelliger Prüfziffer gefolgt von der Basic Bank Account Number bestehen. Achten Sie "
         "auch darauf, keine Leerzeichen einzugeben."},
        {{FehlerId::ungueltigeIBAN, 602},
         "Feld '$<fieldName>$': Ungültige IBAN: Der angegebene Ländercode ist ungültig oder wird "
         "aktuell im TARVEK-Verfahren nicht unterstützt."},
        {{FehlerId::ungueltigeIBAN, 603},
         "Feld '$<fieldName>$': Ungültige IBAN: Die angegebene IBAN entspricht nicht dem für das "
         "angegebene Land definierten formalen Aufbau der IBAN."},
        {{FehlerId::ungueltigeIBAN, 604},
         "Feld '$<fieldName>$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN "
         "führt zu einer abweichenden Prüfziffer."},
        {{FehlerId::ungueltigeBIC, 101},
         "Feld '$<fieldName>$': Ungültiger BIC: Der formale Aufbau des angegebenen BIC ist "
         "ungültig."},
        {{FehlerId::ungueltigeBIC, 102},
         "Feld '$<fieldName>$': Ungültiger BIC: Der angegebene Ländercode ist ungültig oder wird "
         "aktuell im TARVEK-Verfahren nicht unterstützt."},
        {{FehlerId::ungueltigeUStIDNr, 901},
         "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
         "ungültig. Die UStIDNr muss mit zwei Großbuchstaben beginnen, dem Länderkürzel. Die "
         "folgenden Zeichen können Kleinbuchstaben, Großbuchstaben oder Ziffern, jedoch keine "
         "Leerzeichen, keine Sonderzeichen und keine Umlaute sein."},
        {{FehlerId::ungueltigeUStIDNr, 902},
         "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
         "ungültig. In Deutschland muss die UStIDNr nach dem zweistelligen Länderkürzel genau 9 "
         "Zeichen enthalten."},
        {{FehlerId::ungueltigeUStIDNr, 903},
         "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
         "ungültig. Die UStIDNr muss nach dem zweistelligen Länderkürzel mindestens 5 Zeichen "
         "enthalten."},
        {{FehlerId::ungueltigeUStIDNr, 904},
         "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
         "ungültig. Die UStIDNr darf nach dem zweistelligen Länderkürzel maximal 12 Zeichen "
         "enthalten."},
        {{FehlerId::ungueltigeUStIDNr, 905}, USTIDNR_905},
        {{FehlerId::ungueltigeDeutscheUStIDNr, 1101},
         "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
         "ungültig. In Deutschland muss die UStIDNr genau 9 Ziffern enthalten."},
        {{FehlerId::ungueltigeDeutscheUStIDNr, 1102},
         "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
         "ungültig. In Deutschland besteht die UStIDNr aus 9 Ziffern, wobei die erste Ziffer von 0 "
         "verschieden ist."},
        {{FehlerId::ungueltigeDeutscheUStIDNr, 1103}, USTIDNR_905},
        {{FehlerId::ungueltigeBundesfinanzamtsnummer, 201},
         "Feld '$<fieldName>$': Ungültige Bundesfinanzamtsnummer: Der formale Aufbau der "
         "angegebenen Bundesfinanzamtsnummer ist ungültig. Die Bundesfinanzamtsnummer ist als "
         "vierstellige Zahl anzugeben."},
        {{FehlerId::ungueltigeBundesfinanzamtsnummer, 202},
         "Feld '$<fieldName>$': Ungültige Bundesfinanzamtsnummer: Die Bundesfinanzamtsnummer ist "
         "ungültig oder wird aktuell im TARVEK-Verfahren nicht unterstützt."},
        {{FehlerId::ungueltigeVerfahrenskennung, 1201},
         "Feld '$<fieldName>$': Ungültige Verfahrenskennung bzw. Zulassungsnummer: Der formale "
         "Aufbau der angegebenen Verfahrenskennung bzw. Zulassungsnummer ist ungültig. Die "
         "Verfahrenskennung bzw. Zulassungsnummer muss genau 11 Ziffern enthalten."},
        {{FehlerId::ungueltigeVerfahrenskennung, 1202},
         "Feld '$<fieldName>$': Ungültige Verfahrenskennung bzw. Zulassungsnummer: Der formale "
         "Aufbau der angegebenen Verfahrenskennung bzw. Zulassungsnummer ist ungültig. Die "
         "Verfahrenskennung bzw. Zulassungsnummer besteht aus 11 Ziffern, wobei die erste Ziffer "
         "von 0 verschieden ist."},
        {{FehlerId::ungueltigeVerfahrenskennung, 1203},
         "Feld '$<fieldName>$': Ungültige Verfahrenskennung bzw. Zulassungsnummer: Die angegebene "
         "Verfahrenskennung bzw. Zulassungsnummer ist ungültig."},
        {{FehlerId::ungueltigeRegistrierungsnummer, 1301},
         "Feld '$<fieldName>$': Ungültige Registrierungsnummer: Der formale Aufbau der angegebenen "
         "Registrierungsnummer ist ungültig. Die Registrierungsnummer muss genau 11 Zeichen "
         "enthalten."},
        {{FehlerId::ungueltigeRegistrierungsnummer, 1302},
         "Feld '$<fieldName>$': Ungültige Registrierungsnummer: Der formale Aufbau der angegebenen "
         "Registrierungsnummer ist ungültig. Die Registrierungsnummer muss nach dem Präfix EU 9 "
         "Ziffern enthalten."},
        {{FehlerId::ungueltigeRegistrierungsnummer, 1303}, registrierung1303},
        {{FehlerId::ungueltigeRegistrierungsnummer, 1304}, registrierung1303},
        {{FehlerId::ungueltigerFAMKASchluessel, 1401},
         "Feld '$<fieldName>$': Ungültiger FAMKA-Schlüssel: Der formale Aufbau des angegebenen "
         "FAMKA-Schlüssels ist ungültig. Der FAMKA-Schlüssel beginnt mit dem Präfix FK. Danach "
         "folgen 9 Ziffern."},
        {{FehlerId::ungueltigerFAMKASchluessel, 1402},
         "Feld '$<fieldName>$': Ungültiger FAMKA-Schlüssel: Der angegebene FAMKA-Schlüssel ist "
         "ungültig."},
        {{FehlerId::ungueltigerFAMKASchluesselNurNumerischerTeil, 1501},
         "Feld '$<fieldName>$': Ungültiger FAMKA-Schlüssel (nur numerischer Teil): Der formale "
         "Aufbau des angegebenen FAMKA-Schlüssels ist ungültig. Der Schlüssel muss aus genau 9 "
         "Ziffern bestehen."},
        {{FehlerId::ungueltigerFAMKASchluesselNurNumerischerTeil, 1502},
         "Feld '$<fieldName>$': Ungültiger FAMKA-Schlüssel (nur numerischer Teil): Die "
         "Prüfziffernberechnung zum angegebenen FAMKA-Schlüssel führt zu einer abweichenden "
         "Prüfziffer."},
    };
    return texte;
}

// One instance per wording for the whole process. The getters below hand out references to these
// two objects, so callers must not delete them.
const DefaultFehlerLookup defaultLookup;
const MoxaFehlerLookup moxaLookup;

// The literals are returned unchanged when utf8 is set, so this source must stay stored and
// compiled as UTF-8 or the umlauts in the messages break. Otherwise the text goes through a
// transcoder created for this one call, so calls do not share one. Whatever is put into the
// placeholders afterwards is not converted here and must already be in the target encoding.
std::string inKodierung(const std::string& text, bool utf8) {
    if (utf8) {
        return text;
    }
    UniversalStringTranscoder transcoder(false);
    return transcoder.transcode(text);
}

}  // namespace

DefaultFehlerLookup::~DefaultFehlerLookup() {}

// Searches from general to specific: number 0, then the keys with a single text, then the exact
// pair of key and number. With ungueltigeIBAN and 603 the first map has no entry and the second
// supplies the text about the country's IBAN structure.
std::string DefaultFehlerLookup::getFehlertextVordefiniert(const std::string& errorKey,
                                                           std::uint32_t fehlerNummer) const {
    // Has to come first. Otherwise ungueltigeEmail with 0 would produce an error text, and
    // ungueltigeIBAN with 0 would end in the exception below. The key is not checked here, so an
    // unknown key with 0 also gives an empty text.
    if (fehlerNummer == 0) {
        return std::string();
    }
    const auto einzel = vordefinierteEinzeltexte().find(errorKey);
    if (einzel != vordefinierteEinzeltexte().end()) {
        return einzel->second;
    }
    const auto nummer = vordefinierteNummerntexte().find(TextSchluessel(errorKey, fehlerNummer));
    if (nummer != vordefinierteNummerntexte().end()) {
        return nummer->second;
    }
    // A combination without a text, such as ungueltigeIBAN with 605, is an error and not an empty
    // message. A new error number therefore needs its table entry before it is used.
    throw std::runtime_error("Unbekannte Kombination aus errorKey '" + errorKey +
                             "' und fehlerId '" + std::to_string(fehlerNummer) + "'\n");
}

std::string DefaultFehlerLookup::getFehlertextFormal(std::int32_t meldungsNummer) const {
    // The number is signed, so both ends are tested: 0 and 85 are accepted, -1 and 86 throw.
    // Without this the index would read outside the array.
    if (meldungsNummer < 0 || meldungsNummer >= ANZAHL_FORMALE_TEXTE) {
        throw std::runtime_error("Unbekannte fehlerId '" + std::to_string(meldungsNummer) + "'\n");
    }
    // The literal is copied into the returned string, so the caller may change the result without
    // touching the table.
    return FORMALE_TEXTE[meldungsNummer];
}

MoxaFehlerLookup::~MoxaFehlerLookup() {}

std::string MoxaFehlerLookup::getFehlertextVordefiniert(const std::string& errorKey,
                                                        std::uint32_t fehlerNummer) const {
    // The key alone decides here, before the number is looked at, so this text is returned for 0
    // as well, where the default lookup gives an empty text.
    if (errorKey == FehlerId::ungueltigeBundessteuernummer) {
        return "Feld '$<fieldName>$': Die angegebene Bundessteuernummer ist ungültig.";
    }
    // The qualified name calls the default version directly; the bare name would call this method
    // again without end.
    return DefaultFehlerLookup::getFehlertextVordefiniert(errorKey, fehlerNummer);
}

// Looks for a Moxa text first and falls back to the default catalogue: 23 yields the text shared
// with 22, while 11 has no entry and keeps its default text. An invalid number such as 90 is not
// in the map either, so it reaches the range check of the default lookup and throws there.
std::string MoxaFehlerLookup::getFehlertextFormal(std::int32_t meldungsNummer) const {
    const auto eigener = moxaFormaleTexte().find(meldungsNummer);
    if (eigener != moxaFormaleTexte().end()) {
        return eigener->second;
    }
    return DefaultFehlerLookup::getFehlertextFormal(meldungsNummer);
}

const DefaultFehlerLookup& getDefaultFehlerLookup() { return defaultLookup; }

const MoxaFehlerLookup& getMoxaFehlerLookup() { return moxaLookup; }

// Returns the text with its placeholders still in it. An unknown number throws out of the lookup
// before any encoding takes place.
std::string formalErrorText(std::int32_t meldungsNummer, bool moxa, bool utf8) {
    // The cast gives both branches the base type, so the reference binds to the shared object
    // itself and no copy is made. The Moxa texts are reached through this reference only while the
    // lookup methods are virtual.
    const DefaultFehlerLookup& lookup =
        moxa ? static_cast<const DefaultFehlerLookup&>(moxaLookup) : defaultLookup;
    return inKodierung(lookup.getFehlertextFormal(meldungsNummer), utf8);
}

// The counterpart for predefined types. An empty text for number 0 takes the same path through the
// encoding step, and the exception for an unknown combination is passed on to the caller.
std::string predefinedErrorText(const std::string& errorKey, std::uint32_t fehlerNummer, bool moxa,
                                bool utf8) {
    const DefaultFehlerLookup& lookup =
        moxa ? static_cast<const DefaultFehlerLookup&>(moxaLookup) : defaultLookup;
    return inKodierung(lookup.getFehlertextVordefiniert(errorKey, fehlerNummer), utf8);
}

// Reporting and the return value are independent: with ohneMeldung set or a null ergebnis nothing
// is recorded, yet the caller still gets the code for a failed check.
std::int32_t addFormalError(IErgebnis* ergebnis, const std::string& errorKey,
                            const IIdentifier& identifier, const std::string& text,
                            bool ohneMeldung) {
    if (!ohneMeldung && ergebnis != nullptr) {
        IdentifierSet referenziert;
        // The set takes the address of the identifier, not a copy, so the identifier must stay
        // alive at least until addFehler has returned.
        referenziert.insert(&identifier);
        // One empty set serves as both of the last two arguments.
        const IdentifierSet leer;
        // The error is filed under the general id formalePruefung, while errorKey carries the
        // specific cause. The field is passed twice, as the place of the error and as the sole
        // referenced identifier.
        ergebnis->addFehler(FehlerId::formalePruefung, errorKey, identifier, text, WERT_FEHLER,
                            referenziert, leer, leer);
    }
    // A test identification number gets its own code so that callers can tell it from a real
    // format error. reportFormalError repeats this choice on its silent path, so both places must
    // be changed together.
    return errorKey == FehlerId::testIDNummer ? PRUEFUNG_NUR_TEST_ID : PRUEFUNG_FEHLER;
}

// Yields an empty path when the context has no data or no identifier, since both are dereferenced
// below. A message then shows '$$' in place of the field.
std::string feldPfad(const FormatPruefungsKontext& kontext) {
    if (kontext.getDaten() == nullptr || kontext.getIdentifier() == nullptr) {
        return std::string();
    }
    return kontext.getDaten()->getPath(*kontext.getIdentifier());
}

// Replaces each occurrence and leaves the surrounding dollar signs: with the path A/B,
// '$<fieldName>$' becomes '$A/B$'. Other placeholders, such as <maxLength>, are not touched.
std::string replaceFieldNamePlaceholder(const std::string& text,
                                        const FormatPruefungsKontext& kontext) {
    return boost::algorithm::replace_all_copy(text, "<fieldName>", feldPfad(kontext));
}

// Handles the other placeholder style, in which the dollar signs belong to the marker. With the
// path A/B and the value 12, "$Feld$ = $Feld.Wert$" becomes "$A/B$ = 12".
std::string replaceFieldPlaceholders(const std::string& text, const FormatPruefungsKontext& kontext) {
    const std::string mitWert =
        boost::algorithm::replace_all_copy(text, "$Feld.Wert$", kontext.getWert());
    // The dollar signs consumed with the marker are put back around the path, so the field appears
    // in the same form as after replaceFieldNamePlaceholder. The marker does not match inside
    // "$Feld.Wert$", because a dot follows the word there.
    return boost::algorithm::replace_all_copy(mitWert, "$Feld$", "$" + feldPfad(kontext) + "$");
}

// Entry point for checks that hold a context: it completes the text with the field path and then
// either records the error or just returns its code.
std::int32_t reportFormalError(const std::string& errorKey, const std::string& text,
                               const FormatPruefungsKontext& kontext) {
    const std::string vollstaendig = replaceFieldNamePlaceholder(text, kontext);
    // The identifier must be tested here because addFormalError takes it by reference. Without one
    // the error cannot be assigned to a field, so only the code is returned.
    if (kontext.isOhneMeldung() || kontext.getIdentifier() == nullptr) {
        return errorKey == FehlerId::testIDNummer ? PRUEFUNG_NUR_TEST_ID : PRUEFUNG_FEHLER;
    }
    // The suppression flag has already been handled above, hence the fixed false. A missing result
    // object is still caught inside addFormalError.
    return addFormalError(kontext.getErgebnis(), errorKey, *kontext.getIdentifier(), vollstaendig,
                          false);
}

}  // namespace tarvekrules_35_0
