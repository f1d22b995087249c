// Rules of the member states whose VAT identification numbers have one form.
#include "rules/verifiers/UstIdNrLaender.h"

#include "rules/verifiers/Pruefziffer.h"
#include "rules/verifiers/UstIdNrLaenderHilfe.h"

#include <cstdint>
#include <vector>

namespace tarvekrules_35_0 {

using ustidnr::gewichteteSumme;
using ustidnr::luhnSumme;

// The flag picks which positions are doubled: indices 0, 2, 4 when true, 1, 3, 5 when false.
// Callers keep the check digit out of the sum by passing an n that ends before it.
int ustidnr::luhnSumme(const std::vector<int>& e, std::size_t n, bool erstesVerdoppeln) {
    int summe = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool verdoppeln = (i % 2 == 0) == erstesVerdoppeln;
        summe += verdoppeln ? doppelteQuersumme(e[i]) : e[i];
    }
    return summe;
}

namespace {

// The outer modulo turns a complement of 10 into 0: a sum of 34 gives 6, a sum of 30 gives 0. Sums
// must not be negative.
int zehnerKomplement(int summe) {
    return (10 - summe % 10) % 10;
}

}  // namespace

// The constant 4 is added before the complement. For U12345675 the sum is 1+4+3+8+5+3+7 = 31, plus
// 4 is 35, so the check digit is 5.
bool AustriaValidator::pruefe(const std::string& p) const {
    if (p.size() != 9 || p[0] != 'U') {
        return false;
    }
    const std::vector<int> e = zuZiffern(p.substr(1));
    // An empty vector stands for a rejected value here and in the rules below; the test must
    // precede any indexing, because the sums read their digits unchecked.
    if (e.empty()) {
        return false;
    }
    const int s = luhnSumme(e, 7, false) + 4;
    return zehnerKomplement(s) == e[7];
}

bool BelgienValidator::pruefe(const std::string& p) const {
    if (p.size() != 10) {
        return false;
    }
    int erste = 0;
    int zweite = 0;
    int a = 0;
    int b = 0;
    if (!leseZahl(p.substr(0, 1), erste) || !leseZahl(p.substr(1, 1), zweite) ||
        !leseZahl(p.substr(0, 8), a) || !leseZahl(p.substr(8, 2), b)) {
        return false;
    }
    if (erste != 0 || zweite < 1) {
        return false;
    }
    // The check number runs from 1 to 97, so a remainder of 0 demands 97 and not 00. For
    // 0123456749, 1234567 % 97 is 48 and 97 - 48 is 49.
    return b == 97 - a % 97;
}

bool DaenemarkValidator::pruefe(const std::string& p) const {
    if (p.size() != 8) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty() || e[0] == 0) {
        return false;
    }
    // The check digit takes part with weight 1, so the whole sum must be divisible by 11: 12345674
    // gives 106 + 4 = 110.
    return gewichteteSumme(e, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
}

bool DeutschlandValidator::pruefe(const std::string& p) const {
    if (p.size() != 9) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    // The prefixed path has tested only the length so far, so letters and a leading zero have to
    // be refused here.
    if (e.empty() || e[0] == 0) {
        return false;
    }
    return pruefzifferMod11_10(std::vector<int>(e.begin(), e.begin() + 8)) == e[8];
}

bool EstlandValidator::pruefe(const std::string& p) const {
    if (p.size() != 9) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty() || e[0] != 1 || e[1] != 0) {
        return false;
    }
    // The weights 3, 7, 1 repeat over eight digits: 10123456 gives 92, hence check digit 8.
    return zehnerKomplement(gewichteteSumme(e, {3, 7, 1, 3, 7, 1, 3, 7})) == e[8];
}

bool FinnlandValidator::pruefe(const std::string& p) const {
    if (p.size() != 8) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    // c lies between 1 and 11. 11 stands for check digit 0, while 10 has no digit and makes the
    // number invalid. 0123456 gives 108, remainder 9, so c is 2.
    const int c = 11 - gewichteteSumme(e, {7, 9, 10, 5, 8, 4, 2}) % 11;
    return c != 10 && ((c == 11 && e[7] == 0) || c == e[7]);
}

bool GriechenlandValidator::pruefe(const std::string& p) const {
    if (p.size() != 9) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    // The weights are the powers of two from 256 down to 2, and the second modulo maps a remainder
    // of 10 to 0. 12345678 gives 1004, remainder 3.
    return gewichteteSumme(e, {256, 128, 64, 32, 16, 8, 4, 2}) % 11 % 10 == e[8];
}

bool ItalienValidator::pruefe(const std::string& p) const {
    if (p.size() != 11) {
        return false;
    }
    int amt = 0;
    if (!leseZahl(p.substr(7, 3), amt)) {
        return false;
    }
    // Digits eight to ten must hold one of these values before the check digit is considered; 000
    // and 101, for instance, are refused.
    if (!((amt >= 1 && amt <= 100) || amt == 120 || amt == 121 || amt == 888 || amt == 999)) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    // For 12345670017 the ten leading digits add up to 33 with every second one doubled, so the
    // last digit must be 7.
    return zehnerKomplement(luhnSumme(e, 10, false)) == e[10];
}

bool KroatienValidator::pruefe(const std::string& p) const {
    if (p.size() != 11) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    // Uses the same helper as the German rule, over ten digits instead of eight.
    return pruefzifferMod11_10(std::vector<int>(e.begin(), e.begin() + 10)) == e[10];
}

bool LuxemburgValidator::pruefe(const std::string& p) const {
    if (p.size() != 8) {
        return false;
    }
    int a = 0;
    int b = 0;
    if (!leseZahl(p.substr(0, 6), a) || !leseZahl(p.substr(6, 2), b)) {
        return false;
    }
    // Remainders end at 88, so endings from 89 to 99 cannot match. 123456 % 89 is 13, which makes
    // 12345613 valid.
    return a % 89 == b;
}

bool MaltaValidator::pruefe(const std::string& p) const {
    if (p.size() != 8) {
        return false;
    }
    int a = 0;
    int b = 0;
    if (!leseZahl(p.substr(0, 6), a) || a < 100001 || !leseZahl(p.substr(6, 2), b)) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p.substr(0, 6));
    if (e.empty()) {
        return false;
    }
    // A remainder of 0 demands 37, so 00 is no valid ending. 123456 gives 151, remainder 3, hence
    // 34.
    return 37 - gewichteteSumme(e, {3, 4, 6, 7, 8, 9}) % 37 == b;
}

bool NiederlandeValidator::pruefe(const std::string& p) const {
    if (p.size() != 12 || p[9] != 'B') {
        return false;
    }
    int zusatz = 0;
    if (!leseZahl(p.substr(10, 2), zusatz) || zusatz == 0) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p.substr(0, 9));
    if (e.empty()) {
        return false;
    }
    // The remainder itself is the check digit, and 10 has none. 12345678 gives 156, remainder 2,
    // so 123456782B01 is valid.
    const int r = gewichteteSumme(e, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    return r != 10 && r == e[8];
}

bool PolenValidator::pruefe(const std::string& p) const {
    if (p.size() != 10) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    // Some bodies have no valid check digit at all: 123456789 gives 230, remainder 10.
    const int r = gewichteteSumme(e, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
    return r != 10 && r == e[9];
}

bool PortugalValidator::pruefe(const std::string& p) const {
    if (p.size() != 9) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    // Both 10 and 11 become 0 here, so every body has a check digit. 12345678 gives 156, remainder
    // 2, hence 9.
    int c = 11 - gewichteteSumme(e, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (c >= 10) {
        c = 0;
    }
    return c == e[8];
}

bool RumaenienValidator::pruefe(const std::string& p) const {
    if (p.size() < 5 || p.size() > 10) {
        return false;
    }
    // Zeros in front align short numbers with the right end of the weights. The length test above
    // must come first, since 10 - p.size() is unsigned and would wrap for longer input.
    const std::vector<int> e = zuZiffern(std::string(10 - p.size(), '0') + p);
    if (e.empty()) {
        return false;
    }
    // The product is formed before the modulo. 12340 is padded to 0000012340; its sum 34 gives 340
    // % 11 = 10, which becomes check digit 0.
    int r = 10 * gewichteteSumme(e, {7, 5, 3, 2, 1, 7, 5, 3, 2}) % 11;
    if (r == 10) {
        r = 0;
    }
    return r == e[9];
}

bool SchwedenValidator::pruefe(const std::string& p) const {
    if (p.size() != 12) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p.substr(0, 10));
    if (e.empty()) {
        return false;
    }
    int zusatz = 0;
    if (!leseZahl(p.substr(10, 2), zusatz) || zusatz != 1) {
        return false;
    }
    // Doubling starts with the first digit: 123456789 gives 43, hence check digit 7. The suffix
    // takes no part.
    return zehnerKomplement(luhnSumme(e, 9, true)) == e[9];
}

bool SlowakeiValidator::pruefe(const std::string& p) const {
    if (p.size() != 10) {
        return false;
    }
    const char dritte = p[2];
    if (dritte != '2' && dritte != '3' && dritte != '4' && dritte != '7' && dritte != '8' &&
        dritte != '9') {
        return false;
    }
    if (zuZiffern(p).empty()) {
        return false;
    }
    // Ten digits can exceed a 32-bit int, hence the 64-bit read. The lower bound refuses a leading
    // zero; 1020000003 is divisible by 11 and passes.
    std::int64_t n = 0;
    if (!leseZahl64(p, n) || n < 1000000000) {
        return false;
    }
    return n % 11 == 0;
}

bool SlowenienValidator::pruefe(const std::string& p) const {
    if (p.size() != 8) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty() || e[0] == 0) {
        return false;
    }
    // The reverse of the Finnish cases: 10 stands for check digit 0 and 11 is invalid. 1234567
    // gives 112, remainder 2, so c is 9.
    const int c = 11 - gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2}) % 11;
    return c != 11 && ((c == 10 && e[7] == 0) || c == e[7]);
}

bool UngarnValidator::pruefe(const std::string& p) const {
    if (p.size() != 8) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p);
    if (e.empty()) {
        return false;
    }
    // 1234567 gives 144, so the check digit is 6.
    return zehnerKomplement(gewichteteSumme(e, {9, 7, 3, 1, 9, 7, 3})) == e[7];
}

bool ZypernValidator::pruefe(const std::string& p) const {
    if (p.size() != 9) {
        return false;
    }
    const std::vector<int> e = zuZiffern(p.substr(0, 8));
    if (e.empty() || (e[0] == 1 && e[1] == 2)) {
        return false;
    }
    // Replacement values for the digits at even indices; those at odd indices count as they are.
    // 10234567 gives 0+0+5+3+9+5+15+7 = 44, and 44 % 26 = 18 selects the letter S.
    static const int umsetzung[10] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
    int s = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        s += i % 2 == 0 ? umsetzung[e[i]] : e[i];
    }
    return p[8] == static_cast<char>('A' + s % 26);
}

}  // namespace tarvekrules_35_0
