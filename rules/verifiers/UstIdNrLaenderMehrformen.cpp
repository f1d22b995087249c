// Rules of the member states whose VAT identification numbers come in
// several forms.
#include "rules/verifiers/UstIdNrLaender.h"

#include "rules/formats/DatumMuster.h"
#include "rules/verifiers/Pruefziffer.h"
#include "rules/verifiers/UstIdNrLaenderHilfe.h"

#include <cstdint>
#include <vector>

namespace tarvekrules_35_0 {

using ustidnr::gewichteteSumme;
using ustidnr::istBuchstabe;
using ustidnr::istZiffer;
using ustidnr::luhnSumme;

namespace {

// Two digits with a leading zero; other values as they are, which then fail
// the fixed-position date test by their length.
std::string zweistellig(int zahl) {
    return (zahl >= 0 && zahl < 10 ? "0" : "") + std::to_string(zahl);
}

// Both ends belong to the range.
bool liegtZwischen(int wert, int von, int bis) {
    return wert >= von && wert <= bis;
}

}  // namespace

bool BritannienValidator::pruefe(const std::string& p) const {
    if (p.size() == 5) {
        int n = 0;
        if (!leseZahl(p.substr(2, 3), n)) {
            return false;
        }
        // As an unsigned value a negative number would become huge and fail both upper limits.
        const unsigned int zahl = static_cast<unsigned int>(n);
        const std::string anfang = p.substr(0, 2);
        return (anfang == "GD" && zahl <= 499u) ||
               (anfang == "HA" && zahl >= 500u && zahl <= 999u);
    }
    if (p.size() != 9 && p.size() != 12) {
        return false;
    }
    // The three extra digits are only tested for not being 000; the check below covers the first
    // nine.
    if (p.size() == 12) {
        int zweig = 0;
        if (!leseZahl(p.substr(9, 3), zweig) || zweig == 0) {
            return false;
        }
    }
    int neun = 0;
    if (!leseZahl(p.substr(0, 9), neun) || neun == 0) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p.substr(0, 9));
    if (e.empty()) {
        return false;
    }
    // The weights 10 and 1 make the last two digits count as one two-digit number, added to the
    // weighted sum of the first seven. For 1234567 that sum is 112.
    const int s = gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2, 10, 1});
    int n7 = 0;
    if (!leseZahl(p.substr(0, 7), n7)) {
        return false;
    }
    // First scheme: 123456782 gives 112 + 82 = 194 = 2 * 97. Numbers whose first seven digits fall
    // into one of the listed ranges are refused all the same.
    if (s % 97 == 0) {
        return !(liegtZwischen(n7, 100000, 999999) || (n7 >= 9490001 && n7 < 9700001) ||
                 liegtZwischen(n7, 9990001, 9999999));
    }
    // Second scheme, with 55 added: 123456727 gives 112 + 27 + 55 = 194. It has its own excluded
    // range, so the two tests cannot be merged.
    if ((s + 55) % 97 == 0) {
        return !liegtZwischen(n7, 1, 1000000);
    }
    return false;
}

bool BulgarienValidator::pruefe(const std::string& p) const {
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    if (p.size() == 9) {
        // The first weights decide unless the remainder is 10: 12345678 gives 204, remainder 6.
        // For 00000004 it is 32 % 11 = 10, so the second weights apply and give 40 % 11 = 7. A
        // second 10 becomes 0.
        const int r1 = gewichteteSumme(e, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
        if (r1 != 10) {
            return r1 == e[8];
        }
        int r2 = gewichteteSumme(e, {3, 4, 5, 6, 7, 8, 9, 10}) % 11;
        if (r2 == 10) {
            r2 = 0;
        }
        return r2 == e[8];
    }
    if (p.size() != 10) {
        return false;
    }
    // A natural person: the date of birth with a month shifted by century.
    int monat = 10 * e[2] + e[3];
    // Possible months are 1 to 12, 21 to 32 and 41 to 52; 45, for example, is read as May. Another
    // value only rules out this reading, and the two below are still tried.
    const bool monatMoeglich = !(monat < 1 || liegtZwischen(monat, 13, 20) ||
                                 liegtZwischen(monat, 33, 40) || monat > 52);
    if (monatMoeglich) {
        if (liegtZwischen(monat, 21, 32)) {
            monat -= 20;
        } else if (liegtZwischen(monat, 41, 52)) {
            monat -= 40;
        }
        const std::string datum = p.substr(0, 2) + zweistellig(monat) + p.substr(4, 2);
        if (istDatumGueltig(datum, "yyMMdd")) {
            // Weights of the personal number. If date or check digit fails, control falls through
            // to the next reading instead of returning false.
            int r = gewichteteSumme(e, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11;
            if (r == 10) {
                r = 0;
            }
            if (r == e[9]) {
                return true;
            }
        }
    }
    // A foreigner.
    if (gewichteteSumme(e, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10 == e[9]) {
        return true;
    }
    // Any other body.
    int c = 11 - gewichteteSumme(e, {4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
    // The last reading settles the result: 10 has no check digit, and 11 stands for 0.
    if (c == 10) {
        return false;
    }
    if (c == 11) {
        c = 0;
    }
    return c == e[9];
}

bool TschechienValidator::pruefe(const std::string& p) const {
    if (p.size() == 8) {
        const std::vector<int> e = zuZiffern(p);
        if (e.empty() || e[0] == 9) {
            return false;
        }
        // c runs from 1 to 11, and the modulo maps 10 to 0 and 11 to 1. 1234567 gives 112,
        // remainder 2, so the check digit is 9.
        return (11 - gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2}) % 11) % 10 == e[7];
    }
    if (p.size() == 9) {
        // An individual: the date of birth, women with the month raised by 50.
        int jahr = 0;
        int monat = 0;
        int rest = 0;
        // The last three digits are read only to make sure they form a number; this reading has no
        // check digit. Years above 53 go straight to the special form.
        if (leseZahl(p.substr(0, 2), jahr) && leseZahl(p.substr(2, 2), monat) &&
            leseZahl(p.substr(6, 3), rest) && jahr <= 53) {
            if (monat > 12) {
                monat -= 50;
            }
            const std::string datum = p.substr(0, 2) + zweistellig(monat) + p.substr(4, 2);
            if (istDatumGueltig(datum, "yyMMdd")) {
                return true;
            }
        }
        // The special form.
        if (p[0] != '6') {
            return false;
        }
        // The leading 6 stays out of the sum, so e[7] is the ninth character.
        const std::vector<int> e = zuZiffern(p.substr(1));
        if (e.empty()) {
            return false;
        }
        const int c = 11 - gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2}) % 11;
        // c from 1 to 9 gives 8 down to 0, 10 gives 9 and 11 gives 8. For 612345670 the sum is 112
        // and c is 9, hence check digit 0.
        const int pruefziffer = c < 10 ? 9 - c : (c == 10 ? 9 : 8);
        return pruefziffer == e[7];
    }
    if (p.size() == 10) {
        const std::vector<int> e = zuZiffern(p);
        // Ten digits may not fit a 32-bit int.
        std::int64_t n = 0;
        if (e.empty() || !leseZahl64(p, n) || n % 11 != 0) {
            return false;
        }
        int jahr = 0;
        int monat = 0;
        if (!leseZahl(p.substr(0, 2), jahr) || !leseZahl(p.substr(2, 2), monat)) {
            return false;
        }
        // Two-digit years after the current one and below 54 are refused. If the current year ends
        // in 30, then 31 to 53 fail, while 00 to 30 and 54 to 99 go on to the date test.
        if (jahr > aktuellesJahr() % 100 && jahr < 54) {
            return false;
        }
        if (monat > 12) {
            monat -= 50;
        }
        const std::string datum = p.substr(0, 2) + zweistellig(monat) + p.substr(4, 2);
        if (!istDatumGueltig(datum, "yyMMdd")) {
            return false;
        }
        int summe = 0;
        for (std::size_t i = 0; i < 10; i += 2) {
            summe += 10 * e[i] + e[i + 1];
        }
        return summe % 11 == 0;
    }
    return false;
}

namespace {

// The caller has already made sure that characters two to eight are digits. k runs from 1 to 10
// and selects A to J: 1234567 gives 26, k = 4, so A1234567D is valid.
bool esBuchstabenform(const std::string& p) {
    const std::vector<int> e = zuZiffern(p.substr(1, 7));
    const int k = 10 - luhnSumme(e, 7, true) % 10;
    return p[8] == static_cast<char>('A' + k - 1);
}

// Same sum as the letter form, but the complement is written as a digit and 10 becomes 0:
// A12345674 is valid.
bool esZiffernform(const std::string& p) {
    const std::vector<int> e = zuZiffern(p.substr(1, 8));
    if (e.empty()) {
        return false;
    }
    return (10 - luhnSumme(e, 7, true) % 10) % 10 == e[7];
}

bool esPersonenform(const std::string& p) {
    const char c0 = p[0];
    std::string zahlText;
    if (istZiffer(c0)) {
        zahlText = p.substr(0, 8);
    } else {
        // Y and Z put a 1 or 2 in front of the seven digits; K, L, M and X add nothing. Y1234567
        // is thus computed as 11234567.
        zahlText = (c0 == 'Y' ? "1" : (c0 == 'Z' ? "2" : "")) + p.substr(1, 7);
    }
    int n = 0;
    if (!leseZahl(zahlText, n)) {
        return false;
    }
    // One letter for each remainder from 0 to 22, so their order and number must not change.
    // 12345678 % 23 is 14, which selects Z.
    static const char buchstaben[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return p[8] == buchstaben[n % 23];
}

// The loop ends before the terminator, so a null character is not found in the list.
bool inListe(char c, const char* liste) {
    for (const char* z = liste; *z != '\0'; ++z) {
        if (*z == c) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool SpanienValidator::pruefe(const std::string& p) const {
    if (p.size() != 9 || zuZiffern(p.substr(1, 7)).empty()) {
        return false;
    }
    const char c0 = p[0];
    const char c8 = p[8];
    // The last character separates the forms, because A to H may start both the letter form and
    // the digit form. A lower-case last letter gets this far but equals none of the computed
    // letters.
    if (istBuchstabe(c8)) {
        if (inListe(c0, "ABCDEFGHNPQRSW")) {
            return esBuchstabenform(p);
        }
        if (inListe(c0, "KLMXYZ") || istZiffer(c0)) {
            return esPersonenform(p);
        }
        return false;
    }
    if (istZiffer(c8)) {
        return inListe(c0, "ABCDEFGHJUV") && esZiffernform(p);
    }
    return false;
}

namespace {

// Value of a key character of the new French form; -1 for none.
int frWert(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'H') {
        return c - 'A' + 10;
    }
    if (c >= 'J' && c <= 'N') {
        return c - 'J' + 18;
    }
    if (c >= 'P' && c <= 'Z') {
        return c - 'P' + 23;
    }
    return -1;
}

}  // namespace

bool FrankreichValidator::pruefe(const std::string& p) const {
    if (p.size() != 11) {
        return false;
    }
    const std::string firma = p.substr(2, 9);
    if (!zuZiffern(firma).empty()) {
        // Multiplying nine digits by 100 exceeds 32 bits. For 123456789 the key is (39 * 100 + 12)
        // % 97 = 32, so 32123456789 is valid.
        std::int64_t nummer = 0;
        int schluessel = 0;
        if (leseZahl64(firma, nummer) && leseZahl(p.substr(0, 2), schluessel) &&
            schluessel == (nummer * 100 + 12) % 97) {
            return true;
        }
    }
    const int x = frWert(p[0]);
    const int y = frWert(p[1]);
    if (x < 0 || y < 0) {
        return false;
    }
    int s = 0;
    if (istZiffer(p[0])) {
        // Two digits belong to the numeric key above; if that one did not match, there is no
        // second reading.
        if (istZiffer(p[1])) {
            return false;
        }
        // A digit followed by a letter: y is at least 10 here, so y - 10 runs from 0 to 23 and s
        // is not negative.
        s = 24 * x + y - 10;
    } else {
        s = 34 * x + y - 100;
    }
    int n = 0;
    if (!leseZahl(firma, n)) {
        return false;
    }
    // For A1000000010, s is 34 * 10 + 1 - 100 = 241; 241 % 11 is 10, and (10 + 1 + 21) % 11 is 10
    // as well.
    return s % 11 == (n + 1 + s / 11) % 11;
}

namespace {

// Check letter of the Irish forms: A..V are 1..22, W is 0; -1 for none.
int irPruefbuchstabe(char c) {
    if (c >= 'A' && c <= 'V') {
        return c - 'A' + 1;
    }
    return c == 'W' ? 0 : -1;
}

// Takes the seven digits already in weighting order. 1234567 gives 112 % 23 = 20, the letter T. An
// unsuitable check character yields -1, which equals no remainder.
bool irPruefe(const std::string& ziffernText, int zusatz, char pruefzeichen) {
    const std::vector<int> e = zuZiffern(ziffernText);
    if (e.empty()) {
        return false;
    }
    const int s = gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2}) + zusatz;
    return s % 23 == irPruefbuchstabe(pruefzeichen);
}

}  // namespace

bool IrlandValidator::pruefe(const std::string& p) const {
    if (p.size() == 8) {
        if (istBuchstabe(p[1])) {
            // With a letter in second place the digits are rearranged: a 0, the five digits after
            // the letter, then the first digit. 1A23456W becomes 0234561 with sum 92, remainder 0,
            // hence W.
            return irPruefe("0" + p.substr(2, 5) + p.substr(0, 1), 0, p[7]);
        }
        if (istZiffer(p[1])) {
            return irPruefe(p.substr(0, 7), 0, p[7]);
        }
        return false;
    }
    if (p.size() == 9) {
        const char zweiter = p[8];
        if (zweiter < 'A' || zweiter > 'I') {
            return false;
        }
        // The second letter adds 9 for A up to 81 for I. 1234567FA gives 112 + 9 = 121, remainder
        // 6, which is F.
        return irPruefe(p.substr(0, 7), 9 * (zweiter - 'A' + 1), p[7]);
    }
    return false;
}

bool LitauenValidator::pruefe(const std::string& p) const {
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    if (p.size() == 9) {
        if (e[7] != 1) {
            return false;
        }
        // 12345671 gives 148, remainder 5, so 123456715 is valid. A remainder of 10 equals no
        // digit and leaves the decision to the second weights, whose own 10 becomes 0.
        if (gewichteteSumme(e, {1, 2, 3, 4, 5, 6, 7, 8}) % 11 == e[8]) {
            return true;
        }
        return gewichteteSumme(e, {3, 4, 5, 6, 7, 8, 9, 1}) % 11 % 10 == e[8];
    }
    if (p.size() == 12) {
        if (e[10] != 1) {
            return false;
        }
        // The same two steps over eleven digits; the weights start again at 1 after 9.
        if (gewichteteSumme(e, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}) % 11 == e[11]) {
            return true;
        }
        return gewichteteSumme(e, {3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}) % 11 % 10 == e[11];
    }
    return false;
}

bool LettlandValidator::pruefe(const std::string& p) const {
    if (p.size() != 11) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    const int r = gewichteteSumme(e, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6}) % 11;
    if (r != 4) {
        // This is (3 - r) modulo 11. A remainder of 4 would give 10, which is no digit, and is
        // therefore left out above. 1234567890 gives 247, remainder 5, hence check digit 9.
        const int pruefziffer = r <= 3 ? 3 - r : 14 - r;
        if (pruefziffer == e[10]) {
            return true;
        }
    }
    // A natural person: the date of birth in front.
    int rest = 0;
    // The five digits after the date must be readable as a number, but their value is not used.
    return istDatumGueltig(p.substr(0, 6), "ddMMyy") && leseZahl(p.substr(6, 5), rest);
}

}  // namespace tarvekrules_35_0
