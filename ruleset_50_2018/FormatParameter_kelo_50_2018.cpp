/*
 * Defines the constant parameter sets that describe how the rule set's fields are formatted,
 * grouped by kind: numbers, strings, dates, yes markers, predefined types and an enumeration. The
 * initialisers are positional, so their order must follow the member lists given above each group.
 * The header included here declares the constants extern, which gives them external linkage
 * despite const.
 */
#include "ruleset_50_2018/FormatParameter_kelo_50_2018.h"

namespace kelo_50_2018 {

using tarvekrules_35_0::FormatParameterDatum;
using tarvekrules_35_0::FormatParameterDatumBereich;
using tarvekrules_35_0::FormatParameterEnumeration;
using tarvekrules_35_0::FormatParameterJa;
using tarvekrules_35_0::FormatParameterJaNein;
using tarvekrules_35_0::FormatParameterString;
using tarvekrules_35_0::FormatParameterVordefiniert;
using tarvekrules_35_0::FormatParameterZahl;

// Zahl: Vorzeichen, NullErlaubt, FuehrendeNullen, Vorkommastellen, Nachkommastellen,
// MaxNachkommastellen, PruefMinLaenge, MinLaenge, PruefMaxLaenge, MaxLaenge, GeldBetrag,
// MinWert, MaxWert.
const FormatParameterZahl FORMAT_Z1 = {true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
// MaxLaenge is 12 digits plus the sign, 13. FORMAT_Z1 reaches 16 because a separator and two
// decimals are added, and its MinLaenge of 4 fits a value such as 0,00.
const FormatParameterZahl FORMAT_Z2 = {true, true, false, 12, 0, 0, -1, 1, -1, 13, true, "", ""};
// Without a sign the longest value is 12 + 1 + 2 = 15 characters, one less than in FORMAT_Z1.
const FormatParameterZahl FORMAT_Z3 = {false, true, false, 12, 2, 2, -1, 4, -1, 15, true, "", ""};
// The one number format here with an upper bound. MaxWert is text, and its five digits agree with
// Vorkommastellen and MaxLaenge, so a higher bound with more digits means changing those too.
const FormatParameterZahl FORMAT_Z4 = {true, true, false, 5, 0, 0, 1, 1, 5, 5, true, "", "17500"};
const FormatParameterZahl FORMAT_Z5 = {false, false, false, 12, 0, 0, -1, 1, -1, 12, true, "", ""};
const FormatParameterZahl FORMAT_Z6 = {false, true, false, -1, 2, 2, -1, 4, -1, 16, false, "", ""};

// String: MinLaenge, MaxLaenge, FeldMinLaenge, FeldMaxLaenge, Muster, Fehlertext,
// Zeilenumbruch, NoValueValidation.
const FormatParameterString FORMAT_S1 = {-1, 999, 1, 999, "", "", false, false};
const FormatParameterString FORMAT_S2 = {-1, 55, 1, 55, "", "", false, false};
const FormatParameterString FORMAT_S3 = {-1, 60, 1, 60, "", "", false, false};
// The pattern wants a digit first; dots, blanks and hyphens may follow, as in 12-34 5. The hyphen
// stands last in the brackets so that it is literal and does not form a range.
const FormatParameterString FORMAT_S4 = {
    -1, 10, 1, 10, "[0-9]+[0-9. -]*",
    "Die Kontonummer im Feld $Feld$ muss mindestens eine Ziffer enthalten. Bei der Angabe der "
    "Kontonummer sind nur die Ziffern 0 bis 9, der Punkt, das Leerzeichen und der Bindestrich zulässig.",
    false, false};
const FormatParameterString FORMAT_S5 = {
    -1, 1, 1, 1, "S|O",
    "Aktuell werden nur die Werte \"S\" für Steuernummer und \"O\" für Ordnungsbegriff (Beantragung "
    "neuer Steuernummer, sogenannte Neuaufnahme) im Feld '$Feld$' unterstützt.",
    false, false};
const FormatParameterString FORMAT_S6 = {
    2, 2, 2, 2, "50", "Bei der Umsatzsteuererklärung ist die Unterfallart 50 im Feld '$Feld$' anzugeben.",
    false, false};
// Four digits of the year, then month 01 to 12 and day 01 to 31: 20181231 fits, 20181301 does not.
const FormatParameterString FORMAT_S7 = {
    8, 8, 8, 8, "\\d{4}((0[1-9])|(1[0-2]))((3[0-1])|(2[0-9])|(1[0-9])|(0[1-9]))",
    "Das Erstelldatum ist im Feld '$Feld$' als gültiges 8-stelliges Datum im Format JJJJMMTT anzugeben.",
    false, false};
// Hours run from 00 to 23; the repeated group covers minutes and seconds from 00 to 59. 235959
// fits, 240000 does not.
const FormatParameterString FORMAT_S8 = {
    -1, 999, 6, 6, "(2[0-3]|[0-1][0-9])([0-5][0-9]){2}",
    "Die Erstellzeit ist im Feld '$Feld$' als gültige 6-stellige Zeitangabe im Format hhmmss anzugeben.",
    false, false};
// The pattern accepts any number of digits; the four length values are what fix it at four.
const FormatParameterString FORMAT_S9 = {
    4, 4, 4, 4, "[0-9]+",
    "Der Veranlagungszeitraum ist im Feld '$Feld$' als 4-stellige Jahreszahl im Format JJJJ anzugeben.",
    false, false};
const FormatParameterString FORMAT_S10 = {-1, 45, 1, 45, "", "", false, false};
const FormatParameterString FORMAT_S11 = {-1, 30, 1, 30, "", "", false, false};
const FormatParameterString FORMAT_S12 = {
    -1, 5, 5, 5, "[0-9]{5}",
    "Die Angabe der Absenderangabe \"Postleitzahl\"  im Feld '$Feld$' ist 5-stellig numerisch "
    "vorzunehmen. Bei Auslandspostleitzahlen lassen Sie bitte ggf. die Angabe der Postleitzahl in "
    "diesem Feld weg und nehmen Sie die Postleitzahl in die Angabe des Absenderortes mit auf.",
    false, false};
const FormatParameterString FORMAT_S13 = {-1, 29, 1, 29, "", "", false, false};

// Datum: Muster, jahrAb1900, TeilBekanntArt. DatumBereich: Muster, jahrAb1900, BereichTrenner,
// Ergaenzungsart.
const FormatParameterDatum FORMAT_D1 = {"dd.MM.", false, 0};
const FormatParameterDatum FORMAT_D2 = {"dd.MM.yyyy", true, 0};
const FormatParameterDatumBereich FORMAT_DB1 = {"dd.MM", true, "-", 0};

const FormatParameterJa FORMAT_J1 = {"X"};
const FormatParameterJa FORMAT_J2 = {"1"};
const FormatParameterJaNein FORMAT_JN1 = {"1", "2"};

// Vordefiniert: MinLaenge, MaxLaenge, Feldtyp.
const FormatParameterVordefiniert FORMAT_V1 = {11, 11, "IDNr"};
// Feldtyp has to be spelled exactly as FeldtypVordefiniertFabrik knows the name, which
// distinguishes upper and lower case.
const FormatParameterVordefiniert FORMAT_V2 = {5, 34, "IBAN"};
// The limits are just the outer bounds: 9 or 10 characters lie within them, yet the BIC verifier
// refuses them.
const FormatParameterVordefiniert FORMAT_V3 = {8, 11, "BIC"};
const FormatParameterVordefiniert FORMAT_V4 = {13, 13, "Steuernummer"};
const FormatParameterVordefiniert FORMAT_V5 = {4, 4, "Bundesfinanzamtsnummer"};

namespace {
// A null pointer ends each list, since no length is stored; new values go before it.
const char* const VORGANG_WERTE[] = {"01", nullptr};
// An empty list is an array holding just the terminator, so a reader that walks to the null
// pointer needs no special case.
const char* const LEERE_LISTE[] = {nullptr};
}  // namespace

// The lists are referenced, not copied, and have static storage. The message names the permitted
// value, so it must change along with VORGANG_WERTE.
const FormatParameterEnumeration FORMAT_E1 = {
    "Bei der Umsatzsteuererklärung ist im Feld '$Feld$' nur der Wert \"01\" zulässig.",
    VORGANG_WERTE, LEERE_LISTE, LEERE_LISTE, LEERE_LISTE, ""};

}  // namespace kelo_50_2018
