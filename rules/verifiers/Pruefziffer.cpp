/*
 * Turns digit texts into numbers and computes or compares check digits for the verifiers, without
 * keeping any state. The four procedures for internal tax numbers differ in how they weight the
 * digits and how they turn the remainder into a digit. They read twelve entries without bounds
 * checks, so sizes must be tested before the call.
 */
#include "rules/verifiers/Pruefziffer.h"

#include <boost/lexical_cast.hpp>

namespace tarvekrules_35_0 {

std::vector<int> zuZiffern(const std::string& text) {
    std::vector<int> ziffern;
    ziffern.reserve(text.size());
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::vector<int>();
        }
        ziffern.push_back(c - '0');
    }
    return ziffern;
}

int doppelteQuersumme(int ziffer) {
    // For 0 to 9, ziffer / 5 is the tens digit of the doubled value: 7 gives 14, and 1 + 4 = 5.
    return ziffer / 5 + (2 * ziffer) % 10;
}

int quersumme(int zahl) {
    int summe = 0;
    while (zahl > 0) {
        summe += zahl % 10;
        zahl /= 10;
    }
    return summe;
}

bool leseZahl(const std::string& text, int& zahl) {
    try {
        // An empty text, surrounding spaces and overflow all throw before the assignment, so zahl
        // keeps its old value on failure.
        zahl = boost::lexical_cast<int>(text);
        return true;
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
}

bool leseZahl64(const std::string& text, std::int64_t& zahl) {
    try {
        zahl = boost::lexical_cast<std::int64_t>(text);
        return true;
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
}

int pruefzifferMod11_10(const std::vector<int>& ziffern) {
    // Counting a sum of 0 as 10 keeps produkt between 1 and 10. The digits 1, 2 lead to the
    // products 2 and 8, and so to the check digit 11 - 8 = 3.
    int produkt = 10;
    for (int ziffer : ziffern) {
        int summe = (ziffer + produkt) % 10;
        if (summe == 0) {
            summe = 10;
        }
        produkt = (2 * summe) % 11;
    }
    int pruefziffer = 11 - produkt;
    return pruefziffer == 10 ? 0 : pruefziffer;
}

bool ibanPruefsummeGueltig(const std::string& iban) {
    if (iban.size() < 4) {
        return false;
    }
    const std::string umgestellt = iban.substr(4) + iban.substr(0, 4);
    std::string ziffern;
    ziffern.reserve(2 * umgestellt.size());
    for (char c : umgestellt) {
        if (c >= '0' && c <= '9') {
            ziffern += c;
        } else if (c >= 'A' && c <= 'Z') {
            ziffern += std::to_string(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'z') {
            ziffern += std::to_string(c - 'a' + 10);
        } else {
            return false;
        }
    }
    // Blocks of seven digits behind a remainder below 97 stay below 10^9.
    std::int32_t rest = 0;
    for (std::size_t pos = 0; pos < ziffern.size(); pos += 7) {
        // Putting the remainder in front of the next digits continues a long division, so the
        // block size does not affect the result.
        const std::string block = std::to_string(rest) + ziffern.substr(pos, 7);
        rest = static_cast<std::int32_t>(std::stol(block) % 97);
    }
    return rest == 1;
}

namespace {

int gewichteteSumme(const std::vector<int>& d, const std::vector<int>& faktoren) {
    int summe = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        summe += faktoren[i] * d[i];
    }
    return summe;
}

}  // namespace

bool elferVerfahren(const std::vector<int>& d, const std::vector<int>& faktoren, int p) {
    const int rest = gewichteteSumme(d, faktoren) % 11;
    // A remainder of 1 gives 10, which no digit equals, so such a number has no valid check digit.
    const int pruefziffer = rest == 0 ? 0 : 11 - rest;
    return pruefziffer == p;
}

bool elferVerfahrenNrw(const std::vector<int>& d, const std::vector<int>& faktoren, int p) {
    // Compares the remainder itself instead of its complement to 11; here a remainder of 10
    // matches no digit.
    return gewichteteSumme(d, faktoren) % 11 == p;
}

bool modifiziertesElferVerfahren(const std::vector<int>& d, const std::vector<int>& faktoren,
                                 int p) {
    int summe = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        int produkt = faktoren[i] * d[i];
        if (produkt >= 10) {
            // Adds 1 whatever the tens digit is: 16 becomes 7 and 24 becomes 5.
            produkt = produkt % 10 + 1;
        }
        summe += produkt;
    }
    const int rest = summe % 10;
    const int pruefziffer = rest == 0 ? 0 : 10 - rest;
    return pruefziffer == p;
}

bool zweierVerfahren(const std::vector<int>& d, const std::vector<int>& faktoren,
                     const std::vector<int>& summanden, int p) {
    int summe = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        // With summand 9, digit 7 and factor 8, t is 6, the product 48, and the digit sums 12 and
        // then 3.
        const int t = (summanden[i] + d[i]) % 10;
        int q = quersumme(faktoren[i] * t);
        while (q >= 10) {
            q = quersumme(q);
        }
        summe += q;
    }
    const int rest = summe % 10;
    const int pruefziffer = rest == 0 ? 0 : 10 - rest;
    return pruefziffer == p;
}

}  // namespace tarvekrules_35_0
